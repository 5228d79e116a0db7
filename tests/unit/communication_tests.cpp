/*
 * Tests TCommunication over a scripted line. LinkTest opens the port and keeps the line's
 * heartbeat running until the link counts as alive. Answer installs a hook that reads the request
 * type at byte 5 of each written frame and feeds reply packets back. With the two bytes after it
 * (map and part) echoed, answers are matched to their request. The tests cover taking stored
 * answers from per-type slots, one send plus four resends, skipped wrong echoes, bounded copies,
 * identity kept per link-up, AFR correction limits, a failed port open, purging before every
 * write, the packet log, and waits on other threads.
 */
#include "link/communication.h"
#include "protocol/protocol.h"
#include "scriptedline.h"
#include "tempdir.h"
#include "waitfor.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

// Forwards to the scripted line's helper so the tests can list bytes as plain ints.
QByteArray Bytes(std::initializer_list<int> values) { return TScriptedLine::Bytes(values); }

// A link over a scripted line, opened and alive: the line keeps sending live packets.
class LinkTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    Line = new TScriptedLine;
    Link = std::make_unique<TCommunication>(nullptr, QString(), Line);
    ASSERT_TRUE(Link->OpenPort(QStringLiteral("/dev/pts/test")));
    Line->Heartbeat.start();
    ASSERT_TRUE(WaitFor([this] { return Link->IsLinkAlive(); }));
  }

  // Answers each request of requestType with the packets the function gives for it.
  void Answer(std::uint8_t requestType, std::function<QList<QByteArray>(const QByteArray &frame)> answers)
  {
    Line->OnWrite = [this, requestType, answers](const QByteArray &frame) {
      // Frames of five bytes or fewer carry no request type and get no answer.
      if (frame.size() > 5 && std::uint8_t(frame[5]) == requestType)
        for (const QByteArray &packet : answers(frame))
          Line->Feed(packet);
    };
  }

  TScriptedLine *Line = nullptr;
  std::unique_ptr<TCommunication> Link;
};

}   // namespace

TEST_F(LinkTest, TakeAnswerMovesAPacketOutOfItsSlotOnce)
{
  // With the heartbeat stopped, the fed parameters packet is the only one arriving.
  Line->Heartbeat.stop();
  Line->FeedPacket(Protocol::ParametersPacket, Bytes({7, 8, 9}));
  SPacket record = SPacket::MakeEmpty();
  // The answer arrives asynchronously, so TakeAnswer is polled until the record's status shows a
  // taken packet.
  ASSERT_TRUE(WaitFor([&] {
    Link->TakeAnswer(record, Protocol::ParametersPacket);
    return record.Status == SPacket::Waiting;
  }));
  EXPECT_EQ(record.Length, 3);
  EXPECT_EQ(record.Type, Protocol::ParametersPacket);
  EXPECT_EQ(record.Data[2], 9);
  EXPECT_EQ(record.Data[3], 0);   // zero after the payload

  SPacket again = record;
  again.Data[0] = 0x42;
  // The first take emptied the slot, so this call must leave 0x42 in place.
  Link->TakeAnswer(again, Protocol::ParametersPacket);
  EXPECT_EQ(again.Data[0], 0x42) << "an emptied slot leaves the caller's record as it was";
  // Type 5 has no slot, which is also why the packet log below writes no record for it.
  EXPECT_FALSE(TCommunication::HasSlot(5));
  EXPECT_TRUE(TCommunication::HasSlot(Protocol::Housekeeping161));
}

TEST_F(LinkTest, AnEcuThatNeverAnswersGetsOneSendAndFourResends)
{
  std::uint8_t dest[64];
  // Nothing answers a block request, so the read returns 0 bytes after five frames: one send and
  // four resends.
  EXPECT_EQ(Link->ReadCalibrationBlock(dest, 64, 2, 4), 0);
  EXPECT_EQ(Line->CountWrites(48), 5);
}

TEST_F(LinkTest, WrongEchoIsSkippedAndTheRightAnswerCopied)
{
  Answer(Protocol::RequestBlock, [](const QByteArray &frame) {
    // The right answer echoes request bytes 6 and 7 (map, part) followed by 64 bytes of 25. The
    // wrong one bumps the first echoed byte by one and carries 99.
    QByteArray right = frame.mid(6, 2) + QByteArray(64, char(25));
    QByteArray wrong = Bytes({frame[6] + 1, frame[7]}) + QByteArray(64, char(99));
    return QList<QByteArray>{TScriptedLine::Packet(Protocol::BlockPacket, wrong), TScriptedLine::Packet(Protocol::BlockPacket, right)};
  });
  std::uint8_t dest[64] = {};
  ASSERT_EQ(Link->ReadCalibrationBlock(dest, 64, 3, 6), 64);
  EXPECT_EQ(dest[0], 25);
  EXPECT_EQ(dest[63], 25);
}

TEST_F(LinkTest, EndlessWrongEchoesFailTheOperation)
{
  Answer(Protocol::WriteBlock, [](const QByteArray &frame) {
    QList<QByteArray> answers;
    // Every write gets 12 acknowledgements, each with a wrong echo, and none with the right one.
    for (int k = 0; k < 12; ++k)
      answers << TScriptedLine::Packet(Protocol::BlockWritten, Bytes({frame[6] + 1, frame[7]}));
    return answers;
  });
  const std::uint8_t block[64] = {};
  EXPECT_FALSE(Link->WriteCalibrationBlock(block, 64, 1, 0));
}

TEST_F(LinkTest, ALateAnswerToAnEarlierRequestIsNotTakenForTheNextOne)
{
  // An acknowledgement left over from an earlier, given-up write.
  Line->FeedPacket(Protocol::BlockWritten, Bytes({1, 0}));
  // Processing events lets the link take in the stale acknowledgement before the write begins.
  QCoreApplication::processEvents();
  const std::uint8_t block[64] = {};
  EXPECT_FALSE(Link->WriteCalibrationBlock(block, 64, 1, 0)) << "the ECU never acknowledged this write";
  // All five write frames went out, so the stale acknowledgement did not end the wait.
  EXPECT_EQ(Line->CountWrites(64), 5);
}

TEST_F(LinkTest, ReadsCopyWhatTheAnswerCarriesAndNoMore)
{
  Answer(Protocol::RequestParameters, [](const QByteArray &) { return QList<QByteArray>{TScriptedLine::Packet(Protocol::ParametersPacket, QByteArray(40, char(7)))}; });
  SParams params;
  // 0xEE marks bytes the answer did not set. Bytes 40 to 49 read 0, so the part of params beyond
  // the 40 answered bytes is zeroed.
  std::memset(&params, 0xEE, sizeof params);
  EXPECT_EQ(Link->ReadParameters(params), 40);
  const auto *paramBytes = reinterpret_cast<const std::uint8_t *>(&params);
  EXPECT_EQ(paramBytes[39], 7);
  EXPECT_EQ(paramBytes[40], 0);
  EXPECT_EQ(paramBytes[49], 0);

  Answer(Protocol::RequestTable, [](const QByteArray &frame) {
    // The answer is the echoed table index plus 18 bytes of 3, but the read asks for 16. table[16]
    // shows the copy stops at the caller's size.
    return QList<QByteArray>{TScriptedLine::Packet(Protocol::TablePacket, frame.mid(6, 1) + QByteArray(18, char(3)))};
  });
  std::uint8_t table[17];
  std::memset(table, 0xEE, sizeof table);
  EXPECT_TRUE(Link->ReadTable(table, 16, 3));
  EXPECT_EQ(table[15], 3);
  EXPECT_EQ(table[16], 0xEE) << "never more than the caller's buffer holds";

  // An answer with only the index byte fails the read and leaves the buffer untouched.
  Answer(Protocol::RequestTable, [](const QByteArray &frame) { return QList<QByteArray>{TScriptedLine::Packet(Protocol::TablePacket, frame.mid(6, 1))}; });
  std::memset(table, 0xEE, sizeof table);
  EXPECT_FALSE(Link->ReadTable(table, 16, 4)) << "an answer of only the index byte carries no table";
  EXPECT_EQ(table[0], 0xEE);
}

TEST_F(LinkTest, WritesSendTheBlockAndWaitForTheAcknowledgement)
{
  QByteArray sentPayload;
  Line->OnWrite = [&](const QByteArray &frame) {
    if (std::uint8_t(frame[5]) == Protocol::WriteParameters) {
      // The payload sits between the 6 bytes up to the request type and the 2 trailing bytes of
      // the frame.
      sentPayload = frame.mid(6, frame.size() - 8);
      Line->FeedPacket(Protocol::ParametersWritten, {});
    }
  };
  SParams params;
  auto *paramBytes = reinterpret_cast<std::uint8_t *>(&params);
  // The 50 bytes of params get distinct values (k*3), so the payload comparison catches any
  // reordered or missing byte.
  for (int k = 0; k < 50; ++k)
    paramBytes[k] = std::uint8_t(k * 3);
  EXPECT_TRUE(Link->WriteParameters(params));
  EXPECT_EQ(sentPayload, QByteArray(reinterpret_cast<const char *>(paramBytes), 50));
}

TEST_F(LinkTest, ASilentLineEndsAWaitAndTheLink)
{
  // With no packets the read returns 0, and the link then drops. A dead link sends nothing, so
  // ReadParameters returns 0 without writing a frame.
  Line->Heartbeat.stop();
  std::uint8_t dest[64];
  EXPECT_EQ(Link->ReadCalibrationBlock(dest, 64, 0, 0), 0);
  EXPECT_TRUE(WaitFor([this] { return !Link->IsLinkAlive(); }));
  SParams params{};
  EXPECT_EQ(Link->ReadParameters(params), 0);
  EXPECT_EQ(Line->CountWrites(16), 0) << "nothing is sent on a silent line";
}

TEST_F(LinkTest, IdentityIsReadOncePerLinkUpAndForgottenWhenTheLinkDrops)
{
  int versionAnswers = 1;
  Answer(Protocol::RequestVersion, [&](const QByteArray &) {
    QList<QByteArray> answers;
    // Only the first identity request is answered, and every later one is met with silence.
    if (versionAnswers-- > 0) {
      // The payload is 12 bytes of zero-padded version text, then 4 id bytes shown lowest last as
      // 1234ABCD, then a flags byte of 3, read as the letters FI.
      QByteArray payload("ZOLT 2.15\0\0\0", 12);
      payload += Bytes({0xCD, 0xAB, 0x34, 0x12, 3});
      answers << TScriptedLine::Packet(Protocol::VersionPacket, payload);
    }
    return answers;
  });
  SInfo info = MakeZeroInfo();
  SVersionFirmware identity;
  Link->ReadInfo(info, identity);
  EXPECT_EQ(identity.Version, QStringLiteral("ZOLT 2.15"));
  EXPECT_EQ(identity.Id, QStringLiteral("1234ABCD"));
  EXPECT_EQ(identity.FlagLetters(), QStringLiteral("FI"));
  EXPECT_EQ(info.EcuIdentity.Flags, 3);
  EXPECT_TRUE(Link->IsIdentified());

  // The identity read on the first poll is reused, so only one identity request has gone out.
  Link->ReadInfo(info, identity);
  EXPECT_EQ(Line->CountWrites(240), 1);

  // When the link drops, the identity is cleared to a default SVersionFirmware.
  Line->Heartbeat.stop();
  ASSERT_TRUE(WaitFor([this] { return !Link->IsLinkAlive(); }));
  EXPECT_FALSE(Link->IsIdentified());
  EXPECT_EQ(Link->Identity(), SVersionFirmware{});

  // Back alive, but this time the ECU does not answer the identity request: not identified,
  // and the next poll asks again.
  Line->Heartbeat.start();
  ASSERT_TRUE(WaitFor([this] { return Link->IsLinkAlive(); }));
  Link->ReadInfo(info, identity);
  EXPECT_FALSE(Link->IsIdentified());
  const int asked = Line->CountWrites(240);
  Link->ReadInfo(info, identity);
  EXPECT_GT(Line->CountWrites(240), asked);
}

TEST(Link, AFRCorrectionIsAcceptedStrictlyInsideItsRange)
{
  TCommunication link(nullptr, QString(), new TScriptedLine);
  const struct {
    double Value;
    double Expected;
  } cases[] = {{1.5, 1.5}, {1.6, 1.5}, {-1.6, 1.5}, {-1.59, -1.59}, {0.0, 0.0}};
  for (const auto &c : cases) {
    link.SetAFRCorrection(c.Value);
    EXPECT_DOUBLE_EQ(link.AFRCorrection(), c.Expected) << c.Value;
  }
}

TEST(Link, APortThatDoesNotOpenIsTriedOnceAndTellsWhy)
{
  auto *line = new TScriptedLine;
  // The failed open reports its error text and keeps the port name. The port stays closed, so
  // SendRequest fails.
  line->FailOpen = true;
  TCommunication link(nullptr, QString(), line);
  EXPECT_FALSE(link.OpenPort(QStringLiteral("/dev/ttyUSB7")));
  EXPECT_EQ(link.LastPortError(), QStringLiteral("Permission denied"));
  EXPECT_EQ(link.GetPortName(), QStringLiteral("/dev/ttyUSB7"));
  EXPECT_FALSE(link.IsPortOpen());
  const std::uint8_t request = 0;
  EXPECT_FALSE(link.SendRequest(&request, 1, 1));
}

// An earlier request's bytes still in the transmit buffer must never run into the next one,
// whichever thread sends it: the UI thread (transfers) or the polling thread (live data).
TEST_F(LinkTest, EveryRequestPurgesTheTransmitBufferFirst)
{
  const std::uint8_t request = Protocol::RequestVersion;
  ASSERT_TRUE(Link->SendRequest(&request, 1, Protocol::VersionPacket));
  // SendRequest is called again from a separate std::thread. PurgedBeforeWrite holds one flag per
  // write, in order.
  std::thread polling([&] { EXPECT_TRUE(Link->SendRequest(&request, 1, Protocol::VersionPacket)); });
  polling.join();
  ASSERT_EQ(Line->PurgedBeforeWrite.size(), 2u);
  EXPECT_TRUE(Line->PurgedBeforeWrite[0]) << "on the UI thread";
  EXPECT_TRUE(Line->PurgedBeforeWrite[1]) << "on another thread";
}

using PacketLog = TTempDirTest;

TEST_F(PacketLog, HoldsOneRecordPerStoredPacket)
{
  // Writing a file first shows that opening the log replaces it rather than appending.
  const QString path = Path(QStringLiteral("Log.zlp"));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("previous run");
  old.close();

  auto *line = new TScriptedLine;
  {
    TCommunication link(nullptr, path, line);
    ASSERT_TRUE(link.IsLogEnabled());
    ASSERT_TRUE(link.OpenPort(QStringLiteral("x")));
    // Type 5 has no slot and is not logged. ExtraParametersPacket is stored and logged once.
    line->FeedPacket(5, Bytes({1, 2}));
    line->FeedPacket(Protocol::ExtraParametersPacket, QByteArray("0123456789"));
    SPacket record = SPacket::MakeEmpty();
    ASSERT_TRUE(WaitFor([&] {
      link.TakeAnswer(record, Protocol::ExtraParametersPacket);
      return record.Status == SPacket::Waiting;
    }));
  }
  QFile log(path);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray bytes = log.readAll();
  // The 104 bytes are read back below as one SPacket, so the file holds exactly one record: 10
  // payload bytes, then zeros to the end of the 96-byte data area.
  ASSERT_EQ(bytes.size(), 104) << "one record for type 19, none for type 5, the old file replaced";
  SPacket logged;
  std::memcpy(&logged, bytes.constData(), sizeof logged);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(logged.Data), 10), QByteArray("0123456789"));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(logged.Data) + 10, 86), QByteArray(86, '\0'));
  EXPECT_EQ(logged.Length, 10);
  EXPECT_EQ(logged.Status, 2);
  EXPECT_EQ(logged.Type, Protocol::ExtraParametersPacket);
  EXPECT_EQ(logged.Reserved[0] | logged.Reserved[1], 0);
}

// The link's receive path behind the window: long answers in batches of any size, each one stored
// (and so logged) once, in order.
TEST_F(PacketLog, BatchesOfAnySizeLoseNoPacket)
{
  QByteArray stream;
  for (int k = 0; k < 40; ++k)
    stream += TScriptedLine::Packet(Protocol::BlockPacket, QByteArray(2 + 64 + k % 23, char(k)));
  // The batch sizes cut packets at many different points. With 4096 the whole stream arrives in
  // one call.
  for (const int batch : {1, 33, 96, 97, 4096}) {
    SCOPED_TRACE(batch);
    const QString path = Path(QStringLiteral("Log%1.zlp").arg(batch));
    {
      // The link is destroyed at the end of the block, so its log is finished before it is read.
      TCommunication link(nullptr, path, new TScriptedLine);
      for (qsizetype at = 0; at < stream.size(); at += batch)
        link.ComRxChar(stream.mid(at, batch));
    }
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    ASSERT_EQ(bytes.size(), 40 * qsizetype(sizeof(SPacket)));
    for (int k = 0; k < 40; ++k) {
      SPacket logged;
      std::memcpy(&logged, bytes.constData() + k * qsizetype(sizeof logged), sizeof logged);
      EXPECT_EQ(logged.Length, 2 + 64 + k % 23) << k;
      EXPECT_EQ(logged.Data[0], k) << k;
    }
  }
}

TEST(Link, AnUnwritableLogLeavesTheLinkWithoutOne)
{
  // The directory does not exist, so the log cannot be created and the link runs without one.
  TCommunication link(nullptr, QStringLiteral("/proc/no/such/dir/Log.zlp"), new TScriptedLine);
  EXPECT_FALSE(link.IsLogEnabled());
}

// The polling thread waits without looking every millisecond, with the same resends.
TEST_F(LinkTest, WaitsOnAnotherThreadKeepTheirResendsAndAnswers)
{
  std::atomic<int> result{-1};
  // Unanswered, the read on the other thread still makes five sends and returns 0.
  std::thread silent([&] {
    std::uint8_t dest[64];
    result = Link->ReadCalibrationBlock(dest, 64, 5, 14);
  });
  EXPECT_TRUE(WaitFor([&] { return result != -1; }));
  silent.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Line->CountWrites(48), 5);

  // A wrong echo filled with 1 precedes the right one filled with 2, so dest holding 2 shows the
  // wrong packet was skipped.
  Answer(Protocol::RequestBlock, [](const QByteArray &frame) {
    return QList<QByteArray>{TScriptedLine::Packet(Protocol::BlockPacket, Bytes({frame[6] + 1, frame[7]}) + QByteArray(64, char(1))),
                             TScriptedLine::Packet(Protocol::BlockPacket, frame.mid(6, 2) + QByteArray(64, char(2)))};
  });
  std::uint8_t dest[64] = {};
  result = -1;
  std::thread answered([&] { result = Link->ReadCalibrationBlock(dest, 64, 1, 2); });
  EXPECT_TRUE(WaitFor([&] { return result != -1; }));
  answered.join();
  EXPECT_EQ(result, 64);
  EXPECT_EQ(dest[10], 2);

  // A line that falls silent ends the wait on the other thread too.
  Line->OnWrite = nullptr;
  Line->Heartbeat.stop();
  result = -1;
  SParams params{};
  std::thread dropped([&] { result = Link->ReadParameters(params); });
  EXPECT_TRUE(WaitFor([&] { return result != -1; }));
  dropped.join();
  EXPECT_EQ(result, 0);
}
