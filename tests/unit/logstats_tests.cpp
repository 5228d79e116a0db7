// Cell statistics over a map: where each record is placed, the means per cell, and the object
// through which the log viewer makes them current.

#include "model/calibration.h"
#include "logs/logstats.h"
#include "protocol/records.h"
#include "tempdir.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds a zeroed record that sets only speed, flow, AFR and advance. In these cases the speed
// picks the column, the flow picks the row, and AFR and advance are the values averaged.
SInfo Record(int rpm, double flow, double afr, double advance)
{
  SInfo r = MakeZeroInfo();
  r.RPM = rpm;
  r.FlowValue = flow;
  r.AFR = afr;
  r.Advance = advance;
  return r;
}

// Each test gets a fresh set of calibrations; Map() is the one at (0, 0), whose axis the case
// comments quote.
class LogStatsTest : public TTempDirTest {
protected:
  TAllCalibration Calibrations;
  const TCalibration &Map() const { return *Calibrations.GetCalibration(0, 0); }
};

}   // namespace

TEST_F(LogStatsTest, EachRecordGoesToTheCellOfItsFlowAndNearestSpeed)
{
  // The axis of the maps: ... 2441, 2604, 2790 ...; 610 first, 19531 last.
  const struct {
    const char *Case;
    SInfo Record;
    int Row, Column;   // -1: not counted
  } cases[] = {
      {"on an axis point", Record(2604, 3.0, 14, 20), 2, 13},
      {"nearer the lower point", Record(2520, 3.0, 14, 20), 2, 12},
      {"halfway between goes to the first", Record(2697, 3.0, 14, 20), 2, 13},
      {"flow halves go upward", Record(2604, 2.5, 14, 20), 2, 13},
      {"flow below the first", Record(2604, 0.1, 14, 20), 0, 13},
      {"flow beyond the last", Record(2604, 40.0, 14, 20), 15, 13},
      {"speed below the axis", Record(100, 1.0, 14, 20), 0, 0},
      {"speed beyond the axis", Record(60000, 16.0, 14, 20), 15, 26},
      {"engine standing", Record(0, 5.0, 14, 20), -1, -1},
      {"a damaged speed", Record(-7, 5.0, 14, 20), -1, -1},
  };
  // 2520 is 79 above 2441 and 84 below 2604, so it goes to column 12. 2697 is exactly 93 from both
  // 2604 and 2790 and goes to 13. Flow 2.5 lands in row 2, like 3.0. Values past either end clamp
  // to the first or last cell, and a speed of 0 or below is not counted.
  for (const auto &c : cases) {
    const SMapStatistics stats = LogStats::Compute(Map(), {c.Record});
    int counted = 0;
    // Scanning the whole grid catches a record counted twice or in the wrong cell, because either
    // gives a count other than one.
    for (int r = 0; r < stats.Rows; ++r)
      for (int col = 0; col < stats.Columns; ++col)
        if (stats.At(r, col).Records) {
          ++counted;
          EXPECT_EQ(r, c.Row) << c.Case;
          EXPECT_EQ(col, c.Column) << c.Case;
        }
    EXPECT_EQ(counted, c.Row < 0 ? 0 : 1) << c.Case;
    EXPECT_EQ(stats.Records, counted) << c.Case;
  }
}

TEST_F(LogStatsTest, MeansPerCellOverALogBuiltHere)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The first three records land in (2, 13) and the rpm 0 record is dropped. 814 rpm at flow 1.0
  // goes to (0, 4), and 19531 rpm at flow 16 goes to the last cell (15, 26).
  const std::vector<SInfo> log{
      Record(2604, 3.0, 14.0, 20.0), Record(2610, 3.2, 15.0, 22.0), Record(2590, 2.9, nan, 24.0),
      Record(814, 1.0, 12.5, 8.0),   Record(0, 3.0, 99.0, 99.0),   Record(19531, 16.0, 13.0, nan),
  };
  const SMapStatistics stats = LogStats::Compute(Map(), log);
  EXPECT_EQ(stats.MapName, Map().Name());
  EXPECT_EQ(stats.Rows, 16);
  EXPECT_EQ(stats.Columns, 27);
  EXPECT_EQ(stats.Rpm[0], 610);
  EXPECT_EQ(stats.Rpm[26], 19531);
  EXPECT_EQ(stats.Records, 5) << "the standing engine's record is left out";

  const SCellStatistics &busy = stats.At(2, 13);
  EXPECT_EQ(busy.Records, 3);
  // The AFR mean skips the NaN, so it is (14 + 15) / 2 = 14.5, while Records still counts 3. The
  // advance mean is (20 + 22 + 24) / 3 = 22.
  EXPECT_DOUBLE_EQ(busy.MeanAfr, 14.5) << "a damaged AFR is counted but not averaged";
  EXPECT_DOUBLE_EQ(busy.MeanAdvance, 22.0);
  EXPECT_EQ(stats.At(0, 4).Records, 1);
  EXPECT_DOUBLE_EQ(stats.At(0, 4).MeanAfr, 12.5);
  // The only advance in this cell is NaN, so the mean is left NaN and is not reported as 0.
  EXPECT_TRUE(std::isnan(stats.At(15, 26).MeanAdvance));
  EXPECT_EQ(stats.At(5, 5).Records, 0);
  // At() returns an empty cell for indexes off the grid, so callers need not check bounds.
  EXPECT_EQ(stats.At(16, 0).Records, 0) << "outside the grid: an empty cell";
  EXPECT_EQ(stats.At(0, -1).Records, 0);

  // Two logs added one after the other are one set of statistics.
  TLogStatsAccumulator both(Map());
  // Splitting the log into 2 and 4 records across two Add calls must give the same totals and
  // means as one Compute over all six.
  both.Add(std::vector<SInfo>(log.begin(), log.begin() + 2));
  both.Add(std::vector<SInfo>(log.begin() + 2, log.end()));
  const SMapStatistics joined = both.Result();
  EXPECT_EQ(joined.Records, stats.Records);
  EXPECT_DOUBLE_EQ(joined.At(2, 13).MeanAdvance, busy.MeanAdvance);
}

TEST_F(LogStatsTest, TheCurrentStatisticsAreFoundByMapAndAnnounced)
{
  TLogStatistics current;
  // Clear with nothing current must not emit Changed, while Publish and a later Clear emit once
  // each.
  QSignalSpy changed(&current, &TLogStatistics::Changed);
  EXPECT_EQ(current.ForMap(Map().Name()), nullptr);
  current.Clear();
  EXPECT_EQ(changed.count(), 0) << "nothing was current";

  std::vector<SMapStatistics> maps;
  maps.push_back(LogStats::Compute(Map(), {Record(2604, 3.0, 14, 20)}));
  maps.push_back(LogStats::Compute(*Calibrations.GetCalibration(0, 4), {}));
  // ForMap finds each published statistics object by its map's Name and returns nullptr for a map
  // with none.
  current.Publish({QStringLiteral("a.zlf")}, std::move(maps));
  EXPECT_EQ(changed.count(), 1);
  ASSERT_NE(current.ForMap(Map().Name()), nullptr);
  EXPECT_EQ(current.ForMap(Map().Name())->At(2, 13).Records, 1);
  ASSERT_NE(current.ForMap(Calibrations.GetCalibration(0, 4)->Name()), nullptr);
  EXPECT_EQ(current.ForMap(QStringLiteral("UOZ Knock")), nullptr);
  EXPECT_EQ(current.Logs(), QStringList{QStringLiteral("a.zlf")});

  current.Clear();
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(current.ForMap(Map().Name()), nullptr);
}
