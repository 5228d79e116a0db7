// Online tuning against the virtual ECU, as a technician does it: the table's own keys send an
// edit at once and nothing else; with online off, Ctrl+Shift+W sends the one block edited;
// zolt-cli writes only the block a file changes; a recording goes on through online edits; and the
// fuel loop corrects by itself, stops with Esc and goes back with one undo.

#include "calibrationtablemodel.h"
#include "ecumemory.h"
#include "ecustatefile.h"
#include "files/calibrationfiles.h"
#include "link/communication.h"
#include "link/packetlog.h"
#include "logging.h"
#include "logs/datalog.h"
#include "mainwindow.h"
#include "model/calibration.h"
#include "programrun.h"
#include "protocol/protocol.h"
#include "scriptedprompts.h"
#include "screenshot.h"
#include "session/ecusession.h"
#include "session/onlinewriter.h"
#include "table.h"
#include "tempdir.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives the whole program against the virtual ECU by keyboard, for online tuning and for the fuel
// loop, and checks the results in the ECU's state file and in the program's packet log.
// StartProgram starts the ECU and opens the main window. It connects with Ctrl+C, reads the
// calibration with Ctrl+R, and opens the table on the INJ 1 map; a test must call it before using
// Main or Table. EcuState loads the ECU memory from ecu.state, InjByte picks one injection byte
// out of that memory, and Logged counts the answers of one type in Log.zlp. TearDown deletes the
// table before it disconnects and destroys the main window.
class OnlineE2E : public TTempDirTest {
protected:
  void StartProgram(const QStringList &ecuArgs, const QStringList &programArgs = {})
  {
    ASSERT_TRUE(Ecu.Start(TVirtualEcu::StateArgs(TempDir.path()) + ecuArgs));
    Main = std::make_unique<TMain>(TempDir.path(), programArgs);
    Main->Communication()->SetPortName(Ecu.PortName());
    Main->show();
    // Each key is pressed only after its action becomes enabled, because the shortcut of a
    // disabled action does nothing. The single yes answer confirms the read that Ctrl+R asks
    // about.
    ASSERT_TRUE(WaitFor([this] { return Main->Action("A_Connect")->isEnabled(); }));
    Press(Main.get(), "Ctrl+C");
    ASSERT_TRUE(WaitFor([this] { return Main->Action("A_ReadCalibrate")->isEnabled(); }, 5000));
    Prompts.YesNoAnswers = {true};
    Press(Main.get(), "Ctrl+R");
    ASSERT_TRUE(Prompts.Messages.isEmpty()) << Prompts.LastMessage().toStdString();
    Table = new TTable(nullptr, Main->Calibrations(), Main->Communication(), Main->Messages());
    Table->show();
    Table->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Table));
    Table->ShowCalibration(0, 4);   // "INJ 1"
    // The key presses in the tests go to the grid.
    Table->FocusGrid();
  }
  void TearDown() override
  {
    // A QPointer turns null if the window was already destroyed, and deleting null does nothing.
    // The table goes first because it was built on the main window's calibrations, link and
    // message hub.
    delete Table.data();
    if (Main)
      Main->A_DisconnectExecute();
    Main.reset();
  }
  static void Press(QWidget *window, const char *keys)
  {
    // Activates the window first, so the shortcut reaches it.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keySequence(window, QKeySequence(QString::fromLatin1(keys)));
  }
  // Types a value into the selected cell and confirms it with Enter, as a technician does.
  void Type(int row, int column, const QString &value)
  {
    Table->Select(SCellBlock{row, column, row, column});
    // The first character opens the cell editor and lands in it; the rest is typed into that
    // editor.
    QTest::keyClick(Table->Grid(), value.at(0).toLatin1());
    QPointer<QWidget> editor = QApplication::focusWidget();
    // Fails if no editor took the focus.
    ASSERT_NE(editor, Table->Grid());
    QTest::keyClicks(editor, value.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor is gone once Enter commits the value, and the QPointer then reads as null.
    ASSERT_TRUE(WaitFor([&editor] { return editor.isNull(); }));
  }
  TEcuMemory EcuState()
  {
    TEcuMemory memory;
    QString error;
    // A load failure is reported with its reason.
    EXPECT_TRUE(TEcuStateFile::Load(memory, Path(QStringLiteral("ecu.state")), &error)) << error.toStdString();
    return memory;
  }
  static std::uint8_t InjByte(const TEcuMemory &memory, int flow, int point)
  {
    // The map index times 512 is the map's start, and INJ 1 is map 4. Each pair of flows takes 64
    // bytes and each flow 32. For example, flow 5, point 9 gives 2048 + 2*64 + 32 + 9 = 2217.
    return memory.Maps[std::size_t(4 * 512 + flow / 2 * 64 + flow % 2 * 32 + point)];
  }
  // Answers of a type in the program's packet log so far.
  int Logged(std::uint8_t type) const
  {
    QFile log(Path(QStringLiteral("Log.zlp")));
    // Returns -1 when the log cannot be opened, so a count check fails rather than reading as
    // zero.
    if (!log.open(QIODevice::ReadOnly))
      return -1;
    int n = 0;
    for (std::int32_t k = 0; k < PacketLog::RecordCountForSize(log.size()); ++k) {
      SPacket packet;
      if (PacketLog::ReadRecord(log, k, packet) && packet.Type == type)
        ++n;
    }
    return n;
  }
  TOnlineWriter &Online() const { return Main->Session().Online(); }

  TScriptedPrompts Prompts;
  TVirtualEcu Ecu;
  std::unique_ptr<TMain> Main;
  QPointer<TTable> Table;
};

}   // namespace

TEST_F(OnlineE2E, OnlineSendsATypedValueAtOnceAndCtrlShiftWSendsTheOneBlockEdited)
{
  StartProgram({QStringLiteral("--no-pacing")}, {QStringLiteral("/log")});
  // Rows 5 and 6, all points: the flows this test edits.
  Table->Select(SCellBlock{5, 0, 6, 26});
  QTest::keySequence(Table, QKeySequence(Qt::CTRL | Qt::Key_L));   // flows read come locked
  const int writtenBefore = Logged(Protocol::BlockWritten);
  // Reading the calibration wrote no block.
  ASSERT_EQ(writtenBefore, 0);

  // Ctrl+Shift+O turns online on; the action's check mark and panel 4 follow it.
  QTest::keySequence(Table, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  ASSERT_TRUE(Online().IsOn()) << Table->StatusText().toStdString();
  EXPECT_TRUE(Table->Action("A_Online")->isChecked());
  EXPECT_EQ(Main->PanelText(4), QStringLiteral("Online"));
  Type(5, 9, QStringLiteral("2.5"));
  // 2.5 is expected as byte 125 in the ECU, and 3 below as byte 150: a factor of 50 in both cases.
  ASSERT_TRUE(WaitFor([&] { return InjByte(EcuState(), 5, 9) == 125; }, 5000)) << Table->StatusText().toStdString();
  // The edit has finished sending before the logs are counted.
  ASSERT_TRUE(WaitFor([&] { return !Online().IsSending(); }));
  EXPECT_EQ(Table->Model()->index(5, 9).data(TCalibrationTableModel::OnlineRole).toInt(),
            int(TCalibrationTableModel::EOnline::InEcu));
  EXPECT_EQ(Logged(Protocol::BlockWritten), 1) << "no other block was written";
  EXPECT_EQ(Logged(Protocol::TableWritten), 0);
  EXPECT_EQ(Logged(Protocol::BlockPacket), 48 + 1) << "the read, and the one block read back";

  // Online off: the edit stays in the program until the changes are written.
  QTest::keySequence(Table, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  ASSERT_FALSE(Online().IsOn());
  Type(6, 20, QStringLiteral("3"));
  // With online off, the typed value stays in the program, so the ECU byte is not yet 150.
  EXPECT_NE(InjByte(EcuState(), 6, 20), 150) << "not sent while online is off";
  // The yes answer confirms the write that Ctrl+Shift+W asks about.
  Prompts.YesNoAnswers = {true};
  Press(Table, "Ctrl+Shift+W");
  // The last question is the write's summary, which must count one point in one block.
  ASSERT_GE(Prompts.Questions.size(), 2);
  EXPECT_TRUE(Prompts.Questions.constLast().contains(QStringLiteral("1 points in 1 blocks and 0 tables")))
      << Prompts.Questions.constLast().toStdString();
  ASSERT_TRUE(Prompts.Messages.isEmpty()) << Prompts.LastMessage().toStdString();
  EXPECT_EQ(InjByte(EcuState(), 6, 20), 150);
  // One more block is written and read back, and nothing else.
  EXPECT_EQ(Logged(Protocol::BlockWritten), 2);
  EXPECT_EQ(Logged(Protocol::BlockPacket), 48 + 2) << "the block written, read back";
}

TEST_F(OnlineE2E, ARecordingGoesOnThroughOnlineEditsWithOnlyValidRecordsAndNoGap)
{
  StartProgram({});
  // Built on the main window's link and hub, so it records what the open connection reads.
  TLogging logging(nullptr, Main->Communication(), Main->Messages());
  const QString logs = Path(QStringLiteral("logs"));
  ASSERT_TRUE(QDir().mkpath(logs));
  logging.SetLogDirectory(logs);
  Prompts.TextAnswers = {QStringLiteral("drive")};
  logging.A_RecExecute();
  ASSERT_TRUE(logging.IsRecording());
  // Recording is under way, past 1000 bytes, before any edit.
  ASSERT_TRUE(WaitFor([&] { return QFileInfo(QDir(logs).filePath(QStringLiteral("drive.zlf"))).size() > 1000; }));
  // All 16 flows are unlocked, then online is turned on.
  Table->Select(SCellBlock{0, 0, 15, 26});
  QTest::keySequence(Table, QKeySequence(Qt::CTRL | Qt::Key_L));
  QTest::keySequence(Table, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  ASSERT_TRUE(Online().IsOn());
  for (int k = 0; k < 20; ++k) {
    // Twenty edits over all 16 flows. The point steps by 7 modulo 27 to spread the edits along the
    // row, and the values run 1.0, 1.1 and so on up to 2.9.
    const int flow = k % 16, point = (k * 7) % 27;
    const QString value = QString::number(1.0 + 0.1 * (k % 20), 'f', 1);
    Type(flow, point, value);
    // Each cell must reach InEcu before the next edit, and the recording must still be running
    // after each one.
    ASSERT_TRUE(WaitFor([&] {
      return Table->Model()->index(flow, point).data(TCalibrationTableModel::OnlineRole).toInt() ==
             int(TCalibrationTableModel::EOnline::InEcu);
    }, 5000)) << "edit " << k;
    ASSERT_TRUE(logging.IsRecording()) << "edit " << k << ": " << Prompts.LastMessage().toStdString();
  }
  logging.A_StopExecute();
  QFile log(QDir(logs).filePath(QStringLiteral("drive.zlf")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The signature is checked before records are read by index.
  ASSERT_TRUE(DataLog::ReadSignature(log));
  const std::int32_t count = DataLog::RecordCountForSize(log.size());
  ASSERT_GT(count, 20);
  double previous = 0.0, largestGapS = 0.0;
  for (std::int32_t k = 0; k < count; ++k) {
    SInfo record;
    ASSERT_TRUE(DataLog::ReadRecord(log, k, record));
    EXPECT_EQ(record.Valid, 1) << "record " << k + 1;
    if (k > 0)
      largestGapS = std::max(largestGapS, (record.ReadTime - previous) * 86400.0);
    previous = record.ReadTime;
  }
  EXPECT_LE(largestGapS, 0.5) << "the records stopped for " << largestGapS << " s around an edit";
}

TEST_F(OnlineE2E, CliWritesOnlyTheBlockAFileChanges)
{
  // No program window here: the command-line program reads into a file, the model loads it, one
  // value changes, and the command-line program writes it back.
  ASSERT_TRUE(Ecu.Start(TVirtualEcu::StateArgs(TempDir.path()) + QStringList{QStringLiteral("--no-pacing")}));
  const QString file = Path(QStringLiteral("car.zf2"));
  const SProgramRun read = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("read-calibration"), file});
  ASSERT_EQ(read.Exit, 0) << read.Err.toStdString();
  TAllCalibration model;
  // Every calibration in both groups is enabled, so loading takes all of them. GetCalibration
  // returning null past the last calibration ends the inner loop.
  for (int g = 0; g < 2; ++g)
    for (int i = 0; TCalibration *c = model.GetCalibration(g, i); ++i)
      c->SetEnabled(true);
  SParamBlocks params;
  SLoadSelection everything;
  // Every part of the file is selected for loading.
  everything.Start = everything.Idle = everything.Temperature = everything.CoilCharge = everything.Parameters = true;
  ASSERT_TRUE(LoadCalibrationFile(file, model, &params, everything).IsOk());
  // INJ 1, flow 3, point 11 is set to 3.0, which is expected in the ECU as byte 150.
  model.GetCalibration(0, 4)->Flow(3)->SetValue(11, 3.0);
  QString error;
  ASSERT_TRUE(SaveZf2File(file, model, &params, error)) << error.toStdString();
  // The ECU memory before the write, for counting the changed bytes afterwards.
  const TEcuMemory before = EcuState();

  const SProgramRun write = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("write-calibration"), file});
  ASSERT_EQ(write.Exit, 0) << write.Err.toStdString();
  // The command-line program must report writing only the block that holds the changed point.
  EXPECT_TRUE(write.Out.contains(QStringLiteral("wrote 1 blocks and 0 tables"))) << write.Out.toStdString();
  // The ECU is stopped before its state file is read for the after picture.
  ASSERT_TRUE(Ecu.Stop());
  const TEcuMemory after = EcuState();
  int changed = 0;
  for (std::size_t k = 0; k < after.Maps.size(); ++k)
    changed += after.Maps[k] != before.Maps[k] ? 1 : 0;
  // Exactly one byte across all maps differs.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(InjByte(after, 3, 11), 150);

  // Restarted on the same state files; with --all, every block and table is written: 48 blocks and
  // 7 tables.
  ASSERT_TRUE(Ecu.Start(TVirtualEcu::StateArgs(TempDir.path()) + QStringList{QStringLiteral("--no-pacing")}));
  const SProgramRun all = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("write-calibration"), file,
                                  QStringLiteral("--all")});
  ASSERT_EQ(all.Exit, 0) << all.Err.toStdString();
  EXPECT_TRUE(all.Out.contains(QStringLiteral("wrote 48 blocks and 7 tables"))) << all.Out.toStdString();
}

// The closed loop through the table's own keys: its settings by keyboard, started with
// Ctrl+Shift+T on a lean engine, it corrects the visited cells in the ECU by itself and leaves a
// locked flow alone; Esc stops it; one Ctrl+Z takes everything back, in the ECU too.
TEST_F(OnlineE2E, TheFuelLoopCorrectsByItselfStopsWithEscAndOneUndoTakesItBack)
{
  StartProgram({QStringLiteral("--no-pacing"), QStringLiteral("--warm"), QStringLiteral("--drive"),
                QStringLiteral("steps"), QStringLiteral("--time-scale"), QStringLiteral("4"),
                QStringLiteral("--live-interval-ms"), QStringLiteral("25"), QStringLiteral("--fuel-error"),
                QStringLiteral("10@3-9:9-19"), QStringLiteral("--lambda-delay-ms"), QStringLiteral("150")});
  // The ECU memory before the loop: the reference for both the corrections and the undo.
  const TEcuMemory before = EcuState();

  // A period of 4 s instead of 15: Target, Records, Spread, Delay, then Period.
  bool typed = false;
  // Queued with a zero delay, so it runs inside the modal settings dialog's own event loop, once
  // trigger() below has opened the dialog and blocked.
  QTimer::singleShot(0, [&typed] {
    QPointer<QWidget> dialog;
    // Waits until the dialog is the active window and holds the focus, or gives up.
    typed = WaitFor([&dialog] {
      return (dialog = QApplication::activeModalWidget()) && QApplication::activeWindow() == dialog &&
             QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget());
    });
    if (!typed) {
      if (dialog)
        dialog->close();
      return;
    }
    // Four Tabs move the focus from the first field to Period, and SelectAll makes the typed 4
    // replace the old value.
    for (int k = 0; k < 4; ++k)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::SelectAll);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (dialog && dialog->isVisible()) {   // Return did not accept: the test fails, and does not hang
      typed = false;
      dialog->close();
    }
  });
  // Opens the modal dialog; the call returns only after the dialog closes.
  Table->Action("A_TuneLoopSettings")->trigger();
  ASSERT_TRUE(typed) << "the settings took the keys";
  Table->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Table));

  // Flows read come locked: all open, then flow 6 locked again, the technician's own.
  Table->Select(SCellBlock{0, 0, 15, 26});
  QTest::keySequence(Table, QKeySequence(Qt::CTRL | Qt::Key_L));
  Table->Select(SCellBlock{5, 0, 5, 26});
  QTest::keySequence(Table, QKeySequence(Qt::CTRL | Qt::Key_L));
  // Flow 6, index 5, is locked; flow 4, index 3, is open.
  ASSERT_FALSE(Main->Calibrations()->GetCalibration(0, 4)->Flow(5)->IsEnabled());
  ASSERT_TRUE(Main->Calibrations()->GetCalibration(0, 4)->Flow(3)->IsEnabled());

  // Ctrl+Shift+T starts the loop, which also turns online on.
  QTest::keySequence(Table, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
  ASSERT_TRUE(Table->Action("A_TuneLoop")->isChecked()) << Table->StatusText().toStdString();
  ASSERT_TRUE(Online().IsOn()) << "the loop's corrections travel as online edits";
  // The period typed in the dialog took effect.
  ASSERT_EQ(Table->Loop()->Settings().PeriodS, 4.0);

  // The steps drive holds rows 4 and 8 at points 9, 11, 13 and 16 of the lean region: 10 % more
  // fuel brings them to the target.
  const int rows[] = {3, 7}, points[] = {8, 10, 12, 15};
  // The indices are zero-based: rows 3 and 7 are rows 4 and 8, and points 8, 10, 12 and 15 are
  // points 9, 11, 13 and 16.
  auto corrected = [&] {
    const TEcuMemory now = EcuState();
    for (int row : rows)
      for (int point : points)
        if (InjByte(now, row, point) < InjByte(before, row, point) * 1.08)
          return false;
    return true;
  };
  // Allows up to 90 s for the loop to correct every listed cell.
  ASSERT_TRUE(WaitFor(corrected, 90000)) << Table->StatusText().toStdString();
  Table->resize(1280, 760);
  Table->ShowCalibration(0, 4);
  // Saves a screenshot of the table after the correction.
  SaveShot(Table, QStringLiteral("fuel-loop.png"));
  // Esc in the grid stops the loop and unchecks its action.
  QTest::keyClick(Table->Grid(), Qt::Key_Escape);
  EXPECT_FALSE(Table->Action("A_TuneLoop")->isChecked());
  EXPECT_FALSE(Table->Loop()->IsRunning());
  // Waits until nothing is being sent and no edit is left unsent before it reads the ECU memory.
  ASSERT_TRUE(WaitFor([&] { return !Online().IsSending() && Online().Unsent().none(); }, 10000));
  const TEcuMemory stopped = EcuState();
  for (int point = 0; point < 27; ++point)
    EXPECT_EQ(InjByte(stopped, 5, point), InjByte(before, 5, point)) << "the locked flow, point " << point + 1;
  EXPECT_TRUE(Online().IsOn()) << "stopping the loop leaves online as it was";

  // A single undo must take back every correction the loop sent.
  QTest::keySequence(Table, QKeySequence::Undo);
  ASSERT_TRUE(WaitFor([&] { return EcuState().Maps == before.Maps; }, 10000))
      << "one undo takes back everything the loop sent, byte for byte: " << Table->StatusText().toStdString();
}
