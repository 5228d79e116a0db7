#pragma once
// The numbers of one calibration as a grid: a row per flow, a column per point, headed by the
// axis values. Cells show the value with the calibration's step, coloured on a heat scale of the
// calibration's own range; locked flows are grey and take no edit, flows without data are
// hatched and show no number. A reference (another state of the set) marks the cells that differ.
// The greys and the background follow the grid's palette, light or dark; text on a coloured cell
// is black or white, whichever stands out more (Qt::ForegroundRole), and so is what the grid
// draws over the cell.

#include "model/autotune.h"
#include "model/calibration.h"
#include "logs/logstats.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QLocale>
#include <QPalette>
#include <functional>
#include <optional>

class TCalibrationTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  static constexpr int DiffersRole = Qt::UserRole + 1;   // bool: the reference holds another value
  static constexpr int ProposalRole = Qt::UserRole + 2;  // QString: "+10.0 % · 23" for a fuel proposal
  static constexpr int StatisticsRole = Qt::UserRole + 3;  // QString: the chosen figure of the logs' cell
  static constexpr int HitsRole = Qt::UserRole + 4;        // double 0 … 1: the cell's records against the busiest
  static constexpr int OnlineRole = Qt::UserRole + 5;      // int: what the point is to the ECU online (EOnline)

  // What a point is to the ECU while online (the session's online writer says).
  enum class EOnline { None, Pending, Sending, Failed, InEcu };

  // What the cells show of data log statistics, beside their shading by records.
  enum class EStatistic { Records, MeanAfr, MeanAdvance };

  explicit TCalibrationTableModel(QObject *parent = nullptr);

  void SetCalibration(TCalibration *calibration, int group, int index);
  TCalibration *Calibration() const { return Shown; }
  int Group() const { return ShownGroup; }
  int Index() const { return ShownIndex; }
  // The model changed behind the grid.
  void Refresh();
  // The reference to compare with; none ends the comparison.
  void SetReference(std::optional<SCalibrationSnapshot> reference);
  const std::optional<SCalibrationSnapshot> &Reference() const { return Compared; }
  // Fuel proposals to show over the map (empty: none); a cell with one shows the proposed time.
  void SetProposals(const std::vector<SAutotuneCell> &cells);
  bool HasProposals() const { return !Proposals.empty(); }
  // Where data logs ran in the map shown (none: no overlay); the figure written in each cell.
  void SetStatistics(std::optional<SMapStatistics> statistics, EStatistic shown);
  bool HasStatistics() const { return Statistics.has_value(); }
  // Points of a calibration that differ from the reference (0 without one).
  int Differences(const TAllCalibration &calibrations, int group, int index) const;
  // Typed text for a cell goes here; the answer is the refusal, empty when stored.
  void SetEditor(std::function<QString(int row, int column, const QString &text)> editor) { Editor = std::move(editor); }
  // What each point of the calibration shown is to the ECU online; none: nothing shown.
  void SetOnlineState(std::function<EOnline(int row, int column)> state) { OnlineState = std::move(state); }
  // The grid's palette: dark ones get deep heat colours instead of pale ones.
  void SetPalette(const QPalette &palette);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;

Q_SIGNALS:
  void EditRefused(const QString &why);

private:
  std::function<EOnline(int row, int column)> OnlineState;
  QColor HeatColor(double value) const;
  // The cell's background, none where the grid's base shows.
  std::optional<QBrush> Background(const QModelIndex &index, const TFlow *flow, const SAutotuneCell *proposal) const;
  QColor LockedBackground() const;
  void TakeRange();
  std::optional<double> ReferenceValue(int row, int column) const;

  TCalibration *Shown = nullptr;
  int ShownGroup = -1;
  int ShownIndex = -1;
  double Low = 0.0, High = 0.0;   // the range of the values that hold data
  int Decimals = 1;
  bool Dark = false;
  QPalette Palette;
  QLocale Locale;   // one, not one per cell and role: the grid asks thousands of times a paint
  std::optional<SCalibrationSnapshot> Compared;
  std::function<QString(int, int, const QString &)> Editor;
  std::vector<SAutotuneCell> Proposals;
  std::optional<SMapStatistics> Statistics;
  EStatistic StatisticShown = EStatistic::MeanAfr;
  int BusiestCell = 0;
  QString StatisticText(const SCellStatistics &cell) const;
  const SAutotuneCell *ProposalAt(int row, int column) const;
};
