#pragma once
// TGraphCurve, the window "Graphic calibrations": the tree of the ignition calibrations and their
// flows, every flow as a curve on one chart, mouse editing of single points, whole-curve actions
// from a pop-up menu, automatic creation of flows and the live operating point. It edits the
// host's calibration objects in place; every change it makes can be undone while it is open.

#include "model/calibration.h"
#include "protocol/records.h"
#include "setdata.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class TGraphCurve;
}

class QAbstractAxis;
class QAction;
class TEcuSession;
class QChart;
class QChartView;
class QLineSeries;
class QMenu;
class QScatterSeries;
class QTreeWidget;
class QTreeWidgetItem;
class TCalibrationHistory;
class QValueAxis;
class QXYSeries;
class TAllCalibration;
class TBaseClass;
class TCalibration;
class TCommunication;
class TFlow;
class TMessages;
class TValueLabels;

class TGraphCurve : public QWidget {
  Q_OBJECT
public:
  // A top-level window over the host's objects, none of which it owns; it frees itself when
  // closed and is registered in messages while it exists.
  TGraphCurve(QWidget *owner, TAllCalibration *calibrations, TCommunication *link, TMessages *messages);
  ~TGraphCurve() override;

  // Refreshes from the model: check boxes, curves, current curve.
  void RefreshNode(QTreeWidgetItem *node);
  void RefreshBranch(QTreeWidgetItem *node);
  void RefreshAll();
  // Highlights a curve (thick, coloured, axes shown, drawn last) and brings the markers onto its
  // axes; nullptr keeps the current curve.
  void MakeCurrent(QLineSeries *series);
  void ShowOnlinePoint(const SInfo &info);
  // The pop-up menu for a node's object, rebuilt from the actions by category.
  QMenu *BuildPopupMenu(const TBaseClass *data);

  // Handlers, reachable from tests as from the events that raise them.
  void GraphUOZClickSeries(QLineSeries *series, int valueIndex, Qt::MouseButton button);
  void GraphUOZMouseMove(Qt::MouseButtons buttons, QPoint viewportPos);
  void GraphUOZMouseUp(Qt::MouseButton button);
  void GraphUOZResize();
  void TreeCalibrationMouseUp(Qt::MouseButton button, QPoint viewportPos);
  void TreeCalibrationSelectionChange();
  void TreeCalibrationNodeCheckedChange(QTreeWidgetItem *node);
  void VisibleOnlineClick();
  void UpdateActions();

  void AutoCreateFlowsExecute();
  // The value of the dialog, or nothing when it was closed without "Apply".
  std::optional<double> AskValue(TBaseClass *data, TSetData::EUse use);
  void SetValuesExecute();
  void ChangeValuesExecute();
  void SetColorExecute();
  void ClearFPExecute();
  void ClearValuesExecute();
  void VisibleValuesExecute();
  void VisibleDataExecute();

  // Looking in.
  QTreeWidget *Tree() const;
  QChartView *ChartView() const { return GraphUOZ; }
  QChart *Chart() const { return FChart; }
  QMenu *PopupMenu() const { return FPopupMenu; }
  TCalibrationHistory &History() const;
  QAction *Action(const char *name) const;
  const QList<QAction *> &ActionList() const { return FActionList; }
  QTreeWidgetItem *NodeOf(const TBaseClass *data) const;
  QLineSeries *SeriesOf(const TFlow *flow) const;
  QLineSeries *CurrentSeries() const { return FCurrent; }
  QScatterSeries *CursorSeries() const { return FCursorSeries; }
  QScatterSeries *FreezeSeries() const { return FFreezeSeries; }
  QScatterSeries *OnlineSeries() const { return FOnlineSeries; }
  // The values written beside a curve's points ("Visible values on chart").
  const TValueLabels *ValueLabelsOf(const QLineSeries *series) const { return FValueLabels.value(series); }
  QAbstractAxis *HorzAxisOf(const QXYSeries *series) const;
  QValueAxis *VertAxisOf(const QXYSeries *series) const;
  static TBaseClass *DataOf(const QTreeWidgetItem *node);
  // Text colour of a node that is not selected: its object's colour, grey when disabled, made
  // lighter or darker where it would not stand out of the tree's background.
  QColor NodeTextColor(const QTreeWidgetItem *node) const;
  QColor NodeTextColor(const TBaseClass *data) const;
  // Chart-view viewport position of a value pair on a series' axes, and back.
  QPoint PositionOf(const QXYSeries *series, double x, double y) const;
  double ValueAt(const QXYSeries *series, QPoint viewportPos) const;

  // Margin in percent of the chart size for a wanted pixel count: the size is taken in whole
  // hundreds of pixels, at least 1, so a window shrunk below 100 pixels cannot divide by zero.
  static int MarginPercent(int wantedPixels, int chartPixels);
  // A mouse value rounded to the nearest multiple of the step, halves upward.
  static double DragValue(double v, double step);
  static QColor ToQColor(std::uint32_t color);

  // Shows the model as it is now on every curve (after an undo or redo).
  void ShowModel();
  // Holds edits that neither the ECU nor a file has (a calibration: any of its flows).
  bool IsModified(const TBaseClass *data) const;

protected:
  void customEvent(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void AddCalibrationNode(QTreeWidgetItem *parent, int group, int index);
  QFont AxisFont() const;
  // Whether a flow's curve is drawn: its visible-data flag, or being the selected one.
  bool ShownByFlag(const QTreeWidgetItem *node, const TFlow *flow) const;
  void FillSeries(QLineSeries *series, const TFlow *flow);
  void StyleSeries(QLineSeries *series, bool current);
  void MoveCursor(double x, double y);
  void MoveFreezeMarker(double x, double y);
  void PlaceMarkers(QLineSeries *series);
  void RaiseCurrent();
  void UpdateOnlineVisibility();
  QAction *MakeAction(const char *name, const char *category, bool checkable);
  void Retranslate();
  bool ChartMouseEvent(QEvent *event);
  bool HitTest(QPoint viewportPos, QLineSeries *&series, int &index) const;
  TFlow *FlowOf(const QLineSeries *series) const;
  QTreeWidgetItem *SelectedNode() const;
  // Runs a change to the model as one step of the model's undo history.
  template <typename TChange> void ChangeModel(TBaseClass *data, const QString &text, TChange change);
  // Records what changed since before (making change first, when given) and tells the others.
  void RecordStep(const QString &text, const SCalibrationSnapshot &before, const std::function<void()> &change = {});
  void StepHistory(void (TCalibrationHistory::*step)());
  void UpdateMarkers();

  struct SAxes {
    QAbstractAxis *Horz = nullptr;
    QValueAxis *Vert = nullptr;
  };

  std::unique_ptr<Ui::TGraphCurve> Ui;
  TAllCalibration *const Calibrations;
  TCommunication *const Communication;
  TMessages *const Messages;

  QChartView *GraphUOZ = nullptr;
  QChart *FChart = nullptr;
  QMenu *FPopupMenu = nullptr;
  QList<QAction *> FActionList;
  QAction *A_Undo = nullptr;
  QAction *A_Redo = nullptr;
  QAction *A_Online = nullptr;   // every edit to Zolt at once, shared with the table
  TEcuSession *Session = nullptr;

  QHash<const QTreeWidgetItem *, QLineSeries *> FSeriesOfNode;
  QHash<const QLineSeries *, QTreeWidgetItem *> FNodeOfSeries;
  QHash<const QXYSeries *, SAxes> FAxesOfSeries;
  QHash<const QLineSeries *, bool> FStyledCurrent;
  QHash<const QLineSeries *, TValueLabels *> FValueLabels;   // items of the chart
  QList<QLineSeries *> FCurves;
  QTreeWidgetItem *FWorkRoot = nullptr;
  QTreeWidgetItem *FOtherRoot = nullptr;

  QLineSeries *FDragSeries = nullptr;
  int FDragIndex = -1;
  double FDragStep = -1.0;
  int FFreezeIndex = -1;
  QTreeWidgetItem *FLastFlowNode = nullptr;
  QScatterSeries *FCursorSeries = nullptr;
  QScatterSeries *FFreezeSeries = nullptr;
  QScatterSeries *FOnlineSeries = nullptr;
  SAxes FAxes;                       // the pair of the calibration being built
  QLineSeries *FCurrent = nullptr;   // the series last made current
  QLineSeries *FRaised = nullptr;    // the series drawn last at present
  // The selected flow's curve is drawn whatever its visible-data flag, as selecting it made it,
  // until "Visible data on chart" is switched off for it.
  bool FSelectionShows = false;
  int FRefreshDepth = 0;             // raising waits until the outermost refresh has finished
  bool FOnlineActive = false;
  bool FOnlineValid = false;
  std::uint32_t FLastColor = 0;
  bool FHasDragBefore = false;
  SCalibrationSnapshot FDragBefore;
};
