#pragma once
// Where the engine runs in a map: the flow that the live record's FlowValue names and the nearest
// point of the speed axis. The table editor's live cell, the log statistics and the fuel
// corrections all place a record this one way.

#include "protocol/records.h"

class TFlow;

struct SOperatingCell {
  int Flow = -1;    // 0 .. 15
  int Point = -1;   // 0 .. point count - 1
  bool IsValid() const { return Flow >= 0 && Point >= 0; }
  bool operator==(const SOperatingCell &) const = default;
};

namespace OperatingCell {

// 1.0 is flow 1; between two flows the nearer, halves upward; limited to the flows there are.
int FlowIndex(double flowValue, int flowCount);
// The axis point nearest to x (the first of two at the same distance).
int NearestPoint(const TFlow &flow, double x);
// The cell of a record in a map whose flows share the axis of axisFlow; none when the engine
// stands (RPM 0 or below).
SOperatingCell Of(const SInfo &record, const TFlow &axisFlow, int flowCount);

// The work calibrations in use: ActiveTable (0 .. 3) names the ignition map; the virtual ECU
// injects from "INJ 1" for tables 0 and 1 and from "INJ 2" for tables 2 and 3 (one injection map
// per fuel pair). -1 for a table number outside 0 .. 3.
int IgnitionMap(const SInfo &record);
int InjectionMap(const SInfo &record);

}   // namespace OperatingCell
