// The window "Log viewer": logs opened and refused, traces zoomed and panned, the cursor as the
// playback's place (seeking it, following it, the dashboard showing its record), statistics,
// export, and the data module that opens it. Offscreen, prompts scripted.

#include "analoggauge.h"
#include "files/appsettings.h"
#include "model/calibration.h"
#include "link/communication.h"
#include "logs/datalog.h"
#include "datam.h"
#include "protocol/liverecord.h"
#include "logging.h"
#include "logs/logstats.h"
#include "logviewer.h"
#include "mainwindow.h"
#include "link/messages.h"
#include "online.h"
#include "playback.h"
#include "scriptedline.h"
#include "scriptedprompts.h"
#include "calibrationtablemodel.h"
#include "table.h"
#include "tempdir.h"
#include "traceview.h"
#include "waitfor.h"

#include <QAction>
#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double Start = 46095.375;   // 2026-03-14 09:00
// ReadTime counts in days, so one second is 1/86400 of a day, and a 0.1 s step between records is
// 0.1 * Second.
constexpr double Second = 1.0 / 86400.0;

// Record k (1-based) turns at 100 k rpm, 0.1 s after the one before.
SInfo DriveRecord(int k)
{
  // The record starts from MakeZeroInfo, so any field not set below keeps the value that call
  // gives it.
  SInfo r = MakeZeroInfo();
  r.Valid = 1;
  // The tests read which record a display shows from this value: index 29 is record 30, which
  // turns at 3000 rpm.
  r.RPM = 100 * k;
  r.Advance = 10 + (k % 20);
  // The flow cycles through 2 to 16 and then 1: k = 1 gives 2, k = 15 gives 16, and k = 16 gives
  // 1.
  r.FlowValue = 1 + k % 16;
  // AFR climbs in 0.1 steps from 13.1 and wraps back to 13.0 at k = 30.
  r.AFR = 13 + (k % 30) * 0.1;
  r.InjTime = 2.5;
  r.Temp = 80;
  r.TempAir = 25;
  r.Voltage = 13;
  r.WorkMode = 3;
  // Record 1 sits at Start and record k sits 0.1 (k - 1) s later, so 600 records span 59.9 s from
  // the first.
  r.ReadTime = Start + 0.1 * (k - 1) * Second;
  return r;
}

// The fixture owns the shared objects the windows are built over: calibrations, statistics,
// messages, playback and a link on a scripted line.
class LogViewerTest : public TTempDirTest {
protected:
  // Windows are deleted before the members they were given; if a window already closed and deleted
  // itself, the QPointer gives null and the delete does nothing.
  void TearDown() override
  {
    delete Viewer.data();
    delete Logging.data();
  }

  // Writes records 1 to count, letting change alter each one before it is appended, and returns
  // the file's path. It uses EXPECT rather than ASSERT because gtest's ASSERT works only in
  // functions returning void.
  QString WriteLog(const QString &name, int count, const std::function<void(int, SInfo &)> &change = {})
  {
    DataLog::TWriter writer;
    EXPECT_TRUE(writer.Open(Path(name)));
    for (int k = 1; k <= count; ++k) {
      SInfo r = DriveRecord(k);
      if (change)
        change(k, r);
      EXPECT_TRUE(writer.Append(r));
    }
    return Path(name);
  }
  // The link may be null, meaning no connection. A null messages or playback falls back to the
  // fixture's own.
  void Open(TCommunication *link = nullptr, TMessages *messages = nullptr, TPlayback *playback = nullptr)
  {
    Viewer = new TLogViewer(&Calibrations, link, messages ? messages : &Messages, playback ? playback : &Playback,
                            &Statistics);
    // A fixed size keeps the plot's pixel width the same on each run, and the zoom and pan checks
    // are computed from that width.
    Viewer->resize(1000, 640);
    Viewer->show();
  }
  TTraceView *Traces() const { return Viewer->Traces(); }
  // Clicks the RPM trace at record index's place.
  void ClickRecord(int index)
  {
    // Seconds() holds each record's time from the log's start, and XOf turns that time into the
    // pixel column to click.
    const double t = Viewer->CurrentLog()->Seconds()[std::size_t(index)];
    const QRect lane = Traces()->LaneRect(0);
    QTest::mouseClick(Traces(), Qt::LeftButton, {}, QPoint(Traces()->XOf(t), lane.center().y()));
  }
  QString CursorInfo() const { return Viewer->findChild<QLabel *>(QStringLiteral("CursorInfo"))->text(); }
  QAction *Action(const char *name) const { return Viewer->findChild<QAction *>(QLatin1String(name)); }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Traces(), Qt::Key(key), modifiers); }
  // Screenshots are taken only when ZOLT_SHOT_DIR is set; without it this does nothing.
  void SaveShot(QWidget *window, const char *name)
  {
    const QByteArray dir = qgetenv("ZOLT_SHOT_DIR");
    if (!dir.isEmpty())
      window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name)));
  }

  // The scripted prompts answer file dialogs from FileAnswers and keep the messages the windows
  // show, for the checks on Messages and LastMessage.
  TScriptedPrompts Prompts;
  TAllCalibration Calibrations;
  TLogStatistics Statistics;
  // Declared before the windows' pointers: the windows go first, in TearDown.
  TMessages Messages;
  // Playback is built over Messages, so it must be declared after it.
  TPlayback Playback{&Messages};
  // The link stays closed unless a test opens its port.
  TCommunication Link{nullptr, QString(), new TScriptedLine};
  // These become null once their window deletes itself on close, which the tests wait for.
  QPointer<TLogViewer> Viewer;
  QPointer<TLogging> Logging;
};

}   // namespace

// ------------------------------------------------------------------ the cursor is the playback's place

TEST_F(LogViewerTest, ClickingATraceSeeksThePlaybackAndEveryDisplayShowsThatRecord)
{
  // Sixty records give records 1 to 60, turning at 100 to 6000 rpm.
  const QString log = WriteLog(QStringLiteral("drive.zlf"), 60);
  // The main window supplies the messages and the link that the dashboard, the logging window and
  // the viewer share.
  TMain main(TempDir.path(), {}, nullptr, new TScriptedLine);
  main.show();
  // The dashboard listens on the same messages, so it shows whatever record the playback sends.
  TOnline online(&Calibrations, nullptr, main.Messages());
  online.show();
  TPlayback playback(main.Messages());
  // The logging window and the viewer share one playback, so each shows what the other starts.
  Logging = new TLogging(nullptr, main.Communication(), main.Messages(), &playback);
  Logging->show();
  // The main window's link is not connected, so clicking the traces may drive the playback.
  Open(main.Communication(), main.Messages(), &playback);
  Viewer->OpenFiles({log});
  ASSERT_EQ(Viewer->LogCount(), 1);

  // Nothing plays yet: the click starts the playback, held at the record clicked.
  ClickRecord(29);
  // The cursor is a 0-based record index; index 29 is record 30.
  EXPECT_EQ(Traces()->Cursor(), 29);
  ASSERT_TRUE(playback.IsPlaying());
  EXPECT_TRUE(playback.IsStartedBy(Viewer));
  // Gauge D_1 follows RPM: 3000 rpm is record 30. The wait allows up to 30000 ms.
  ASSERT_TRUE(WaitFor([&] { return online.Gauge("D_1")->Position() == 3000.0; }, 30000))
      << "the dashboard shows record 30: " << online.Gauge("D_1")->Position();
  EXPECT_TRUE(WaitFor([&] { return playback.IsHeld(); }));
  auto *slider = Logging->findChild<QSlider *>(QStringLiteral("PacketSlider"));
  // The slider counts 1-based record numbers, so it shows 30 for index 29.
  EXPECT_EQ(slider->value(), 30) << "the logging window follows the same playback";
  EXPECT_TRUE(Logging->findChild<QAction *>(QStringLiteral("A_Pause"))->isChecked());

  // Clicking again seeks the held playback; the keys do the same.
  ClickRecord(11);
  EXPECT_TRUE(WaitFor([&] { return online.Gauge("D_1")->Position() == 1200.0; }, 30000));
  // Ctrl+Right steps ten records: index 11 becomes 21, which is record 22 at 2200 rpm.
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Traces()->Cursor(), 21);
  EXPECT_TRUE(WaitFor([&] { return online.Gauge("D_1")->Position() == 2200.0; }, 30000));
  EXPECT_TRUE(WaitFor([&] { return playback.IsHeld(); })) << "still paused";

  // Playing moves the cursor with the records the playback sends.
  Action("A_Play")->trigger();
  EXPECT_FALSE(playback.IsPaused());
  ASSERT_TRUE(WaitFor([&] { return Traces()->Cursor() >= 25; }, 30000));
  Action("A_Play")->trigger();   // pause
  ASSERT_TRUE(WaitFor([&] { return playback.IsHeld(); }));
  // The loop waits until two reads of the cursor, with events processed between them, agree, so
  // that no record still in flight moves it after the check.
  int seen = -1;
  ASSERT_TRUE(WaitFor([&] {
    QCoreApplication::processEvents();
    const bool steady = seen == Traces()->Cursor();
    seen = Traces()->Cursor();
    return steady;
  }));
  // Index i is record i + 1, so the gauge must show 100 (i + 1) rpm.
  EXPECT_EQ(online.Gauge("D_1")->Position(), 100.0 * (Traces()->Cursor() + 1)) << "cursor and dashboard agree";
  EXPECT_TRUE(CursorInfo().startsWith(QStringLiteral("Record %1 of 60").arg(Traces()->Cursor() + 1)))
      << CursorInfo().toStdString();

  // The logging window closed and opened again meanwhile: the viewer's playback goes on, and the
  // new window shows it.
  Logging->close();
  // Closing deletes the window, which nulls the QPointer.
  ASSERT_TRUE(WaitFor([&] { return Logging.isNull(); }));
  EXPECT_TRUE(playback.IsPlaying());
  Logging = new TLogging(nullptr, main.Communication(), main.Messages(), &playback);
  Logging->show();
  slider = Logging->findChild<QSlider *>(QStringLiteral("PacketSlider"));
  EXPECT_TRUE(slider->isEnabled());
  // The new window picks up the running playback: the slider's maximum is the log's 60 records.
  EXPECT_EQ(slider->maximum(), 60);
  EXPECT_TRUE(Logging->findChild<QAction *>(QStringLiteral("A_Pause"))->isChecked());

  // Closing the window that started the playback ends it; the logging window goes back to rest.
  Viewer->close();
  ASSERT_TRUE(WaitFor([&] { return Viewer.isNull(); }));
  EXPECT_FALSE(playback.IsPlaying());
  EXPECT_FALSE(slider->isEnabled());
  // When the playback ends, the dashboard receives an end record, which shows 0 rpm.
  EXPECT_TRUE(WaitFor([&] { return online.Gauge("D_1")->Position() == 0.0; }, 30000)) << "the end record";
  delete Logging.data();   // before the broadcast list it is registered in
}

TEST_F(LogViewerTest, WhileConnectedTheCursorMovesInTheViewerOnly)
{
  // With the port open, the viewer counts as connected.
  ASSERT_TRUE(Link.OpenPort(QStringLiteral("/dev/pts/test")));
  Open(&Link);
  Viewer->OpenFiles({WriteLog(QStringLiteral("drive.zlf"), 20)});
  // While connected, a click moves only the viewer's cursor and starts no playback.
  ClickRecord(7);
  EXPECT_EQ(Traces()->Cursor(), 7);
  EXPECT_TRUE(CursorInfo().startsWith(QStringLiteral("Record 8 of 20"))) << CursorInfo().toStdString();
  EXPECT_FALSE(Playback.IsPlaying()) << "the displays show the ECU";
  Viewer->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Viewer.data()));
  // Keys go to the focus widget, so the traces must hold the focus for the Space key to reach
  // them.
  ASSERT_EQ(QApplication::focusWidget(), Traces());
  Key(Qt::Key_Space);   // play, where the traces have the keys
  EXPECT_FALSE(Playback.IsPlaying());
  // Play is refused with a message rather than ignored silently.
  EXPECT_TRUE(Prompts.LastMessage().contains(QStringLiteral("only while Zolt is disconnected")));
  // A live record (no number) leaves the cursor where it is.
  Viewer->WMReadInfo(DriveRecord(3));
  EXPECT_EQ(Traces()->Cursor(), 7);
}

// ------------------------------------------------------------------ opening

TEST_F(LogViewerTest, BadFilesAreNamedWithTheReasonAndTheOthersStayOpen)
{
  Open();
  // This is the one log with nothing damaged.
  const QString good = WriteLog(QStringLiteral("good.zlf"), 10);
  // A log whose stamps are damaged: one not a number, one beyond any date, one never set.
  const QString stamps = WriteLog(QStringLiteral("stamps.zlf"), 5, [](int k, SInfo &r) {
    if (k == 2)
      r.ReadTime = std::numeric_limits<double>::quiet_NaN();
    if (k == 3)
      r.ReadTime = 1e300;
    if (k == 4)
      r.ReadTime = 0;
  });
  // The file's content does not begin with the data log signature, so it is refused as not a data
  // log.
  QFile foreign(Path(QStringLiteral("foreign.zlf")));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("ZFS001 a settings file");
  foreign.close();
  // The file holds the signature and nothing else, so it has no whole record.
  QFile empty(Path(QStringLiteral("empty.zlf")));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.write(DataLog::Signature);
  empty.close();

  // One dialog answer names five files, one per line. missing.zlf is never written.
  Prompts.FileAnswers << QStringList{good, foreign.fileName(), Path(QStringLiteral("missing.zlf")), empty.fileName(), stamps}
                             .join(QLatin1Char('\n'));
  Action("A_Open")->trigger();
  // good.zlf and stamps.zlf open; the other three are refused.
  EXPECT_EQ(Viewer->LogCount(), 2) << "the good logs open";
  ASSERT_EQ(Prompts.Messages.size(), 1) << "one message for all refused files";
  const QString message = Prompts.LastMessage();
  // For missing.zlf only the name and separator are checked, not the reason text.
  for (const char *part : {"foreign.zlf: not a data log", "missing.zlf: ", "empty.zlf: holds no whole record"})
    EXPECT_TRUE(message.contains(QLatin1String(part))) << part << " in " << message.toStdString();
  EXPECT_FALSE(message.contains(QStringLiteral("good.zlf")));

  // The damaged stamps show no time; the traces go on at 100 ms a record.
  ASSERT_EQ(QFileInfo(Viewer->CurrentLog()->Path()).fileName(), QStringLiteral("stamps.zlf"));
  // Indices 1 to 3 are records 2 to 4, the three with damaged stamps.
  for (int index : {1, 2, 3}) {
    Traces()->SetCursor(index);
    EXPECT_TRUE(CursorInfo().contains(QStringLiteral("no time"))) << index << ": " << CursorInfo().toStdString();
  }
  // The span comes from the 100 ms record step, not from the stamps: 5 records give 0.4 s.
  EXPECT_NEAR(Viewer->CurrentLog()->Duration(), 0.4, 1e-6);
  Viewer->repaint();   // painting a damaged log fails nothing

  // Opening a log again shows it instead of reading it twice; closing one keeps the others.
  Viewer->OpenFiles({good});
  // good.zlf is already open, so the count stays at 2 and the log only becomes current.
  EXPECT_EQ(Viewer->LogCount(), 2);
  EXPECT_EQ(QFileInfo(Viewer->CurrentLog()->Path()).fileName(), QStringLiteral("good.zlf"));
  // This closes the current log, good.zlf, and stamps.zlf becomes current.
  Action("A_CloseLog")->trigger();
  EXPECT_EQ(Viewer->LogCount(), 1);
  EXPECT_EQ(QFileInfo(Viewer->CurrentLog()->Path()).fileName(), QStringLiteral("stamps.zlf"));
}

// ------------------------------------------------------------------ looking at the traces

TEST_F(LogViewerTest, ZoomPanAndCursorWithMouseAndKeys)
{
  Open();
  // 600 records run from 0 to 59.9 s.
  Viewer->OpenFiles({WriteLog(QStringLiteral("drive.zlf"), 600)});   // 59.9 s
  const STimeRange whole = Traces()->Range();
  EXPECT_NEAR(whole.End, 59.9, 1e-6);

  // The wheel zooms about the pointer: the time under it stays under it.
  const int x = Traces()->PlotRect().left() + Traces()->PlotRect().width() / 4;
  const double under = Traces()->SecondsAt(x);
  // An angle delta of 240 is two 120-step notches. The expected span, 0.64 of the whole, is 0.8
  // per notch.
  QWheelEvent wheel(QPointF(x, 100), Traces()->mapToGlobal(QPointF(x, 100)), {}, QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(Traces(), &wheel);
  EXPECT_NEAR(Traces()->Range().Span(), whole.Span() * 0.64, 1e-6);
  // The tolerance is the time that one pixel covers.
  EXPECT_NEAR(Traces()->SecondsAt(x), under, Traces()->Range().Span() / Traces()->PlotRect().width());

  // Dragging pans, and does not move the cursor.
  const STimeRange before = Traces()->Range();
  const int y = Traces()->LaneRect(0).center().y();
  // The drag runs 100 px to the left, from x + 100 to x, so the range starts 100 px' worth of
  // seconds later. The move at x + 60 adds a point in between.
  QTest::mousePress(Traces(), Qt::LeftButton, {}, QPoint(x + 100, y));
  QTest::mouseMove(Traces(), QPoint(x + 60, y));
  QTest::mouseMove(Traces(), QPoint(x, y));
  QTest::mouseRelease(Traces(), Qt::LeftButton, {}, QPoint(x, y));
  EXPECT_NEAR(Traces()->Range().Start - before.Start, 100 * before.Span() / Traces()->PlotRect().width(), 1e-6);
  EXPECT_EQ(Traces()->Cursor(), 0);

  // Left at index 0 stays at 0, and Ctrl+Left steps ten records back, from 598 to 588.
  const struct {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    int Cursor;   // -1: unchanged
  } keys[] = {{Qt::Key_End, {}, 599}, {Qt::Key_Left, {}, 598}, {Qt::Key_Left, Qt::ControlModifier, 588},
              {Qt::Key_Home, {}, 0},  {Qt::Key_Left, {}, 0},   {Qt::Key_Right, {}, 1}};
  for (const auto &k : keys) {
    Key(k.Key, k.Modifiers);
    EXPECT_EQ(Traces()->Cursor(), k.Cursor) << k.Key;
    const double t = Viewer->CurrentLog()->Seconds()[std::size_t(Traces()->Cursor())];
    // After each key the view must still hold the cursor's time.
    EXPECT_TRUE(t >= Traces()->Range().Start && t <= Traces()->Range().End) << "the cursor stays in view";
  }
  // The 0 key brings back the whole range.
  Key(Qt::Key_0);
  EXPECT_EQ(Traces()->Range(), whole);
  Key(Qt::Key_Plus);
  EXPECT_NEAR(Traces()->Range().Span(), whole.Span() / 2, 1e-6);
  // The expected start assumes the halved view begins near the cursor's 0.1 s, within 0.05 s. A
  // tenth of the halved span is whole / 20.
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_NEAR(Traces()->Range().Start, 0.1 + whole.Span() / 20, 0.05) << "Shift pans by a tenth";
  Action("A_ZoomOut")->trigger();
  EXPECT_EQ(Traces()->Range(), whole);
  // Forty zoom steps are more than enough to reach the floor of MinSpanSeconds.
  for (int k = 0; k < 40; ++k)
    Action("A_ZoomIn")->trigger();
  EXPECT_NEAR(Traces()->Range().Span(), TTraceView::MinSpanSeconds, 1e-9) << "zooming in stops";

  // Lanes or one plot for the analog values; steps always in lanes of their own.
  Action("A_ShowAll")->trigger();
  EXPECT_NE(Traces()->LaneRect(0), Traces()->LaneRect(3));
  // In overlay the analog traces share one rect, while the WorkMode step trace keeps a separate
  // lane.
  Action("A_Overlay")->trigger();
  EXPECT_EQ(Traces()->LaneRect(0), Traces()->LaneRect(3));
  EXPECT_NE(Traces()->LaneRect(LogTrace::ChannelIndex(QStringLiteral("WorkMode"))), Traces()->LaneRect(0));
  SaveShot(Viewer, "logviewer_overlay.png");
}

// ------------------------------------------------------------------ statistics and export

TEST_F(LogViewerTest, StatisticsOfAllOpenLogsAreShownAndMadeCurrent)
{
  Open();
  // Changed is expected once for each log opened.
  QSignalSpy changed(&Statistics, &TLogStatistics::Changed);
  // 2604 rpm at flow 3 in both logs; a standing engine in the second.
  auto cell = [](int, SInfo &r) {
    // Every record falls in the grid cell at row 2, column 13, whose column header is 2604.
    r.RPM = 2604;
    r.FlowValue = 3;
    r.AFR = 14;
    r.Advance = 20;
  };
  Viewer->OpenFiles({WriteLog(QStringLiteral("a.zlf"), 4, cell)});
  Viewer->OpenFiles({WriteLog(QStringLiteral("b.zlf"), 3, [&](int k, SInfo &r) {
    cell(k, r);
    // The third record of b has the engine standing at 0 rpm and is not counted there, so the cell
    // holds 4 + 2 = 6.
    r.RPM = k == 3 ? 0 : r.RPM;
  })});
  EXPECT_EQ(changed.count(), 2);
  // The statistics are looked up by the name of calibration (0, 0).
  const QString map = Calibrations.GetCalibration(0, 0)->Name();
  ASSERT_NE(Statistics.ForMap(map), nullptr);
  EXPECT_EQ(Statistics.ForMap(map)->At(2, 13).Records, 6);
  EXPECT_EQ(Statistics.Logs().size(), 2);
  ASSERT_NE(Viewer->ShownStatistics(), nullptr);
  auto *grid = Viewer->findChild<QTableWidget *>(QStringLiteral("StatisticsGrid"));
  EXPECT_EQ(grid->item(2, 13)->text(), QStringLiteral("6"));
  EXPECT_EQ(grid->horizontalHeaderItem(13)->text(), QStringLiteral("2604"));
  // Cells that no record fell in stay empty.
  EXPECT_TRUE(grid->item(0, 0)->text().isEmpty());
  auto *quantity = Viewer->findChild<QComboBox *>(QStringLiteral("QuantityBox"));
  // Quantity 1 shows the mean AFR, written with one decimal in the system locale.
  quantity->setCurrentIndex(1);
  EXPECT_EQ(grid->item(2, 13)->text(), QLocale::system().toString(14.0, 'f', 1));

  // Two closes close both logs.
  Action("A_CloseLog")->trigger();
  Action("A_CloseLog")->trigger();
  EXPECT_EQ(Statistics.ForMap(map), nullptr) << "no logs, no current statistics";
  EXPECT_EQ(Traces()->Trace(), nullptr);
  EXPECT_EQ(CursorInfo(), QStringLiteral("No log open."));
  // Painting with no log open must not fail.
  Viewer->repaint();
}

TEST_F(LogViewerTest, ExportTakesTheVisibleChannelsOverTheVisibleRange)
{
  Open();
  Viewer->OpenFiles({WriteLog(QStringLiteral("drive.zlf"), 100)});
  auto *channels = Viewer->findChild<QListWidget *>(QStringLiteral("ChannelList"));
  for (int k = 0; k < channels->count(); ++k) {
    const QString column = channels->item(k)->data(Qt::UserRole).toString();
    // Only RPM and AFR are left checked for export.
    channels->item(k)->setCheckState(column == QLatin1String("RPM") || column == QLatin1String("AFR") ? Qt::Checked
                                                                                                       : Qt::Unchecked);
  }
  // Record k sits at 0.1 (k - 1) s, so 1.95 to 3.05 s takes in 2.0 to 3.0 s, which is records 21
  // to 31.
  Traces()->SetRange({1.95, 3.05});   // records 21 .. 31
  const QString path = Path(QStringLiteral("part.csv"));
  Prompts.FileAnswers << path;
  Action("A_Export")->trigger();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // One header line and eleven records.
  ASSERT_EQ(lines.size(), 12);
  // RecordNo and ReadTime come with the checked channels.
  EXPECT_EQ(lines[0], QStringLiteral("RecordNo,AFR,RPM,ReadTime"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("21,"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[11].startsWith(QStringLiteral("31,"))) << lines[11].toStdString();
  // RPM is the third column, and record 21 turns at 2100 rpm.
  EXPECT_EQ(lines[1].split(QLatin1Char(','))[2], QStringLiteral("2100"));
  EXPECT_TRUE(Prompts.Messages.isEmpty());

  // The folder does not exist, so the write fails and a message names the failure.
  Prompts.FileAnswers << Path(QStringLiteral("no/such/folder/part.csv"));
  Action("A_Export")->trigger();
  EXPECT_TRUE(Prompts.LastMessage().contains(QStringLiteral("could not be written")));
}

// ------------------------------------------------------------------ opened by the data module

TEST_F(LogViewerTest, TheTableShowsWhereTheOpenLogsRanOverTheMapItShows)
{
  // The data module keeps its settings in this file, which is reset at the end.
  TSettingsFile::SetCurrent(Path(QStringLiteral("Setting.ini")));
  auto *module = new TDataM(qApp, &Calibrations, nullptr, &Messages);
  module->A_LogViewer->trigger();
  // Windows the module opened are found by their class name.
  Viewer = static_cast<TLogViewer *>(TDataM::FindWindow("TLogViewer"));
  ASSERT_TRUE(Viewer);
  Viewer->OpenFiles({WriteLog(QStringLiteral("drive.zlf"), 5, [](int k, SInfo &r) {
    // Records 1 to 4 fall in the 2604 rpm cell at row 2, column 13. Record 5 falls in the column
    // nearest 1000 rpm.
    r.RPM = k == 5 ? 1000 : 2604;
    r.FlowValue = 3;
    r.AFR = 14;
    r.Advance = 20;
  })});
  // The map as after a read, so that the figures stand over the heat colours.
  TCalibration *map = Calibrations.GetCalibration(0, 0);
  // Each flow of the map gets the value 10 + f and is enabled.
  for (int f = 0; f < map->Count(); ++f) {
    std::vector<double> values(std::size_t(map->Flow(f)->Count()), 10.0 + f);
    map->Flow(f)->Assign(values.data(), int(values.size()));
    map->Flow(f)->SetEnabled(true);
  }
  module->A_Calibration->trigger();
  QPointer<TTable> table = static_cast<TTable *>(TDataM::FindWindow("TTable"));
  ASSERT_TRUE(table);
  const TCalibrationTableModel *grid = table->Model();
  EXPECT_FALSE(grid->HasStatistics()) << "off until asked for";

  // This asks for the mean AFR of the open logs over the map.
  table->Action("A_StatsAfr")->trigger();
  ASSERT_TRUE(grid->HasStatistics());
  auto cell = [&](int row, int column, int role) { return grid->index(row, column).data(role); };
  EXPECT_EQ(cell(2, 13, TCalibrationTableModel::StatisticsRole).toString(), QLocale().toString(14.0, 'f', 1));
  // Hits are counted against the busiest cell: its 4 records give 1.0.
  EXPECT_DOUBLE_EQ(cell(2, 13, TCalibrationTableModel::HitsRole).toDouble(), 1.0) << "the busiest cell";
  // This picks the column whose header is closest to 1000 rpm.
  int at1000 = 0;
  for (int c = 0; c < grid->columnCount(); ++c)
    if (std::abs(grid->headerData(c, Qt::Horizontal, Qt::DisplayRole).toInt() - 1000) <
        std::abs(grid->headerData(at1000, Qt::Horizontal, Qt::DisplayRole).toInt() - 1000))
      at1000 = c;
  // That column's one record against the busiest cell's four gives 0.25.
  EXPECT_DOUBLE_EQ(cell(2, at1000, TCalibrationTableModel::HitsRole).toDouble(), 0.25) << "one record of four";
  EXPECT_TRUE(cell(0, 0, TCalibrationTableModel::StatisticsRole).toString().isEmpty());
  table->Action("A_StatsRecords")->trigger();
  // Switched to record counts, the busiest cell shows its 4 records.
  EXPECT_EQ(cell(2, 13, TCalibrationTableModel::StatisticsRole).toString(), QStringLiteral("4"));
  table->resize(1300, 700);
  table->show();
  SaveShot(table, "table_logstats.png");

  // Calibration (1, 0) is a curve, and statistics are counted only over maps.
  table->ShowCalibration(1, 0);
  EXPECT_FALSE(grid->HasStatistics());
  EXPECT_FALSE(table->ShowLogStatistics(TCalibrationTableModel::EStatistic::MeanAfr));
  EXPECT_EQ(table->StatusText(), QStringLiteral("The data logs are counted over the maps, not over the curves."));
  // Returning to the map brings its statistics back.
  table->ShowCalibration(0, 0);
  EXPECT_TRUE(grid->HasStatistics());
  Viewer->findChild<QAction *>(QStringLiteral("A_CloseLog"))->trigger();
  EXPECT_FALSE(grid->HasStatistics()) << "the log closed, its figures go";
  EXPECT_FALSE(table->ShowLogStatistics(TCalibrationTableModel::EStatistic::Records));
  EXPECT_TRUE(table->StatusText().startsWith(QStringLiteral("No data log is open in the log viewer")));
  // Deleting the module deletes the windows it opened.
  delete module;
  EXPECT_TRUE(table.isNull());
  TSettingsFile::SetCurrent(QString());
}

TEST_F(LogViewerTest, OpenedOnceFromTheMenuOrTheLoggingWindowWhereItWasLast)
{
  const QString ini = Path(QStringLiteral("Setting.ini"));
  TSettingsFile::SetCurrent(ini);
  auto *module = new TDataM(qApp, &Calibrations, nullptr, &Messages);
  // The viewer's menu action carries this shortcut.
  EXPECT_EQ(module->A_LogViewer->shortcut().toString(), QStringLiteral("Ctrl+Alt+V"));
  // This opens the logging window, whose B_Viewer button opens the viewer.
  module->A_LogMode->trigger();
  Logging = static_cast<TLogging *>(TDataM::FindWindow("TLogging"));
  ASSERT_TRUE(Logging);
  auto *button = Logging->findChild<QToolButton *>(QStringLiteral("B_Viewer"));
  ASSERT_TRUE(button && button->isVisible());
  // The log selected in the Logging window is the one the viewer shows.
  WriteLog(QStringLiteral("drive.zlf"), 20);
  // The directory holds only drive.zlf, so the list shows one file.
  Logging->SetLogDirectory(TempDir.path());
  auto *files = Logging->findChild<QListWidget *>(QStringLiteral("FLBox"));
  ASSERT_EQ(files->count(), 1);
  files->setCurrentRow(0);
  // The viewer opens with the file selected in the list.
  button->click();
  Viewer = static_cast<TLogViewer *>(TDataM::FindWindow("TLogViewer"));
  ASSERT_TRUE(Viewer);
  EXPECT_EQ(Viewer->LogCount(), 1);
  // Triggering the action again must not create a second viewer.
  module->A_LogViewer->trigger();
  int viewers = 0;
  for (QWidget *w : QApplication::topLevelWidgets())
    viewers += qstrcmp(w->metaObject()->className(), "TLogViewer") == 0;
  EXPECT_EQ(viewers, 1) << "one at a time";

  // On close the viewer keeps its geometry in the settings file, and the next one opens there.
  const QRect place(120, 90, 900, 560);
  Viewer->setGeometry(place);
  Viewer->close();
  ASSERT_TRUE(WaitFor([&] { return Viewer.isNull(); }));
  module->A_LogViewer->trigger();
  Viewer = static_cast<TLogViewer *>(TDataM::FindWindow("TLogViewer"));
  ASSERT_TRUE(Viewer);
  EXPECT_EQ(Viewer->geometry(), place) << "the place it had";
  delete module;
  EXPECT_TRUE(Viewer.isNull() && Logging.isNull()) << "the windows go with the module";
  TSettingsFile::SetCurrent(QString());
}
