// What the window sends to the ECU is what it read, loaded or was given, through the window's own
// shortcuts against a virtual ECU whose memory holds bytes that do not fall on the model's steps:
// a read and a write without an edit leave every byte as it was, and a fresh program sends nothing.

#include "model/calibration.h"
#include "calibrationtablemodel.h"
#include "files/calibrationfiles.h"
#include "link/communication.h"
#include "ecumemory.h"
#include "ecustatefile.h"
#include "mainwindow.h"
#include "files/restorepoints.h"
#include "scriptedprompts.h"
#include "table.h"
#include "tempdir.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <random>

namespace {

// Every calibration byte, spare bytes included, every table at the size the ECU keeps and both
// parameter blocks: random, so that most values lie between the model's steps or beyond its limits.
TEcuMemory OddMemory()
{
  TEcuMemory memory;
  std::mt19937 random(20261212);
  auto next = [&random] { return std::uint8_t(random() & 0xFF); };
  for (std::uint8_t &b : memory.Maps)
    b = next();
  for (int table : TEcuMemory::TableNumbers) {
    std::vector<std::uint8_t> bytes(std::size_t(TEcuMemory::DefaultTableSize(table)));
    for (std::uint8_t &b : bytes)
      b = next();
    memory.WriteTable(table, bytes.data(), int(bytes.size()));
  }
  for (std::uint8_t &b : memory.Params)
    b = next();
  for (std::uint8_t &b : memory.ParamsExt)
    b = next();
  return memory;
}

class TrustE2E : public TTempDirTest {
protected:
  void StartProgram(const TEcuMemory &memory)
  {
    QString error;
    ASSERT_TRUE(TEcuStateFile::Save(memory, StatePath(), &error)) << error.toStdString();
    ASSERT_TRUE(Ecu.Start({QStringLiteral("--state"), StatePath(), QStringLiteral("--no-pacing")}));
    Main = std::make_unique<TMain>(TempDir.path(), QStringList{});
    Main->Communication()->SetPortName(Ecu.PortName());
    Main->show();
    Press("Ctrl+C");
    ASSERT_TRUE(WaitFor([this] { return !Main->PanelText(1).isEmpty(); }, 3000));
    ASSERT_TRUE(WaitFor([this] { return Main->Action("A_WriteParameters")->isEnabled(); }));
  }
  void TearDown() override
  {
    if (Main)
      Main->A_DisconnectExecute();
    Main.reset();
  }
  QString StatePath() const { return Path(QStringLiteral("ecu.state")); }
  // The ECU saves its memory when it stops.
  TEcuMemory EcuMemory()
  {
    Main->A_DisconnectExecute();
    EXPECT_TRUE(Ecu.Stop());
    TEcuMemory memory;
    QString error;
    EXPECT_TRUE(TEcuStateFile::Load(memory, StatePath(), &error)) << error.toStdString();
    return memory;
  }
  // As a technician would: the keys once the action they run is enabled again after the last one.
  void Press(const char *keys)
  {
    const QKeySequence sequence(QString::fromLatin1(keys));
    for (QAction *action : Main->actions()) {
      if (action->shortcut() == sequence) {
        EXPECT_TRUE(WaitFor([action] { return action->isEnabled(); })) << keys;
      }
    }
    // The offscreen platform gives the activation back to nobody when a modal dialog closes.
    Main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    QTest::keySequence(Main.get(), sequence);
  }
  // The load dialog is modal: its button is clicked as soon as it shows.
  void LoadWithTheDialog(const QString &file)
  {
    Prompts.FileAnswers = {file};
    QTimer::singleShot(0, [] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TLoadUOZ"))
          if (auto *button = w->findChild<QPushButton *>(QStringLiteral("LoadUOZB")))
            button->click();
    });
    Press("Ctrl+L");
  }
  static void ExpectSameMemory(const TEcuMemory &after, const TEcuMemory &before)
  {
    for (std::size_t k = 0; k < before.Maps.size(); ++k)
      ASSERT_EQ(after.Maps[k], before.Maps[k]) << "map " << k / 512 + 1 << ", block " << k % 512 / 64
                                               << ", byte " << k % 64;
    for (std::size_t t = 0; t < before.Tables.size(); ++t)
      EXPECT_EQ(after.Tables[t], before.Tables[t]) << "table " << TEcuMemory::TableNumbers[t];
    EXPECT_EQ(after.Params, before.Params);
    EXPECT_EQ(after.ParamsExt, before.ParamsExt);
  }

  TScriptedPrompts Prompts;
  TVirtualEcu Ecu;
  std::unique_ptr<TMain> Main;
};

}   // namespace

TEST_F(TrustE2E, ReadThenWriteWithoutAnEditLeavesEveryByte)
{
  const TEcuMemory before = OddMemory();
  StartProgram(before);
  Prompts.YesNoAnswers = {true};
  Press("Ctrl+R");
  ASSERT_TRUE(Prompts.Messages.isEmpty()) << Prompts.LastMessage().toStdString();
  Prompts.YesNoAnswers = {true};
  Press("Ctrl+W");
  ASSERT_TRUE(Prompts.Messages.isEmpty()) << Prompts.LastMessage().toStdString();
  EXPECT_EQ(Prompts.Questions.size(), 2) << "two confirmations and nothing else";
  EXPECT_FALSE(Main->HasUnsavedChanges());
  ExpectSameMemory(EcuMemory(), before);
}

TEST_F(TrustE2E, ParametersReadSavedLoadedAndWrittenStayAsTheyWere)
{
  const TEcuMemory before = OddMemory();
  StartProgram(before);
  Prompts.YesNoAnswers = {true};
  Press("Ctrl+Alt+R");
  ASSERT_EQ(Prompts.LastMessage(), QStringLiteral("Parameters read successfully"));
  const QString file = Path(QStringLiteral("car.zf2"));
  Prompts.FileAnswers = {file};
  Press("Ctrl+S");
  ASSERT_TRUE(QFile::exists(file));

  Main->Parameters() = SParams{};   // what the load has to bring back
  Prompts.ChoiceAnswers = {TPrompts::EChoice::Discard};
  LoadWithTheDialog(file);
  ASSERT_TRUE(Main->ParamBlocks().HoldsMain && Main->ParamBlocks().HoldsExtra);
  Prompts.YesNoAnswers = {true};
  Press("Ctrl+Alt+W");
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Parameters write successfully"));
  ExpectSameMemory(EcuMemory(), before);
}

TEST_F(TrustE2E, AFreshProgramWritesNothingAndSaysWhy)
{
  const TEcuMemory before = OddMemory();
  StartProgram(before);
  Press("Ctrl+W");
  Press("Ctrl+Alt+W");
  EXPECT_TRUE(Prompts.Questions.isEmpty()) << "nothing to confirm";
  ASSERT_EQ(Prompts.Messages.size(), 2);
  EXPECT_EQ(Prompts.Messages[0], QStringLiteral("Attention.|There are no calibrations to write. Nothing was written."));
  EXPECT_EQ(Prompts.Messages[1], QStringLiteral("Attention.|There are no parameters to write. Nothing was written."));
  ExpectSameMemory(EcuMemory(), before);
}

// A calibration read keeps what the car had as a file that loads back to the same values.
TEST_F(TrustE2E, AReadLeavesARestorePointThatLoadsBackEqual)
{
  StartProgram(OddMemory());
  // The user's folders last as long as the test process, which may have run other tests before.
  const qsizetype kept = TRestorePoints().List(QStringLiteral("1234ABCD")).size();
  Prompts.YesNoAnswers = {true};
  Press("Ctrl+R");
  const QList<TRestorePoints::SPoint> points = TRestorePoints().List(QStringLiteral("1234ABCD"));
  ASSERT_EQ(points.size(), kept + 1);
  EXPECT_EQ(points[0].Kind, QStringLiteral("read"));
  TAllCalibration restored;
  SLoadSelection everything;
  everything.Start = everything.Idle = everything.Temperature = everything.CoilCharge = true;
  for (int g = 0; g < 2; ++g)
    for (int i = 0; TCalibration *c = restored.GetCalibration(g, i); ++i)
      c->SetEnabled(true);
  ASSERT_TRUE(LoadCalibrationFile(points[0].Path, restored, nullptr, everything).IsOk());
  const TAllCalibration &model = *Main->Calibrations();
  for (int g = 0; g < 2; ++g)
    for (int i = 0; const TCalibration *c = model.GetCalibration(g, i); ++i)
      for (int f = 0; f < c->Count(); ++f) {
        const TFlow *back = restored.GetCalibration(g, i)->Flow(f);
        EXPECT_EQ(back->HoldsData(), c->Flow(f)->HoldsData()) << c->Name().toStdString();
        for (int k = 0; k < c->Flow(f)->Count(); ++k)
          ASSERT_EQ(back->Value(k), c->Flow(f)->Value(k)) << c->Name().toStdString() << " flow " << f;
      }
}

// A technician's edit of one cell in the table: the write sends that point anew, and the ECU holds
// that one byte changed and every other as before.
TEST_F(TrustE2E, OneCellChangedInTheTableChangesOneByteOfTheEcu)
{
  const TEcuMemory before = OddMemory();
  StartProgram(before);
  Prompts.YesNoAnswers = {true};
  Press("Ctrl+R");
  ASSERT_TRUE(Prompts.Messages.isEmpty()) << Prompts.LastMessage().toStdString();

  auto *table = new TTable(nullptr, Main->Calibrations(), Main->Communication(), Main->Messages());
  table->show();
  table->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(table));
  table->ShowCalibration(0, 4);   // "INJ 1"
  QTableView *grid = table->Grid();
  table->Select(SCellBlock{5, 9, 5, 9});
  QTest::keySequence(table, QKeySequence(Qt::CTRL | Qt::Key_L));   // a fresh program's flows are locked
  QTest::keyClick(grid, '2');
  QPointer<QWidget> editor = QApplication::focusWidget();
  ASSERT_NE(editor, grid);
  QTest::keyClicks(editor, QStringLiteral(".5"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&editor] { return editor.isNull(); }));
  ASSERT_DOUBLE_EQ(Main->Calibrations()->GetCalibration(0, 4)->Flow(5)->Value(9), 2.5) << table->StatusText().toStdString();
  const QTreeWidgetItem *inj1 = table->findChild<QTreeWidget *>(QStringLiteral("CalibrationTree"))->topLevelItem(0)->child(4);
  EXPECT_EQ(inj1->text(0), QStringLiteral("INJ 1 *")) << "edited, kept nowhere else";

  Prompts.YesNoAnswers = {true};
  Press("Ctrl+W");
  ASSERT_TRUE(Prompts.Messages.isEmpty()) << Prompts.LastMessage().toStdString();
  // Written, the edit is kept in the ECU: every window drops its mark, as the caption does.
  EXPECT_TRUE(WaitFor([&] { return !Main->isWindowModified(); }));
  EXPECT_TRUE(WaitFor([&] { return inj1->text(0) == QStringLiteral("INJ 1"); })) << inj1->text(0).toStdString();
  delete table;
  EXPECT_TRUE(Prompts.Questions.constLast().endsWith(QStringLiteral("1 points in 1 flows differ from what Zolt held at the last read.")));
  const TEcuMemory after = EcuMemory();
  const std::size_t changed = std::size_t(TEcuMemory::BlockOffset(4, 4) + 32 + 9);   // flow 6 is the second of its block
  EXPECT_EQ(after.Maps[changed], 125) << "2.5 ms in units of 0.02 ms";
  TEcuMemory expected = before;
  expected.Maps[changed] = 125;
  ExpectSameMemory(after, expected);
}

// No write without a restore point: when what the ECU holds cannot be kept, the window asks, and
// only a Yes writes.
TEST_F(TrustE2E, AWriteThatCannotKeepItsRestorePointAsksFirst)
{
  const TEcuMemory before = OddMemory();
  StartProgram(before);
  // A file where the history folder would go.
  QFile stone(Path(QStringLiteral("history")));
  ASSERT_TRUE(stone.open(QIODevice::WriteOnly));
  stone.close();
  Main->Session().SetRestorePointsRoot(stone.fileName());
  TFlow *flow = Main->Calibrations()->GetCalibration(0, 4)->Flow(2);
  flow->SetEnabled(true);
  flow->SetAll(2.0);

  Prompts.YesNoAnswers = {true, false};
  Press("Ctrl+W");
  ASSERT_EQ(Prompts.Questions.size(), 2) << Prompts.Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(Prompts.Questions[1].contains(QStringLiteral("Write without a restore point?"))) << Prompts.Questions[1].toStdString();
  EXPECT_TRUE(Prompts.Questions[1].contains(stone.fileName())) << "says why";
  EXPECT_TRUE(Prompts.Messages.isEmpty()) << Prompts.LastMessage().toStdString();
  ExpectSameMemory(EcuMemory(), before);

  ASSERT_TRUE(Ecu.Start({QStringLiteral("--state"), StatePath(), QStringLiteral("--no-pacing")}));
  Main->Communication()->SetPortName(Ecu.PortName());
  Press("Ctrl+C");
  ASSERT_TRUE(WaitFor([this] { return Main->Action("A_WriteCalibrate")->isEnabled(); }, 5000));
  Prompts.Questions.clear();
  Prompts.YesNoAnswers = {true, true};
  Press("Ctrl+W");
  ASSERT_EQ(Prompts.Questions.size(), 2);
  EXPECT_EQ(Prompts.LastMessage().toStdString(), "No restore point could be kept. The transfer itself is done.");
  EXPECT_NE(EcuMemory().Maps, before.Maps);
}
