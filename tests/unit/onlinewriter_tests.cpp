// Online tuning without a window, against the virtual ECU's device on a line without hardware:
// an edit goes to the ECU at once, only the block it touched, checked; edits faster than the line
// are coalesced; a send that fails keeps the edit, says why and goes with the next edit; a lost
// link leaves the edits marked, and they are offered when it is back.

#include "ecudevice.h"
#include "ecumemory.h"
#include "ecu_testing.h"
#include "link/communication.h"
#include "model/calibration.h"
#include "model/calibrationhistory.h"
#include "protocol/protocol.h"
#include "scriptedline.h"
#include "session/ecusession.h"
#include "session/onlinewriter.h"
#include "tempdir.h"
#include "waitfor.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using EState = TOnlineWriter::EState;

class OnlineWriterTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    for (std::size_t k = 0; k < Memory.Maps.size(); ++k)
      Memory.Maps[k] = std::uint8_t(40 + k % 90);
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
    ASSERT_TRUE(Session->ReadCalibrations({}).Ok());
    for (int f = 0; f < 16; ++f)
      Inj1()->Flow(f)->SetEnabled(true);
    Line->Written.clear();
    Online().SetOn(true);
  }
  TOnlineWriter &Online() { return Session->Online(); }
  TCalibration *Inj1() { return Session->Calibrations().GetCalibration(0, 4); }
  // An edit as an editor makes it: one step of the history.
  void Edit(int flow, int point, double value)
  {
    Session->Calibrations().History().Change(QStringLiteral("edit"), [&] { Inj1()->Flow(flow)->SetValue(point, value); });
  }
  int Sent(std::uint8_t type) const
  {
    int n = 0;
    for (const QByteArray &frame : Line->Written)
      n += frame.size() > 5 && std::uint8_t(frame[5]) == type ? 1 : 0;
    return n;
  }
  // The ECU's byte of a point of "INJ 1".
  std::uint8_t EcuByte(int flow, int point) const { return Memory.Maps[std::size_t(4 * 512 + flow / 2 * 64 + flow % 2 * 32 + point)]; }

  TEcuMemory Memory;
  TEcuDevice Device{Memory, EcuTesting::QuietSettings()};
  TScriptedLine *Line = nullptr;
  std::unique_ptr<TEcuSession> Session;
  bool Silent = false;
};

}   // namespace

TEST_F(OnlineWriterTest, AnEditGoesToTheEcuAtOnceOnlyItsBlockAndChecked)
{
  Edit(5, 9, 2.5);
  EXPECT_EQ(Online().State(0, 4, 5, 9), EState::Pending) << "changed, not in the ECU yet";
  ASSERT_TRUE(WaitFor([this] { return EcuByte(5, 9) == 125; }));
  ASSERT_TRUE(WaitFor([this] { return !Online().IsSending(); }));
  EXPECT_EQ(Sent(Protocol::WriteBlock), 1);
  EXPECT_EQ(Sent(Protocol::RequestBlock), 1) << "read back";
  EXPECT_EQ(Sent(Protocol::WriteTable), 0);
  EXPECT_EQ(Online().State(0, 4, 5, 9), EState::InEcu);
  EXPECT_EQ(Online().State(0, 4, 5, 10), EState::None) << "untouched";

  // Undo is an edit too.
  Session->Calibrations().History().Undo();
  ASSERT_TRUE(WaitFor([this] { return EcuByte(5, 9) != 125; }));
}

TEST_F(OnlineWriterTest, EditsFasterThanTheLineAreCoalescedAndTheLastOneWins)
{
  for (int k = 0; k < 20; ++k)
    Edit(2, 3, 1.0 + 0.05 * k);
  ASSERT_TRUE(WaitFor([this] { return EcuByte(2, 3) == std::uint8_t(std::lround((1.0 + 0.05 * 19) * 50)); }));
  ASSERT_TRUE(WaitFor([this] { return !Online().IsSending() && Online().Unsent().none(); }));
  EXPECT_LE(Sent(Protocol::WriteBlock), 2) << "one on its way and one waiting, never one per edit";
}

TEST_F(OnlineWriterTest, AFailedSendKeepsTheEditSaysWhyAndGoesWithTheNextEdit)
{
  QSignalSpy failed(&Online(), &TOnlineWriter::SendFailed);
  // The ECU answers live data but stores nothing: every block request goes unanswered.
  Line->OnWrite = [this, inner = Line->OnWrite](const QByteArray &frame) {
    if (frame.size() > 5 && (std::uint8_t(frame[5]) == Protocol::WriteBlock || std::uint8_t(frame[5]) == Protocol::RequestBlock))
      return;
    inner(frame);
  };
  const std::uint8_t before = EcuByte(7, 1);
  Edit(7, 1, 3.0);
  ASSERT_TRUE(WaitFor([&] { return failed.count() > 0; }, 20000));
  EXPECT_TRUE(failed.first().first().toString().contains(QStringLiteral("No answer"))) << failed.first().first().toString().toStdString();
  EXPECT_EQ(Online().State(0, 4, 7, 1), EState::Failed);
  EXPECT_EQ(EcuByte(7, 1), before);

  Line->OnWrite = [this](const QByteArray &frame) {
    Device.Received(reinterpret_cast<const std::uint8_t *>(frame.constData()), int(frame.size()), 0);
    EcuTesting::Bytes out;
    Device.TakeOutput(0, out);
    if (!out.empty())
      Line->Feed(QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size())));
  };
  Edit(12, 20, 2.0);   // another block: the failed one goes with it
  ASSERT_TRUE(WaitFor([this] { return EcuByte(7, 1) == 150 && EcuByte(12, 20) == 100; }));
}

TEST_F(OnlineWriterTest, ALostLinkLeavesTheEditsMarkedAndOffersThemWhenItIsBack)
{
  QSignalSpy offered(&Online(), &TOnlineWriter::UnsentAfterReconnect);
  Line->Heartbeat.stop();
  Silent = true;
  ASSERT_TRUE(WaitFor([this] { return !Session->Link().IsLinkAlive(); }));
  Edit(9, 4, 4.0);
  EXPECT_TRUE(WaitFor([this] { return Online().State(0, 4, 9, 4) == EState::Failed; })) << "not in the ECU, and said so";

  Silent = false;
  Line->Heartbeat.start();
  ASSERT_TRUE(WaitFor([&] { return offered.count() == 1; }, 10000));
  EXPECT_EQ(offered.first().first().toInt(), 1) << "the one point edited";
  EXPECT_EQ(Online().State(0, 4, 9, 4), EState::Pending);
  Online().SendChanges();
  ASSERT_TRUE(WaitFor([this] { return EcuByte(9, 4) == 200; }));
}
