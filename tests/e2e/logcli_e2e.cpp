// zolt-cli over recorded logs: "log" prints a data log's records, "log-stats" their cell
// statistics over a map, "packets" a packet log.

#include "logs/datalog.h"
#include "protocol/protocol.h"
#include "protocol/liverecord.h"
#include "programrun.h"
#include "tempdir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <gtest/gtest.h>

namespace {

// Runs the command-line program on data logs and packet logs built in the temporary folder, and
// checks its CSV and JSON output and its refusals. WriteDataLog writes records through
// DataLog::TWriter and can append loose bytes that form no whole record. The other tests build
// their own logs, either with the writer or by writing SPacket structs raw. Log statistics are
// checked against per-cell averages worked out by hand. Every refused input must exit with 1 and
// print nothing on stdout, and where this is checked, write a single error line.
class LogCliTest : public TTempDirTest {
protected:
  // Writes count records with RPM 1000*k for k from 1, and fixed Advance, Valid and ReadTime
  // values. It closes the writer, then appends tail bytes of 0x01 that make a partial record. The
  // file is always drive.zlf in the temporary folder, and its path is returned.
  QString WriteDataLog(int count, int tail = 0)
  {
    const QString path = Path(QStringLiteral("drive.zlf"));
    DataLog::TWriter writer;
    EXPECT_TRUE(writer.Open(path));
    for (int k = 1; k <= count; ++k) {
      SInfo info = MakeZeroInfo();
      info.RPM = 1000 * k;
      info.Advance = 12.5;
      info.Valid = 1;
      // 45000.25 days is the value that the CSV and JSON Time columns are expected to print as
      // local time.
      info.ReadTime = 45000.25;
      EXPECT_TRUE(writer.Append(info));
    }
    writer.Close();
    QFile file(path);
    // Append mode keeps the records just written and puts the loose bytes after them.
    EXPECT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray(tail, '\x01'));
    return path;
  }
};

}   // namespace

TEST_F(LogCliTest, LogPrintsTheLiveColumnsWithRecordNo)
{
  // Three records plus 40 loose bytes: the loose bytes give no row, only a warning on stderr.
  const SProgramRun csv = RunCli({QStringLiteral("log"), WriteDataLog(3, 40)});
  ASSERT_EQ(csv.Exit, 0) << csv.Err.toStdString();
  const QStringList lines = csv.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << "header and three rows; the partial record is left out";
  // RecordNo leads and Time ends the columns, around the same header the live CSV uses.
  EXPECT_EQ(lines[0], QStringLiteral("RecordNo,") + LiveCsvHeader() + QStringLiteral(",Time"));
  const QStringList columns = lines[0].split(QLatin1Char(','));
  for (int k = 1; k <= 3; ++k) {
    const QStringList cells = lines[k].split(QLatin1Char(','));
    ASSERT_EQ(cells.size(), columns.size());
    EXPECT_EQ(cells[0].toInt(), k);
    EXPECT_EQ(cells[columns.indexOf(QStringLiteral("RPM"))].toInt(), 1000 * k);
    // 12.5 is exact in binary, so comparing the doubles for equality holds.
    EXPECT_EQ(cells[columns.indexOf(QStringLiteral("Advance"))].toDouble(), 12.5);
    // Day 45000.25 after 1899-12-30, local time.
    EXPECT_EQ(cells.last(), QStringLiteral("2023-03-15T06:00:00.000"));
  }
  EXPECT_TRUE(csv.Err.contains(QStringLiteral("40 trailing bytes")));

  // Reads the same file again, this time as JSON.
  const SProgramRun json = RunCli({QStringLiteral("log"), Path(QStringLiteral("drive.zlf")), QStringLiteral("--format"),
                            QStringLiteral("json")});
  ASSERT_EQ(json.Exit, 0);
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json.Out.toUtf8(), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << json.Out.toStdString();
  const QJsonArray records = doc.object().value(QStringLiteral("records")).toArray();
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[2].toObject().value(QStringLiteral("RecordNo")).toInt(), 3);
  EXPECT_EQ(records[2].toObject().value(QStringLiteral("RPM")).toInt(), 3000);
  EXPECT_EQ(records[2].toObject().value(QStringLiteral("Time")).toString(), QStringLiteral("2023-03-15T06:00:00.000"));
}

TEST_F(LogCliTest, LogStatsOneRowPerCellWithRecordsOverSeveralLogs)
{
  // Flow 3 at 2604 rpm (column 14) in both logs, flow 1 at 814 rpm (column 5), a standing engine.
  auto write = [this](const QString &name, const QList<std::array<double, 4>> &rows) {
    DataLog::TWriter writer;
    EXPECT_TRUE(writer.Open(Path(name)));
    // Each row gives RPM, flow, AFR and advance, in that order.
    for (const auto &[rpm, flow, afr, advance] : rows) {
      SInfo info = MakeZeroInfo();
      info.RPM = int(rpm);
      info.FlowValue = flow;
      info.AFR = afr;
      info.Advance = advance;
      EXPECT_TRUE(writer.Append(info));
    }
    return Path(name);
  };
  // The third record has 0 rpm, the standing engine, and must give no cell.
  const QString first = write(QStringLiteral("a.zlf"), {{2604, 3.0, 14.0, 20.0}, {814, 1.0, 12.5, 8.0}, {0, 5, 99, 99}});
  const QString second = write(QStringLiteral("b.zlf"), {{2610, 3.2, 15.0, 23.0}});

  const SProgramRun csv = RunCli({QStringLiteral("log-stats"), first, second, QStringLiteral("--map"),
                                  QStringLiteral("UOZ Petrol 1")});
  ASSERT_EQ(csv.Exit, 0) << csv.Err.toStdString();
  // Cells come out in row order. Cell 3,14 averages both logs: AFR (14.0 + 15.0) / 2 = 14.5 and
  // advance (20 + 23) / 2 = 21.5 over 2 records. The rpm and flow columns show 2604 and 3, not the
  // 2610 and 3.2 of the second record.
  EXPECT_EQ(csv.Out, QStringLiteral("row,column,rpm,flow,records,afr,advance\n"
                                    "1,5,814,1,1,12.500,8.000\n"
                                    "3,14,2604,3,2,14.500,21.500\n"));

  // The map name is given in lower case and is expected back as INJ 2. Only the first log is read
  // here.
  const SProgramRun json = RunCli({QStringLiteral("log-stats"), first, QStringLiteral("--map"),
                                   QStringLiteral("inj 2"), QStringLiteral("--format"), QStringLiteral("json")});
  ASSERT_EQ(json.Exit, 0) << json.Err.toStdString();
  const QJsonObject doc = QJsonDocument::fromJson(json.Out.toUtf8()).object();
  EXPECT_EQ(doc.value(QStringLiteral("map")).toString(), QStringLiteral("INJ 2"));
  // 2 of the log's 3 records are counted; the standing engine's record is not.
  EXPECT_EQ(doc.value(QStringLiteral("records")).toInt(), 2);
  const QJsonArray cells = doc.value(QStringLiteral("cells")).toArray();
  ASSERT_EQ(cells.size(), 2);
  const QJsonObject busy = cells[1].toObject();
  EXPECT_EQ(busy.value(QStringLiteral("row")).toInt(), 3);
  EXPECT_EQ(busy.value(QStringLiteral("column")).toInt(), 14);
  EXPECT_EQ(busy.value(QStringLiteral("rpm")).toInt(), 2604);
  // The cell holds one record, so its AFR is that record's 14.0.
  EXPECT_EQ(busy.value(QStringLiteral("afr")).toDouble(), 14.0);
}

TEST_F(LogCliTest, LogStatsRefusesWhatItCannotCount)
{
  const QString log = WriteDataLog(2);
  QFile other(Path(QStringLiteral("other.zlf")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  // A file with content that is not a data log, for the not-a-data-log case.
  other.write("ZFS001 something else");
  other.close();
  const QString map = QStringLiteral("--map");
  // Each case lists the arguments and a text the error must contain: no map, no log, an unknown
  // map, a non-log file among good ones, a missing log, and an unknown format.
  const struct {
    QStringList Args;
    QString Error;
  } cases[] = {{{QStringLiteral("log-stats"), log}, QStringLiteral("needs --map NAME, one of \"UOZ Petrol 1\"")},
               {{QStringLiteral("log-stats"), map, QStringLiteral("INJ 1")}, QStringLiteral("needs LOG.zlf")},
               {{QStringLiteral("log-stats"), log, map, QStringLiteral("UOZ Knock")}, QStringLiteral("no map \"UOZ Knock\"")},
               {{QStringLiteral("log-stats"), log, other.fileName(), map, QStringLiteral("INJ 1")},
                other.fileName() + QStringLiteral(": not a data log")},
               {{QStringLiteral("log-stats"), Path(QStringLiteral("none.zlf")), map, QStringLiteral("INJ 1")},
                QStringLiteral("none.zlf")},
               {{QStringLiteral("log-stats"), log, map, QStringLiteral("INJ 1"), QStringLiteral("--format"),
                 QStringLiteral("xml")},
                QStringLiteral("csv or json")}};
  for (const auto &c : cases) {
    const SProgramRun run = RunCli(c.Args);
    EXPECT_EQ(run.Exit, 1) << c.Args.join(' ').toStdString();
    EXPECT_TRUE(run.Err.contains(c.Error)) << run.Err.toStdString();
    // A refused run prints nothing on stdout, not even a header.
    EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
  }
}

TEST_F(LogCliTest, PacketsOneLinePerPacket)
{
  QFile file(Path(QStringLiteral("Log.zlp")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Two ExtraParametersPacket records: the first with payload length 0, the second with length 2
  // and the bytes AB 01.
  for (int k = 0; k < 2; ++k) {
    SPacket p{};
    p.Data[0] = 0xAB;
    p.Data[1] = std::uint8_t(k);
    p.Length = k == 0 ? 0 : 2;
    p.Status = SPacket::Waiting;
    p.Type = Protocol::ExtraParametersPacket;
    file.write(reinterpret_cast<const char *>(&p), sizeof p);
  }
  // Three loose bytes, shorter than one packet record, must not make the run fail.
  file.write("xyz");
  file.close();
  const SProgramRun run = RunCli({QStringLiteral("packets"), file.fileName()});
  ASSERT_EQ(run.Exit, 0);
  // One line per packet: the index, the type as a number, the payload length, and the payload in
  // hex, or - when it is empty.
  EXPECT_EQ(run.Out, QStringLiteral("0 19 0 -\n1 19 2 AB01\n"));
}

TEST_F(LogCliTest, FilesThatAreNotLogsFailWithOneLine)
{
  QFile other(Path(QStringLiteral("other.zlf")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("ZFS001 and then something else entirely");
  other.close();
  // Packet logs with one record that no packet log holds, after a good one.
  auto packetLog = [this](const QString &name, std::uint8_t status, std::int32_t length) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The good record comes first, so the error must point at record 1, at the offset of one
    // SPacket.
    SPacket good{};
    good.Status = SPacket::Waiting;
    good.Length = 1;
    SPacket bad = good;
    // Only the status and the length differ from the good record.
    bad.Status = status;
    bad.Length = length;
    file.write(reinterpret_cast<const char *>(&good), sizeof good);
    file.write(reinterpret_cast<const char *>(&bad), sizeof bad);
    return file.fileName();
  };
  // The refusals cover a non-log file, missing files, an unknown format, a wrong status, a payload
  // length of 97, and a data log read as a packet log.
  const struct {
    QStringList Args;
    QString Error;
  } cases[] = {{{QStringLiteral("log"), other.fileName()}, QStringLiteral("not a data log")},
               {{QStringLiteral("log"), Path(QStringLiteral("none.zlf"))}, QStringLiteral("zolt-cli: ")},
               {{QStringLiteral("packets"), Path(QStringLiteral("none.zlp"))}, QStringLiteral("zolt-cli: ")},
               {{QStringLiteral("log"), other.fileName(), QStringLiteral("--format"), QStringLiteral("xml")},
                QStringLiteral("csv or json")},
               {{QStringLiteral("packets"), packetLog(QStringLiteral("status.zlp"), 0, 4)},
                QStringLiteral("record 1 (offset 104) is not a packet log record: status 0 instead of 2")},
               {{QStringLiteral("packets"), packetLog(QStringLiteral("length.zlp"), SPacket::Waiting, 97)},
                QStringLiteral("is not a packet log record: payload length 97")},
               {{QStringLiteral("packets"), WriteDataLog(2)}, QStringLiteral("not a packet log record")}};
  for (const auto &c : cases) {
    const SProgramRun run = RunCli(c.Args);
    EXPECT_EQ(run.Exit, 1) << c.Args.join(' ').toStdString();
    EXPECT_TRUE(run.Err.contains(c.Error)) << run.Err.toStdString();
    // Each refusal is a single line on stderr.
    EXPECT_EQ(run.Err.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(run.Out.isEmpty()) << "nothing is listed from a file that is refused";
  }
}
