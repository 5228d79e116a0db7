#include "model/autotune.h"

#include "model/calibration.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {

// A time stamp that names a moment (days since 1899-12-30, years 1900 to 9999); a damaged log
// holds any bytes there.
bool IsMoment(double days) { return std::isfinite(days) && days > 1.0 && days < 2'958'466.0; }

}   // namespace

TAutotune::TAutotune(const SAutotuneSettings &settings) : Settings(settings) {}

QString TAutotune::Check(const SAutotuneSettings &settings)
{
  auto outside = [](double afr) { return !(afr >= MinTargetAfr && afr <= MaxTargetAfr); };
  if (outside(settings.TargetAfr))
    return QCoreApplication::translate("TAutotune", "The target AFR %1 is outside %2 … %3.").arg(settings.TargetAfr).arg(MinTargetAfr).arg(MaxTargetAfr);
  if (settings.TargetTable) {
    const auto &table = *settings.TargetTable;
    if (table.size() != 16 || std::any_of(table.begin(), table.end(), [](const auto &row) { return row.size() != 27; }))
      return QCoreApplication::translate("TAutotune", "The target table must have 16 rows of 27 values, like an injection map.");
    for (const auto &row : table)
      for (double afr : row)
        if (outside(afr))
          return QCoreApplication::translate("TAutotune", "The target table holds %1, outside %2 … %3.").arg(afr).arg(MinTargetAfr).arg(MaxTargetAfr);
  }
  if (settings.MinRecords < 1)
    return QCoreApplication::translate("TAutotune", "At least one record per cell is needed.");
  if (!(settings.MaxChangePercent > 0.0 && settings.MaxChangePercent <= 100.0))
    return QCoreApplication::translate("TAutotune", "The largest change must lie above 0 and at most 100 %.");
  if (settings.Map != -1 && settings.Map != 4 && settings.Map != 5)
    return QCoreApplication::translate("TAutotune", "Fuel corrections are for \"INJ 1\" and \"INJ 2\" only.");
  return {};
}

int TAutotune::MapOf(const SInfo &record) { return OperatingCell::InjectionMap(record); }

bool TAutotune::UsesRecord(const SInfo &record, const SInfo &previous, double warmC)
{
  if (record.RPM <= 0 || record.WorkMode != 3 || record.Temp < warmC || record.EconomIdle)
    return false;
  if (!std::isfinite(record.AFR) || !std::isfinite(record.FlowValue) || !std::isfinite(previous.FlowValue))
    return false;
  // Steady: what the engine did a moment before is what it does now, so the mixture measured
  // belongs to this cell and not to the way into it.
  // In double: a damaged record's speed (INT_MIN) must not overflow the difference.
  return std::abs(double(record.RPM) - double(previous.RPM)) <= 0.05 * record.RPM &&
         std::abs(record.FlowValue - previous.FlowValue) <= 0.5;
}

void TAutotune::StartLog()
{
  Previous.reset();
  Recent.clear();
}

bool TAutotune::OperatingPointOf(const SInfo &record, SInfo &point, SInfo &before) const
{
  // Without a delay, or without times to measure one by (a damaged log), a record is its own point.
  if (Settings.LambdaDelayMs <= 0.0 || !IsMoment(record.ReadTime)) {
    if (!Previous)
      return false;
    point = record;
    before = *Previous;
    return true;
  }
  const double delayDays = Settings.LambdaDelayMs / 86'400'000.0;
  for (std::size_t k = Recent.size(); k-- > 1;)
    if (Recent[k].ReadTime <= record.ReadTime - delayDays) {
      point = Recent[k];
      before = Recent[k - 1];
      return true;
    }
  return false;
}

bool TAutotune::Add(const SInfo &record)
{
  SInfo point, before;
  const bool placed = OperatingPointOf(record, point, before);
  Previous = record;
  Recent.push_back(record);
  // A second beyond the delay is all the attribution looks back.
  while (Recent.size() > 2 && IsMoment(record.ReadTime) &&
         (record.ReadTime - Recent.front().ReadTime) * 86'400'000.0 > Settings.LambdaDelayMs + 1000.0)
    Recent.pop_front();
  // The engine was steady, warm and on fuel where the mixture came about, and is still running
  // on fuel when it is measured.
  if (!placed || !UsesRecord(point, before, Settings.WarmC) || record.WorkMode != 3 || record.EconomIdle ||
      !std::isfinite(record.AFR))
    return false;
  const int map = Settings.Map >= 0 ? Settings.Map : MapOf(point);
  if ((map != 4 && map != 5) || (Settings.Map < 0 && MapOf(record) != map))
    return false;
  // Every injection map shares the speed axis of the ignition maps.
  TFlow axis(27, RpmAxis27, 0, 1.0);
  SSum &sum = Sums[std::size_t(map - 4)][std::size_t(OperatingCell::FlowIndex(point.FlowValue, 16))]
                  [std::size_t(OperatingCell::NearestPoint(axis, point.RPM))];
  ++sum.Records;
  sum.Afr += record.AFR;
  sum.AfrSquares += record.AFR * record.AFR;
  ++Used[std::size_t(map - 4)];
  return true;
}

void TAutotune::Add(const std::vector<SInfo> &records)
{
  for (const SInfo &record : records)
    Add(record);
}

int TAutotune::UsedRecords(int map) const { return map == 4 || map == 5 ? Used[std::size_t(map - 4)] : 0; }

double TAutotune::TargetAt(int flow, int point) const
{
  return Settings.TargetTable ? (*Settings.TargetTable)[std::size_t(flow)][std::size_t(point)] : Settings.TargetAfr;
}

std::vector<SAutotuneCell> TAutotune::Cells(const TAllCalibration &calibrations, int map) const
{
  std::vector<SAutotuneCell> cells;
  const TCalibration *calibration = calibrations.GetCalibration(0, map);
  if ((map != 4 && map != 5) || !calibration)
    return cells;
  const double limit = Settings.MaxChangePercent / 100.0;
  for (int f = 0; f < calibration->Count(); ++f)
    for (int p = 0; p < calibration->Flow(f)->Count(); ++p) {
      const SSum &sum = Sums[std::size_t(map - 4)][std::size_t(f)][std::size_t(p)];
      if (sum.Records == 0)
        continue;
      const TFlow *flow = calibration->Flow(f);
      SAutotuneCell cell{f, p, sum.Records, sum.Afr / sum.Records, TargetAt(f, p), flow->Value(p), flow->Value(p)};
      cell.Map = map;
      cell.Spread = std::sqrt(std::max(0.0, sum.AfrSquares / sum.Records - cell.MeanAfr * cell.MeanAfr));
      if (sum.Records >= Settings.MinRecords && cell.Spread <= Settings.MaxSpreadAfr && flow->IsEnabled() &&
          flow->HoldsData()) {
        // Leaner than wanted (a higher AFR) asks for more fuel: the time grows by the same ratio.
        const double factor = std::clamp(cell.MeanAfr / cell.Target, 1.0 - limit, 1.0 + limit);
        cell.Proposed = flow->Normalize(cell.Current * factor);
        cell.Changes = cell.Proposed != cell.Current;
      }
      cells.push_back(cell);
    }
  return cells;
}

bool TAutotune::HasProposal(const TAllCalibration &calibrations, int map) const
{
  const std::vector<SAutotuneCell> cells = Cells(calibrations, map);
  return std::any_of(cells.begin(), cells.end(), [this](const SAutotuneCell &c) { return c.Records >= Settings.MinRecords; });
}

int TAutotune::Accept(TAllCalibration &calibrations, int map, int top, int left, int bottom, int right) const
{
  TCalibration *calibration = calibrations.GetCalibration(0, map);
  if (!calibration)
    return 0;
  int changed = 0;
  for (const SAutotuneCell &cell : Cells(calibrations, map))
    if (cell.Changes && cell.Flow >= top && cell.Flow <= bottom && cell.Point >= left && cell.Point <= right) {
      calibration->Flow(cell.Flow)->SetValue(cell.Point, cell.Proposed);
      ++changed;
    }
  return changed;
}

void TAutotune::Forget(int map, int top, int left, int bottom, int right)
{
  if (map != 4 && map != 5)
    return;
  for (int f = std::max(top, 0); f <= std::min(bottom, 15); ++f)
    for (int p = std::max(left, 0); p <= std::min(right, 26); ++p)
      Sums[std::size_t(map - 4)][std::size_t(f)][std::size_t(p)] = SSum{};
}
