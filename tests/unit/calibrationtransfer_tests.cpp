#include "model/calibration.h"
#include "model/imagecodec.h"
#include "protocol/protocol.h"
#include "session/calibrationtransfer.h"
#include "link/communication.h"
#include "ecu_testing.h"
#include "scriptedline.h"
#include "tempdir.h"
#include "waitfor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ImageCodec;

namespace {

void EnableAll(TAllCalibration &all)
{
  for (int g = 0; g < 2; ++g)
    for (int k = 0; TCalibration *c = all.GetCalibration(g, k); ++k)
      c->SetEnabled(true);
}

TFlow *Other(TAllCalibration &all, int index) { return all.GetCalibration(1, index)->Flow(0); }

}   // namespace

TEST(CalibrationTransfer, BytesDecodeAndEncodeWithTheirScaling)
{
  // Encoded anew (no reference: a file's values) and untouched since the read (the read image as
  // reference: the byte as it came, whatever the model's step made of it).
  struct SCase {
    const char *Name;
    int Group, Index;
    std::uint8_t Byte;
    double Stored;
    std::uint8_t Encoded;
  };
  const SCase cases[] = {
      {"UOZ Petrol 1: 25 is 12.5 degrees", 0, 0, 25, 12.5, 25},
      {"INJ 1: 25 is 0.5 ms", 0, 4, 25, 0.5, 25},
      {"INJ 1: 26 is 0.52, stored 0.525", 0, 4, 26, 0.525, 26},
      {"INJ 1: 27 is 0.54, stored 0.55", 0, 4, 27, 0.55, 28},
      {"INJ 1: 28 is 0.56, stored 0.55", 0, 4, 28, 0.55, 28},
      {"INJ 1: 44 is 0.88, stored 0.875", 0, 4, 44, 0.875, 44},
      {"INJ 1: 10 is 0.2, stored at the lower limit", 0, 4, 10, 0.5, 25},
      {"INJ Start: 123 is 12.3, stored 12", 1, 5, 123, 12.0, 120},
      {"UOZ Temperature is signed: 0xF6 is -5", 1, 3, 0xF6, -5.0, 0xF6},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TAllCalibration all;
    EnableAll(all);
    SCalibrationImage image;
    if (c.Group == 0) {
      std::fill_n(image.Block(c.Index, 0), 27, c.Byte);
    } else {
      const int table = c.Index == 3 ? 3 : (c.Index == 5 ? 4 : 0);
      std::fill_n(TableSlot(image, table), 16, c.Byte);
    }
    image.Held.set();
    Decode(image, all);
    const TFlow *flow = all.GetCalibration(c.Group, c.Index)->Flow(0);
    EXPECT_DOUBLE_EQ(flow->Value(0), c.Stored);
    EXPECT_DOUBLE_EQ(flow->Value(15), c.Stored);
    auto first = [&c](const SCalibrationImage &back) {
      return c.Group == 0 ? back.Block(c.Index, 0)[0] : TableSlot(back, c.Index == 3 ? 3 : 4)[0];
    };
    EXPECT_EQ(first(Encode(all)), c.Encoded);
    EXPECT_EQ(first(Encode(all, image)), c.Byte);
  }
}

// Whatever byte the ECU holds, reading it, writing it back and reading again gives the same model.
TEST(CalibrationTransfer, ReadWriteReadIsStableForEveryByte)
{
  for (int b = 0; b < 256; ++b) {
    TAllCalibration all;
    EnableAll(all);
    SCalibrationImage image;
    image.Blocks.fill(std::uint8_t(b));
    for (auto &t : image.Tables)
      t.fill(std::uint8_t(b));
    image.Table4.fill(std::uint8_t(b));
    image.Held.set();
    Decode(image, all);
    const SCalibrationImage written = Encode(all);
    TAllCalibration again;
    EnableAll(again);
    Decode(written, again);
    for (int g = 0; g < 2; ++g)
      for (int k = 0; TCalibration *c = all.GetCalibration(g, k); ++k)
        for (int f = 0; f < c->Count(); ++f)
          for (int i = 0; i < c->Flow(f)->Count(); ++i)
            ASSERT_DOUBLE_EQ(again.GetCalibration(g, k)->Flow(f)->Value(i), c->Flow(f)->Value(i))
                << "byte " << b << " in " << c->Name().toStdString();
  }
}

TEST(CalibrationTransfer, ValuesBeyondAByteAreSentAsItsLimitNeverWrapped)
{
  EXPECT_EQ(EncodeValue(6.0, 50, false), 255) << "6 ms of an injection map";
  EXPECT_EQ(EncodeValue(26.0, 10, false), 255) << "INJ Start above 25.5";
  EXPECT_EQ(EncodeValue(-30.0, 2, true), 0xC4);
  EXPECT_EQ(EncodeValue(-70.0, 2, true), 0x80);
  EXPECT_EQ(EncodeValue(0.6, 50, false), 30) << "no unit lost to rounding of the product";
  EXPECT_EQ(EncodeValue(-1.0, 2, false), 0);
}

TEST(CalibrationTransfer, EncodeLaysOutBlocksAndTables)
{
  TAllCalibration all;
  EnableAll(all);
  all.GetCalibration(0, 2)->Flow(5)->SetAll(30.0);
  Other(all, 2)->SetAll(10.0);   // UOZ Accumulation, table 3
  Other(all, 4)->SetAll(100.0);  // UOZ Knock travels nowhere
  const SCalibrationImage image = Encode(all);
  const std::uint8_t *block = image.Block(2, 4);
  EXPECT_EQ(block - image.Blocks.data(), 2 * 512 + 2 * 64);
  EXPECT_EQ(block[32], 60);
  EXPECT_EQ(block[58], 60);
  EXPECT_EQ(block[59], 0) << "unused bytes are sent as 0";
  EXPECT_EQ(block[26], 0) << "flow 4 is untouched";
  EXPECT_EQ(TableSlot(image, 2)[15], 20);
  EXPECT_EQ(TableSlot(image, 2)[16], 0);
}

TEST(CalibrationTransfer, DecodeFillsFlowsWithoutDataAndLeavesLockedDataAlone)
{
  TAllCalibration all;
  TFlow *locked = all.GetCalibration(0, 0)->Flow(0);
  locked->SetEnabled(true);
  locked->SetAll(5.0);
  locked->SetEnabled(false);
  SCalibrationImage image;
  std::fill(image.Blocks.begin(), image.Blocks.end(), 40);
  std::fill_n(TableSlot(image, 2), 18, 8);
  image.Held.set();
  image.Held.reset(std::size_t(SCalibrationImage::FlowBit(1, 3)));   // not in the image
  Decode(image, all);
  EXPECT_DOUBLE_EQ(locked->Value(0), 5.0) << "a lock protects data";
  const TFlow *empty = all.GetCalibration(0, 0)->Flow(1);
  EXPECT_TRUE(empty->HoldsData()) << "a locked flow without data has none to protect";
  EXPECT_DOUBLE_EQ(empty->Value(26), 20.0);
  EXPECT_FALSE(all.GetCalibration(0, 1)->Flow(3)->HoldsData());
  EXPECT_FALSE(Other(all, 4)->HoldsData()) << "UOZ Knock does not travel";
  EXPECT_DOUBLE_EQ(Other(all, 2)->Value(15), 4.0);
  EXPECT_EQ(Other(all, 2)->Count(), 16);
}

// A write sends only what holds data: a fresh model's placeholders never reach the ECU, a block
// goes out when either of its flows holds data, the spare bytes and untouched points as the ECU
// had them.
TEST(CalibrationTransfer, EncodeHoldsOnlyWhatHoldsData)
{
  TAllCalibration all;
  EXPECT_TRUE(Encode(all).Held.none());

  SCalibrationImage ecu;
  for (std::size_t k = 0; k < ecu.Blocks.size(); ++k)
    ecu.Blocks[k] = std::uint8_t(k * 7 + 3);
  ecu.Held.set();
  TFlow *inj = all.GetCalibration(0, 4)->Flow(3);
  inj->SetEnabled(true);
  Decode(ecu, all);
  inj->SetPoint(5, inj->Value(5) + 0.1);
  const SCalibrationImage written = Encode(all, ecu);
  for (int i = 0; i < SCalibrationImage::HalfSize; ++i)
    if (i != 5) {
      EXPECT_EQ(written.FlowBytes(4, 3)[i], ecu.FlowBytes(4, 3)[i]) << "byte " << i;
    }
  EXPECT_EQ(written.FlowBytes(4, 3)[5], EncodeValue(inj->Value(5), 50, false));

  TAllCalibration one;
  one.GetCalibration(0, 2)->Flow(7)->SetEnabled(true);
  one.GetCalibration(0, 2)->Flow(7)->SetAll(10.0);
  const SCalibrationImage partial = Encode(one);
  EXPECT_EQ(partial.Held.count(), 1u);
  EXPECT_TRUE(partial.HoldsBlock(2, 6));
  EXPECT_FALSE(partial.HoldsFlow(2, 6)) << "the other half is read from the ECU before the write";
}

TEST(CalibrationTransfer, FirstDifferenceComparesOnlyWhatTheEcuKeeps)
{
  SCalibrationImage a;
  a.Held.set();
  SCalibrationImage b;
  b.Block(0, 0)[30] = 7;   // an unused byte
  std::fill(b.Tables[2].begin() + 16, b.Tables[2].end(), 9);   // table 3 beyond its 16 bytes
  EXPECT_TRUE(FirstDifference(a, b).isEmpty());
  b.Block(3, 6)[40] = 1;
  EXPECT_EQ(FirstDifference(a, b), QStringLiteral("map 4, flow 8"));
  b = a;
  TableSlot(b, 3)[0] = 1;
  EXPECT_EQ(FirstDifference(a, b), QStringLiteral("table 4"));
  a.Held.reset(std::size_t(SCalibrationImage::TableBit(3)));
  EXPECT_TRUE(FirstDifference(a, b).isEmpty()) << "a table that was not written is not compared";
}

namespace {

// A write the ECU stores otherwise than it was sent: one data byte of a block or table changed.
struct SSpoil {
  std::uint8_t Request;   // a block or a table written
  std::uint8_t Address;   // map or table number
  std::uint8_t Part;      // first flow of the block
  int Offset;             // in the data
};

// The manager's link over a scripted line to a virtual ECU that answers at once.
class WriteCheckedTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    Line = new TScriptedLine;
    Link = std::make_unique<TCommunication>(nullptr, QString(), Line);
    Line->OnWrite = [this](const QByteArray &frame) {
      EcuTesting::Bytes data(frame.begin() + 5, frame.end() - 2);
      for (const SSpoil &s : Spoiled)
        if (data[0] == s.Request && data[1] == s.Address && (s.Request != Protocol::WriteBlock || data[2] == s.Part))
          data[std::size_t((s.Request == Protocol::WriteBlock ? 3 : 2) + s.Offset)] ^= 0x01;
      const EcuTesting::Bytes request = Framing::BuildFrame(data.data(), int(data.size()));
      Device.Received(request.data(), int(request.size()), 0);
      EcuTesting::Bytes out;
      Device.TakeOutput(0, out);
      Line->Feed(QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size())));
    };
    ASSERT_TRUE(Link->OpenPort(QStringLiteral("ecu")));
    Line->Heartbeat.start();
    ASSERT_TRUE(WaitFor([this] { return Link->IsLinkAlive(); }));
  }

  TEcuMemory Memory;
  TEcuDevice Device{Memory, EcuTesting::QuietSettings()};
  TScriptedLine *Line = nullptr;
  std::unique_ptr<TCommunication> Link;
  std::vector<SSpoil> Spoiled;
};

}   // namespace

// The check compares as the blocks come in: with every write stored it makes the exchanges of a
// full read and no more; at a difference it stops, naming the first one in FirstDifference's order
// (every first flow of a block pair before every second one) though blocks come map by map.
TEST_F(WriteCheckedTest, ComparesAsItReadsAndStopsAtTheFirstDifference)
{
  struct SCase {
    const char *Name;
    std::vector<SSpoil> Spoiled;
    TCalibrationTransfer::EResult Result;
    const char *Difference;
    int BlockReads;
    int TableReads;
  };
  using R = TCalibrationTransfer::EResult;
  const std::vector<SCase> cases{
      {"stored as sent", {}, R::Done, "", 48, 7},
      {"a spare byte is not compared", {{Protocol::WriteBlock, 2, 4, 30}}, R::Done, "", 48, 7},
      {"first flow of the last map's first block", {{Protocol::WriteBlock, 5, 0, 3}}, R::Differs, "map 6, flow 1", 6, 0},
      {"second flow of the first block", {{Protocol::WriteBlock, 0, 0, 32 + 3}}, R::Differs, "map 1, flow 2", 6, 0},
      {"a first flow before a second flow read earlier", {{Protocol::WriteBlock, 0, 0, 32 + 3}, {Protocol::WriteBlock, 5, 0, 3}}, R::Differs,
       "map 6, flow 1", 6, 0},
      {"the last blocks", {{Protocol::WriteBlock, 3, 14, 40}}, R::Differs, "map 4, flow 16", 48, 0},
      {"table 4", {{Protocol::WriteTable, 4, 0, 0}}, R::Differs, "table 4", 48, 4},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.Name);
    Spoiled = c.Spoiled;
    Line->Written.clear();
    SCalibrationImage image;
    for (std::size_t k = 0; k < image.Blocks.size(); ++k)
      image.Blocks[k] = std::uint8_t(k * 7 + 1);
    for (auto &table : image.Tables)
      std::fill(table.begin(), table.end(), 9);
    std::fill(image.Table4.begin(), image.Table4.end(), 4);
    image.Held.set();
    TCalibrationTransfer transfer(*Link, [](int) {}, {});
    const TCalibrationTransfer::SWriteResult result = transfer.WriteChecked(image);
    EXPECT_EQ(result.Result, c.Result);
    EXPECT_EQ(result.Difference, QString::fromLatin1(c.Difference));
    EXPECT_EQ(Line->CountWrites(64), 48);
    EXPECT_EQ(Line->CountWrites(128), 7);
    EXPECT_EQ(Line->CountWrites(48), c.BlockReads);
    EXPECT_EQ(Line->CountWrites(112), c.TableReads);
  }
}
