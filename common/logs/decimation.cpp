/*
 * Reduces points sorted by x to one span per pixel column for the window x0 to x1. Two binary
 * searches bound the points inside the window, one pass puts each finite point into its column,
 * and two short scans find the nearest finite point on each side outside the window.
 */
#include "logs/decimation.h"

#include <algorithm>
#include <cmath>

namespace Decimation {

SDecimated MinMaxColumns(const double *xs, const double *ys, std::size_t n, double x0, double x1, int columns)
{
  SDecimated result;
  if (columns < 1 || !(x1 > x0))
    return result;
  result.Columns.resize(std::size_t(columns));
  const double perColumn = double(columns) / (x1 - x0);
  const std::size_t first = std::size_t(std::lower_bound(xs, xs + n, x0) - xs);
  const std::size_t end = std::size_t(std::upper_bound(xs + first, xs + n, x1) - xs);
  // k-- > 0 walks from first - 1 down to 0 without the unsigned index wrapping; with first == 0
  // the loop does not run.
  for (std::size_t k = first; k-- > 0;)
    if (std::isfinite(ys[k])) {
      result.HasBefore = true;
      result.BeforeX = xs[k];
      result.BeforeY = ys[k];
      break;
    }
  for (std::size_t k = first; k < end; ++k) {
    const double y = ys[k];
    if (!std::isfinite(y))
      continue;
    // The column comes from the offset: with x0 = 0, x1 = 10 and 100 columns, x = 2.55 lands in
    // column 25, and x = x1 gives 100, which the min turns into 99.
    const int c = std::min(columns - 1, int((xs[k] - x0) * perColumn));
    SColumnSpan &span = result.Columns[std::size_t(c)];
    // The first point of a column sets all four values; later points only widen Min and Max and
    // move Last.
    if (span.Count++ == 0) {
      span.First = span.Min = span.Max = y;
    } else {
      span.Min = std::min(span.Min, y);
      span.Max = std::max(span.Max, y);
    }
    span.Last = y;
  }
  for (std::size_t k = end; k < n; ++k)
    if (std::isfinite(ys[k])) {
      result.HasAfter = true;
      result.AfterX = xs[k];
      result.AfterY = ys[k];
      break;
    }
  return result;
}

}   // namespace Decimation
