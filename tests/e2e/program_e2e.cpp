// The program's main window against the virtual ECU: connect, identity, a pulled cable, the
// calibration transfer with its read-back check.

#include "model/calibration.h"
#include "link/communication.h"
#include "mainwindow.h"
#include "link/messages.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QAction>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

// Counts what reaches a window of its own class.
class TRecordWatcher : public QWidget {
public:
  // Counts WM_READINFO records whose Info is not valid; Live counts the valid ones.
  int Zero = 0;
  int Live = 0;

protected:
  // Any other event type returns at once. The static cast relies on WM_READINFO events being
  // TReadInfoEvent.
  void customEvent(QEvent *event) override
  {
    if (event->type() != WM_READINFO)
      return;
    (static_cast<TReadInfoEvent *>(event)->Info.Valid ? Live : Zero)++;
  }
};

// Fixture that runs the virtual ECU and a main window pointed at its port, with Watcher registered
// on the window's Messages so the read-info records it sends are counted.
class ProgramE2E : public TTempDirTest {
protected:
  // ecuArgs are appended to the state arguments, so tests can add options such as --no-pacing or
  // --silent-after-ms. The ECU starts first so its port name exists when Communication is pointed
  // at it.
  void StartProgram(const QStringList &ecuArgs)
  {
    ASSERT_TRUE(Ecu.Start(TVirtualEcu::StateArgs(TempDir.path()) + ecuArgs));
    Main = std::make_unique<TMain>(TempDir.path(), QStringList{});
    Main->Communication()->SetPortName(Ecu.PortName());
    Main->Messages()->Add(&Watcher);
    Main->show();
  }
  // Watcher is removed before the disconnect, so the final record the disconnect delivers does not
  // reach it during teardown. The port is closed before Main is destroyed.
  void TearDown() override
  {
    if (Main) {
      Main->Messages()->Remove(&Watcher);
      Main->A_DisconnectExecute();
    }
    Main.reset();
  }
  // Identity is taken to be shown while panel 1 is not empty; the tests wait on both its appearing
  // and its going away.
  bool Identified() { return !Main->PanelText(1).isEmpty(); }
  // Raw byte views of the two parameter blocks; the tests write and compare 50 main bytes and 10
  // extra bytes through them.
  std::uint8_t *MainBytes() { return reinterpret_cast<std::uint8_t *>(&Main->Parameters()); }
  std::uint8_t *ExtraBytes() { return reinterpret_cast<std::uint8_t *>(&Main->ExtraParameters()); }
  bool Enabled(const char *action) { return Main->Action(action)->isEnabled(); }

  // Every flow's values, to compare models.
  static std::vector<double> Values(TAllCalibration &all)
  {
    std::vector<double> v;
    for (int g = 0; g < 2; ++g)
      for (int k = 0; TCalibration *c = all.GetCalibration(g, k); ++k)
        for (int f = 0; f < c->Count(); ++f)
          for (int i = 0; i < c->Flow(f)->Count(); ++i)
            v.push_back(c->Flow(f)->Value(i));
    return v;
  }
  static void EnableAll(TAllCalibration &all)
  {
    for (int g = 0; g < 2; ++g)
      for (int k = 0; TCalibration *c = all.GetCalibration(g, k); ++k)
        c->SetEnabled(true);
  }

  // Members are destroyed in reverse order: Main first, then Watcher, Ecu and Prompts. Main
  // therefore never outlives the watcher it was handed or the ECU whose port it uses.
  TScriptedPrompts Prompts;
  TVirtualEcu Ecu;
  TRecordWatcher Watcher;
  std::unique_ptr<TMain> Main;
};

}   // namespace

TEST_F(ProgramE2E, ConnectShowsTheIdentityAndAPulledCableTakesItAway)
{
  StartProgram({});
  Main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([this] { return Identified(); }, 3000));
  EXPECT_EQ(Main->PanelText(1), QStringLiteral("ZOLT 2.15"));
  EXPECT_EQ(Main->PanelText(2), QStringLiteral("1234ABCD"));
  EXPECT_EQ(Main->PanelText(3), QStringLiteral("FI"));
  // The transfer actions are waited for separately, since they need not be enabled at the moment
  // identity appears.
  ASSERT_TRUE(WaitFor([this] { return Enabled("A_ReadCalibrate") && Enabled("A_WriteParameters"); }));

  // On a live line the status bar carries no message.
  EXPECT_EQ(Main->statusBar()->currentMessage(), QString());

  Ecu.Proc().kill();   // the cable is pulled
  EXPECT_TRUE(WaitFor([this] { return !Identified(); }, 3000));
  // Losing the line disables the transfers but keeps Disconnect enabled, so the port can still be
  // released.
  EXPECT_TRUE(WaitFor([this] { return !Enabled("A_ReadCalibrate") && !Enabled("A_WriteCalibrate"); }));
  EXPECT_TRUE(Enabled("A_Disconnect"));
  const QString silence = QStringLiteral("No answer from the ECU.");
  // The silence message gets 5000 ms, longer than the 3000 ms allowed for identity to go away.
  EXPECT_TRUE(WaitFor([this, &silence] { return Main->statusBar()->currentMessage() == silence; }, 5000))
      << Main->statusBar()->currentMessage().toStdString();

  // Disconnect on the silent line ends the thread and delivers the final zero record.
  const int zeros = Watcher.Zero;
  Main->A_DisconnectExecute();
  // Polling has already stopped when the disconnect returns, so no WaitFor is needed here.
  EXPECT_FALSE(Main->IsPolling());
  EXPECT_GT(Watcher.Zero, zeros);
  EXPECT_FALSE(Main->Communication()->IsPortOpen());
  EXPECT_EQ(Main->statusBar()->currentMessage(), QString()) << "disconnected, the silence is no news";
}

TEST_F(ProgramE2E, CalibrationsReadWriteAndReadAgainAreIdentical)
{
  StartProgram({QStringLiteral("--no-pacing")});
  Main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([this] { return Identified(); }, 3000));
  TAllCalibration &model = *Main->Calibrations();
  EnableAll(model);
  // The snapshot before any read lets the test show that the read changes the model.
  const std::vector<double> empty = Values(model);

  Prompts.YesNoAnswers = {true};
  Main->A_ReadCalibrateExecute();
  const std::vector<double> first = Values(model);
  ASSERT_NE(first, empty) << "the ECU's memory holds non-trivial values, so a read must change the model";
  // No prompt message means no error; the outcome goes to the status bar instead.
  EXPECT_TRUE(Prompts.Messages.isEmpty()) << Prompts.LastMessage().toStdString();
  EXPECT_TRUE(Main->IsPolling());
  EXPECT_EQ(Main->statusBar()->currentMessage(), QStringLiteral("Calibrations read"));

  // Change one map in the model, write, and read back into a clean model.
  model.GetCalibration(0, 1)->Flow(4)->AddToAll(3.0);
  const std::vector<double> written = Values(model);
  Prompts.YesNoAnswers = {true};
  Main->A_WriteCalibrateExecute();
  EXPECT_TRUE(Prompts.Messages.isEmpty()) << "write and read-back agree: " << Prompts.LastMessage().toStdString();
  EXPECT_EQ(Main->statusBar()->currentMessage(), QStringLiteral("Written and checked"));

  // Every calibration except (1, 4) is zeroed. Zeroing that one would leave zeros after the read
  // and break the comparison with written.
  for (int g = 0; g < 2; ++g)
    for (int k = 0; TCalibration *c = model.GetCalibration(g, k); ++k)
      if (!(g == 1 && k == 4))   // "UOZ Knock" does not travel
        c->SetAll(0.0);
  Prompts.ChoiceAnswers = {TPrompts::EChoice::Discard};   // the zeros are not worth keeping
  Prompts.YesNoAnswers = {true};
  Main->A_ReadCalibrateExecute();
  const std::vector<double> again = Values(model);
  // The sizes are checked first, so the loop cannot index past the end of again.
  ASSERT_EQ(again.size(), written.size());
  for (std::size_t k = 0; k < again.size(); ++k)
    ASSERT_EQ(again[k], written[k]) << "value " << k;
  EXPECT_TRUE(WaitFor([this] { return Identified(); }, 3000)) << "polling resumed";
}

TEST_F(ProgramE2E, AnEcuFallingSilentMidReadChangesNothingAndSaysSo)
{
  // The ECU goes silent 1500 ms after it starts: late enough to be identified, early enough to
  // fall silent during the read.
  StartProgram({QStringLiteral("--silent-after-ms"), QStringLiteral("1500")});
  Main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([this] { return Identified(); }, 3000));
  TAllCalibration &model = *Main->Calibrations();
  EnableAll(model);
  const std::vector<double> before = Values(model);
  Prompts.YesNoAnswers = {true};
  Main->A_ReadCalibrateExecute();
  // A read that fails changes nothing at all. The model equals its snapshot, progress is back at
  // 0, nothing is busy, and the port stays open.
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("The ECU stopped answering. Nothing was changed."));
  EXPECT_EQ(Values(model), before);
  EXPECT_FALSE(Main->IsBusy());
  EXPECT_EQ(Main->ProgressU()->value(), 0);
  EXPECT_TRUE(Main->Communication()->IsPortOpen());
  EXPECT_TRUE(Main->IsPolling()) << "polling resumed after the failed transfer";
}

TEST_F(ProgramE2E, ParametersWrittenReadBackEqual)
{
  StartProgram({QStringLiteral("--no-pacing")});
  Main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([this] { return Identified(); }, 3000));
  SParamBlocks &blocks = Main->ParamBlocks();
  // Distinct patterns: the main bytes run 1, 6, 11 … 246 for k = 0..49, and the extra bytes run
  // 90..99, so a shifted or swapped block would not compare equal.
  for (int k = 0; k < 50; ++k)
    MainBytes()[k] = std::uint8_t(k * 5 + 1);
  for (int k = 0; k < 10; ++k)
    ExtraBytes()[k] = std::uint8_t(90 + k);
  blocks.HoldsMain = blocks.HoldsExtra = true;   // set by the user
  // Copies are taken before the write, so they can be compared with what the read brings back.
  const QByteArray params(reinterpret_cast<const char *>(MainBytes()), 50);
  const QByteArray paramsExt(reinterpret_cast<const char *>(ExtraBytes()), 10);
  Prompts.YesNoAnswers = {true};
  Main->A_WriteParametersExecute();
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Parameters write successfully"));

  // Both blocks are zeroed, so only the read can bring the patterns back.
  std::fill_n(MainBytes(), 50, 0);
  std::fill_n(ExtraBytes(), 10, 0);
  Prompts.ChoiceAnswers = {TPrompts::EChoice::Discard};
  Prompts.YesNoAnswers = {true};
  Main->A_ReadParametersExecute();
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Parameters read successfully"));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(MainBytes()), 50), params);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(ExtraBytes()), 10), paramsExt);
}

TEST_F(ProgramE2E, AParameterReadFromASilentEcuKeepsThePreviousBlocks)
{
  // The ECU goes silent 300 ms after it starts, soon after identification.
  StartProgram({QStringLiteral("--silent-after-ms"), QStringLiteral("300")});
  Main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([this] { return Identified(); }, 3000));
  // 0x5A marks the block, so the test can tell whether a failed read touched it; both the first
  // and the last byte are checked.
  std::fill_n(MainBytes(), 50, 0x5A);
  // The read is run only once the link is known to be dead.
  ASSERT_TRUE(WaitFor([this] { return !Main->Communication()->IsLinkAlive(); }, 3000));
  // The transfer actions are disabled on a silent line; run the read the way its shortcut would
  // have just before.
  Prompts.YesNoAnswers = {true};
  Main->A_ReadParametersExecute();
  // Only the start of the message is matched; what follows it may vary.
  EXPECT_TRUE(Prompts.LastMessage().startsWith(QStringLiteral("The parameters were not read")));
  EXPECT_EQ(MainBytes()[0], 0x5A);
  EXPECT_EQ(MainBytes()[49], 0x5A);
}
