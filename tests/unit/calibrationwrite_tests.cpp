// The checked calibration write that the window and zolt-cli share, against the virtual ECU's
// device on a line without hardware: what goes out, what is read first and what the check finds.

#include "model/calibration.h"
#include "protocol/protocol.h"
#include "model/imagecodec.h"
#include "session/calibrationtransfer.h"
#include "link/communication.h"
#include "ecudevice.h"
#include "ecumemory.h"
#include "scriptedline.h"
#include "waitfor.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint8_t WriteBlockRequest = Protocol::WriteBlock;
constexpr std::uint8_t ReadBlockRequest = Protocol::RequestBlock;

class CalibrationWriteTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Byte k holds k*13+5, truncated to a byte (k=1 gives 18), so neighbouring bytes differ and
    // any stray write shows against the copy in Before.
    for (std::size_t k = 0; k < Memory.Maps.size(); ++k)
      Memory.Maps[k] = std::uint8_t(k * 13 + 5);
    Before = Memory;
    Line = new TScriptedLine;
    // The device answers every request at once; the heartbeat keeps the link alive.
    Line->OnWrite = [this](const QByteArray &frame) {
      // Each frame goes to the device whole, and whatever the device produced is fed back at once.
      // No answer means nothing is fed.
      Device.Received(reinterpret_cast<const std::uint8_t *>(frame.constData()), int(frame.size()), 0);
      std::vector<std::uint8_t> out;
      Device.TakeOutput(0, out);
      if (!out.empty())
        Line->Feed(QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size())));
    };
    Link = std::make_unique<TCommunication>(nullptr, QString(), Line);
    ASSERT_TRUE(Link->OpenPort(QStringLiteral("/dev/pts/test")));
    Line->Heartbeat.start();
    ASSERT_TRUE(WaitFor([this] { return Link->IsLinkAlive(); }));
  }
  static SEcuDeviceSettings Quiet()
  {
    SEcuDeviceSettings settings;
    settings.LiveIntervalMs = 0;
    settings.ExtraIntervalMs = 0;
    return settings;
  }
  // The progress callback does nothing. The image is passed by non-const reference because
  // WriteChecked leaves in it what was actually sent, which the first test checks.
  TCalibrationTransfer::SWriteResult Write(SCalibrationImage &image)
  {
    TCalibrationTransfer transfer(*Link, [](int) {}, {});
    return transfer.WriteChecked(image);
  }

  TEcuMemory Memory;
  TEcuMemory Before;
  // Declared after Memory, so member order builds Memory before the device that holds it.
  TEcuDevice Device{Memory, Quiet()};
  TScriptedLine *Line = nullptr;
  std::unique_ptr<TCommunication> Link;
};

}   // namespace

// One flow of a pair holds data: its block is read first, so the other flow goes back as the ECU
// holds it, and nothing else is sent.
TEST_F(CalibrationWriteTest, AFlowWithoutDataGoesBackAsTheEcuHoldsIt)
{
  // Flow 7 is the second half of the block with map 2, part 6. Flow 6, the first half, has no
  // data, so the block is read before the write.
  TAllCalibration model;
  TFlow *flow = model.GetCalibration(0, 2)->Flow(7);
  flow->SetEnabled(true);
  flow->SetAll(12.5);
  SCalibrationImage image = ImageCodec::Encode(model);
  const TCalibrationTransfer::SWriteResult result = Write(image);
  ASSERT_EQ(result.Result, TCalibrationTransfer::EResult::Done) << result.FailedAt.toStdString();
  EXPECT_EQ(Line->CountWrites(WriteBlockRequest), 1);
  // The second read is the check after the write.
  EXPECT_EQ(Line->CountWrites(ReadBlockRequest), 2) << "once before the write, once for the check";
  EXPECT_TRUE(image.HoldsFlow(2, 6) && image.HoldsFlow(2, 7)) << "the image is what was sent";
  const int block = TEcuMemory::BlockOffset(2, 6);
  for (int k = 0; k < TEcuMemory::MapBytes; ++k) {
    // Flow 7's 27 points start 32 bytes into the block, and 12.5 encodes as 25. Bytes 59 to 63 of
    // the half and every other byte must equal Before.
    const bool written = k >= block + 32 && k < block + 32 + 27;
    if (written)
      ASSERT_EQ(Memory.Maps[std::size_t(k)], 25) << k;
    else
      ASSERT_EQ(Memory.Maps[std::size_t(k)], Before.Maps[std::size_t(k)]) << k;
  }
}

TEST_F(CalibrationWriteTest, TheCheckFindsWhatTheEcuDidNotStore)
{
  // After each stored write, bit 0 of byte 4 in the second half of block (3, 6) flips. That is map
  // index 3, flow index 7, which the check names as "map 4, flow 8".
  Device.SetMemoryWritten([this] { Memory.Maps[std::size_t(TEcuMemory::BlockOffset(3, 6) + 32 + 4)] ^= 1; });
  TAllCalibration model;
  // Enabling and setting the whole calibration writes every flow of map index 3.
  model.GetCalibration(0, 3)->SetEnabled(true);
  model.GetCalibration(0, 3)->SetAll(20.0);
  SCalibrationImage image = ImageCodec::Encode(model);
  const TCalibrationTransfer::SWriteResult result = Write(image);
  EXPECT_EQ(result.Result, TCalibrationTransfer::EResult::Differs);
  EXPECT_EQ(result.Phase, TCalibrationTransfer::EPhase::Checking);
  EXPECT_EQ(result.Difference, QStringLiteral("map 4, flow 8"));
}

TEST_F(CalibrationWriteTest, ASilentEcuEndsTheWriteAndNamesTheBlock)
{
  // Without a write hook or heartbeat the line stays silent. The write ends in the Writing phase,
  // naming the first pair it tried.
  Line->OnWrite = {};
  Line->Heartbeat.stop();
  TAllCalibration model;
  model.GetCalibration(0, 0)->Flow(0)->SetEnabled(true);
  model.GetCalibration(0, 0)->Flow(0)->SetAll(10.0);
  SCalibrationImage image = ImageCodec::Encode(model);
  const TCalibrationTransfer::SWriteResult result = Write(image);
  EXPECT_EQ(result.Result, TCalibrationTransfer::EResult::NoAnswer);
  EXPECT_EQ(result.Phase, TCalibrationTransfer::EPhase::Writing);
  EXPECT_EQ(result.FailedAt, QStringLiteral("map 1, flows 1 and 2"));
}
