#pragma once
// The figures a timing benchmark prints of its samples (milliseconds): median, 95th percentile
// and the largest.

#include <algorithm>
#include <vector>

struct SFigures {
  double Median = 0, P95 = 0, Max = 0;
};

inline SFigures Figures(std::vector<double> times)
{
  if (times.empty())
    return {};
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[times.size() * 95 / 100], times.back()};
}
