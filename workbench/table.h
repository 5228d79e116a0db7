#pragma once
// TTable, the window "Table": every calibration as numbers. The calibrations on the left, the
// chosen one on the right as a grid (flows as rows, points as columns), edited from the keyboard:
// typed values, steps, set/add/scale, interpolation, smoothing, copy and paste as tab-separated
// text. Edits go into the model's one undo history, which the graphic editor shares; the live
// cell of the engine (and a fading trail of the cells it visited) is outlined in the maps in use;
// a reference state can be compared cell by cell.

#include "model/autotune.h"
#include "model/fuelloop.h"
#include "model/calibration.h"
#include "calibrationtablemodel.h"
#include "model/operatingcell.h"
#include "model/tableedit.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TTable;
}

class QAction;
class QComboBox;
class QTableView;
class QTreeWidgetItem;
class TMapSurface;
class TCommunication;
class TMessages;
class TLogStatistics;
class TEcuSession;

class TTable : public QWidget {
  Q_OBJECT
public:
  static constexpr int TrailMs = 3000;

  enum class EReference { None, LastRead, LastWritten, RestorePoint, File };

  TTable(QWidget *owner, TAllCalibration *calibrations, TCommunication *link, TMessages *messages,
         TLogStatistics *statistics = nullptr);
  ~TTable() override;

  void ShowCalibration(int group, int index);
  TCalibrationTableModel *Model() const { return GridModel; }
  QTableView *Grid() const;
  QString StatusText() const;
  QAction *Action(const char *name) const;
  // The selection as one block (its bounding rectangle); empty without a selection.
  SCellBlock SelectedBlock() const;
  void Select(const SCellBlock &block);

  // The engine's cell in the calibration shown, from a live or a played-back record.
  void ShowOperatingPoint(const SInfo &record);
  SOperatingCell LiveCell() const { return Live; }
  int TrailLength() const { return int(Trail.size()); }
  // Compares with a reference; false (and said in the status line) when there is none.
  bool CompareWith(EReference reference);
  // Fuel corrections over the injection map shown, from data logs or from the live records.
  bool TuneFromLogs(const QStringList &logs);
  void TuneLive(bool on);
  const TAutotune *Tune() const { return Tuning.get(); }
  // The closed loop: online, the corrections of the map in use go to the ECU every period by
  // themselves. False (and said in the status line) when it could not start.
  bool TuneLoop(bool on);
  const TFuelLoop *Loop() const { return FuelLoop.get(); }
  // The statistics of the data logs open in the log viewer over the map shown; false (and said
  // in the status line) when the log viewer has none for it.
  bool ShowLogStatistics(std::optional<TCalibrationTableModel::EStatistic> shown);
  // The keyboard goes to the grid, on its current cell, so that typing a number edits it.
  void FocusGrid();

protected:
  void customEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The list of calibrations as wide as its names need.
  void FitListToNames();
  // In the status line: why the cell cannot be edited (locked, no data), and true; false when it can.
  bool SayWhyACellTakesNoValue(const QModelIndex &index);
  friend class TTableCellDelegate;
  struct STrailCell {
    SOperatingCell Cell;
    qint64 LeftAt;
  };

  QAction *MakeAction(const char *name, const QKeySequence &shortcut, void (TTable::*execute)());
  void Retranslate();
  void FillTree();
  void RefreshTree();
  void CalibrationChosen();
  void ModelChanged();
  // The set changed elsewhere: shown at once, or once the cell being typed into is closed (a
  // refresh would put the model's value back over what is being typed).
  void ShowChangedModel();
  void Say(const QString &text);
  // Runs an edit of the selected block as one undo step, or says why it did not.
  void EditBlock(const QString &text, const std::function<QString(TCalibration &, const SCellBlock &)> &edit);
  QString TypedValue(int row, int column, const QString &text);
  // Asks for a number, offering initial; false when cancelled or not a number (said in the status line).
  bool AskNumber(const QString &title, const QString &label, double &value, const QString &initial = QStringLiteral("0"));
  void UpdateCell(const SOperatingCell &cell);
  void FadeTrail();
  // Opacity of the outline of a cell: 1 for the live cell, fading along the trail; 0 elsewhere.
  double CellMark(int row, int column) const;
  bool LiveCellApplies(const SInfo &record) const;
  void CompareChosen(int index);
  std::optional<SCalibrationSnapshot> LoadReference(EReference reference, QString &why);

  void A_SetValueExecute();
  void A_AddValueExecute();
  void A_ScaleExecute();
  void A_StepUpExecute() { StepBy(1); }
  void A_StepDownExecute() { StepBy(-1); }
  void StepBy(int steps);
  void A_InterpolateRowsExecute();
  void A_InterpolateColumnsExecute();
  void A_InterpolateCornersExecute();
  void A_SmoothExecute();
  void A_CopyExecute();
  void A_PasteExecute();
  void A_LockExecute();
  void A_TuneFromLogsExecute();
  void A_TuneAcceptExecute();
  void A_TuneOffExecute();
  void A_TuneLoopSettingsExecute();
  void LoopPeriod();
  void A_SurfaceExecute();
  void ShowProposals();
  void FitRows();
  void RefreshLogStatistics();
  void A_UndoExecute();
  void A_RedoExecute();
  void A_OnlineToggled(bool on);
  // The row of the transfers: the program's own actions (their keys work from every window),
  // and online.
  void CreateTransferBar();

  std::unique_ptr<Ui::TTable> Ui;
  TAllCalibration *const Calibrations;
  TCommunication *const Communication;
  TMessages *const Messages;
  TEcuSession *const Session;   // of the link; none in a window on its own
  TCalibrationTableModel *GridModel = nullptr;
  QComboBox *CompareBox = nullptr;
  QList<QAction *> EditActions;
  QTimer FadeTimer;
  QElapsedTimer Clock;
  SOperatingCell Live;
  std::deque<STrailCell> Trail;
  bool RefreshPending = false;   // the set changed while a cell was being typed into
  std::unique_ptr<TAutotune> Tuning;
  QPointer<TMapSurface> Surface;
  QPointer<TLogStatistics> LogStatistics;
  std::optional<TCalibrationTableModel::EStatistic> StatisticShown;   // none: no overlay
  bool TuningLive = false;
  bool ProposalsShown = false;   // fuel corrections over an injection map: rows of two lines
  std::unique_ptr<TFuelLoop> FuelLoop;
  QTimer LoopTimer;
  QElapsedTimer SinceProposals;   // live proposals are redrawn once a second, not per record
};
