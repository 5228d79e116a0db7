#pragma once
// Fuel corrections in a closed loop: while the car is driven, the records of the live data fill
// the cells of the injection map in use (with the sensor's delay taken into account), and on every
// period the cells with enough records and a narrow spread move toward the target, each by at most
// a step and never beyond the overall limit against the map as it was when the loop started.
// Cells between corrected ones that have no records of their own follow them by a weight, so no
// steps are left between them; beyond the last corrected cell nothing is guessed. The records of a changed cell are cleared: each period acts on
// fresh data. Locked flows are never changed. Everything the loop changes is one step of the
// history, so one undo takes it all back; online, every period's changes go to the ECU as edits.
//
// No clock here: the caller feeds records and calls Step on its period (the table editor, zolt-cli
// autotune --live, tests with a virtual clock).

#include "model/autotune.h"
#include "model/calibration.h"

#include <optional>
#include <vector>

struct SFuelLoopSettings {
  double PeriodS = 15.0;
  double StepPercent = 5.0;   // the most a cell changes in one period
  // How far a cell without records between corrected ones follows them (1: the whole interpolated
  // correction; 0: not at all).
  double BlendWeight = 1.0;
};

class TFuelLoop {
public:
  TFuelLoop(TAllCalibration &calibrations, const SAutotuneSettings &tune, const SFuelLoopSettings &loop);

  // Empty when the settings can be used; otherwise why not, for the user.
  static QString Check(const SAutotuneSettings &tune, const SFuelLoopSettings &loop);

  // Starts from the maps as they are: the base of the overall limit; nothing measured yet.
  void Start();
  void Stop() { Running = false; }
  bool IsRunning() const { return Running; }
  void Add(const SInfo &record);
  // One period: what changed (cells with records, then the blended ones), old and new values.
  std::vector<SAutotuneCell> Step();
  // What the cells measured so far, and the cells blended in the last period.
  std::vector<SAutotuneCell> Cells(int map) const;
  const std::vector<SAutotuneCell> &Blended() const { return LastBlended; }
  const SFuelLoopSettings &Settings() const { return LoopSettings; }

private:
  // The value a cell may take: a step at most from now, and within the overall limit of its value
  // when the loop started; rounded to the flow's step.
  double Limited(const TFlow &flow, int map, int f, int p, double wanted) const;

  TAllCalibration &Calibrations;
  SAutotuneSettings TuneSettings;
  SFuelLoopSettings LoopSettings;
  TAutotune Tune;
  std::optional<SCalibrationSnapshot> AtStart;
  std::vector<SAutotuneCell> LastBlended;
  int HistoryStep = -1;
  bool Running = false;
};
