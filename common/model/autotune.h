#pragma once
// Fuel corrections for an injection map from the measured air-fuel ratio: per cell of the map,
// how much richer or leaner the engine ran than wanted over the records that say something about
// the map (the engine running, warm, steady, fuel not cut), and the injection times that would
// have brought it to the target.
//
// One implementation for the table editor (a proposal layer over the map), its live mode and
// zolt-cli autotune.

#include "model/operatingcell.h"
#include "protocol/records.h"

#include <QString>
#include <array>
#include <deque>
#include <optional>
#include <vector>

class TAllCalibration;
class TCalibration;

struct SAutotuneSettings {
  double TargetAfr = 14.7;
  // A target per cell (16 rows of 27), instead of the one target; rows and columns as the map's.
  std::optional<std::vector<std::vector<double>>> TargetTable;
  int MinRecords = 10;
  double MaxChangePercent = 15.0;
  double WarmC = 60.0;
  int Map = -1;   // work calibration 4 or 5; -1: the one in use for each record
  // The oxygen sensor reports the mixture of a moment earlier: each AFR belongs to the cell the
  // engine was in this long before it (0: the record's own cell).
  double LambdaDelayMs = 150.0;
  // A cell whose AFR spreads wider than this (standard deviation) waits for more records.
  double MaxSpreadAfr = 0.6;
};

struct SAutotuneCell {
  int Flow = 0, Point = 0;
  int Records = 0;
  double MeanAfr = 0.0;
  double Target = 0.0;
  double Current = 0.0;
  double Proposed = 0.0;   // equal to Current where the cell stays as it is
  double Spread = 0.0;     // standard deviation of the AFR of its records
  bool Changes = false;    // enough records, a narrow spread, the flow unlocked and holding data, another value
  bool Blended = false;    // no records of its own: follows corrected neighbours (the closed loop)
  int Map = 0;             // work calibration 4 or 5
  double ChangePercent() const { return Current > 0 ? (Proposed / Current - 1.0) * 100.0 : 0.0; }
};

class TAutotune {
public:
  static constexpr int Maps = 2;   // "INJ 1" and "INJ 2"
  static constexpr double MinTargetAfr = 8.0;
  static constexpr double MaxTargetAfr = 25.0;

  explicit TAutotune(const SAutotuneSettings &settings = {});

  // Empty when the settings can be used; otherwise why not, for the user.
  static QString Check(const SAutotuneSettings &settings);

  // A new log (or a new live session): its first record is never used, it has no previous one.
  void StartLog();
  // Takes one record; true when it was used.
  bool Add(const SInfo &record);
  void Add(const std::vector<SInfo> &records);
  // Records used for a map so far (work calibration 4 or 5).
  int UsedRecords(int map) const;

  // Every cell of the map with records, what it measured and what it proposes.
  std::vector<SAutotuneCell> Cells(const TAllCalibration &calibrations, int map) const;
  // Whether any cell of the map has enough records.
  bool HasProposal(const TAllCalibration &calibrations, int map) const;
  // Stores the proposals of the cells that change within rows top..bottom, columns left..right
  // (all of them by default); returns the number of points changed.
  int Accept(TAllCalibration &calibrations, int map, int top = 0, int left = 0, int bottom = 15, int right = 26) const;

  // Drops what the cells measured: once their proposals are taken, the records were made with
  // the times they replace.
  void Forget(int map, int top = 0, int left = 0, int bottom = 15, int right = 26);

  static bool UsesRecord(const SInfo &record, const SInfo &previous, double warmC);
  // The injection map in use for a record as the virtual ECU models it: 4 ("INJ 1") for ignition
  // tables 0 and 1, 5 ("INJ 2") for 2 and 3.
  static int MapOf(const SInfo &record);

private:
  struct SSum {
    int Records = 0;
    double Afr = 0.0;
    double AfrSquares = 0.0;
  };
  // Where the engine was when the mixture of record came about: the record itself without a
  // delay, else the latest record at least the delay older; with the record before that one.
  bool OperatingPointOf(const SInfo &record, SInfo &point, SInfo &before) const;
  double TargetAt(int flow, int point) const;

  SAutotuneSettings Settings;
  std::array<std::array<std::array<SSum, 27>, 16>, Maps> Sums{};
  std::array<int, Maps> Used{};
  std::optional<SInfo> Previous;
  std::deque<SInfo> Recent;   // the last second or so, for the lambda delay
};
