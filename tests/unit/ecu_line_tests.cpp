#include "ecu_testing.h"
#include "protocol/protocol.h"
#include "ecuoptions.h"
#include "outputqueue.h"
#include "serialwire.h"

#include <gtest/gtest.h>

using namespace EcuTesting;

TEST(EcuLine, ChunksLeaveInTheOrderTheyFallDue)
{
  TOutputQueue q;
  q.Push({1}, 200);
  q.Push({2}, 100);
  q.Push({3}, 100);
  Bytes out;
  EXPECT_EQ(q.TakeDue(99, out), 0);
  EXPECT_EQ(q.TakeDue(150, out), 2);
  EXPECT_EQ(out, (Bytes{2, 3}));
  q.TakeDue(200, out);
  EXPECT_EQ(out, (Bytes{2, 3, 1}));
  EXPECT_TRUE(q.Empty());

  // A chunk the line takes only in part is still on its way out.
  q.Push({4, 5, 6}, 300, 49);
  out.clear();
  EXPECT_EQ(q.TakeDue(300, out, 2), 2);
  EXPECT_TRUE(q.Holds(49));
  q.TakeDue(300, out, 2);
  EXPECT_EQ(out, (Bytes{4, 5, 6}));
  EXPECT_FALSE(q.Holds(49));
}

TEST(EcuLine, ResendsWhileTheAnswerIsOnItsWayGetNoSecondAnswer)
{
  TEcuMemory memory;
  TEcuDevice device(memory, QuietSettings());
  const Bytes frame = Request({Protocol::RequestBlock, 1, 2});
  Bytes out;
  device.Received(frame.data(), int(frame.size()), 0);
  device.TakeOutput(0, out, 10);   // the line is slow: the answer is still going out
  device.Received(frame.data(), int(frame.size()), 60);
  device.TakeOutput(60, out);
  ASSERT_EQ(Packets(out).size(), 1u);
  EXPECT_EQ(out.size(), 74u);
  // Once it is out, a new request is answered again.
  EXPECT_EQ(Packets(Exchange(device, {Protocol::RequestBlock, 1, 2}, 100)).size(), 1u);
}

// Each byte arrives ten bit times after it started, the first when the wire is free; a wire that
// was idle does not make up for it with a burst, and a long stream keeps the line rate exactly.
TEST(EcuLine, TheWireDeliversEachByteWhenTheLineWould)
{
  struct SCase {
    int Baud;
    std::int64_t ByteNs;   // rounded up
    int RoomIn10Ms;
  };
  for (const SCase &c : {SCase{9600, 1041667, 9}, SCase{Protocol::LoaderBaud, 173612, 57}}) {
    SCOPED_TRACE(c.Baud);
    TSerialWire wire(c.Baud);
    EXPECT_EQ(wire.Room(0, 10'000'000), c.RoomIn10Ms);
    const Bytes block = Pattern(65, 1);
    wire.Put(block.data(), 65, 0);
    EXPECT_EQ(wire.Room(0, 10'000'000), 0);
    Bytes out;
    EXPECT_EQ(wire.Take(c.ByteNs - 1, out), 0);
    EXPECT_EQ(wire.Take(c.ByteNs, out), 1);
    const std::int64_t last = wire.LastArrivalNs();
    EXPECT_NEAR(double(last), 65.0 * 1e10 / c.Baud, 1.0);
    std::int64_t arrived = -1;
    EXPECT_EQ(wire.Take(last - 1, out, &arrived), 63);
    EXPECT_LT(arrived, last);
    // Taken late, the last byte still tells when it arrived: the ECU acts at that moment.
    EXPECT_EQ(wire.Take(last + 5'000'000, out, &arrived), 1);
    EXPECT_EQ(arrived, last);
    EXPECT_EQ(out, block);
    EXPECT_TRUE(wire.Empty());
    EXPECT_EQ(wire.LastArrivalNs(), -1);

    // Bytes put while the wire is busy wait for it; after an idle second they start at once.
    wire.Put(block.data(), 1, last - 10);
    EXPECT_NEAR(double(wire.LastArrivalNs()), double(last + c.ByteNs), 1.0);
    wire.Put(block.data(), 1, last + 1'000'000'000);
    EXPECT_EQ(wire.LastArrivalNs(), last + 1'000'000'000 + c.ByteNs);

    // A second's worth, put a byte at a time as the wire takes them, ends on the second.
    TSerialWire stream(c.Baud);
    for (int k = 0; k < c.Baud / 10; ++k)
      stream.Put(block.data(), 1, 0);
    EXPECT_NEAR(double(stream.LastArrivalNs()), 1e9, 1.0);
    // Cleared, the wire takes the next byte at once, not after what was lost.
    stream.Clear();
    EXPECT_TRUE(stream.Empty());
    stream.Put(block.data(), 1, 0);
    EXPECT_EQ(stream.LastArrivalNs(), c.ByteNs);
  }
}

TEST(EcuLine, SendsLiveAndHousekeepingPacketsOfItsOwnAccord)
{
  TEcuMemory memory;
  SEcuDeviceSettings settings;
  settings.LiveIntervalMs = 100;
  settings.ExtraIntervalMs = 300;
  TEcuDevice device(memory, settings);
  Bytes out;
  for (std::int64_t t = 0; t < 1000; t += 5) {
    device.Tick(t);
    device.TakeOutput(t, out);
  }
  std::vector<int> types;
  for (const auto &p : Packets(out))
    types.push_back(p.Type);
  EXPECT_EQ(std::count(types.begin(), types.end(), 1), 10);
  std::vector<int> others;
  std::copy_if(types.begin(), types.end(), std::back_inserter(others), [](int t) { return t != 1; });
  EXPECT_EQ(others, (std::vector<int>{81, 97, 161}));
}

// While the ECU answers a transfer its own packets wait: live packets due meanwhile are left out,
// a housekeeping packet goes when the transfer is over. The live data request is no transfer, and
// requests whose answers are lost leave the line to the ECU's own packets.
TEST(EcuLine, OwnPacketsWaitWhileATransferIsAnswered)
{
  struct SCase {
    const char *Name;
    bool LiveDuringTransfers;
    double DropAnswers;
    std::uint8_t Request;
    int TypeOne;   // live packets and answers to the live data request
    std::vector<int> Others;
  };
  const SCase cases[] = {
      {"block reads", false, 0.0, 48, 5, {81, 97}},
      {"block reads, live packets beside the answers", true, 0.0, 48, 15, {81, 97, 161, 81}},
      {"live data requests", false, 0.0, 0, 15 + 13, {81, 97, 161, 81}},
      {"block reads without answers", false, 1.0, 48, 15, {81, 97, 161, 81}},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TEcuMemory memory;
    SEcuDeviceSettings settings;
    settings.LiveIntervalMs = 100;
    settings.ExtraIntervalMs = 300;
    settings.LiveDuringTransfers = c.LiveDuringTransfers;
    settings.Faults.DropAnswers = c.DropAnswers;
    TEcuDevice device(memory, settings);
    Bytes out;
    // A request every 80 ms from 30 ms to 990 ms, then a quiet line until 1500 ms.
    const Bytes frame = c.Request == 0 ? Request({0}) : Request({c.Request, 1, 2});
    for (std::int64_t t = 0; t < 1500; t += 5) {
      if (t >= 30 && t <= 990 && (t - 30) % 80 == 0)
        device.Received(frame.data(), int(frame.size()), t);
      device.Tick(t);
      device.TakeOutput(t, out);
    }
    int typeOne = 0;
    std::vector<int> others;
    for (const auto &p : Packets(out)) {
      if (p.Type == 1)
        ++typeOne;
      else if (p.Type != c.Request + 1)
        others.push_back(p.Type);
    }
    EXPECT_EQ(typeOne, c.TypeOne);
    EXPECT_EQ(others, c.Others);
  }
}

TEST(EcuLine, BootloaderSpeedStopsTheFramedTraffic)
{
  TEcuMemory memory;
  SEcuDeviceSettings settings;
  settings.LiveIntervalMs = 100;
  TEcuDevice device(memory, settings);
  device.SetLineRate(Protocol::LoaderBaud, 0);
  EXPECT_EQ(device.Mode(), EEcuMode::Bootloader);
  Bytes out = Exchange(device, {Protocol::RequestParameters}, 0);
  for (std::int64_t t = 0; t < 500; t += 5)
    device.Tick(t), device.TakeOutput(t, out);
  EXPECT_TRUE(out.empty());
  device.SetLineRate(Protocol::NormalBaud, 500);
  EXPECT_EQ(device.Mode(), EEcuMode::Normal);
  EXPECT_EQ(Packets(Exchange(device, {Protocol::RequestParameters}, 500)).size(), 1u);
}

TEST(EcuOptions, ParsesEveryOptionAndRefusesBadValues)
{
  SEcuOptions o;
  QString error;
  ASSERT_TRUE(ParseEcuOptions({"zolt-ecu"}, o, &error)) << qPrintable(error);
  EXPECT_TRUE(o.Pacing);
  EXPECT_EQ(o.Device.LiveIntervalMs, 100);
  EXPECT_FALSE(o.Device.LiveDuringTransfers);
  EXPECT_EQ(o.Device.Faults.SilentAfterMs, -1);

  ASSERT_TRUE(ParseEcuOptions({"zolt-ecu", "--state", "/tmp/x", "--no-pacing", "--drop-answers", "0.25", "--corrupt",
                               "0.5", "--garbage", "1", "--wrong-echo-first", "--answer-delay-ms", "40",
                               "--silent-after-ms", "0", "--seed", "99", "--live-interval-ms", "0", "--identifier",
                               "00C0FFEE", "--flags", "1", "--version-text", "ZOLT 3.0", "--live-during-transfers"},
                              o, &error))
    << qPrintable(error);
  EXPECT_EQ(o.StateFile, "/tmp/x");
  EXPECT_FALSE(o.Pacing);
  EXPECT_DOUBLE_EQ(o.Device.Faults.DropAnswers, 0.25);
  EXPECT_DOUBLE_EQ(o.Device.Faults.Corrupt, 0.5);
  EXPECT_DOUBLE_EQ(o.Device.Faults.Garbage, 1.0);
  EXPECT_TRUE(o.Device.Faults.WrongEchoFirst);
  EXPECT_EQ(o.Device.Faults.AnswerDelayMs, 40);
  EXPECT_EQ(o.Device.Faults.SilentAfterMs, 0);
  EXPECT_EQ(o.Device.Faults.Seed, 99u);
  EXPECT_EQ(o.Device.LiveIntervalMs, 0);
  EXPECT_EQ(o.Device.Identity.Id, 0x00C0FFEEu);
  EXPECT_EQ(o.Device.Identity.Flags, 1);
  EXPECT_EQ(o.Device.Identity.Version, "ZOLT 3.0");
  EXPECT_TRUE(o.Device.LiveDuringTransfers);

  for (const QStringList &bad : std::vector<QStringList>{{"--drop-answers", "1.5"}, {"--corrupt", "x"},
                                                         {"--answer-delay-ms", "-1"}, {"--identifier", "123"},
                                                         {"--flags", "256"}, {"--version-text", "THIRTEEN CHRS"},
                                                         {"--bogus"}, {"stray"}}) {
    SEcuOptions ignored;
    EXPECT_FALSE(ParseEcuOptions(QStringList{"zolt-ecu"} + bad, ignored, &error)) << qPrintable(bad.join(' '));
    EXPECT_FALSE(error.isEmpty());
  }
}
