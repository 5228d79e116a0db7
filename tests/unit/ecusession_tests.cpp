// The session's transfer rules without a window, against the virtual ECU's device on a line
// without hardware: what the ECU holds is read whole once per connection and kept as a restore
// point before the first write, a write that cannot keep it sends nothing, and the knowledge ends
// with the link.

#include "ecudevice.h"
#include "ecumemory.h"
#include "ecu_testing.h"
#include "files/restorepoints.h"
#include "link/communication.h"
#include "model/calibration.h"
#include "protocol/protocol.h"
#include "scriptedline.h"
#include "session/ecusession.h"
#include "tempdir.h"
#include "waitfor.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class EcuSessionTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    for (std::size_t k = 0; k < Memory.Maps.size(); ++k)
      Memory.Maps[k] = std::uint8_t(k * 13 + 5);
    Line = new TScriptedLine;
    Line->OnWrite = [this](const QByteArray &frame) {
      if (Silent)
        return;
      Device.Received(reinterpret_cast<const std::uint8_t *>(frame.constData()), int(frame.size()), 0);
      EcuTesting::Bytes out;
      Device.TakeOutput(0, out);
      if (!out.empty())
        Line->Feed(QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size())));
    };
    Session = std::make_unique<TEcuSession>(QString(), Line);
    Session->SetRestorePointsRoot(Path(QStringLiteral("history")));
    ASSERT_TRUE(Session->Open(QStringLiteral("ecu")));
    Line->Heartbeat.start();
    ASSERT_TRUE(WaitFor([this] { return Session->Link().IsLinkAlive(); }));
  }
  // Requests of a type the session sent since the last call.
  int Sent(std::uint8_t type)
  {
    int n = 0;
    for (const QByteArray &frame : Line->Written)
      n += frame.size() > 5 && std::uint8_t(frame[5]) == type ? 1 : 0;
    return n;
  }
  void ClearSent() { Line->Written.clear(); }
  void EditOneFlow()
  {
    TFlow *flow = Session->Calibrations().GetCalibration(0, 0)->Flow(3);
    flow->SetEnabled(true);
    flow->SetAll(20.0);
  }
  qsizetype RestorePoints() const { return TRestorePoints(Path(QStringLiteral("history"))).List().size(); }

  TEcuMemory Memory;
  TEcuDevice Device{Memory, EcuTesting::QuietSettings()};
  TScriptedLine *Line = nullptr;
  std::unique_ptr<TEcuSession> Session;
  bool Silent = false;
};

}   // namespace

TEST_F(EcuSessionTest, TheFirstWriteOfAConnectionReadsTheEcuWholeAndKeepsItAsARestorePoint)
{
  EditOneFlow();
  const TEcuSession::SResult first = Session->WriteCalibrations({});
  ASSERT_TRUE(first.Ok()) << first.FailedAt.toStdString();
  EXPECT_EQ(Sent(Protocol::RequestBlock), 48 + Sent(Protocol::WriteBlock)) << "the whole ECU first, then the check";
  EXPECT_EQ(Sent(Protocol::RequestTable), 7 + Sent(Protocol::WriteTable));
  EXPECT_EQ(RestorePoints(), 2) << "what the ECU held, and what it holds after the write";
  EXPECT_EQ(Memory.Maps[std::size_t(1 * 64 + 32)], 40) << "flow 3 of the first map written as 20 degrees";
  EXPECT_EQ(Memory.Maps[std::size_t(1 * 64)], std::uint8_t(64 * 13 + 5)) << "flow 2 goes back as the ECU held it";

  ClearSent();
  ASSERT_TRUE(Session->WriteCalibrations({}).Ok());
  EXPECT_GE(Sent(Protocol::WriteBlock), 1);
  EXPECT_EQ(Sent(Protocol::RequestBlock), Sent(Protocol::WriteBlock)) << "known since the first write: only checks";
  EXPECT_EQ(Sent(Protocol::RequestTable), Sent(Protocol::WriteTable));

  // A silent line ends the knowledge: the ECU may have been swapped or restarted meanwhile.
  Line->Heartbeat.stop();
  Silent = true;
  ASSERT_TRUE(WaitFor([this] { return !Session->Link().IsLinkAlive(); }));
  EXPECT_TRUE(Session->Known().Held.none());
}

TEST_F(EcuSessionTest, AWriteThatCannotKeepItsRestorePointSendsNothingUnlessAsked)
{
  // A file where the history folder would go: no restore point can be kept.
  QFile stone(Path(QStringLiteral("history")));
  ASSERT_TRUE(stone.open(QIODevice::WriteOnly));
  stone.close();
  EditOneFlow();
  const TEcuMemory before = Memory;
  const TEcuSession::SResult refused = Session->WriteCalibrations({});
  EXPECT_EQ(refused.Outcome, TEcuSession::EOutcome::NoRestorePoint);
  EXPECT_FALSE(refused.RestorePointError.isEmpty());
  EXPECT_EQ(Sent(Protocol::WriteBlock) + Sent(Protocol::WriteTable), 0);
  EXPECT_EQ(Memory.Maps, before.Maps);

  ClearSent();
  TEcuSession::SWriteOptions without;
  without.WithoutRestorePoint = true;
  const TEcuSession::SResult asked = Session->WriteCalibrations({}, without);
  ASSERT_TRUE(asked.Ok());
  EXPECT_TRUE(asked.WroteWithoutRestorePoint);
  EXPECT_EQ(Sent(Protocol::RequestTable), Sent(Protocol::WriteTable)) << "what the ECU holds was read by the refused write";
  EXPECT_NE(Memory.Maps, before.Maps);

  Session->Params().HoldsMain = true;
  Session->Params().Main.Oktan = 9;
  EXPECT_EQ(Session->WriteParameters({}).Outcome, TEcuSession::EOutcome::NoRestorePoint);
  EXPECT_EQ(Sent(Protocol::WriteParameters), 0);
}

TEST_F(EcuSessionTest, AReadThatEndsEarlyChangesNothing)
{
  Session->Calibrations().GetCalibration(0, 1)->Flow(0)->SetAll(7.0);
  const SCalibrationSnapshot before = Session->Calibrations().Snapshot();
  int calls = 0;
  // The ECU falls silent after 10 blocks.
  Line->OnWrite = [this, &calls, inner = Line->OnWrite](const QByteArray &frame) {
    if (++calls <= 10)
      inner(frame);
  };
  const TEcuSession::SResult read = Session->ReadCalibrations({});
  EXPECT_EQ(read.Outcome, TEcuSession::EOutcome::NoAnswer);
  EXPECT_FALSE(read.FailedAt.isEmpty());
  EXPECT_EQ(Session->Calibrations().Snapshot(), before);
  EXPECT_TRUE(Session->Known().Held.none());
  EXPECT_EQ(RestorePoints(), 0);
}
