// The virtual ECU playing a recorded packet log back.

#include "ecu_testing.h"
#include "protocol/protocol.h"
#include "packetreplay.h"
#include "protocol/records.h"
#include "tempdir.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

using namespace EcuTesting;

namespace {

// Builds a record the way Load expects it: status Waiting, and every reserved byte and every data
// byte after the payload zero. The memset sees to the zeros.
SPacket Record(std::uint8_t type, const Bytes &payload)
{
  SPacket p;
  std::memset(&p, 0, sizeof p);
  if (!payload.empty())
    std::memcpy(p.Data, payload.data(), payload.size());
  p.Length = int(payload.size());
  p.Status = SPacket::Waiting;
  p.Type = type;
  return p;
}

// The log is plain back-to-back SPacket images with no header, sizeof(SPacket) bytes per record.
QByteArray Log(const std::vector<SPacket> &records)
{
  QByteArray bytes;
  for (const SPacket &p : records)
    bytes.append(reinterpret_cast<const char *>(&p), sizeof p);
  return bytes;
}

// 24 bytes, the length of a live packet.
Bytes Live(int n) { return Pattern(24, n); }

// Every packet the device puts on the line from..to, ticking every 5 ms.
std::vector<SPacketSeen> RunDevice(TEcuDevice &device, std::int64_t from, std::int64_t to)
{
  Bytes out;
  for (std::int64_t t = from; t <= to; t += 5) {
    device.Tick(t);
    device.TakeOutput(t, out);
  }
  return Packets(out);
}

}   // namespace

TEST(EcuReplayLog, TakesRecordsAndIgnoresAPartialOneAtTheEnd)
{
  QByteArray bytes = Log({Record(1, Live(1)), Record(17, Pattern(50, 9)), Record(1, Live(2))});
  // 40 bytes are fewer than a record, so they are counted as trailing instead of being refused.
  bytes.append(QByteArray(40, '\x11'));
  TPacketReplay replay;
  QString error;
  ASSERT_TRUE(replay.Load(bytes, &error)) << error.toStdString();
  EXPECT_EQ(replay.RecordCount(), 3);
  EXPECT_EQ(replay.TrailingBytes(), 40);
  // Remaining counts the unplayed records per type.
  EXPECT_EQ(replay.Remaining(1), 2);
  EXPECT_EQ(replay.Remaining(17), 1);
  Bytes payload;
  ASSERT_TRUE(replay.Next(1, payload));
  EXPECT_EQ(payload, Live(1));
  ASSERT_TRUE(replay.Next(1, payload));
  EXPECT_EQ(payload, Live(2));
  EXPECT_FALSE(replay.Next(1, payload));
  // No record of type 49 exists.
  EXPECT_FALSE(replay.Next(49, payload));
}

TEST(EcuReplayLog, RefusesDamagedAndForeignFiles)
{
  struct SCase {
    const char *What;
    void (*Spoil)(SPacket &);
    const char *Reason;
  };
  // Each case spoils only record 2. Load must fail, and its message must name both the record
  // number and the cause.
  const SCase cases[] = {
    {"status", [](SPacket &p) { p.Status = 0; }, "status 0"},
    {"length", [](SPacket &p) { p.Length = 89; }, "payload length 89"},
    {"negative length", [](SPacket &p) { p.Length = -1; }, "payload length -1"},
    {"type", [](SPacket &p) { p.Type = 5; }, "type 5"},
    {"reserved", [](SPacket &p) { p.Reserved[1] = 1; }, "reserved"},
    {"padding", [](SPacket &p) { p.Data[90] = 0x55; }, "after the payload"},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.What);
    SPacket bad = Record(1, Live(2));
    c.Spoil(bad);
    TPacketReplay replay;
    QString error;
    EXPECT_FALSE(replay.Load(Log({Record(1, Live(1)), bad}), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("record 2 "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << error.toStdString();
  }
  // A text file, an empty one and one shorter than a record.
  for (const QByteArray &foreign : {QByteArray(300, 'x'), QByteArray(), QByteArray(103, '\0')}) {
    TPacketReplay replay;
    QString error;
    EXPECT_FALSE(replay.Load(foreign, &error)) << foreign.size();
    EXPECT_FALSE(error.isEmpty());
  }
}

class EcuReplay : public TTempDirTest {
protected:
  // The log is loaded before the device is built, and the device only gets a pointer to Replay.
  void Start(const std::vector<SPacket> &records, int liveIntervalMs = 100, int extraIntervalMs = 0)
  {
    QString error;
    ASSERT_TRUE(Replay.Load(Log(records), &error)) << error.toStdString();
    SEcuDeviceSettings s = QuietSettings();
    s.LiveIntervalMs = liveIntervalMs;
    s.ExtraIntervalMs = extraIntervalMs;
    Device = std::make_unique<TEcuDevice>(Memory, s);
    Device->SetReplay(&Replay);
  }

  TEcuMemory Memory;
  // Declared before Device, so Replay is destroyed after the device that points at it.
  TPacketReplay Replay;
  std::unique_ptr<TEcuDevice> Device;
};

TEST_F(EcuReplay, PlaysTheRecordedLivePacketsInOrderOnceTheManagerSpeaks)
{
  Start({Record(1, Live(1)), Record(1, Live(2)), Record(1, Live(3))});
  // Nobody has asked anything yet: nothing recorded is wasted on a line nobody reads, only a noise
  // byte now and then shows the manager a line that is alive.
  Bytes waiting;
  for (std::int64_t t = 0; t < 1000; t += 5) {
    Device->Tick(t);
    Device->TakeOutput(t, waiting);
  }
  // Ten zero bytes in one second, with no recorded packet among them.
  EXPECT_EQ(waiting, Bytes(10, 0x00));

  // The live data request triggers playback and is answered with the first recorded live packet.
  const auto first = Packets(Exchange(*Device, {0}, 1000));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].Payload, Live(1));
  // At a 100 ms interval this window holds four live packets: the two left in the log, then two
  // from the engine.
  const auto seen = RunDevice(*Device, 1005, 1400);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].Payload, Live(2));
  EXPECT_EQ(seen[1].Payload, Live(3));
  // The log has run out: the ECU goes on with its own live data.
  for (const auto &p : seen)
    EXPECT_EQ(p.Type, 1);
  // The third one goes out at 1300 ms and matches the engine's own payload for that moment.
  EXPECT_EQ(seen[2].Payload, Device->Engine().LivePayload(1300));
}

TEST_F(EcuReplay, AnswersComeFromTheLogWhileItHasThemThenFromMemory)
{
  const Bytes recordedParams = Pattern(50, 40);
  const Bytes recordedBlock = Cat({2, 4}, Pattern(64, 5));
  // With the live interval at 0, each exchange below yields only its answer.
  Start({Record(17, recordedParams), Record(49, recordedBlock), Record(33, {})}, 0);

  auto answer = [&](const Bytes &request, std::int64_t t) {
    const auto packets = Packets(Exchange(*Device, request, t));
    EXPECT_EQ(packets.size(), 1u);
    return packets.empty() ? SPacketSeen{} : packets[0];
  };
  EXPECT_EQ(answer({Protocol::RequestParameters}, 0).Payload, recordedParams);
  // The single type-17 record is used up, so memory answers now.
  EXPECT_EQ(answer({Protocol::RequestParameters}, 100).Payload, Bytes(Memory.Params.begin(), Memory.Params.end()));
  // The recorded answer, whatever was asked: the session is reproduced as it went.
  const SPacketSeen block = answer({Protocol::RequestBlock, 2, 4}, 200);
  EXPECT_EQ(block.Type, Protocol::BlockPacket);
  EXPECT_EQ(block.Payload, recordedBlock);
  // A write is still kept in the memory while its acknowledgement comes from the log.
  const Bytes params = Pattern(50, 77);
  // Type 33 is the recorded acknowledgement.
  EXPECT_EQ(answer(Cat({Protocol::WriteParameters}, params), 300).Type, 33);
  EXPECT_EQ(Bytes(Memory.Params.begin(), Memory.Params.end()), params);
  EXPECT_EQ(answer({Protocol::RequestParameters}, 400).Payload, params);
}

TEST_F(EcuReplay, HousekeepingPacketsComeInTheirRecordedOrder)
{
  // The live record is skipped because live packets are off, and the housekeeping records are
  // played as 97, 161, 81.
  Start({Record(97, {1, 2}), Record(1, Live(1)), Record(161, {3}), Record(81, {4, 5, 6, 7})}, 0, 100);
  Exchange(*Device, {Protocol::RequestExtraParameters}, 0);
  // The first one once the ECU has finished answering, then one every 100 ms.
  const auto seen = RunDevice(*Device, 5, 520);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].Type, Protocol::Housekeeping97);
  EXPECT_EQ(seen[0].Payload, (Bytes{1, 2}));
  EXPECT_EQ(seen[1].Type, Protocol::Housekeeping161);
  EXPECT_EQ(seen[2].Type, Protocol::Housekeeping81);
  EXPECT_EQ(seen[2].Payload, (Bytes{4, 5, 6, 7}));
  // Then the ECU's own, starting with 81.
  EXPECT_EQ(seen[3].Type, Protocol::Housekeeping81);
  // The engine's own type 81 carries 4 bytes, like the recorded one.
  EXPECT_EQ(seen[3].Payload.size(), 4u);
}

TEST_F(EcuReplay, LoadFileNamesTheReason)
{
  TPacketReplay replay;
  QString error;
  EXPECT_FALSE(replay.LoadFile(Path(QStringLiteral("missing.zlp")), &error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(Path(QStringLiteral("Log.zlp")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // One type-241 record, so Remaining(241) must be 1.
  f.write(Log({Record(241, Pattern(17, 1))}));
  f.close();
  ASSERT_TRUE(replay.LoadFile(f.fileName(), &error)) << error.toStdString();
  EXPECT_EQ(replay.Remaining(241), 1);
}
