#pragma once
// Where a drive spent its time in a map and what the engine did there: per cell (row = the flow
// that FlowValue names, column = the nearest point of the speed axis, as OperatingCell places a
// record) the number of records, the mean AFR and the mean advance, over the records in which
// the engine turns (RPM above 0).
//
// SMapStatistics is plain data for whatever draws it (the log viewer's grid, the table editor's
// overlay, zolt-cli log-stats). TLogStatistics holds the statistics the log viewer computed last,
// so other windows can draw them and hear when they change.

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct SInfo;
class TCalibration;

struct SCellStatistics {
  int Records = 0;
  double MeanAfr = 0.0;       // NaN when no record of the cell had a finite AFR
  double MeanAdvance = 0.0;   // NaN when no record of the cell had a finite advance
};

struct SMapStatistics {
  static constexpr int MaxRows = 16;      // a map's flows
  static constexpr int MaxColumns = 27;   // points of its speed axis

  QString MapName;                        // as TCalibration::Name() gives it
  int Rows = 0;                           // flows of the map
  int Columns = 0;                        // points of its axis
  std::array<int, MaxColumns> Rpm{};      // the axis value of each column
  std::array<std::array<SCellStatistics, MaxColumns>, MaxRows> Cells{};
  int Records = 0;                        // records placed in a cell (the engine turning)

  // The cell of row (flow, 0-based) and column (axis point, 0-based); an empty cell outside.
  const SCellStatistics &At(int row, int column) const;
};

// Adds records one by one, so that several logs make one set of statistics.
class TLogStatsAccumulator {
public:
  // The map gives the grid: its flow count and the speed axis of its first flow.
  explicit TLogStatsAccumulator(const TCalibration &map);
  void Add(const SInfo &record);
  void Add(const std::vector<SInfo> &records);
  SMapStatistics Result() const;

private:
  struct SSums {
    int Records = 0, AfrCount = 0, AdvanceCount = 0;
    double Afr = 0.0, Advance = 0.0;
  };
  const TCalibration &Map;
  std::array<std::array<SSums, SMapStatistics::MaxColumns>, SMapStatistics::MaxRows> Sums{};
  int Placed = 0;
};

namespace LogStats {
SMapStatistics Compute(const TCalibration &map, const std::vector<SInfo> &records);
}   // namespace LogStats

// The statistics that are current: the log viewer publishes what it computed for its open logs,
// one set per map; a window drawing them reads them here and redraws on Changed. Only the UI
// thread uses it.
class TLogStatistics : public QObject {
  Q_OBJECT
public:
  explicit TLogStatistics(QObject *parent = nullptr);

  // Replaces what is current and tells every listener.
  void Publish(const QStringList &logs, std::vector<SMapStatistics> maps);
  void Clear();
  // The statistics of that map (by TCalibration::Name()), or nullptr when none are current.
  const SMapStatistics *ForMap(const QString &mapName) const;
  // The logs they were computed from; empty when none are current.
  const QStringList &Logs() const { return FLogs; }

Q_SIGNALS:
  void Changed();

private:
  QStringList FLogs;
  std::vector<SMapStatistics> FMaps;
};
