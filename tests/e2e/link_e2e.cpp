// The link against the virtual ECU over a real pseudo-terminal.

#include "session/calibrationtransfer.h"
#include "link/communication.h"
#include "programrun.h"
#include "tempdir.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives the communication layer and the command-line program against a virtual ECU process.
// Connect starts the ECU on state files in the test's temporary folder, opens its port and waits
// until the link reports it alive. The tests then read and write through Link, or run the
// command-line program on Ecu.PortName(). ECU options inject faults such as dropped answers, wrong
// echoes and a line that falls silent. The tests check that reads still come out right, or that a
// failure ends the link and prints a single error line. Several command-line tests point at a port
// that does not exist, to show that the input is checked before any port opens.
class LinkE2E : public TTempDirTest {
protected:
  // Returns false as soon as one step fails: the ECU does not start, the port does not open, or
  // WaitFor gives up before IsLinkAlive turns true. The state arguments come first, and the test's
  // own options are appended after them.
  bool Connect(const QStringList &ecuArgs)
  {
    if (!Ecu.Start(TVirtualEcu::StateArgs(TempDir.path()) + ecuArgs))
      return false;
    // An open port alone does not count: the test also waits until the link itself reports the ECU
    // alive.
    return Link.OpenPort(Ecu.PortName()) && WaitFor([this] { return Link.IsLinkAlive(); });
  }
  TVirtualEcu Ecu;
  TCommunication Link;
};

// Wraps n raw bytes in a QByteArray, so that EXPECT_EQ compares a whole range at once and prints
// both sides when they differ.
QByteArray Bytes(const std::uint8_t *data, int n) { return QByteArray(reinterpret_cast<const char *>(data), n); }

}   // namespace

TEST_F(LinkE2E, ReadsTheIdentity)
{
  // The identity comes from the ECU's options here, so each expected field below is the text
  // passed in.
  ASSERT_TRUE(Connect({QStringLiteral("--version-text"), QStringLiteral("ZOLT 3.01"), QStringLiteral("--identifier"),
                       QStringLiteral("00C0FFEE"), QStringLiteral("--flags"), QStringLiteral("1")}));
  SVersionFirmware identity;
  ASSERT_TRUE(Link.ReadVersion(identity));
  EXPECT_EQ(identity.Version, QStringLiteral("ZOLT 3.01"));
  EXPECT_EQ(identity.Id, QStringLiteral("00C0FFEE"));
  EXPECT_EQ(identity.FlagLetters(), QStringLiteral("F"));
}

TEST_F(LinkE2E, WrittenBlocksReadBackEqual)
{
  ASSERT_TRUE(Connect({QStringLiteral("--no-pacing")}));
  SParams params{};
  SParamsExt paramsExt{};
  std::uint8_t block[64];
  auto *paramBytes = reinterpret_cast<std::uint8_t *>(&params);
  auto *extBytes = reinterpret_cast<std::uint8_t *>(&paramsExt);
  // Only the first 50 bytes of SParams and the first 10 of SParamsExt are filled and compared,
  // matching the counts the reads return. The patterns 200..151, 0..99 and 30..93 give each byte
  // its own value, so a shifted or swapped byte shows up.
  for (int k = 0; k < 50; ++k)
    paramBytes[k] = std::uint8_t(200 - k);
  for (int k = 0; k < 10; ++k)
    extBytes[k] = std::uint8_t(k * 11);
  for (int k = 0; k < 64; ++k)
    block[k] = std::uint8_t(k + 30);
  ASSERT_TRUE(Link.WriteParameters(params));
  ASSERT_TRUE(Link.WriteExtraParameters(paramsExt));
  // The block goes to the address arguments 3 and 10. The read below repeats them, so it fetches
  // this same block back.
  ASSERT_TRUE(Link.WriteCalibrationBlock(block, 64, 3, 10));

  SParams readParams{};
  SParamsExt readExt{};
  std::uint8_t readBlock[64] = {};
  // Each read returns the number of bytes it got. The counts 50, 10 and 64 therefore show that the
  // whole structure or block arrived, not only that the call succeeded.
  EXPECT_EQ(Link.ReadParameters(readParams), 50);
  EXPECT_EQ(Link.ReadExtraParameters(readExt), 10);
  EXPECT_EQ(Link.ReadCalibrationBlock(readBlock, 64, 3, 10), 64);
  EXPECT_EQ(Bytes(reinterpret_cast<const std::uint8_t *>(&readParams), 50), Bytes(paramBytes, 50));
  EXPECT_EQ(Bytes(reinterpret_cast<const std::uint8_t *>(&readExt), 10), Bytes(extBytes, 10));
  EXPECT_EQ(Bytes(readBlock, 64), Bytes(block, 64));
}

TEST_F(LinkE2E, DroppedAnswersAreResentUntilEveryReadIsRight)
{
  // The same memory read from a faultless ECU and from one that drops three answers in ten.
  SCalibrationImage clean, lossy;
  {
    // The first pass reads the full calibration image from a faultless ECU to give the reference.
    ASSERT_TRUE(Connect({QStringLiteral("--no-pacing")}));
    // The progress callback does nothing; only the result and the image matter here.
    TCalibrationTransfer transfer(Link, [](int) {}, {});
    ASSERT_EQ(transfer.Read(clean), TCalibrationTransfer::EResult::Done);
    // The port and the ECU are closed first, because Connect starts the second ECU on the same
    // fixture members.
    Link.ClosePort();
    Ecu.Stop();
  }
  // A fixed seed makes the ECU drop the same answers on every run, about 3 in 10, so a failure
  // repeats.
  ASSERT_TRUE(Connect({QStringLiteral("--no-pacing"), QStringLiteral("--drop-answers"), QStringLiteral("0.3"),
                       QStringLiteral("--seed"), QStringLiteral("11")}));
  TCalibrationTransfer transfer(Link, [](int) {}, {});
  ASSERT_EQ(transfer.Read(lossy), TCalibrationTransfer::EResult::Done);
  // All three parts of the image must match. An answer that was dropped and not resent, or resent
  // into the wrong place, shows as a difference.
  EXPECT_EQ(lossy.Blocks, clean.Blocks);
  EXPECT_EQ(lossy.Tables, clean.Tables);
  EXPECT_EQ(lossy.Table4, clean.Table4);
  // Compared with a default image: without this check, two reads that both stored nothing would
  // pass the equalities above.
  EXPECT_NE(clean.Blocks, SCalibrationImage{}.Blocks) << "the ECU's memory is not empty, so a read that stored nothing fails";
}

TEST_F(LinkE2E, ASilentLineEndsTheWaitAndTheLink)
{
  // The ECU answers for 200 ms after it starts and then sends nothing.
  ASSERT_TRUE(Connect({QStringLiteral("--no-pacing"), QStringLiteral("--silent-after-ms"), QStringLiteral("200")}));
  std::uint8_t block[64];
  int reads = 0;
  // Unpaced, the link reads thousands of blocks before the ECU falls silent: the guard is time.
  QElapsedTimer since;
  since.start();
  // A return of 0 or less means the read got no block, and ends the loop.
  while (Link.ReadCalibrationBlock(block, 64, 0, 0) > 0) {
    ++reads;
    // Time, not a count of reads, is the guard, because the number of reads before the silence
    // depends on speed. The 10 s limit is far beyond the 200 ms of answers.
    ASSERT_LT(since.elapsed(), 10000) << "the ECU never fell silent";
  }
  EXPECT_GT(reads, 0) << "the ECU answered before it fell silent";
  // Once the ECU is silent, the link must notice this by itself and report the ECU gone.
  EXPECT_TRUE(WaitFor([this] { return !Link.IsLinkAlive(); }));
  SParams params{};
  // A read on the dead link must return 0 bytes.
  EXPECT_EQ(Link.ReadParameters(params), 0);
}

TEST_F(LinkE2E, WrongEchoesFirstStillGiveTheRightBlocks)
{
  // The ECU answers with a wrong echo first, yet the link must still return a full 64-byte block.
  ASSERT_TRUE(Connect({QStringLiteral("--no-pacing"), QStringLiteral("--wrong-echo-first")}));
  std::uint8_t first[64] = {}, again[64] = {};
  ASSERT_EQ(Link.ReadCalibrationBlock(first, 64, 1, 2), 64);
  ASSERT_EQ(Link.ReadCalibrationBlock(again, 64, 1, 2), 64);
  // Two reads of the same block must agree byte for byte, so a block taken from a wrongly echoed
  // answer would show as a difference.
  EXPECT_EQ(Bytes(first, 64), Bytes(again, 64));
}

TEST_F(LinkE2E, CliInfoPrintsThreeLinesOrOneErrorLine)
{
  // No state arguments here: the ECU runs on its own default identity, which the expected output
  // below spells out.
  ASSERT_TRUE(Ecu.Start({QStringLiteral("--flags"), QStringLiteral("2")}));
  const SProgramRun ok = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("info")});
  EXPECT_EQ(ok.Exit, 0) << ok.Err.toStdString();
  // Exactly three lines in this order, and nothing else on stdout.
  EXPECT_EQ(ok.Out, QStringLiteral("version: ZOLT 2.15\nid: 1234ABCD\nflags: I\n"));
  Ecu.Stop();

  // An ECU that never speaks first: the manager never hears it and gives up.
  ASSERT_TRUE(Ecu.Start({QStringLiteral("--live-interval-ms"), QStringLiteral("0"), QStringLiteral("--extra-interval-ms"),
                         QStringLiteral("0")}));
  const SProgramRun mute = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("info")});
  // Giving up exits with 1, writes exactly one line to stderr and leaves stdout empty.
  EXPECT_EQ(mute.Exit, 1);
  EXPECT_EQ(mute.Err.count(QLatin1Char('\n')), 1);
  EXPECT_TRUE(mute.Out.isEmpty());

  // A path inside the temporary folder where no file exists, so opening it as a port fails.
  const SProgramRun missing = RunCli({QStringLiteral("--port"), Path(QStringLiteral("no-such-port")), QStringLiteral("info")});
  EXPECT_EQ(missing.Exit, 1);
  EXPECT_TRUE(missing.Err.startsWith(QStringLiteral("zolt-cli: cannot open")));
}

TEST_F(LinkE2E, CliLivePrintsTheHeaderAndTheRowsAsked)
{
  ASSERT_TRUE(Ecu.Start());
  // --count 5 asks for five rows after the header.
  const SProgramRun live = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("live"), QStringLiteral("--count"),
                               QStringLiteral("5")});
  EXPECT_EQ(live.Exit, 0) << live.Err.toStdString();
  const QStringList lines = live.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The header plus five rows; the split skips empty lines.
  ASSERT_EQ(lines.size(), 6);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("WorkMode,TestMode,ActiveTable,")));
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",Valid,ReadTime")));
  const QStringList columns = lines[0].split(QLatin1Char(','));
  for (const QString &row : lines.mid(1)) {
    const QStringList cells = row.split(QLatin1Char(','));
    // Each row has 30 cells. The header's own positions are used to find Valid and ReadTime in the
    // row.
    ASSERT_EQ(cells.size(), 30);
    // Every row came from the ECU, the first ones too: none is a zero record of a silent wait.
    EXPECT_EQ(cells[columns.indexOf(QStringLiteral("Valid"))], QStringLiteral("1")) << row.toStdString();
    EXPECT_GT(cells[columns.indexOf(QStringLiteral("ReadTime"))].toDouble(), 0) << row.toStdString();
  }
}

TEST_F(LinkE2E, CliLiveGivesUpOnALineWithoutDataAndPrintsNoZeros)
{
  // Each case gives an ECU fault, extra command-line arguments, whether rows may come before the
  // error, and a text that the error line must contain.
  const struct {
    const char *What;
    QStringList EcuArgs;
    QStringList CliArgs;
    bool RowsFirst;
    const char *Message;
  } cases[] = {
      {"an ECU that never sends", {"--live-interval-ms", "0", "--extra-interval-ms", "0"}, {"--count", "3"}, false,
       "no live data from the ECU"},
      {"an ECU that falls silent", {"--silent-after-ms", "1500"}, {}, true, "fell silent"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_TRUE(Ecu.Start(c.EcuArgs));
    // The fixed port and command come first, followed by the case's own options.
    const SProgramRun live =
        RunCli(QStringList{QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("live")} + c.CliArgs);
    // The ECU is stopped right after the run, so the next case starts a new one.
    Ecu.Stop();
    EXPECT_EQ(live.Exit, 1);
    EXPECT_TRUE(live.Err.contains(QLatin1String(c.Message))) << live.Err.toStdString();
    // The error must name the port as well as the cause.
    EXPECT_TRUE(live.Err.contains(Ecu.PortName())) << live.Err.toStdString();
    EXPECT_EQ(live.Err.count(QLatin1Char('\n')), 1);
    const QStringList lines = live.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    const qsizetype valid = lines[0].split(QLatin1Char(',')).indexOf(QStringLiteral("Valid"));
    // The ECU that never sends yields only the header; the one that falls silent after 1.5 s
    // yields rows first.
    EXPECT_EQ(lines.size() > 1, c.RowsFirst) << live.Out.toStdString();
    for (const QString &row : lines.mid(1))
      EXPECT_EQ(row.split(QLatin1Char(',')).value(valid), QStringLiteral("1")) << "only records of the ECU";
  }
}

TEST_F(LinkE2E, CliParametersAndCalibrationsGoThroughTextAndFilesUnchanged)
{
  // The same state arguments as Connect, so reads and writes act on the ECU memory kept in the
  // temporary folder.
  ASSERT_TRUE(Ecu.Start(TVirtualEcu::StateArgs(TempDir.path()) + QStringList{QStringLiteral("--no-pacing")}));
  const QString port = Ecu.PortName();
  const SProgramRun params = RunCli({QStringLiteral("--port"), port, QStringLiteral("read-params")});
  ASSERT_EQ(params.Exit, 0) << params.Err.toStdString();
  // CylCount in the output shows that read-params printed a parameters document.
  ASSERT_TRUE(params.Out.contains(QStringLiteral("\"CylCount\"")));

  // Change one field in the document and write it: only that field changes on the ECU.
  QString edited = params.Out;
  // The pattern takes the current Oktan value, with its sign, digits and point, and puts 3.5 in
  // its place. Every other field keeps the text that read-params printed.
  edited.replace(QRegularExpression(QStringLiteral("\"Oktan\": [-0-9.]+")), QStringLiteral("\"Oktan\": 3.5"));
  QFile doc(Path(QStringLiteral("car.json")));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.write(edited.toUtf8());
  doc.close();
  const SProgramRun write = RunCli({QStringLiteral("--port"), port, QStringLiteral("write-params"), doc.fileName()});
  ASSERT_EQ(write.Exit, 0) << write.Err.toStdString();
  const SProgramRun again = RunCli({QStringLiteral("--port"), port, QStringLiteral("read-params")});
  ASSERT_EQ(again.Exit, 0);
  // Pulls the raw.params array out of a read-params document: the bytes behind the named fields.
  auto raw = [](const QString &json) {
    return QJsonDocument::fromJson(json.toUtf8()).object()[QStringLiteral("raw")].toObject()[QStringLiteral("params")].toArray();
  };
  const QJsonArray before = raw(params.Out), after = raw(again.Out);
  // 50 raw bytes, the same count that Link.ReadParameters returns.
  ASSERT_EQ(after.size(), 50);
  for (int k = 0; k < 50; ++k)
    EXPECT_EQ(after[k].toInt(), k == 2 ? 7 : before[k].toInt()) << "byte " << k;

  // A calibration read into a file and written back passes its read-back check.
  const QString file = Path(QStringLiteral("car.zf2"));
  // The calibration is read into the file and then written back from it. A write that exits with 0
  // is taken as its read-back check passing.
  const SProgramRun read = RunCli({QStringLiteral("--port"), port, QStringLiteral("read-calibration"), file});
  ASSERT_EQ(read.Exit, 0) << read.Err.toStdString();
  const SProgramRun back = RunCli({QStringLiteral("--port"), port, QStringLiteral("write-calibration"), file});
  EXPECT_EQ(back.Exit, 0) << back.Err.toStdString();
  const SProgramRun shown = RunCli({QStringLiteral("show"), file});
  ASSERT_EQ(shown.Exit, 0);
  // show needs no port; the file is expected to hold 14 calibrations.
  EXPECT_EQ(QJsonDocument::fromJson(shown.Out.toUtf8()).object().value(QStringLiteral("calibrations")).toArray().size(), 14);
  // Values as their steps give them, not with the noise of binary fractions (1.2000000000000002).
  const QRegularExpressionMatch noise = QRegularExpression(QStringLiteral("\\d\\.\\d{11,}")).match(shown.Out);
  EXPECT_FALSE(noise.hasMatch()) << noise.captured().toStdString();
}

TEST_F(LinkE2E, CliReadCalibrationTellsAnEcuFallingSilentOnALineOfItsOwn)
{
  ASSERT_TRUE(Ecu.Start({QStringLiteral("--silent-after-ms"), QStringLiteral("1500")}));
  const QString out = Path(QStringLiteral("car.zf2"));
  const SProgramRun run = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("read-calibration"), out});
  // Reading fails once the ECU falls silent 1.5 s after it starts.
  EXPECT_EQ(run.Exit, 1);
  // The counter rewrites its line with \r; the error follows on a line of its own.
  const QStringList lines = run.Err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Two lines: the progress counter and the error. Without a line break after the counter, the
  // error would join the counter's line.
  ASSERT_EQ(lines.size(), 2) << run.Err.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QLatin1Char('\r'))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral(" of "))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("zolt-cli: the ECU stopped answering"))) << lines[1].toStdString();
  // A failed read leaves no output file behind.
  EXPECT_FALSE(QFile::exists(out));
}

TEST_F(LinkE2E, CliReadCalibrationRefusesAFileItCannotWriteBeforeItAsksTheEcu)
{
  // No ECU at all: the output is refused before the port is even opened.
  const SProgramRun run = RunCli({QStringLiteral("--port"), Path(QStringLiteral("no-such-port")),
                                  QStringLiteral("read-calibration"), Path(QStringLiteral("missing/folder/car.zf2"))});
  EXPECT_EQ(run.Exit, 1);
  // The message names the file, the cause, and that nothing was read.
  EXPECT_TRUE(run.Err.contains(QStringLiteral("car.zf2: the folder does not exist; nothing was read"))) << run.Err.toStdString();
  // One line on stderr: no port error follows the refusal.
  EXPECT_EQ(run.Err.count(QLatin1Char('\n')), 1);
}

TEST_F(LinkE2E, CliWriteParamsRefusesWhatTheFieldsCannotHoldBeforeThePortOpens)
{
  // The port does not exist: a refusal about the document shows it was read before any port.
  const struct {
    const char *Document;
    const char *Named;
  } cases[] = {
      {R"({"params": {"MaxRpm": -7000}})", "params.MaxRpm is -7000 rpm"},
      {R"({"params": {"CylCount": 300}})", "params.CylCount is 300"},
      {R"({"params": {"DTCold": 1e8}})", "params.DTCold is 100000000 V"},
      {R"({"paramsExt": {"KnockGain": "high"}})", "paramsExt.KnockGain must be a number"},
      {R"({"params": [4]})", "\"params\" must be an object"},
  };
  const QString port = Path(QStringLiteral("no-such-port"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Document);
    QFile doc(Path(QStringLiteral("car.json")));
    // Truncate matters: without it, a shorter document would keep the tail of the longer one
    // written before it.
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly | QIODevice::Truncate));
    doc.write(c.Document);
    doc.close();
    const SProgramRun run = RunCli({QStringLiteral("--port"), port, QStringLiteral("write-params"), doc.fileName()});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_TRUE(run.Err.contains(doc.fileName())) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QLatin1String(c.Named))) << run.Err.toStdString();
    // Each refusal says that nothing was written, and the error stays on one line.
    EXPECT_TRUE(run.Err.contains(QStringLiteral("nothing was written"))) << run.Err.toStdString();
    EXPECT_EQ(run.Err.count(QLatin1Char('\n')), 1);
  }
}
