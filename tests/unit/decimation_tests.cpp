// Min and max per pixel column: what a long trace is drawn from.

#include "logs/decimation.h"
#include "tempdir.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
class DecimationTest : public TTempDirTest {};
// A NaN y stands for a damaged sample. It counts in no column and is never chosen as a neighbour.
const double NaN = std::numeric_limits<double>::quiet_NaN();
}   // namespace

TEST_F(DecimationTest, EachColumnKeepsFirstLastMinAndMax)
{
  const double xs[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // The x values are spaced 1 apart, and the sample at x = 4 is damaged.
  const double ys[] = {5, 9, 1, 4, NaN, 6, 2, 8, 3, 7, 0};
  const struct {
    const char *Case;
    double X0, X1;
    int Columns;
    std::vector<SColumnSpan> Expected;
  } cases[] = {
      {"two columns; the point at the right edge in the last",
       0, 10, 2, {{4, 5, 4, 1, 9}, {6, 6, 0, 0, 8}}},
      {"a damaged value is left out", 3, 5, 1, {{2, 4, 6, 4, 6}}},
      {"more columns than points leaves some empty", 2, 3, 4, {{1, 1, 1, 1, 1}, {}, {}, {1, 4, 4, 4, 4}}},
  };
  for (const auto &c : cases) {
    const SDecimated d = Decimation::MinMaxColumns(xs, ys, 11, c.X0, c.X1, c.Columns);
    ASSERT_EQ(d.Columns.size(), c.Expected.size()) << c.Case;
    for (std::size_t k = 0; k < d.Columns.size(); ++k) {
      const SColumnSpan &got = d.Columns[k], &want = c.Expected[k];
      EXPECT_EQ(got.Count, want.Count) << c.Case << " column " << k;
      // An empty column's other fields are not checked.
      if (want.Count == 0)
        continue;
      EXPECT_EQ(got.First, want.First) << c.Case << " column " << k;
      EXPECT_EQ(got.Last, want.Last) << c.Case << " column " << k;
      EXPECT_EQ(got.Min, want.Min) << c.Case << " column " << k;
      EXPECT_EQ(got.Max, want.Max) << c.Case << " column " << k;
    }
  }
}

TEST_F(DecimationTest, TheNeighboursOutsideTheRangeLeadTheLineToTheEdges)
{
  const double xs[] = {0, 10, 20, 30};
  const double ys[] = {1, NaN, 3, 4};
  // No point lies in 12–18. The neighbour before skips the NaN at 10 and takes x = 0; the
  // neighbour after is x = 20.
  const SDecimated between = Decimation::MinMaxColumns(xs, ys, 4, 12, 18, 50);
  EXPECT_TRUE(std::all_of(between.Columns.begin(), between.Columns.end(), [](const SColumnSpan &s) { return s.Count == 0; }));
  ASSERT_TRUE(between.HasBefore && between.HasAfter);
  EXPECT_EQ(between.BeforeX, 0) << "the damaged point is skipped";
  EXPECT_EQ(between.BeforeY, 1);
  EXPECT_EQ(between.AfterX, 20);
  EXPECT_EQ(between.AfterY, 3);
  const SDecimated whole = Decimation::MinMaxColumns(xs, ys, 4, 0, 30, 10);
  // Over 0–30 every point is inside the range, so neither neighbour exists.
  EXPECT_FALSE(whole.HasBefore || whole.HasAfter);
  // Zero columns or a zero-width range give no columns. With no points, all 10 columns are still
  // returned, each empty.
  EXPECT_TRUE(Decimation::MinMaxColumns(xs, ys, 4, 0, 30, 0).Columns.empty());
  EXPECT_TRUE(Decimation::MinMaxColumns(xs, ys, 4, 5, 5, 10).Columns.empty());
  EXPECT_TRUE(Decimation::MinMaxColumns(nullptr, nullptr, 0, 0, 1, 10).Columns.size() == 10);
}

TEST_F(DecimationTest, AgreesWithEveryPointOnALongRandomTraceAndKeepsASingleSpike)
{
  QRandomGenerator random(7);
  const std::size_t n = 36000;
  std::vector<double> xs(n), ys(n);
  double x = 0;
  for (std::size_t k = 0; k < n; ++k) {
    // Each step is 0, 0.05 or 0.1, so runs of equal x occur.
    x += random.bounded(3) * 0.05;   // repeated x as well: records with one stamp
    xs[k] = x;
    ys[k] = 1000 + random.bounded(500);
  }
  ys[n / 3] = 9000;   // one record's spike
  // The range covers roughly the middle 80% of the trace, so points fall outside it on both sides.
  const double x0 = xs[n / 10], x1 = xs[n - n / 10];
  const int columns = 997;
  const SDecimated d = Decimation::MinMaxColumns(xs.data(), ys.data(), n, x0, x1, columns);
  std::vector<SColumnSpan> brute(columns);
  for (std::size_t k = 0; k < n; ++k) {
    if (xs[k] < x0 || xs[k] > x1)
      continue;
    // The column is floor((x − x0) / (x1 − x0) · columns), with x = x1 clamped into the last
    // column. A point exactly halfway gives 498.5, which rounds down to column 498.
    const int c = std::min(columns - 1, int((xs[k] - x0) / (x1 - x0) * columns));
    SColumnSpan &s = brute[std::size_t(c)];
    s.First = s.Count++ ? s.First : ys[k];
    s.Last = ys[k];
    s.Min = s.Count > 1 ? std::min(s.Min, ys[k]) : ys[k];
    s.Max = s.Count > 1 ? std::max(s.Max, ys[k]) : ys[k];
  }
  double highest = 0;
  for (int c = 0; c < columns; ++c) {
    const SColumnSpan &got = d.Columns[std::size_t(c)], &want = brute[std::size_t(c)];
    ASSERT_EQ(got.Count, want.Count) << c;
    if (want.Count) {
      ASSERT_TRUE(got.First == want.First && got.Last == want.Last && got.Min == want.Min && got.Max == want.Max) << c;
    }
    highest = std::max(highest, got.Max);
  }
  // The random y values stay within 1000–1499, and the spike at n/3 lies inside the range, so only
  // a kept maximum reaches 9000.
  EXPECT_EQ(highest, 9000) << "the spike is drawn";
}
