/*
 * Places a live record in a map. FlowIndex rounds FlowValue to a 0-based flow, NearestPoint picks
 * the axis point nearest the RPM, Of combines the two, and ActiveTable selects the ignition and
 * injection calibrations.
 */
#include "model/operatingcell.h"

#include "model/calibration.h"

#include <algorithm>
#include <cmath>

namespace OperatingCell {

int FlowIndex(double flowValue, int flowCount)
{
  if (flowCount < 1)
    return -1;
  if (!std::isfinite(flowValue))
    return 0;
  // For example, 2.5 rounds to 3, giving index 2, and 0.2 clamps to 1, giving index 0.
  const double nearest = std::floor(flowValue + 0.5);
  return int(std::clamp(nearest, 1.0, double(flowCount))) - 1;
}

int NearestPoint(const TFlow &flow, double x)
{
  int best = 0;
  for (int i = 1; i < flow.Count(); ++i)
    if (std::fabs(flow.AxisValue(i) - x) < std::fabs(flow.AxisValue(best) - x))
      best = i;
  return best;
}

SOperatingCell Of(const SInfo &record, const TFlow &axisFlow, int flowCount)
{
  if (record.RPM <= 0)
    return {};
  return {FlowIndex(record.FlowValue, flowCount), NearestPoint(axisFlow, record.RPM)};
}

int IgnitionMap(const SInfo &record) { return record.ActiveTable >= 0 && record.ActiveTable <= 3 ? record.ActiveTable : -1; }

int InjectionMap(const SInfo &record)
{
  const int table = IgnitionMap(record);
  return table < 0 ? -1 : 4 + table / 2;
}

}   // namespace OperatingCell
