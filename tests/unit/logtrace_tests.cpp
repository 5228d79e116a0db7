// A data log read whole for the viewer: the time axis, the channels, the visible range, and the
// logs it refuses with a reason.

#include "logs/datalog.h"
#include "protocol/liverecord.h"
#include "logs/logtrace.h"
#include "tempdir.h"

#include <QBuffer>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double Day = 45000.5;                 // some afternoon
// Stamps are day counts, so Second converts seconds into that unit: t + 0.5 * Second is half a
// second after t.
constexpr double Second = 1.0 / 86400.0;
const double NaN = std::numeric_limits<double>::quiet_NaN();

std::vector<SInfo> Stamped(std::initializer_list<double> stamps)
{
  std::vector<SInfo> records;
  for (double stamp : stamps) {
    SInfo r = MakeZeroInfo();
    r.ReadTime = stamp;
    records.push_back(r);
  }
  return records;
}

// Lays out a log as the reader expects it: the signature, then the raw bytes of each record back
// to back, then an optional tail.
QByteArray LogBytes(const std::vector<SInfo> &records, const QByteArray &tail = {})
{
  QByteArray bytes(DataLog::Signature, DataLog::SignatureSize);
  for (const SInfo &r : records)
    bytes.append(reinterpret_cast<const char *>(&r), sizeof r);
  return bytes + tail;
}

class LogTraceTest : public TTempDirTest {};

}   // namespace

TEST_F(LogTraceTest, EveryRecordHasAPlaceOnTheAxisWhateverItsStamp)
{
  const double t = Day;
  const struct {
    const char *Case;
    std::vector<SInfo> Records;
    std::vector<double> Seconds;
  } cases[] = {
      {"stamped", Stamped({t, t + 0.04 * Second, t + 0.5 * Second}), {0, 0.04, 0.5}},
      {"no stamps at all: position x 100 ms", Stamped({0, 0, 0, 0}), {0, 0.1, 0.2, 0.3}},
      {"stamps that name no time", Stamped({t, NaN, 1e300, -5, t + 1 * Second}), {0, 0.1, 0.2, 0.3, 1.0}},
      {"unstamped records that ran past the next stamp", Stamped({t, 0, 0, 0, t + 0.2 * Second}), {0, 0.1, 0.2, 0.3, 0.3}},
      {"the clock set back an hour", Stamped({t, t + 1 * Second, t - 3600 * Second, t - 3599 * Second}), {0, 1, 1.1, 2.1}},
      {"a stamp far ahead and back again", Stamped({t, t + 1e5 * Second, t + 2 * Second, t + 3 * Second}), {0, 0.1, 0.2, 1.2}},
      {"the first stamp late", Stamped({0, 0, t, t + 1 * Second}), {0, 0.1, 0.2, 1.2}},
      {"empty", {}, {}},
  };
  // A record with no usable stamp sits 100 ms after the one before. An unstamped run that passes
  // the next stamp holds that record at 0.3 rather than going back to 0.2. After a clock set back
  // an hour, the axis steps from 1 to 1.1 and the next stamp keeps its one-second spacing at 2.1.
  // A stamp far ahead is stepped in the same way.
  for (const auto &c : cases) {
    const std::vector<double> got = LogTrace::TimeAxis(c.Records);
    ASSERT_EQ(got.size(), c.Seconds.size()) << c.Case;
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_NEAR(got[k], c.Seconds[k], 1e-4) << c.Case << ", record " << k;
  }
}

TEST_F(LogTraceTest, UsableTimesAreDatesTheCalendarHolds)
{
  // In these cases, day counts from 2.0 to 2958465.9 are accepted. 0, 1, negatives, 2958466 and
  // above, NaN and infinity are refused.
  for (double days : {2.0, 45000.25, 2958465.9})
    EXPECT_TRUE(DataLog::IsUsableTime(days)) << days;
  for (double days : {0.0, 1.0, -1.0, 2958466.0, 1e9, 1e300, NaN, std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(DataLog::IsUsableTime(days)) << days;
}

TEST_F(LogTraceTest, NearestRecordZoomAndPan)
{
  const std::vector<double> seconds{0, 1, 2, 2, 10};
  const struct {
    double T;
    int Index;
  } nearest[] = {{-5, 0}, {0.4, 0}, {0.5, 0}, {0.6, 1}, {2, 2}, {5.9, 2}, {6.1, 4}, {99, 4}};
  // Ties go to the earlier record: 0.5 gives index 0, and the duplicated 2 gives index 2. The
  // midpoint 6 between 2 and 10 sends 5.9 to 2 and 6.1 to 4, and out-of-range times clamp to the
  // ends.
  for (const auto &c : nearest)
    EXPECT_EQ(LogTrace::NearestRecord(seconds, c.T), c.Index) << c.T;
  EXPECT_EQ(LogTrace::NearestRecord({}, 1.0), -1);

  const double total = 100;
  const struct {
    const char *Case;
    STimeRange Range;
    double Factor, Anchor;
    STimeRange Expected;
  } zooms[] = {
      {"in about the middle", {0, 100}, 0.5, 50, {25, 75}},
      {"in about the mouse keeps it in its place", {0, 100}, 0.5, 20, {10, 60}},
      {"out beyond the log shows the whole log", {10, 60}, 4, 20, {0, 100}},
      {"out near the end stays inside", {80, 100}, 2, 100, {60, 100}},
      {"no narrower than the least span", {50, 52}, 0.01, 51, {50.5, 51.5}},
  };
  // The span is scaled by Factor while Anchor keeps its fraction of it. For example, anchor 20 in
  // 0..100 with new width 50 gives 20 - 10 = 10 to 60. The result then stays within 0..total and
  // no narrower than the last argument, so 50..52 widens to 50.5..51.5.
  for (const auto &c : zooms) {
    const STimeRange got = LogTrace::Zoomed(c.Range, c.Factor, c.Anchor, total, 1.0);
    EXPECT_NEAR(got.Start, c.Expected.Start, 1e-9) << c.Case;
    EXPECT_NEAR(got.End, c.Expected.End, 1e-9) << c.Case;
  }
  // A pan keeps the width and stops at the ends: 10..30 moved by -50 gives 0..20, and moved by 500
  // gives 80..100.
  EXPECT_EQ(LogTrace::Panned({10, 30}, 5, total), (STimeRange{15, 35}));
  EXPECT_EQ(LogTrace::Panned({10, 30}, -50, total), (STimeRange{0, 20}));
  EXPECT_EQ(LogTrace::Panned({10, 30}, 500, total), (STimeRange{80, 100}));
}

TEST_F(LogTraceTest, DurationsReadAsClockSpans)
{
  const struct {
    double Seconds;
    bool Tenths;
    const char *Text;
  } cases[] = {{0, false, "0:00"},     {59.4, false, "0:59"},     {59.6, false, "1:00"},   {754, false, "12:34"},
               {3723, false, "1:02:03"}, {36000, false, "10:00:00"}, {0.44, true, "0:00.4"}, {9.96, true, "0:10"},
               {83.25, true, "1:23"},    {-1, false, ""},           {NaN, true, ""}};
  // Below an hour the text is m:ss, and from an hour it is h:mm:ss, rounded to the nearest second
  // (59.6 gives 1:00). With Tenths, 0.44 shows 0:00.4, but 9.96 rounds to 10 and, like 83.25,
  // shows none. Negative or NaN input gives an empty string.
  for (const auto &c : cases)
    EXPECT_EQ(LogTrace::DurationText(c.Seconds, c.Tenths), QLatin1String(c.Text)) << c.Seconds;
}

TEST_F(LogTraceTest, ChannelsComeFromTheirColumnsOfTheRecord)
{
  const QStringList columns = LiveCsvColumns();
  SInfo r = MakeZeroInfo();
  r.RPM = 2440;
  r.Advance = 23.5;
  r.FlowValue = 7.25;
  r.AFR = 14.7;
  r.InjTime = 3.2;
  r.Temp = -12;
  r.TempAir = 31;
  r.Voltage = 13;
  r.WorkMode = 3;
  r.TestMode = 5;
  r.ActiveTable = 2;
  r.ErrSync = 0x80;   // a damaged byte: still on
  r.Carb = 0;
  const QStringList cells = LiveCsvCells(r);
  ASSERT_EQ(cells.size(), columns.size());
  // Each channel must read the same number as the CSV cell of its column, and its Low must lie
  // below its High.
  for (const SLogChannel &channel : LogTrace::Channels()) {
    const int column = int(columns.indexOf(QLatin1String(channel.Column)));
    ASSERT_GE(column, 0) << channel.Column << " is a column of the live record";
    EXPECT_DOUBLE_EQ(channel.Value(r), cells[column].toDouble()) << channel.Column;
    EXPECT_LT(channel.Low, channel.High) << channel.Column;
  }
  EXPECT_EQ(LogTrace::ChannelIndex(QStringLiteral("AFR")), 3);
  // Half3 is a CSV column with no channel, so the lookup gives -1.
  EXPECT_EQ(LogTrace::ChannelIndex(QStringLiteral("Half3")), -1);
}

TEST_F(LogTraceTest, ALogIsReadWholeWithItsChannels)
{
  // The first record has no stamp, so the axis places the records at 0, 0.1 and 0.2, giving a
  // duration of 0.2. StartTime is still Day.
  std::vector<SInfo> records = Stamped({0, Day, Day + 0.1 * Second});
  for (int k = 0; k < 3; ++k) {
    records[std::size_t(k)].RPM = 1000 * (k + 1);
    records[std::size_t(k)].EcuIdentity.VersionTextRef = 0x1234;   // means nothing outside its process
  }
  QFile file(Path(QStringLiteral("drive.zlf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The 100-byte tail is shorter than a record, so Load reports it in TrailingBytes and does not
  // fail.
  file.write(LogBytes(records, QByteArray(100, '\x7')));
  file.close();

  TLogTrace trace;
  QString error;
  ASSERT_TRUE(trace.Load(file.fileName(), error)) << error.toStdString();
  EXPECT_EQ(trace.Path(), file.fileName());
  EXPECT_EQ(trace.Count(), 3);
  EXPECT_EQ(trace.TrailingBytes(), 100);
  EXPECT_EQ(trace.StartTime(), Day);
  EXPECT_NEAR(trace.Duration(), 0.2, 1e-6);
  EXPECT_EQ(trace.Values(0), (std::vector<double>{1000, 2000, 3000}));
  // VersionTextRef comes back as 0 after loading, so a value written by another process is never
  // carried over.
  EXPECT_EQ(trace.Records()[1].EcuIdentity.VersionTextRef, 0u);
}

TEST_F(LogTraceTest, FilesThatAreNoLogSayWhy)
{
  const struct {
    const char *Name;
    QByteArray Bytes;
    const char *Reason;
  } cases[] = {{"foreign.zlf", "ZFS001 settings, not records", "not a data log"},
               {"empty.zlf", "", "not a data log"},
               {"bare.zlf", "ZFL002", "holds no whole record"},
               {"cut.zlf", QByteArray("ZFL002") + QByteArray(255, '\1'), "holds no whole record"}};
  // A wrong or empty signature gives "not a data log", and a signature followed by fewer bytes
  // than one record gives "holds no whole record". Either way Read fails, and Count stays 0.
  for (const auto &c : cases) {
    QBuffer buffer;
    buffer.setData(c.Bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TLogTrace trace;
    QString error;
    EXPECT_FALSE(trace.Read(buffer, error)) << c.Name;
    EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << c.Name << ": " << error.toStdString();
    EXPECT_EQ(trace.Count(), 0) << c.Name;
  }
  TLogTrace trace;
  QString error;
  EXPECT_FALSE(trace.Load(Path(QStringLiteral("missing.zlf")), error));
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(LogTraceTest, TheSummaryOfAFileListLooksAtBothEnds)
{
  const struct {
    const char *Case;
    QByteArray Bytes;
    bool IsLog;
    int Records;
    double Duration;   // seconds; -1 for none
  } cases[] = {
      {"stamped", LogBytes(Stamped({Day, Day + 30 * Second, Day + 90 * Second})), true, 3, 90},
      {"damaged ends", LogBytes(Stamped({NaN, Day, Day + 10 * Second, 0}), "xy"), true, 4, 10},
      {"no stamps", LogBytes(Stamped({0, 0})), true, 2, -1},
      {"no records", LogBytes({}), true, 0, -1},
      {"foreign", "ZFS001", false, 0, -1},
  };
  // In "damaged ends", all 4 records count and the 2-byte tail is ignored. The duration runs
  // between the usable stamps Day and Day + 10 s, and with no usable stamp DurationSeconds gives
  // -1.
  for (const auto &c : cases) {
    QBuffer buffer;
    buffer.setData(c.Bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const DataLog::SSummary summary = DataLog::Summarize(buffer);
    EXPECT_EQ(summary.IsLog, c.IsLog) << c.Case;
    EXPECT_EQ(summary.Records, c.Records) << c.Case;
    EXPECT_NEAR(summary.DurationSeconds(), c.Duration, 1e-3) << c.Case;
  }
}
