#pragma once
// The figures a timing benchmark prints of its samples (milliseconds): median, 95th percentile
// and the largest; or any quantile of them.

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

// The value below which a share q (0 to 1) of the samples lie; 0 for no samples.
inline double Quantile(std::vector<double> values, double q)
{
  if (values.empty())
    return 0.0;
  std::sort(values.begin(), values.end());
  return values[std::size_t(q * double(values.size() - 1))];
}
