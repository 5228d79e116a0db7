/*
 * Tests the firmware upload path at three levels: BuildFirmwareImage turns a file into 65-byte
 * blocks (64 file bytes and a check byte), TBootloaderExchange answers the bootloader's command
 * bytes one batch at a time, and TCommunication runs that exchange over a scripted line.
 * WatchFirmwareUpload then turns the link's state into a result and a failure reason, and
 * FirmwareFailureText turns that into words. The fixture's tests push bytes straight into the
 * receive path with ComRxChar, or let the scripted line feed them. They read the outcome back from
 * GetFirmwareState, from what the line wrote and from its baud rate. A failed or finished upload
 * must leave loader mode, because several tests start again on the same link.
 */
#include "protocol/bootloaderexchange.h"
#include "link/communication.h"
#include "session/firmwareupload.h"
#include "scriptedline.h"
#include "tempdir.h"
#include "waitfor.h"

#include <QFile>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Lets test bytes such as 0xAB be written as ints rather than as escaped chars.
QByteArray Bytes(std::initializer_list<int> values) { return TScriptedLine::Bytes(values); }

class FirmwareTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    Line = new TScriptedLine;
    Link = std::make_unique<TCommunication>(nullptr, QString(), Line);
  }

  // Every call writes the same fw.zbf, so a loop that calls it again replaces the previous image.
  // f's destructor closes the file on return, so the bytes are on disk before the caller passes
  // the path on.
  QString WriteFile(const QByteArray &bytes)
  {
    const QString path = Path(QStringLiteral("fw.zbf"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  // Byte k is k * 7 + 3 cut to 8 bits, so block 0 starts with 3 and block 1 with 195 (451 mod
  // 256). A resent or misplaced block therefore shows in the written bytes.
  static QByteArray Counting(int size)
  {
    QByteArray b(size, '\0');
    for (int k = 0; k < size; ++k)
      b[k] = char(k * 7 + 3);
    return b;
  }

  // Delivers one batch straight to the receive path, as the port would.
  void Receive(const QByteArray &batch) { Link->ComRxChar(batch); }

  // Takes a fresh copy on every call, so each assertion sees the state at that moment and not an
  // earlier one.
  SFW State() const
  {
    SFW s;
    Link->GetFirmwareState(s);
    return s;
  }

  TScriptedLine *Line = nullptr;
  std::unique_ptr<TCommunication> Link;
};

}   // namespace

TEST(FirmwareImage, AddsTheCheckByteAfterEvery64Bytes)
{
  QByteArray file(128, '\0');
  for (int k = 0; k < 128; ++k)
    file[k] = char(k);
  QByteArray image;
  ASSERT_TRUE(BuildFirmwareImage(file, image));
  // Two 64-byte blocks, each followed by a check byte: 128 + 2 = 130.
  ASSERT_EQ(image.size(), 130);
  EXPECT_EQ(image.left(64), file.left(64));
  // The check byte is the block's byte sum mod 256: 0 + 1 + ... + 63 = 2016, and 2016 mod 256 =
  // 224.
  EXPECT_EQ(std::uint8_t(image[64]), (63 * 64 / 2) % 256);
  EXPECT_EQ(image.mid(65, 64), file.mid(64));
  // 64 + ... + 127 = 6112, and 6112 mod 256 is also 224.
  EXPECT_EQ(std::uint8_t(image[129]), ((64 + 127) * 64 / 2) % 256);

  // Neither empty files nor sizes that are not a whole number of 64-byte blocks give an image, and
  // each refusal must fill error.
  for (int size : {0, 100, 129}) {
    QString error;
    EXPECT_FALSE(BuildFirmwareImage(QByteArray(size, 'x'), image, &error)) << size;
    EXPECT_FALSE(error.isEmpty());
  }
}

// The exchange alone: the bootloader's batches in, what goes back and the state out.
TEST(BootloaderExchange, AnswersEveryCommandAndFollowsTheUpload)
{
  QByteArray file(128, '\0');
  for (int k = 0; k < file.size(); ++k)
    file[k] = char(k * 5 + 1);
  QByteArray image;
  ASSERT_TRUE(BuildFirmwareImage(file, image));
  // first is block 0 with its check byte, and second is block 1 with its check byte.
  const QByteArray first = image.left(65), second = image.mid(65, 65);
  struct SCase {
    const char *Name;
    std::vector<QByteArray> Batches;
    QByteArray Sent;   // every reply, one after the other
    int Last;
    int Position;
    bool IdMode;
    bool LoaderMode;
    const char *Id;
    bool NormalRate;   // the last batch gave the line back to 9600 baud
    ELoaderEnd End;
    int Taken;         // blocks the bootloader took
  };
  // Per these rows, K sends the block at Position and then moves Position on by 65. R resends from
  // Position without moving it. F or E ends loader mode, and F sets Last to 'E' when the image is
  // not complete. Once B starts identification, the next four bytes are taken as id even when they
  // read as K, F or E.
  const std::vector<SCase> cases{
      {"announcement", {"B"}, "Q", 'B', 0, true, true, "", false, ELoaderEnd::Running, 0},
      {"identification, one byte a batch", {"B", "\x12", "\x34", "\xab", "\xcd"}, "QQQQQ", 'B', 0, false, true,
       "1234ABCD", false, ELoaderEnd::Running, 0},
      {"id bytes that read as commands", {"B", "K", "F", "E", "\x02"}, "QQQQQ", 'B', 0, false, true, "4B464502",
       false, ELoaderEnd::Running, 0},
      {"first block", {"K"}, first, 'K', 65, false, true, "", false, ELoaderEnd::Running, 1},
      {"two K in one batch send one block", {"KK"}, first, 'K', 65, false, true, "", false, ELoaderEnd::Running, 1},
      {"R sends the same block again", {"K", "R"}, first + second, 'R', 65, false, true, "", false, ELoaderEnd::Running, 1},
      {"R before any block", {"R"}, first, 'R', 0, false, true, "", false, ELoaderEnd::Running, 0},
      {"whole image, then F", {"K", "K", "F"}, first + second, 'F', 0, false, false, "", true, ELoaderEnd::Finished, 2},
      {"F before the whole image is a failure", {"K", "F"}, first, 'E', 0, false, false, "", true, ELoaderEnd::FinishedEarly, 1},
      {"a block beyond the image is never sent", {"K", "K", "K"}, first + second, 'E', 130, false, false, "", false, ELoaderEnd::BeyondImage, 2},
      {"E ends the exchange", {"K", "E"}, first, 'E', 65, false, false, "", false, ELoaderEnd::ErrorReported, 1},
      {"unknown bytes are remembered, not answered", {"x"}, "", 'x', 0, false, true, "", false, ELoaderEnd::Running, 0},
      {"nothing after the end", {"E", "K", "B"}, "", 'E', 0, false, false, "", false, ELoaderEnd::ErrorReported, 0},
      {"an empty batch changes nothing", {""}, "", -1, 0, false, true, "", false, ELoaderEnd::Running, 0},
  };
  // Each case gets a fresh exchange. Replies are joined in order, and normalRate keeps only the
  // last step's flag.
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TBootloaderExchange exchange;
    exchange.Start(image);
    QByteArray sent;
    bool normalRate = false;
    for (const QByteArray &batch : c.Batches) {
      const TBootloaderExchange::SStep step = exchange.Received(batch);
      sent += step.Reply;
      normalRate = step.NormalRate;
    }
    const SFW &s = exchange.FirmwareState();
    EXPECT_EQ(sent, c.Sent);
    EXPECT_EQ(s.Last, c.Last);
    EXPECT_EQ(s.Position, c.Position);
    EXPECT_EQ(s.IdMode, c.IdMode);
    EXPECT_EQ(s.LoaderMode, c.LoaderMode);
    // Running() must agree with the state's LoaderMode in every row.
    EXPECT_EQ(exchange.Running(), c.LoaderMode);
    EXPECT_EQ(s.Id, QString::fromLatin1(c.Id));
    EXPECT_EQ(normalRate, c.NormalRate);
    EXPECT_EQ(exchange.End(), c.End);
    EXPECT_EQ(exchange.BlocksTaken(), c.Taken);
  }
}

TEST(BootloaderExchange, AbortAndStartAgainBeginClean)
{
  QByteArray image;
  // A 64-byte file gives a one-block, 65-byte image, so the K after the restart must return the
  // whole image.
  ASSERT_TRUE(BuildFirmwareImage(QByteArray(64, 'a'), image));
  TBootloaderExchange exchange;
  exchange.Start(image);
  for (const char *b : {"B", "\x01", "\x02", "K"})
    exchange.Received(QByteArray(b, 1));
  exchange.Abort();
  EXPECT_FALSE(exchange.Running());
  EXPECT_EQ(exchange.FirmwareState().Last, 'E');
  EXPECT_EQ(exchange.End(), ELoaderEnd::Aborted);
  EXPECT_TRUE(exchange.Received("K").Reply.isEmpty());

  exchange.Start(image);
  const SFW &s = exchange.FirmwareState();
  EXPECT_TRUE(s.LoaderMode);
  EXPECT_EQ(s.Last, -1);
  EXPECT_EQ(s.Position, 0);
  EXPECT_FALSE(s.IdMode);
  EXPECT_TRUE(s.Id.isEmpty());
  EXPECT_EQ(exchange.Received("K").Reply, image);
}

TEST_F(FirmwareTest, IdentificationOneBytePerBatchIsAnsweredWithQ)
{
  // The return value is the image size in bytes: 128 file bytes become 130. Starting also moves
  // the line to the loader rate before any bootloader byte arrives.
  ASSERT_EQ(Link->StartFirmwareUpload(WriteFile(Counting(128)), QStringLiteral("/dev/pts/x")), 130);
  EXPECT_EQ(Line->Baud, TCommunication::LoaderBaudRate);
  for (int b : {int('B'), 0x12, 0x34, 0xAB, 0xCD})
    Receive(Bytes({b}));
  // B and each of the four id bytes arrive in separate batches, and each gets its own Q.
  ASSERT_EQ(Line->Written.size(), 5u);
  for (const QByteArray &w : Line->Written)
    EXPECT_EQ(w, QByteArray("Q"));
  EXPECT_EQ(State().Id, QStringLiteral("1234ABCD"));
  EXPECT_FALSE(State().IdMode);
}

TEST_F(FirmwareTest, BlocksGoOutOnePerBatchAndFSwitchesBackTo9600)
{
  const QByteArray file = Counting(128);
  ASSERT_EQ(Link->StartFirmwareUpload(WriteFile(file), QString()), 130);
  Receive(QByteArray("KK"));
  ASSERT_EQ(Line->Written.size(), 1u) << "two K in one batch send one block";
  // Only the first 64 bytes are compared, because the 65th is the check byte.
  EXPECT_EQ(Line->Written[0].left(64), file.left(64));
  // Position counts image bytes, check bytes included, so one block gives 65 and not 64.
  EXPECT_EQ(State().Position, 65);
  Receive(QByteArray("R"));
  EXPECT_EQ(Line->Written.back().left(64), file.mid(64)) << "R sends the block at the current position";
  EXPECT_EQ(State().Position, 65);
  Receive(QByteArray("K"));
  EXPECT_EQ(State().Position, 130);
  Receive(QByteArray("F"));
  EXPECT_FALSE(State().LoaderMode);
  EXPECT_EQ(State().Position, 0);
  EXPECT_EQ(Line->Baud, TCommunication::DefaultBaudRate);
  EXPECT_TRUE(Link->IsPortOpen()) << "the port stays open at 9600";
}

TEST_F(FirmwareTest, FinishedBeforeTheWholeImageIsAFailure)
{
  ASSERT_EQ(Link->StartFirmwareUpload(WriteFile(Counting(128)), QString()), 130);
  Receive(QByteArray("K"));
  Receive(QByteArray("F"));
  EXPECT_FALSE(State().LoaderMode);
  EXPECT_EQ(State().Last, 'E') << "half the image is not a loaded firmware";
}

TEST_F(FirmwareTest, ABlockBeyondTheImageEndsTheUploadAsAFailure)
{
  // A 64-byte file is a single 65-byte block, so the second K already points beyond the image.
  ASSERT_EQ(Link->StartFirmwareUpload(WriteFile(Counting(64)), QString()), 65);
  Receive(QByteArray("K"));
  const std::size_t written = Line->Written.size();
  Receive(QByteArray("K"));
  EXPECT_EQ(Line->Written.size(), written) << "nothing from outside the image is sent";
  EXPECT_FALSE(State().LoaderMode);
  EXPECT_EQ(State().Last, 'E');
}

TEST_F(FirmwareTest, AFailedUploadLeavesNoLoaderStateBehind)
{
  ASSERT_GT(Link->StartFirmwareUpload(WriteFile(Counting(128)), QString()), 0);
  // One byte per batch: the announcement, four id bytes, one block request, then E to end the
  // upload.
  for (int b : {int('B'), 1, 2, 3, 4, int('K'), int('E')})
    Receive(Bytes({b}));
  EXPECT_FALSE(State().LoaderMode);
  // The next start begins clean, and live packets reach the slots again once it is over.
  ASSERT_GT(Link->StartFirmwareUpload(WriteFile(Counting(128)), QString()), 0);
  EXPECT_FALSE(State().IdMode);
  EXPECT_EQ(State().Last, -1);
  EXPECT_TRUE(State().Id.isEmpty());
  // After the abort, bytes go back through the packet path, so a live packet is offered and answer
  // slot 1 is read.
  Link->AbortFirmwareUpload();
  Receive(TScriptedLine::LivePacket());
  SPacket record = SPacket::MakeEmpty();
  Link->TakeAnswer(record, 1);
  EXPECT_EQ(record.Status, SPacket::Waiting);
}

TEST_F(FirmwareTest, RefusesBadImagesBeforeThePortOpens)
{
  TCommunication::EUploadStart start;
  QString error;
  // A 100-byte file is not a whole number of blocks. It is refused with 0, and OpenCount shows the
  // port was never opened.
  EXPECT_EQ(Link->StartFirmwareUpload(WriteFile(Counting(100)), QString(), &error, &start), 0);
  EXPECT_EQ(start, TCommunication::EUploadStart::BadImage);
  EXPECT_EQ(Line->OpenCount, 0);
  EXPECT_EQ(Link->StartFirmwareUpload(Path(QStringLiteral("missing.zbf")), QString(), &error, &start), 0);
  EXPECT_EQ(start, TCommunication::EUploadStart::FileError);
  EXPECT_FALSE(State().LoaderMode);
}

TEST_F(FirmwareTest, AStalledBootloaderFailsTheWatch)
{
  // 256 bytes are four blocks. One block is asked for, then nothing more arrives, so the watch
  // must decide on its own that the upload has stopped.
  ASSERT_GT(Link->StartFirmwareUpload(WriteFile(Counting(256)), QString()), 0);
  Line->Feed(QByteArray("K"));   // one block, then silence
  int lastShown = -1;
  const SFirmwareOutcome outcome = WatchFirmwareUpload(*Link, [&](int p) { lastShown = p; });
  EXPECT_EQ(outcome.Result, EFirmwareResult::Failed);
  EXPECT_EQ(outcome.Failure, EFirmwareFailure::Stalled);
  EXPECT_EQ(FirmwareFailureText(outcome), QStringLiteral("The bootloader stopped asking for blocks after block 1 of 4."));
  // Progress is reported in image bytes: the one block sent leaves Position at 65.
  EXPECT_EQ(lastShown, 65);
  EXPECT_FALSE(State().LoaderMode);
}

TEST_F(FirmwareTest, AFirstBlockLimitEndsOnlyTheWaitBeforeTheFirstBlock)
{
  const struct {
    const char *What;
    QList<QByteArray> Batches;   // what the bootloader says before it falls silent
    EFirmwareResult Result;
    int Position;
  } cases[] = {
      {"no bootloader", {}, EFirmwareResult::NoBlockAsked, 0},
      {"identified, then silent", {"B", Bytes({0x5A}), Bytes({0x4F}), Bytes({0x4C}), Bytes({0x54})},
       EFirmwareResult::NoBlockAsked, 0},
      {"one block, then silent: a stall, not a missing bootloader", {"K"}, EFirmwareResult::Failed, 65},
  };
  // All cases reuse the fixture's link. Each new start relies on the previous watch having ended
  // loader mode, and the assertions below check that it did.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_GT(Link->StartFirmwareUpload(WriteFile(Counting(256)), QString()), 0);
    for (const QByteArray &batch : c.Batches)
      Receive(batch);
    // The third argument is the limit under test. Per these rows, it turns silence into
    // NoBlockAsked only while no block has been asked for, so identification alone does not count.
    EXPECT_EQ(WatchFirmwareUpload(*Link, [](int) {}, 200).Result, c.Result);
    EXPECT_FALSE(State().LoaderMode);
    EXPECT_EQ(State().Last, 'E');
    EXPECT_EQ(State().Position, c.Position);
  }
}

// What the bootloader or the line did, and the reason the technician reads under "Failed to load
// firmware". The image is 4 blocks.
TEST_F(FirmwareTest, AFailedUploadSaysWhy)
{
  // What happens after the batches: nothing more, the line reports itself lost, or the port is
  // closed as Disconnect would close it.
  enum class EThen { Nothing, LineLost, PortClosed };
  const struct {
    const char *What;
    QList<QByteArray> Batches;
    EThen Then;
    EFirmwareFailure Failure;
    const char *Text;
  } cases[] = {
      {"E after the first block", {"K", "E"}, EThen::Nothing, EFirmwareFailure::ErrorReported,
       "The bootloader reported an error (\"E\") at block 1 of 4."},
      {"F after the first block", {"K", "F"}, EThen::Nothing, EFirmwareFailure::FinishedEarly,
       "The bootloader finished (\"F\") before the whole image: the image is longer than its flash (64 of 256 "
       "bytes taken)."},
      {"a fifth block asked for", {"K", "K", "K", "K", "K"}, EThen::Nothing, EFirmwareFailure::ImageShorter,
       "The bootloader asked for more blocks than the image holds: the image (256 bytes) is shorter than its "
       "flash."},
      {"cable pulled after two blocks", {"K", "K"}, EThen::LineLost, EFirmwareFailure::LineLost,
       "The line to the ECU was lost after block 2 of 4: the cable was pulled or the adapter is gone."},
      {"Disconnect after three blocks", {"K", "K", "K"}, EThen::PortClosed, EFirmwareFailure::Disconnected,
       "Disconnect ended the upload after block 3 of 4."},
      {"Disconnect while the bootloader is silent", {}, EThen::PortClosed, EFirmwareFailure::NoAnswer,
       "No answer from the bootloader: it never asked for a block."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    // 256 file bytes give four 65-byte blocks, 260 bytes in all.
    ASSERT_EQ(Link->StartFirmwareUpload(WriteFile(Counting(256)), QString()), 260);
    for (const QByteArray &batch : c.Batches)
      Receive(batch);
    // Assigned in every case, so a lost line from one case does not carry into the next.
    Line->Lost = c.Then == EThen::LineLost;
    // With no block asked for, a closed port is reported as NoAnswer and not as Disconnected, per
    // the last row.
    if (c.Then == EThen::PortClosed)
      Link->ClosePort();
    const SFirmwareOutcome outcome = WatchFirmwareUpload(*Link, [](int) {});
    EXPECT_EQ(outcome.Result, EFirmwareResult::Failed);
    EXPECT_EQ(outcome.Failure, c.Failure);
    EXPECT_EQ(FirmwareFailureText(outcome), QString::fromUtf8(c.Text));
    EXPECT_FALSE(State().LoaderMode);
  }
}

TEST_F(FirmwareTest, AnUploadThatFinishesIsLoaded)
{
  ASSERT_GT(Link->StartFirmwareUpload(WriteFile(Counting(128)), QString()), 0);
  // A bootloader that asks for the next block as soon as it has the last one.
  Line->OnWrite = [this](const QByteArray &) { Line->Feed(Line->Written.size() >= 2 ? QByteArray("F") : QByteArray("K")); };
  Line->Feed(QByteArray("K"));
  EXPECT_EQ(WatchFirmwareUpload(*Link, [](int) {}).Result, EFirmwareResult::Loaded);
  EXPECT_EQ(Line->Baud, TCommunication::DefaultBaudRate);
}
