/*
 * Places records into the cells of a map and keeps running sums per cell, so the means are worked
 * out only in Result. A TLogStatsAccumulator takes any number of Add calls before Result, and
 * LogStats::Compute does a single list of records in one go. TLogStatistics keeps the results last
 * published, one per map, and emits Changed when they are replaced or cleared.
 */
#include "logs/logstats.h"

#include "model/calibration.h"
#include "model/operatingcell.h"
#include "protocol/records.h"

#include <cmath>
#include <limits>

const SCellStatistics &SMapStatistics::At(int row, int column) const
{
  // A shared empty cell, so a lookup outside the grid still returns a reference that stays valid.
  static const SCellStatistics none;
  if (row < 0 || row >= Rows || column < 0 || column >= Columns)
    return none;
  return Cells[std::size_t(row)][std::size_t(column)];
}

TLogStatsAccumulator::TLogStatsAccumulator(const TCalibration &map) : Map(map) {}

void TLogStatsAccumulator::Add(const SInfo &record)
{
  const TFlow *axis = Map.Flow(0);
  if (!axis)
    return;
  const SOperatingCell cell = OperatingCell::Of(record, *axis, Map.Count());
  // Records that OperatingCell does not place, or that fall outside the 16 by 27 arrays, are
  // dropped and not counted in Placed.
  if (!cell.IsValid() || cell.Flow >= SMapStatistics::MaxRows || cell.Point >= SMapStatistics::MaxColumns)
    return;
  SSums &sums = Sums[std::size_t(cell.Flow)][std::size_t(cell.Point)];
  ++sums.Records;
  ++Placed;
  // A damaged record may hold any bytes in its doubles: one NaN must not spoil the cell's mean.
  if (std::isfinite(record.AFR)) {
    sums.Afr += record.AFR;
    ++sums.AfrCount;
  }
  if (std::isfinite(record.Advance)) {
    sums.Advance += record.Advance;
    ++sums.AdvanceCount;
  }
}

void TLogStatsAccumulator::Add(const std::vector<SInfo> &records)
{
  for (const SInfo &record : records)
    Add(record);
}

SMapStatistics TLogStatsAccumulator::Result() const
{
  // NaN marks a mean that has no finite value behind it, so it cannot be taken for a real mean of
  // 0.
  constexpr double None = std::numeric_limits<double>::quiet_NaN();
  SMapStatistics result;
  result.MapName = Map.Name();
  // Rows and Columns are capped at the array sizes, so a larger map shows only its first flows and
  // axis points.
  result.Rows = std::min(Map.Count(), SMapStatistics::MaxRows);
  const TFlow *axis = Map.Flow(0);
  result.Columns = axis ? std::min(axis->Count(), SMapStatistics::MaxColumns) : 0;
  for (int c = 0; c < result.Columns; ++c)
    result.Rpm[std::size_t(c)] = axis->AxisValue(c);
  for (int r = 0; r < result.Rows; ++r)
    for (int c = 0; c < result.Columns; ++c) {
      const SSums &sums = Sums[std::size_t(r)][std::size_t(c)];
      SCellStatistics &cell = result.Cells[std::size_t(r)][std::size_t(c)];
      cell.Records = sums.Records;
      if (sums.Records == 0)
        continue;
      // Each mean divides by its own count: a cell of 4 records with the finite AFRs 14, 15 and 16
      // has a mean AFR of 15.
      cell.MeanAfr = sums.AfrCount ? sums.Afr / sums.AfrCount : None;
      cell.MeanAdvance = sums.AdvanceCount ? sums.Advance / sums.AdvanceCount : None;
    }
  result.Records = Placed;
  return result;
}

namespace LogStats {

SMapStatistics Compute(const TCalibration &map, const std::vector<SInfo> &records)
{
  TLogStatsAccumulator accumulator(map);
  accumulator.Add(records);
  return accumulator.Result();
}

}   // namespace LogStats

TLogStatistics::TLogStatistics(QObject *parent) : QObject(parent) {}

void TLogStatistics::Publish(const QStringList &logs, std::vector<SMapStatistics> maps)
{
  FLogs = logs;
  FMaps = std::move(maps);
  Q_EMIT Changed();
}

void TLogStatistics::Clear()
{
  // Clearing what is already empty emits no Changed, so listeners do not redraw for nothing.
  if (FLogs.isEmpty() && FMaps.empty())
    return;
  FLogs.clear();
  FMaps.clear();
  Q_EMIT Changed();
}

const SMapStatistics *TLogStatistics::ForMap(const QString &mapName) const
{
  for (const SMapStatistics &map : FMaps)
    if (map.MapName == mapName)
      return &map;
  return nullptr;
}
