/*
 * Checks how the device answers framed requests, and how its fault settings change those answers.
 * Each request gets exactly one answer of its type, echoing its address bytes. Unknown types, bad
 * addresses and wrongly sized writes get nothing and leave memory unchanged. Writes can be read
 * back and each one fires the memory-written callback. Frames are found when split into single
 * bytes and mixed with noise. The fault tests cover dropped answers repeated from a seed, a wrong
 * echo sent before the right one, corrupted checks, added noise, late answers and silence.
 */
#include "ecu_testing.h"
#include "protocol/protocol.h"

#include <gtest/gtest.h>

#include <string>

using namespace EcuTesting;

namespace {

// Memory is declared first so it exists before Device is constructed with it. Ask sends one framed
// request and returns the packets that come back.
class EcuResponder : public ::testing::Test {
protected:
  TEcuMemory Memory;
  TEcuDevice Device{Memory, QuietSettings()};

  std::vector<SPacketSeen> Ask(const Bytes &request) { return Packets(Exchange(Device, request)); }
};

}   // namespace

// Each case names the expected type, the payload length and the leading bytes. A block answer is
// the 2 echoed address bytes plus 64 data bytes, 66 in all. Tables 1 and 6 answer with 19 bytes
// and the others with 17, one of them the echoed table number. Write acknowledgements echo the
// address: 2 bytes for a block, 1 for a table, none for parameters.
TEST_F(EcuResponder, AnswersEveryRequestWithItsTypeAndEcho)
{
  struct SCase {
    Bytes Request;
    std::uint8_t Type;
    Bytes Prefix;
    std::size_t Length;
  };
  const std::vector<SCase> cases = {
    {{Protocol::RequestLive}, Protocol::LivePacket, {}, 24},
    {{Protocol::RequestVersion}, Protocol::VersionPacket, {'Z', 'O', 'L', 'T', ' ', '2', '.', '1', '5', 0, 0, 0, 0xCD, 0xAB, 0x34, 0x12, 3}, 17},
    {{Protocol::RequestParameters}, Protocol::ParametersPacket, {4, 3}, 50},
    {{Protocol::RequestExtraParameters}, Protocol::ExtraParametersPacket, {}, 10},
    {{Protocol::RequestBlock, 5, 14}, Protocol::BlockPacket, {5, 14}, 66},
    {{Protocol::RequestBlock, 0, 0}, Protocol::BlockPacket, {0, 0}, 66},
    {{Protocol::RequestTable, 1}, Protocol::TablePacket, {1}, 19},
    {{Protocol::RequestTable, 3}, Protocol::TablePacket, {3}, 17},
    {{Protocol::RequestTable, 4}, Protocol::TablePacket, {4}, 17},
    {{Protocol::RequestTable, 6}, Protocol::TablePacket, {6}, 19},
    {{Protocol::RequestTable, 9}, Protocol::TablePacket, {9}, 17},
    {Cat({Protocol::WriteParameters}, Pattern(50, 1)), Protocol::ParametersWritten, {}, 0},
    {Cat({Protocol::WriteExtraParameters}, Pattern(10, 2)), Protocol::ExtraParametersWritten, {}, 0},
    {Cat({Protocol::WriteBlock, 3, 6}, Pattern(64, 3)), Protocol::BlockWritten, {3, 6}, 2},
    {Cat({Protocol::WriteTable, 9}, Pattern(16, 4)), Protocol::TableWritten, {9}, 1},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(int(c.Request[0]));
    const auto answers = Ask(c.Request);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Type, c.Type);
    EXPECT_EQ(answers[0].Payload.size(), c.Length);
    ASSERT_GE(answers[0].Payload.size(), c.Prefix.size());
    EXPECT_TRUE(std::equal(c.Prefix.begin(), c.Prefix.end(), answers[0].Payload.begin()));
  }
}

// Among the refused cases are map 6, a second block byte of 1 or 16, tables 0, 5 and 7, and writes
// of 49 parameter bytes, 11 extra bytes or a 63-byte block.
TEST_F(EcuResponder, LeavesUnknownRequestsAndAddressesUnanswered)
{
  const std::vector<Bytes> requests = {
    {5}, {Protocol::ParametersPacket}, {Protocol::RequestBlock}, {Protocol::RequestBlock, 6, 0}, {Protocol::RequestBlock, 0, 1},
    {Protocol::RequestBlock, 0, 16}, {Protocol::RequestTable, 5}, {Protocol::RequestTable, 7}, {Protocol::RequestTable, 0},
    {Protocol::WriteTable, 4}, Cat({Protocol::WriteTable, 4}, Pattern(19, 1)), Cat({Protocol::WriteTable, 7}, Pattern(16, 1)),
    Cat({Protocol::WriteParameters}, Pattern(49, 1)), Cat({Protocol::WriteExtraParameters}, Pattern(11, 1)), Cat({Protocol::WriteBlock, 0, 0}, Pattern(63, 1)), Cat({Protocol::WriteBlock, 6, 0}, Pattern(64, 1)),
  };
  // A copy taken before the requests, so any write to memory would show up in the comparisons
  // below.
  const TEcuMemory before = Memory;
  for (const Bytes &r : requests) {
    SCOPED_TRACE(int(r[0]));
    EXPECT_TRUE(Ask(r).empty());
  }
  EXPECT_EQ(Memory.Maps, before.Maps);
  EXPECT_EQ(Memory.Params, before.Params);
  EXPECT_EQ(Memory.Tables, before.Tables);
}

TEST_F(EcuResponder, WritesAreReadBackAndReported)
{
  int written = 0;
  // Counts the callbacks. There are five writes below: one block, two tables, the parameters and
  // the extra parameters.
  Device.SetMemoryWritten([&] { ++written; });

  const Bytes block = Pattern(64, 9);
  ASSERT_EQ(Ask(Cat({Protocol::WriteBlock, 4, 10}, block)).size(), 1u);
  EXPECT_EQ(Ask({Protocol::RequestBlock, 4, 10})[0].Payload, Cat({4, 10}, block));
  // Block 4, 10 lands at 4 * 512 + 5 * 64 = 2368, so the second address byte counts 32-byte halves
  // of the 64-byte blocks.
  EXPECT_TRUE(std::equal(block.begin(), block.end(), Memory.Maps.begin() + 4 * 512 + 5 * 64));

  // A table keeps what was written, whatever its usual size.
  const Bytes table = Pattern(18, 5);
  Ask(Cat({Protocol::WriteTable, 3}, table));
  EXPECT_EQ(Ask({Protocol::RequestTable, 3})[0].Payload, Cat({3}, table));
  Ask(Cat({Protocol::WriteTable, 1}, Pattern(2, 6)));
  EXPECT_EQ(Ask({Protocol::RequestTable, 1})[0].Payload, Cat({1}, Pattern(2, 6)));

  const Bytes params = Pattern(50, 11), ext = Pattern(10, 12);
  Ask(Cat({Protocol::WriteParameters}, params));
  Ask(Cat({Protocol::WriteExtraParameters}, ext));
  EXPECT_EQ(Ask({Protocol::RequestParameters})[0].Payload, params);
  EXPECT_EQ(Ask({Protocol::RequestExtraParameters})[0].Payload, ext);
  EXPECT_EQ(written, 5);
}

TEST_F(EcuResponder, FindsRequestsSplitAndAmongNoise)
{
  const Bytes frame = Request({Protocol::RequestTable, 2});
  // The noise bytes come before the first frame and must not swallow its start.
  const Bytes noise = {0x55, 0x00, 0xAA, 0x13, 0x55, 0x00, 7};
  const Bytes stream = Cat(Cat(noise, frame), Request({Protocol::RequestExtraParameters}));
  std::vector<SPacketSeen> answers;
  // Output is drained after every byte, so an answer must appear as soon as its frame's last byte
  // arrives.
  for (std::size_t k = 0; k < stream.size(); ++k) {   // one byte at a time, like a slow line
    Device.Received(&stream[k], 1, 0);
    Bytes out;
    Device.TakeOutput(0, out);
    for (auto &p : Packets(out))
      answers.push_back(p);
  }
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].Type, Protocol::TablePacket);
  EXPECT_EQ(answers[1].Type, Protocol::ExtraParametersPacket);
}

TEST(EcuFaults, DroppedAnswersFollowTheSeed)
{
  // 1000 exchanges 1 ms apart with a drop rate of 0.3, so about 700 should be answered. The bounds
  // allow 620 to 780.
  auto pattern = [](std::uint32_t seed) {
    TEcuMemory memory;
    SFaultSettings faults;
    faults.DropAnswers = 0.3;
    faults.Seed = seed;
    TEcuDevice device(memory, QuietSettings(faults));
    std::vector<bool> answered;
    for (int k = 0; k < 1000; ++k)
      answered.push_back(!Packets(Exchange(device, {Protocol::RequestExtraParameters}, k)).empty());
    return answered;
  };
  const std::vector<bool> first = pattern(7);
  const auto count = std::count(first.begin(), first.end(), true);
  EXPECT_GT(count, 620);
  EXPECT_LT(count, 780);
  // The same seed must repeat the exact pattern, and another seed must change it.
  EXPECT_EQ(pattern(7), first);
  EXPECT_NE(pattern(8), first);
}

TEST(EcuFaults, WrongEchoComesFirstThenTheRightOne)
{
  TEcuMemory memory;
  SFaultSettings faults;
  faults.WrongEchoFirst = true;
  TEcuDevice device(memory, QuietSettings(faults));

  struct SCase {
    Bytes Request;
    std::size_t EchoBytes;
  };
  const std::vector<SCase> cases = {
    {{Protocol::RequestBlock, 2, 6}, 2}, {{Protocol::RequestBlock, 5, 14}, 2}, {Cat({Protocol::WriteBlock, 1, 0}, Pattern(64, 1)), 2}, {{Protocol::RequestTable, 9}, 1}, {Cat({Protocol::WriteTable, 4}, Pattern(16, 2)), 1},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(int(c.Request[0]));
    const auto answers = Packets(Exchange(device, c.Request));
    ASSERT_EQ(answers.size(), 2u);
    // The echoed bytes are the request's address bytes right after its type.
    const Bytes echo(c.Request.begin() + 1, c.Request.begin() + 1 + c.EchoBytes);
    EXPECT_FALSE(std::equal(echo.begin(), echo.end(), answers[0].Payload.begin()));
    EXPECT_TRUE(std::equal(echo.begin(), echo.end(), answers[1].Payload.begin()));
    EXPECT_EQ(answers[0].Type, answers[1].Type);
  }
  // The wrong answer of a read carries the other block's real data.
  const auto blockAnswers = Packets(Exchange(device, {Protocol::RequestBlock, 2, 6}));
  // The wrong answer's first byte names another block. Reading that block returns the same data in
  // the second, correct answer, because this device sends a wrong answer first every time.
  EXPECT_EQ(blockAnswers[0].Payload, Packets(Exchange(device, {Protocol::RequestBlock, blockAnswers[0].Payload[0], 6}))[1].Payload);
  // Requests without an echo are answered once.
  EXPECT_EQ(Packets(Exchange(device, {Protocol::RequestParameters})).size(), 1u);
}

TEST(EcuFaults, CorruptChecksAndNoiseOnTheLine)
{
  TEcuMemory memory;
  SFaultSettings corrupt;
  corrupt.Corrupt = 1.0;
  TEcuDevice broken(memory, QuietSettings(corrupt));
  const Bytes out = Exchange(broken, {Protocol::RequestParameters});
  // 50 parameter bytes plus 8 framing bytes, just as a block's 66 make 74 on the line.
  EXPECT_EQ(out.size(), 58u);   // the whole packet goes out ...
  EXPECT_TRUE(Packets(out).empty());   // ... but no receiver takes it

  SFaultSettings noisy;
  noisy.Garbage = 1.0;
  noisy.Seed = 3;
  TEcuDevice device(memory, QuietSettings(noisy));
  Bytes stream;
  for (int k = 0; k < 200; ++k)
    stream = Cat(stream, Exchange(device, {Protocol::RequestTable, 2}, k));
  const auto answers = Packets(stream);
  EXPECT_EQ(answers.size(), 200u);
  // Every answer still parses, and the stream is longer than 200 answers of 26 bytes, so noise was
  // added between them.
  EXPECT_GT(stream.size(), 200u * 26);
}

TEST(EcuFaults, LateAnswersAndSilence)
{
  TEcuMemory memory;
  SFaultSettings faults;
  faults.AnswerDelayMs = 200;
  faults.SilentAfterMs = 500;
  SEcuDeviceSettings settings = QuietSettings(faults);
  settings.LiveIntervalMs = 100;
  TEcuDevice device(memory, settings);

  // The answer is delayed 200 ms, so nothing comes back at 1000 ms.
  EXPECT_TRUE(Packets(Exchange(device, {Protocol::RequestExtraParameters}, 1000)).empty());
  Bytes out;
  device.TakeOutput(1199, out);
  EXPECT_TRUE(Packets(out).empty());
  // Due at exactly 1000 + 200 ms.
  device.TakeOutput(1200, out);
  ASSERT_EQ(Packets(out).size(), 1u);
  EXPECT_EQ(Packets(out)[0].Type, Protocol::ExtraParametersPacket);

  // From 500 ms after the first byte on, nothing at all: no answers, no live data.
  out.clear();
  // Silence was set for 500 ms after the first byte at 1000 ms, so from 1500 ms neither requests
  // nor the live interval produce any output.
  for (std::int64_t t = 1500; t < 3000; t += 5) {
    device.Tick(t);
    Exchange(device, {Protocol::RequestExtraParameters}, t);
    device.TakeOutput(t, out);
  }
  EXPECT_TRUE(out.empty());
}
