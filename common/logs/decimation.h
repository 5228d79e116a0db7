#pragma once
// Drawing a long trace in a few hundred pixels: the points that fall into each pixel column are
// reduced to their first, last, smallest and largest value, so a column is one vertical stroke
// and a spike of a single record is never lost, whatever the zoom. The cost is one pass over the
// points in the visible range, never over the whole log.

#include <cstddef>
#include <vector>

struct SColumnSpan {
  int Count = 0;   // points in the column; the values below mean nothing when 0
  double First = 0.0, Last = 0.0, Min = 0.0, Max = 0.0;
};

struct SDecimated {
  std::vector<SColumnSpan> Columns;
  // The nearest drawable point on each side outside the range, so that the line runs on to the
  // edges when zoomed in between two records.
  bool HasBefore = false, HasAfter = false;
  double BeforeX = 0.0, BeforeY = 0.0, AfterX = 0.0, AfterY = 0.0;
};

namespace Decimation {

// The points (xs[k], ys[k]), xs never decreasing, with x in [x0, x1] spread over columns equal
// columns; a point at x1 belongs to the last one. Points whose value is not a finite number (a
// damaged record) are left out. No columns for columns < 1 or x1 <= x0.
SDecimated MinMaxColumns(const double *xs, const double *ys, std::size_t n, double x0, double x1, int columns);

}   // namespace Decimation
