/*
 * Runs a closed-loop fuel correction on the two injection maps, calibrations 4 and 5 of group 0.
 * Start snapshots the calibrations as the base for the overall limit and rebuilds the autotune
 * state, and Add passes live records to it only while running. Each Step writes the limited
 * proposals of measured cells and clears their records, then lets unmeasured cells that lie
 * between corrected ones follow them. Limited bounds every new value both by the per-period step
 * from the current value and by the overall change from the start snapshot. All changes of one
 * Step become a single history step that continues the previous one.
 */
#include "model/fuelloop.h"

#include "model/calibrationhistory.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <map>

// Tune is rebuilt by Start; until Start sets Running, Add drops every record.
TFuelLoop::TFuelLoop(TAllCalibration &calibrations, const SAutotuneSettings &tune, const SFuelLoopSettings &loop)
    : Calibrations(calibrations), TuneSettings(tune), LoopSettings(loop), Tune(tune)
{
}

// The autotune's own check runs first, so its message wins. Each range test is written as !(in
// range), so a NaN setting is refused too.
QString TFuelLoop::Check(const SAutotuneSettings &tune, const SFuelLoopSettings &loop)
{
  if (const QString refused = TAutotune::Check(tune); !refused.isEmpty())
    return refused;
  if (!(loop.PeriodS >= 1.0 && loop.PeriodS <= 600.0))
    return QCoreApplication::translate("TFuelLoop", "The period must lie from 1 to 600 s.");
  if (!(loop.StepPercent > 0.0 && loop.StepPercent <= tune.MaxChangePercent))
    return QCoreApplication::translate("TFuelLoop", "The change per period must lie above 0 and at most the largest change (%1 %).")
        .arg(tune.MaxChangePercent);
  if (!(loop.BlendWeight >= 0.0 && loop.BlendWeight <= 1.0))
    return QCoreApplication::translate("TFuelLoop", "The weight of the neighbours must lie from 0 to 1.");
  if (!(tune.LambdaDelayMs >= 0.0 && tune.LambdaDelayMs <= 2000.0))
    return QCoreApplication::translate("TFuelLoop", "The sensor's delay must lie from 0 to 2000 ms.");
  if (!(tune.MaxSpreadAfr > 0.0))
    return QCoreApplication::translate("TFuelLoop", "The largest spread of the AFR must lie above 0.");
  return {};
}

void TFuelLoop::Start()
{
  // Rebuilding drops the records of an earlier run; the snapshot is what Limited measures the
  // overall change against.
  Tune = TAutotune(TuneSettings);
  AtStart = Calibrations.Snapshot();
  LastBlended.clear();
  // Reset so that the first Step of this run hands -1, not the last run's step, to
  // History().Continue.
  HistoryStep = -1;
  Running = true;
}

void TFuelLoop::Add(const SInfo &record)
{
  if (Running)
    Tune.Add(record);
}

double TFuelLoop::Limited(const TFlow &flow, int map, int f, int p, double wanted) const
{
  const double now = flow.Value(p);
  const double step = LoopSettings.StepPercent / 100.0, overall = TuneSettings.MaxChangePercent / 100.0;
  // With now 2.0 and a 5 % step the value is held within 1.9 .. 2.1, so a wanted 2.4 becomes 2.1;
  // a 10 % overall limit on a base of 2.0 then allows 1.8 .. 2.2, and 2.1 stays.
  double value = std::clamp(wanted, now * (1.0 - step), now * (1.0 + step));
  if (AtStart) {
    const double base =
        AtStart->Flows[std::size_t(TAllCalibration::FlowIndex(0, map, f))].Values[std::size_t(p)];
    value = std::clamp(value, base * (1.0 - overall), base * (1.0 + overall));
  }
  // Rounded toward the value as it is, so that a step never oversteps its limit by the rounding.
  double normalized = flow.Normalize(value);
  // If Normalize lands farther from now than the clamped value, for example 2.1 on a 0.04 grid
  // rounded up to 2.12 when now is 2.0, it is normalized again half a grid step toward now (2.08),
  // which stays inside the limit.
  if (std::abs(normalized - now) > std::abs(value - now) + 1e-12)
    normalized = flow.Normalize(value + (now > value ? flow.GetStep() : -flow.GetStep()) / 2.0);
  return normalized;
}

std::vector<SAutotuneCell> TFuelLoop::Cells(int map) const
{
  // Tune's proposals are replaced by current x MeanAfr / Target and then limited. For example, 3.0
  // ms at a mean AFR of 15.0 against a target of 14.0 wants 3.214 and a 5 % step gives 3.15.
  // Changes is recomputed, so a cell that rounds back to its value is dropped.
  std::vector<SAutotuneCell> cells = Tune.Cells(Calibrations, map);
  const TCalibration *calibration = Calibrations.GetCalibration(0, map);
  for (SAutotuneCell &cell : cells)
    if (cell.Changes && calibration) {
      cell.Proposed = Limited(*calibration->Flow(cell.Flow), map, cell.Flow, cell.Point, cell.Current * cell.MeanAfr / cell.Target);
      cell.Changes = cell.Proposed != cell.Current;
    }
  return cells;
}

std::vector<SAutotuneCell> TFuelLoop::Step()
{
  std::vector<SAutotuneCell> changed;
  LastBlended.clear();
  if (!Running)
    return changed;
  // Taken before any change, so the history step can restore the whole period.
  const SCalibrationSnapshot before = Calibrations.Snapshot();
  // 4 and 5 are the only values OperatingCell::InjectionMap returns.
  for (int map : {4, 5}) {
    TCalibration *calibration = Calibrations.GetCalibration(0, map);
    std::vector<SAutotuneCell> cells = Cells(map);
    // Measured cells first; the ratio each took, for the neighbours.
    std::map<std::pair<int, int>, double> ratios;
    // Every cell Tune reports counts as measured, changed or not: such cells are never blended,
    // and in between they stop the search for corrected neighbours.
    std::map<std::pair<int, int>, bool> measured;
    for (const SAutotuneCell &cell : cells)
      measured[{cell.Flow, cell.Point}] = true;
    for (SAutotuneCell &cell : cells) {
      if (!cell.Changes)
        continue;
      calibration->Flow(cell.Flow)->SetValue(cell.Point, cell.Proposed);
      // The ratio the cell moved by, for example 3.15 / 3.0 = 1.05, is what the neighbours
      // interpolate.
      ratios[{cell.Flow, cell.Point}] = cell.Proposed / cell.Current;
      // Clears this cell's records, so the next period decides on fresh data only.
      Tune.Forget(map, cell.Flow, cell.Point, cell.Flow, cell.Point);
      changed.push_back(cell);
    }
    if (LoopSettings.BlendWeight <= 0.0)
      continue;
    // Cells without records of their own that lie between corrected ones (along their flow, or
    // across the flows at their point) follow them, interpolated by distance and weighted; beyond
    // the last corrected cell nothing is guessed.
    auto ratioAt = [&](int f, int p) -> std::optional<double> {
      const auto it = ratios.find({f, p});
      return it == ratios.end() ? std::nullopt : std::optional<double>(it->second);
    };
    // The search walks up to reach cells each way along (df, dp). The nearest corrected cell on
    // each side gives its ratio, and a measured but unchanged cell ends that side. With 1.04 one
    // cell below and 1.08 three cells above, share = 1 / 4, which gives 1.05.
    auto between = [&](int f, int p, int df, int dp, int reach) -> std::optional<double> {
      std::optional<std::pair<int, double>> lower, upper;
      for (int k = 1; k <= reach && !lower; ++k)
        if (const auto r = ratioAt(f - df * k, p - dp * k))
          lower = std::pair{k, *r};
        else if (measured.count({f - df * k, p - dp * k}))
          break;
      for (int k = 1; k <= reach && !upper; ++k)
        if (const auto r = ratioAt(f + df * k, p + dp * k))
          upper = std::pair{k, *r};
        else if (measured.count({f + df * k, p + dp * k}))
          break;
      if (!lower || !upper)
        return std::nullopt;
      const double share = double(lower->first) / double(lower->first + upper->first);
      return lower->second + (upper->second - lower->second) * share;
    };
    for (int f = 0; f < calibration->Count(); ++f) {
      TFlow *flow = calibration->Flow(f);
      // Disabled flows and flows without data are never blended.
      if (!flow->IsEnabled() || !flow->HoldsData())
        continue;
      for (int p = 0; p < flow->Count(); ++p) {
        if (measured.count({f, p}))
          continue;
        // along runs over the points of one flow; across runs over the flows at one point.
        const std::optional<double> along = between(f, p, 0, 1, 4), across = between(f, p, 1, 0, 4);
        if (!along && !across)
          continue;
        // When both directions find neighbours, their two ratios are averaged.
        const double ratio = along && across ? (*along + *across) / 2.0 : along ? *along : *across;
        const double current = flow->Value(p);
        // The weight scales only the deviation: a ratio of 1.06 at weight 0.5 asks for current x
        // 1.03, and the same limits as for measured cells apply.
        const double value = Limited(*flow, map, f, p, current * (1.0 + (ratio - 1.0) * LoopSettings.BlendWeight));
        // A value that rounds back to the current one is neither written nor reported.
        if (value == current)
          continue;
        flow->SetValue(p, value);
        SAutotuneCell cell;
        cell.Flow = f;
        cell.Point = p;
        cell.Current = current;
        cell.Proposed = value;
        cell.Changes = cell.Blended = true;
        cell.Map = map;
        LastBlended.push_back(cell);
        changed.push_back(cell);
      }
    }
  }
  // The step index returned is kept, so that the next period's changes go to Continue together
  // with this one.
  if (!changed.empty())
    HistoryStep = Calibrations.History().Continue(QCoreApplication::translate("TFuelLoop", "Fuel corrections while driving"),
                                                  before, HistoryStep);
  return changed;
}
