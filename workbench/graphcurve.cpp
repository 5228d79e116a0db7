/*
 * Edits the curves of the calibrations as a chart beside a tree. Each calibration node owns a pair
 * of axes and each flow node a line series, and hash maps tie nodes, series and axes together.
 * Selecting a flow, or pressing on one of its points, makes its series current: drawn wide and on
 * top, with the only visible axes, and with the cursor, freeze and live markers attached to its
 * axes. A drag rounds the point to the flow's step and writes it to the flow on release. Every
 * change is recorded as one step of the set's shared history and posted to the other windows. A
 * depth counter holds back raising the current curve until a whole tree walk has ended.
 */
#include "graphcurve.h"

#include "onlineswitch.h"
#include "session/ecusession.h"
#include "session/onlinewriter.h"
#include "ui_graphcurve.h"

#include "prompts.h"
#include "model/calibration.h"
#include "model/calibrationhistory.h"
#include "model/calibrationorigin.h"
#include "link/messages.h"
#include "plugin/plugininterface.h"
#include "contrast.h"
#include "setdata.h"
#include "valuelabels.h"
#include "windowgeometry.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QSignalBlocker>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// Each node keeps a pointer to its TBaseClass here, stored as a quintptr; root nodes have none, so
// reading it gives null.
constexpr int DataRole = Qt::UserRole;
// Lets the itemChanged handler tell a real change of the check box from other changes of the
// item's data, including the write of this role itself.
constexpr int CheckRole = Qt::UserRole + 1;   // the check state last handled
const QColor Grey(0x80, 0x80, 0x80);
// HitTest takes a point whose squared distance is below HitRadius² + 1 = 37, so the point lies at
// most 6 pixels away.
constexpr int HitRadius = 6;                  // pixels around a point that still hit it

// The nodes keep their object's colour, grey while it is locked; selected and root nodes keep
// the default colours.
class TNodeDelegate : public QStyledItemDelegate {
public:
  TNodeDelegate(TGraphCurve *window) : QStyledItemDelegate(window), Window(window) {}

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
  {
    QStyledItemDelegate::initStyleOption(option, index);
    // The pointer was put there by AddCalibrationNode; a root node gives null and is drawn as the
    // style makes it.
    auto *data = reinterpret_cast<TBaseClass *>(index.data(DataRole).value<quintptr>());
    if (!data)
      return;
    // Edits that neither the ECU nor a file holds yet carry a mark, as in the main window's caption.
    if (Window->IsModified(data))
      option->text += QStringLiteral(" *");
    // The mark is added even to selected nodes; only the colour is left to the selection
    // highlight.
    if (option->state & QStyle::State_Selected)
      return;
    option->palette.setColor(QPalette::Text, Window->NodeTextColor(data));
  }

private:
  TGraphCurve *Window;
};

} // namespace

// ---------------------------------------------------------------------------------------------

TGraphCurve::TGraphCurve(QWidget *owner, TAllCalibration *calibrations, TCommunication *link, TMessages *messages)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      Ui(std::make_unique<Ui::TGraphCurve>()), Calibrations(calibrations), Communication(link), Messages(messages)
{
  Ui->setupUi(this);
  // Closing frees the window, so the destructor runs when the user closes it.
  setAttribute(Qt::WA_DeleteOnClose);
  if (Messages)
    Messages->Add(this);

  FChart = new QChart;
  FChart->legend()->hide();
  FChart->setBackgroundRoundness(0);
  FChart->setBackgroundBrush(Qt::white);
  FChart->setBackgroundVisible(true);
  FChart->setPlotAreaBackgroundBrush(Qt::white);
  FChart->setPlotAreaBackgroundVisible(true);
  FChart->setMargins(QMargins(0, 0, 0, 0));
  FChart->setAnimationOptions(QChart::NoAnimation);
  GraphUOZ = new QChartView(FChart, Ui->JvPanel3);
  GraphUOZ->setObjectName(QStringLiteral("GraphUOZ"));
  GraphUOZ->setFrameShape(QFrame::StyledPanel);
  GraphUOZ->setFrameShadow(QFrame::Sunken);
  GraphUOZ->setRenderHint(QPainter::Antialiasing);
  GraphUOZ->setBackgroundBrush(Qt::white);
  GraphUOZ->setRubberBand(QChartView::NoRubberBand);
  GraphUOZ->setMouseTracking(true);
  // The chart's viewport sends its mouse presses, moves and releases to ChartMouseEvent through
  // eventFilter, and QChartView sees none of them.
  GraphUOZ->viewport()->installEventFilter(this);
  Ui->JvPanel3->layout()->addWidget(GraphUOZ);

  QTreeWidget *tree = Ui->TreeCalibration;
  tree->setItemDelegate(new TNodeDelegate(this));
  // The tree's viewport is filtered so that a right click opens the context menu without moving
  // the selection.
  tree->viewport()->installEventFilter(this);

  FPopupMenu = new QMenu(this);
  FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  // The category is matched against the node's TypeName() in BuildPopupMenu: "All" goes on every
  // node's menu, the others only on nodes of that type. The last two are checkable, and their
  // check marks are set by UpdateActions.
  FActionList = {MakeAction("AutoCreateFlows", "TCalibration *", false),
                 MakeAction("SetValues", "All", false),
                 MakeAction("ChangeValues", "All", false),
                 MakeAction("SetColor", "All", false),
                 MakeAction("ClearFP", "All", false),
                 MakeAction("ClearValues", "All", false),
                 MakeAction("VisibleValues", "TFlow *", true),
                 MakeAction("VisibleData", "All", true)};
  connect(Action("AutoCreateFlows"), &QAction::triggered, this, &TGraphCurve::AutoCreateFlowsExecute);
  connect(Action("SetValues"), &QAction::triggered, this, &TGraphCurve::SetValuesExecute);
  connect(Action("ChangeValues"), &QAction::triggered, this, &TGraphCurve::ChangeValuesExecute);
  connect(Action("SetColor"), &QAction::triggered, this, &TGraphCurve::SetColorExecute);
  connect(Action("ClearFP"), &QAction::triggered, this, &TGraphCurve::ClearFPExecute);
  connect(Action("ClearValues"), &QAction::triggered, this, &TGraphCurve::ClearValuesExecute);
  connect(Action("VisibleValues"), &QAction::triggered, this, &TGraphCurve::VisibleValuesExecute);
  connect(Action("VisibleData"), &QAction::triggered, this, &TGraphCurve::VisibleDataExecute);

  // A mis-drag on a customer's map must be recoverable: every change made here is one step.
  A_Undo = new QAction(this);
  A_Undo->setObjectName(QStringLiteral("A_Undo"));
  A_Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  A_Undo->setEnabled(false);
  A_Redo = new QAction(this);
  A_Redo->setObjectName(QStringLiteral("A_Redo"));
  A_Redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  A_Redo->setEnabled(false);
  addAction(A_Undo);
  addAction(A_Redo);
  // The history is the model's, shared with every other editor of it.
  if (Calibrations) {
    TCalibrationHistory &history = Calibrations->History();
    // Both go through StepHistory, which redraws from the model and posts the change to the other
    // windows.
    connect(A_Undo, &QAction::triggered, this, [this] { StepHistory(&TCalibrationHistory::Undo); });
    connect(A_Redo, &QAction::triggered, this, [this] { StepHistory(&TCalibrationHistory::Redo); });
    // Runs once now for the start state and again at every change of the history, whoever changed
    // it.
    auto followHistory = [this, &history] {
      A_Undo->setEnabled(history.CanUndo());
      A_Redo->setEnabled(history.CanRedo());
    };
    connect(&history, &TCalibrationHistory::Changed, this, followHistory);
    followHistory();
  }
  Ui->UndoButton->setDefaultAction(A_Undo);
  Ui->RedoButton->setDefaultAction(A_Redo);
  // Online: a drag goes to Zolt when it is released (one step of the history, as every edit).
  Session = OnlineSwitch::SessionOf(link);
  A_Online = new QAction(this);
  A_Online->setObjectName(QStringLiteral("A_Online"));
  A_Online->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  A_Online->setCheckable(true);
  A_Online->setEnabled(Session != nullptr);
  addAction(A_Online);
  Ui->OnlineButton->setDefaultAction(A_Online);
  Ui->OnlineButton->setStyleSheet(QStringLiteral("QToolButton:checked { background: #1e8c3c; color: white; "
                                                 "font-weight: bold; border-radius: 3px; }"));
  if (Session) {
    A_Online->setChecked(Session->Online().IsOn());
    // When switching fails, the check mark is put back to the writer's real state. The blocker
    // keeps that correction from emitting toggled and calling Set again.
    connect(A_Online, &QAction::toggled, this, [this](bool on) {
      if (!OnlineSwitch::Set(this, Session, on, [this](const QString &text) { Ui->StatusLine->setText(text); })) {
        const QSignalBlocker quiet(A_Online);
        A_Online->setChecked(Session->Online().IsOn());
      }
    });
    // A switch made elsewhere, for example by another window, moves the check mark without running
    // the toggled handler.
    connect(&Session->Online(), &TOnlineWriter::OnChanged, this, [this](bool on) {
      const QSignalBlocker quiet(A_Online);
      A_Online->setChecked(on);
    });
    connect(&Session->Online(), &TOnlineWriter::SendFailed, this,
            [this](const QString &why) { Ui->StatusLine->setText(tr("Not sent to Zolt: %1").arg(why)); });
  }
  Retranslate();

  // The roots carry a check box but no data. Checking one only cascades its state to the
  // calibrations below, through TreeCalibrationNodeCheckedChange.
  FWorkRoot = new QTreeWidgetItem(tree, {tr("Work calibration")});
  FWorkRoot->setCheckState(0, Qt::Unchecked);
  if (Calibrations)
    for (int index = 0; index < Calibrations->WorkCount() - 2; ++index)
      AddCalibrationNode(FWorkRoot, 0, index);
  FOtherRoot = new QTreeWidgetItem(tree, {tr("Other calibration")});
  FOtherRoot->setCheckState(0, Qt::Unchecked);
  if (Calibrations)
    for (int index = 0; index < Calibrations->OtherCount() - 4; ++index)
      AddCalibrationNode(FOtherRoot, 1, index);
  // Records each item's start state, so the first itemChanged after this reacts only to an actual
  // change of the check box.
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    (*it)->setData(0, CheckRole, int((*it)->checkState(0)));

  // Each marker is a one-point scatter series, moved later with replace(0, …) and hidden until
  // something shows it.
  auto makeMarker = [this](int size, const QColor &pen, int penWidth, const QColor &color) {
    auto *series = new QScatterSeries;
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setMarkerSize(size);
    series->setPen(QPen(pen, penWidth));
    series->setColor(color);
    // At x = 1, not 0: a logarithmic axis has no place for 0, and no axis has a point at 1.
    series->append(1.0, 0.0);
    FChart->addSeries(series);
    series->setVisible(false);
    return series;
  };
  FCursorSeries = makeMarker(7, Qt::black, 1, QColor(0x00, 0xFF, 0x00));
  FFreezeSeries = makeMarker(9, Qt::black, 1, QColor(0xFF, 0xFF, 0x00));
  FOnlineSeries = makeMarker(9, QColor(0x00, 0x80, 0x00), 2, QColor(0xFF, 0x00, 0x00));

  // Queued: the chart lays its items out for the new size first; a plot area set in the middle
  // of that reaches only some of them.
  connect(FChart, &QChart::geometryChanged, this, &TGraphCurve::GraphUOZResize, Qt::QueuedConnection);
  connect(tree, &QTreeWidget::itemSelectionChanged, this, &TGraphCurve::TreeCalibrationSelectionChange);
  // Writing CheckRole fires itemChanged again, but the two values then match and the handler
  // returns, so there is no loop.
  connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
    if (column != 0 || item->data(0, CheckRole).toInt() == int(item->checkState(0)))
      return;
    item->setData(0, CheckRole, int(item->checkState(0)));
    TreeCalibrationNodeCheckedChange(item);
  });
  connect(Ui->VisibleOnline, &QCheckBox::clicked, this, &TGraphCurve::VisibleOnlineClick);

  // The enabling rules of the actions hold without anyone calling them.
  auto *idle = new QTimer(this);
  connect(idle, &QTimer::timeout, this, &TGraphCurve::UpdateActions);
  // Every 200 ms the enabled and checked states follow the selected node, without each change
  // having to call UpdateActions.
  idle->start(200);

  resize(minimumSize());
  WindowGeometry::CentreOnScreen(this);
  // Sets the plot area once for the first size, before any geometryChanged has arrived.
  GraphUOZResize();
  // The first refresh sets the check boxes and shown curves from the model.
  RefreshBranch(FWorkRoot);
  RefreshBranch(FOtherRoot);
  UpdateActions();
}

TGraphCurve::~TGraphCurve()
{
  if (Messages)
    Messages->Remove(this);
  // The controls outlive this body; nothing they do while they go may reach the window.
  GraphUOZ->viewport()->removeEventFilter(this);
  Ui->TreeCalibration->viewport()->removeEventFilter(this);
  Ui->TreeCalibration->disconnect(this);
  FChart->disconnect(this);
}

QAction *TGraphCurve::MakeAction(const char *name, const char *category, bool checkable)
{
  auto *action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  action->setProperty(PlugIn::CategoryProperty, QLatin1String(category));
  action->setCheckable(checkable);
  return action;
}

void TGraphCurve::Retranslate()
{
  Action("AutoCreateFlows")->setText(tr("Autocreate flows"));
  Action("SetValues")->setText(tr("Set values"));
  Action("ChangeValues")->setText(tr("Change values"));
  Action("SetColor")->setText(tr("Set color"));
  Action("ClearFP")->setText(tr("Clear freeze point"));
  Action("ClearValues")->setText(tr("Clear values"));
  Action("VisibleValues")->setText(tr("Visible values on chart"));
  Action("VisibleData")->setText(tr("Visible data on chart"));
  A_Undo->setText(tr("Undo"));
  A_Undo->setToolTip(tr("Undo the last change (Ctrl+Z)"));
  A_Redo->setText(tr("Redo"));
  A_Redo->setToolTip(tr("Redo the change undone last (Ctrl+Y)"));
  A_Online->setText(tr("Online"));
  A_Online->setToolTip(tr("Online: every edit goes to Zolt at once (Ctrl+Shift+O)"));
}

void TGraphCurve::changeEvent(QEvent *event)
{
  if (event->type() == QEvent::LanguageChange) {
    Ui->retranslateUi(this);
    Retranslate();
  }
  QWidget::changeEvent(event);
}

// A linear search by object name, first over the menu actions, then A_Undo and A_Redo. An unknown
// name gives nullptr, and the callers here use the result without checking it.
QAction *TGraphCurve::Action(const char *name) const
{
  for (QAction *action : FActionList)
    if (action->objectName() == QLatin1String(name))
      return action;
  if (qstrcmp(name, "A_Undo") == 0)
    return A_Undo;
  if (qstrcmp(name, "A_Redo") == 0)
    return A_Redo;
  return nullptr;
}

QTreeWidget *TGraphCurve::Tree() const { return Ui->TreeCalibration; }

TBaseClass *TGraphCurve::DataOf(const QTreeWidgetItem *node)
{
  // A null node, or one without a pointer (a root), gives nullptr.
  return node ? reinterpret_cast<TBaseClass *>(node->data(0, DataRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem *TGraphCurve::NodeOf(const TBaseClass *data) const
{
  // Walks the whole tree for each lookup, so its cost grows with the number of nodes.
  for (QTreeWidgetItemIterator it(Ui->TreeCalibration); *it; ++it)
    if (DataOf(*it) == data)
      return *it;
  return nullptr;
}

QLineSeries *TGraphCurve::SeriesOf(const TFlow *flow) const { return FSeriesOfNode.value(NodeOf(flow)); }

TFlow *TGraphCurve::FlowOf(const QLineSeries *series) const
{
  // Gives null for a marker series, or for a series whose node holds a calibration rather than a
  // flow.
  return dynamic_cast<TFlow *>(DataOf(FNodeOfSeries.value(series)));
}

QTreeWidgetItem *TGraphCurve::SelectedNode() const
{
  const QList<QTreeWidgetItem *> selected = Ui->TreeCalibration->selectedItems();
  return selected.isEmpty() ? nullptr : selected.constFirst();
}

QAbstractAxis *TGraphCurve::HorzAxisOf(const QXYSeries *series) const { return FAxesOfSeries.value(series).Horz; }
QValueAxis *TGraphCurve::VertAxisOf(const QXYSeries *series) const { return FAxesOfSeries.value(series).Vert; }

QColor TGraphCurve::ToQColor(std::uint32_t color)
{
  // The lowest byte is red, the next green, the third blue, and the top byte is ignored:
  // 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QColor TGraphCurve::NodeTextColor(const QTreeWidgetItem *node) const { return NodeTextColor(DataOf(node)); }

QColor TGraphCurve::NodeTextColor(const TBaseClass *data) const
{
  const QColor base = Ui->TreeCalibration->palette().color(QPalette::Base);
  if (!data)
    return Ui->TreeCalibration->palette().color(QPalette::Text);
  // The curve's own colour names it, unless the tree's background would swallow it (a navy curve
  // on a dark desktop): then it is made lighter until it reads, in the same hue.
  return Contrast::Readable(data->IsEnabled() ? ToQColor(data->GetColor()) : Grey, base, Contrast::Graphics);
}

QFont TGraphCurve::AxisFont() const
{
  QFont font = FChart->font();
  font.setPointSize(8);
  return font;
}

// Rounds to the nearest multiple of step, with halves going up: v = 12.26 and step 0.5 give
// floor(25.02) × 0.5 = 12.5, and v = −0.25 gives floor(0) × 0.5 = 0.
double TGraphCurve::DragValue(double v, double step) { return std::floor(v / step + 0.5) * step; }

int TGraphCurve::MarginPercent(int wantedPixels, int chartPixels)
{
  // Integer arithmetic throughout. For 37 pixels on an 800-pixel chart this is 37 / 8 = 4 percent,
  // which is 32 pixels. Below 100 pixels the divisor is held at 1, so the result is the pixel
  // count itself.
  return wantedPixels / std::max(1, chartPixels / 100);
}

// ---------------------------------------------------------------------------------------------
// Building

void TGraphCurve::AddCalibrationNode(QTreeWidgetItem *parent, int group, int index)
{
  // FAxes is a member reused as scratch: each calibration makes a new pair, and each flow's series
  // keeps its own copy in FAxesOfSeries.
  TCalibration *calibration = Calibrations->GetCalibration(group, index);
  if (!calibration)
    return;
  const TFlow *first = calibration->Flow(0);
  // A logarithmic axis cannot start at or below zero; such a curve is drawn on a linear one.
  const bool logarithmic = first && first->IsLogarithmic() && first->AxisValue(0) > 0;

  FAxes.Vert = new QValueAxis;
  FAxes.Vert->setTitleText(calibration->YTitle());
  FAxes.Vert->setLabelFormat(QStringLiteral("%g"));
  FAxes.Vert->setMinorTickCount(1);
  if (logarithmic) {
    auto *axis = new QLogValueAxis;
    axis->setBase(10.0);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setMinorTickCount(8);
    FAxes.Horz = axis;
  } else {
    auto *axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTickType(QValueAxis::TicksDynamic);
    FAxes.Horz = axis;
  }
  FAxes.Horz->setTitleText(calibration->XTitle());
  for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(FAxes.Horz), static_cast<QAbstractAxis *>(FAxes.Vert)}) {
    axis->setLabelsFont(AxisFont());
    axis->setTitleFont(AxisFont());
    axis->setMinorGridLineVisible(true);
    axis->setMinorGridLinePen(QPen(QColor(0xE4, 0xE4, 0xE4), 1));
    axis->setGridLinePen(QPen(QColor(0xC8, 0xC8, 0xC8), 1));
  }
  FChart->addAxis(FAxes.Horz, Qt::AlignBottom);
  FChart->addAxis(FAxes.Vert, Qt::AlignLeft);
  // Every axis starts hidden; MakeCurrent shows only the current curve's pair.
  FAxes.Horz->setVisible(false);
  FAxes.Vert->setVisible(false);

  auto *node = new QTreeWidgetItem(parent, {calibration->Name()});
  // Cast to the base class first, so DataOf's reinterpret_cast back to TBaseClass gives the same
  // address.
  node->setData(0, DataRole, QVariant::fromValue(quintptr(static_cast<TBaseClass *>(calibration))));
  node->setCheckState(0, Qt::Unchecked);

  for (int k = 0; k < calibration->Count(); ++k) {
    TFlow *flow = calibration->Flow(k);
    auto *flowNode = new QTreeWidgetItem(node, {tr("Flow ") + QString::number(k + 1)});
    flowNode->setData(0, DataRole, QVariant::fromValue(quintptr(static_cast<TBaseClass *>(flow))));
    flowNode->setCheckState(0, Qt::Unchecked);

    auto *series = new QLineSeries;
    series->setPointsVisible(true);
    series->setMarkerSize(2);
    // The chart's own point labels stay off; TValueLabels writes the values in their colour.
    series->setPointLabelsColor(QColor(0x00, 0x00, 0x80));
    series->setPointLabelsVisible(false);
    FSeriesOfNode.insert(flowNode, series);
    FNodeOfSeries.insert(series, flowNode);
    FAxesOfSeries.insert(series, FAxes);
    FCurves << series;

    // Each flow sets the shared axes again, so the calibration's last flow decides their ranges.
    // The + 1.0 keeps the horizontal range from being empty when the first and last axis values
    // are equal.
    const double maxX = flow->AxisValue(flow->Count() - 1);
    const double minX = flow->AxisValue(0);
    FAxes.Horz->setRange(minX, std::max(maxX, minX + 1.0));
    FAxes.Vert->setRange(flow->GetMin(), flow->GetMax());
    if (auto *linear = qobject_cast<QValueAxis *>(FAxes.Horz)) {
      // Ticks on round values: every 10 on the temperature, every volt on the voltage axis.
      const double span = maxX - minX;
      // Span 120 gives 20, 80 gives 10, 15 gives 2, 5 gives 1. The anchor is the first multiple of
      // the interval at or above the minimum: minX = −35 with interval 10 gives ceil(−3.5) × 10 =
      // −30.
      const double interval = span > 100 ? 20 : span > 30 ? 10 : span > 10 ? 2 : 1;
      linear->setTickAnchor(std::ceil(minX / interval) * interval);
      linear->setTickInterval(interval);
    }
    // Filled before the series is added and attached, so the axes already have their ranges when
    // it first draws.
    FillSeries(series, flow);
    series->setVisible(false);
    FChart->addSeries(series);
    series->attachAxis(FAxes.Horz);
    series->attachAxis(FAxes.Vert);
    StyleSeries(series, false);
    // One value-label overlay per series, switched by the VisibleValues action.
    FValueLabels.insert(series, new TValueLabels(FChart, series));
  }
}

void TGraphCurve::FillSeries(QLineSeries *series, const TFlow *flow)
{
  if (!series || !flow)
    return;
  QList<QPointF> points;
  points.reserve(flow->Count());
  for (int i = 0; i < flow->Count(); ++i)
    points.append(QPointF(flow->AxisValue(i), flow->Value(i)));
  // Replaces every point at once, so the point count follows the flow's.
  series->replace(points);
  QPen pen = series->pen();
  // The new pen has the flow's full colour. The cache entry is dropped so StyleSeries applies the
  // current or faded look again, including a point configuration for the new point count.
  pen.setColor(ToQColor(flow->GetColor()));
  series->setPen(pen);
  FStyledCurrent.remove(series);
  StyleSeries(series, series == FCurrent && FCurrent->isVisible());
}

// The current curve: line 2 wide, points 5 in its colour. Every other: 1 wide, points 4 in grey.
void TGraphCurve::StyleSeries(QLineSeries *series, bool current)
{
  // FStyledCurrent remembers the last look applied to each series, so a repeated call with the
  // same look is skipped.
  const auto styled = FStyledCurrent.constFind(series);
  if (styled != FStyledCurrent.constEnd() && *styled == current)
    return;
  FStyledCurrent.insert(series, current);
  // The others are drawn in a paler tone of their colour, so that the current curve stands out
  // even among the fifteen other flows of its map.
  QPen pen = series->pen();
  QColor color = pen.color();
  color.setAlpha(current ? 255 : 110);
  pen.setColor(color);
  pen.setWidthF(current ? 2.5 : 1.0);
  series->setPen(pen);
  series->setMarkerSize(current ? 5 : 2.5);
  QColor pointColor = current ? color : Grey;
  pointColor.setAlpha(current ? 255 : 150);
  // The point colour is set for every index explicitly, so the configuration covers exactly the
  // series' current points.
  QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> configuration;
  for (int i = 0; i < series->count(); ++i)
    configuration[i][QXYSeries::PointConfiguration::Color] = pointColor;
  series->setPointsConfiguration(configuration);
}

// ---------------------------------------------------------------------------------------------
// Current curve and markers

void TGraphCurve::PlaceMarkers(QLineSeries *series)
{
  // A series without axes, such as a marker, leaves the markers where they are.
  const SAxes axes = FAxesOfSeries.value(series);
  if (!axes.Horz || !axes.Vert)
    return;
  for (QScatterSeries *marker : {FCursorSeries, FFreezeSeries, FOnlineSeries}) {
    const SAxes was = FAxesOfSeries.value(marker);
    // Markers already on these axes are not detached and attached again.
    if (was.Horz == axes.Horz && was.Vert == axes.Vert)
      continue;
    for (QAbstractAxis *axis : marker->attachedAxes())
      marker->detachAxis(axis);
    marker->attachAxis(axes.Horz);
    marker->attachAxis(axes.Vert);
    FAxesOfSeries.insert(marker, axes);
  }
}

void TGraphCurve::MoveCursor(double x, double y) { FCursorSeries->replace(0, QPointF(x, y)); }
void TGraphCurve::MoveFreezeMarker(double x, double y) { FFreezeSeries->replace(0, QPointF(x, y)); }

void TGraphCurve::MakeCurrent(QLineSeries *series)
{
  // A null argument keeps the current series and only applies its state again, as RefreshNode does
  // for a hidden curve.
  if (!series)
    series = FCurrent;
  const TFlow *flow = FlowOf(series);
  if (series) {
    // The cursor moves only to a point whose axis value equals its own x, cut to a whole number.
    // With no such point it keeps its place.
    const int x0 = int(FCursorSeries->at(0).x());
    const QList<QPointF> points = series->points();
    for (const QPointF &point : points)
      if (point.x() == x0) {
        MoveCursor(x0, point.y());
        break;
      }
    PlaceMarkers(series);
  }
  FCursorSeries->setVisible(false);
  FFreezeSeries->setVisible(false);
  // Any change of the current curve hides the live point until VisibleOnline is clicked again.
  FOnlineActive = false;
  UpdateOnlineVisibility();

  FCurrent = series;
  const bool shown = series && series->isVisible();
  const SAxes current = FAxesOfSeries.value(series);
  for (QLineSeries *curve : std::as_const(FCurves))
    if (curve != series)
      StyleSeries(curve, false);
  // Only the current, shown curve's axes are visible; every other axis is hidden, and setVisible
  // is called only where the state changes.
  for (QAbstractAxis *axis : FChart->axes()) {
    const bool mine = shown && (axis == current.Horz || axis == current.Vert);
    if (axis->isVisible() != mine)
      axis->setVisible(mine);
  }
  if (shown) {
    StyleSeries(series, true);
    if (flow) {
      FFreezeIndex = flow->FreezePoint();
      if (FFreezeIndex >= 0 && FFreezeIndex < series->count())
        MoveFreezeMarker(series->at(FFreezeIndex).x(), series->at(FFreezeIndex).y());
      // The freeze marker shows only when the flow has a freeze point; a point past the series'
      // end leaves the marker where it was.
      FFreezeSeries->setVisible(FFreezeIndex >= 0);
    }
    FCursorSeries->setVisible(true);
  }
  // Inside RefreshBranch the raise waits until the whole walk has ended.
  if (FRefreshDepth == 0)
    RaiseCurrent();
}

// Drawn last means added last: the current curve and then the markers are taken out of the
// chart and put back. Done once per refresh, not for every node a refresh passes.
void TGraphCurve::RaiseCurrent()
{
  // FRaised stops the remove and re-add from running again for a curve already on top.
  if (!FCurrent || FCurrent == FRaised)
    return;
  for (QXYSeries *series : std::initializer_list<QXYSeries *>{FCurrent, FCursorSeries, FFreezeSeries, FOnlineSeries}) {
    const SAxes axes = FAxesOfSeries.value(series);
    // Removing a series detaches it from its axes, so the pairs kept in FAxesOfSeries are attached
    // again. A marker's pair is the one PlaceMarkers stored.
    FChart->removeSeries(series);
    FChart->addSeries(series);
    if (axes.Horz)
      series->attachAxis(axes.Horz);
    if (axes.Vert)
      series->attachAxis(axes.Vert);
  }
  FRaised = FCurrent;
}

// After an undo or redo: the markers of the current curve follow the model without the rest of
// what making a curve current does (the live point stays as it is).
void TGraphCurve::UpdateMarkers()
{
  const TFlow *flow = FlowOf(FCurrent);
  // With no visible current flow nothing moves; a hidden curve keeps its old marker places.
  if (!flow || !FCurrent->isVisible())
    return;
  const int x0 = int(FCursorSeries->at(0).x());
  for (int i = 0; i < FCurrent->count(); ++i)
    if (FCurrent->at(i).x() == x0) {
      MoveCursor(x0, FCurrent->at(i).y());
      break;
    }
  FFreezeIndex = flow->FreezePoint();
  if (FFreezeIndex >= 0 && FFreezeIndex < FCurrent->count())
    MoveFreezeMarker(FCurrent->at(FFreezeIndex).x(), FCurrent->at(FFreezeIndex).y());
  FFreezeSeries->setVisible(FFreezeIndex >= 0);
}

void TGraphCurve::ShowOnlinePoint(const SInfo &info)
{
  // A zero record (silent line, end of playback) has no operating point; on a logarithmic axis
  // it would not even have a place. The marker is hidden until a record with a speed comes.
  FOnlineValid = info.RPM > 0;
  if (FOnlineValid)
    FOnlineSeries->replace(0, QPointF(double(info.RPM), info.Advance));
  UpdateOnlineVisibility();
}

void TGraphCurve::UpdateOnlineVisibility()
{
  // Shown only while VisibleOnline is on and the last record had a speed.
  const bool visible = FOnlineActive && FOnlineValid;
  if (FOnlineSeries->isVisible() != visible)
    FOnlineSeries->setVisible(visible);
}

void TGraphCurve::VisibleOnlineClick()
{
  FOnlineActive = Ui->VisibleOnline->isChecked();
  UpdateOnlineVisibility();
}

void TGraphCurve::GraphUOZResize()
{
  const QSizeF size = FChart->size();
  const int w = int(size.width());
  const int h = int(size.height());
  // For an 800 × 600 chart: left 800 × 4 / 100 = 32 and bottom 600 × 8 / 100 = 48, from
  // MarginPercent(37, 800) = 4 and MarginPercent(52, 600) = 8.
  const int left = w * MarginPercent(37, w) / 100;
  const int bottom = h * MarginPercent(52, h) / 100;
  // The labels of the axis maxima stand half outside the plot area: above it room for a whole
  // line of them (with less the chart drops the top one), right of it for half of a long one
  // (with less it is cut at the window's edge), whatever the window's size.
  const QFontMetrics labels(AxisFont());
  const int top = std::max(labels.height() + 4, h * 1 / 100);
  const int right = std::max(labels.horizontalAdvance(QStringLiteral("0000")) / 2 + 3, w * 2 / 100);
  // At least 1 pixel each way, so a tiny window still gives a valid rectangle.
  const QRectF plot(left, top, std::max(1, w - left - right), std::max(1, h - top - bottom));
  // Leaves the chart's layout alone when the area would not change.
  if (FChart->plotArea() == plot)
    return;
  FChart->setPlotArea(plot);
  // The axes and the background take the new area only when the chart is laid out again.
  if (QGraphicsLayout *layout = FChart->layout()) {
    layout->invalidate();
    layout->activate();
  }
}

// ---------------------------------------------------------------------------------------------
// Tree

void TGraphCurve::RefreshNode(QTreeWidgetItem *node)
{
  TBaseClass *data = DataOf(node);
  if (!data)
    return;
  // Setting the check state fires itemChanged, which through the CheckRole handler cascades it to
  // the children. They are refreshed after this node in RefreshBranch, so their own flags decide
  // their boxes in the end.
  node->setCheckState(0, data->IsEnabled() ? Qt::Checked : Qt::Unchecked);
  auto *flow = dynamic_cast<TFlow *>(data);
  QLineSeries *series = FSeriesOfNode.value(node);
  if (!flow || !series)
    return;
  // The selected flow's curve stays drawn whatever its visible-data flag, as selecting it made
  // it; otherwise "Set values" on it would take the curve being edited off the chart.
  series->setVisible(ShownByFlag(node, flow));
  // Every shown flow passes through MakeCurrent during a walk; RefreshBranch puts the selected one
  // back as current at the end.
  if (series->isVisible()) {
    FillSeries(series, flow);
    MakeCurrent(series);
  } else {
    MakeCurrent(nullptr);
  }
}

void TGraphCurve::RefreshBranch(QTreeWidgetItem *node)
{
  if (!node)
    return;
  // The counter counts nested calls, so the finishing work runs only once the outermost call
  // returns.
  ++FRefreshDepth;
  RefreshNode(node);
  for (int i = 0; i < node->childCount(); ++i)
    RefreshBranch(node->child(i));
  --FRefreshDepth;
  if (FRefreshDepth == 0) {
    // Refreshing made every drawn curve current in turn; the selected flow's is the one being
    // worked on, and its values and markers belong to it.
    if (QLineSeries *selected = FSeriesOfNode.value(FLastFlowNode); selected && selected->isVisible() &&
                                                                      selected != FCurrent)
      MakeCurrent(selected);
    RaiseCurrent();
    Ui->TreeCalibration->viewport()->update();
  }
}

void TGraphCurve::RefreshAll()
{
  RefreshBranch(FWorkRoot);
  RefreshBranch(FOtherRoot);
}

void TGraphCurve::TreeCalibrationNodeCheckedChange(QTreeWidgetItem *node)
{
  // The cascade recurses: each child's setCheckState fires itemChanged again, so every node below
  // writes its own enabled flag.
  const Qt::CheckState state = node->checkState(0);
  if (TBaseClass *data = DataOf(node))
    data->SetEnabled(state == Qt::Checked);
  for (int i = 0; i < node->childCount(); ++i)
    node->child(i)->setCheckState(0, state);
  Ui->TreeCalibration->viewport()->update();
}

void TGraphCurve::TreeCalibrationSelectionChange()
{
  QTreeWidgetItem *node = SelectedNode();
  TBaseClass *data = DataOf(node);
  if (!data)
    return;
  // The flow selected before loses its axes, and its curve falls back to its own visible-data
  // flag.
  if (const TFlow *last = dynamic_cast<const TFlow *>(DataOf(FLastFlowNode))) {
    if (QLineSeries *series = FSeriesOfNode.value(FLastFlowNode)) {
      const SAxes axes = FAxesOfSeries.value(series);
      axes.Horz->setVisible(false);
      axes.Vert->setVisible(false);
      series->setVisible(last->IsVisibleData());
    }
  }
  auto *flow = dynamic_cast<TFlow *>(data);
  QLineSeries *series = FSeriesOfNode.value(node);
  if (flow && series) {
    FLastFlowNode = node;
    // A new selection shows its curve again, even if VisibleData had hidden it while it was
    // selected before.
    FSelectionShows = true;
    series->setVisible(true);
    FillSeries(series, flow);
    MakeCurrent(series);
  } else {
    // Selecting a calibration node leaves no flow selected and no curve current.
    FLastFlowNode = nullptr;
    MakeCurrent(nullptr);
  }
  UpdateActions();
}

void TGraphCurve::TreeCalibrationMouseUp(Qt::MouseButton button, QPoint viewportPos)
{
  if (button != Qt::RightButton)
    return;
  QTreeWidgetItem *node = Ui->TreeCalibration->itemAt(viewportPos);
  const TBaseClass *data = DataOf(node);
  if (!data)
    return;
  // The menu's entries follow the node under the mouse, but UpdateActions and the actions
  // themselves work on the selected node, since the right click leaves the selection as it is.
  BuildPopupMenu(data);
  FPopupMenu->popup(Ui->TreeCalibration->viewport()->mapToGlobal(viewportPos));
}

QMenu *TGraphCurve::BuildPopupMenu(const TBaseClass *data)
{
  FPopupMenu->clear();
  // Brings the enabled and checked states up to date before the menu shows them.
  UpdateActions();
  if (!data)
    return FPopupMenu;
  const QString typeName = data->TypeName();
  for (QAction *action : std::as_const(FActionList)) {
    const QString category = action->property(PlugIn::CategoryProperty).toString();
    if (category == QLatin1String("All") || category == typeName)
      FPopupMenu->addAction(action);
  }
  return FPopupMenu;
}

// ---------------------------------------------------------------------------------------------
// Mouse editing

QPoint TGraphCurve::PositionOf(const QXYSeries *series, double x, double y) const
{
  // From values to the chart item's coordinates, then to the scene, then to the view's viewport.
  const QPointF inChart = FChart->mapToPosition(QPointF(x, y), const_cast<QXYSeries *>(series));
  return GraphUOZ->mapFromScene(FChart->mapToScene(inChart));
}

double TGraphCurve::ValueAt(const QXYSeries *series, QPoint viewportPos) const
{
  // The reverse of PositionOf, keeping only the vertical value, on the given series' axes.
  const QPointF inChart = FChart->mapFromScene(GraphUOZ->mapToScene(viewportPos));
  return FChart->mapToValue(inChart, const_cast<QXYSeries *>(series)).y();
}

// The point under the mouse: the current curve first, as it is drawn on top, then the others.
bool TGraphCurve::HitTest(QPoint viewportPos, QLineSeries *&series, int &index) const
{
  QList<QLineSeries *> order;
  if (FCurrent && FCurrent->isVisible())
    order << FCurrent;
  // Newest-added first after the current curve, so a curve drawn above another wins among the
  // rest.
  for (auto it = FCurves.crbegin(); it != FCurves.crend(); ++it)
    if (*it != FCurrent && (*it)->isVisible())
      order << *it;
  double best = HitRadius * HitRadius + 1;
  series = nullptr;
  index = -1;
  for (QLineSeries *curve : std::as_const(order)) {
    for (int i = 0; i < curve->count(); ++i) {
      const QPointF p = curve->at(i);
      const QPoint at = PositionOf(curve, p.x(), p.y());
      const double dx = at.x() - viewportPos.x();
      const double dy = at.y() - viewportPos.y();
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        series = curve;
        index = i;
      }
    }
    // The first curve with any point in range wins, even when a later curve has a closer point.
    if (series)
      return true;
  }
  return false;
}

bool TGraphCurve::ChartMouseEvent(QEvent *event)
{
  auto *mouse = static_cast<QMouseEvent *>(event);
  const QPoint pos = mouse->position().toPoint();
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    QLineSeries *series = nullptr;
    int index = -1;
    if (HitTest(pos, series, index))
      GraphUOZClickSeries(series, index, mouse->button());
    // Every press, move and release over the chart is consumed, including a press that hits
    // nothing, so QChartView does no handling of its own.
    return true;
  }
  case QEvent::MouseMove:
    GraphUOZMouseMove(mouse->buttons(), pos);
    return true;
  case QEvent::MouseButtonRelease:
    GraphUOZMouseUp(mouse->button());
    return true;
  default:
    return false;
  }
}

void TGraphCurve::GraphUOZClickSeries(QLineSeries *series, int valueIndex, Qt::MouseButton button)
{
  if (!series || !FNodeOfSeries.contains(series) || valueIndex < 0 || valueIndex >= series->count())
    return;
  FDragSeries = series;
  FDragIndex = valueIndex;
  QTreeWidgetItem *node = FNodeOfSeries.value(series);
  if (!node)
    return;
  // Making the node current selects it, and the selection handler makes the curve current.
  Ui->TreeCalibration->setCurrentItem(node);
  TFlow *flow = dynamic_cast<TFlow *>(DataOf(node));
  // A locked flow takes no drag: the drag state is cleared and no snapshot is taken.
  if (!flow || !flow->IsEnabled()) {
    FDragSeries = nullptr;
    FDragIndex = -1;
    FDragStep = -1.0;
    return;
  }
  FDragStep = flow->GetStep();
  // The snapshot taken at the press is what GraphUOZMouseUp records, so the whole drag becomes one
  // step of the history.
  FDragBefore = Calibrations->History().Capture();
  FHasDragBefore = true;
  const QPointF point = series->at(valueIndex);
  if (button == Qt::LeftButton) {
    MoveCursor(point.x(), point.y());
  } else if (button == Qt::RightButton) {
    // A right click on the freeze point clears it, anywhere else moves it there. The drag state
    // stays set, so the release records this as an "Edit point" step.
    flow->SetFreezePoint(flow->FreezePoint() == valueIndex ? -1 : valueIndex);
    FFreezeIndex = flow->FreezePoint();
    FFreezeSeries->setVisible(FFreezeIndex >= 0);
    if (FFreezeIndex >= 0 && FFreezeIndex < series->count())
      MoveFreezeMarker(series->at(FFreezeIndex).x(), series->at(FFreezeIndex).y());
  }
}

void TGraphCurve::GraphUOZMouseMove(Qt::MouseButtons buttons, QPoint viewportPos)
{
  // Only a left-button drag begun on an enabled flow with a positive step moves a point.
  if (!(buttons & Qt::LeftButton) || !FDragSeries || FDragIndex < 0 || FDragStep <= 0.0)
    return;
  const QValueAxis *axis = VertAxisOf(FDragSeries);
  if (!axis)
    return;
  const double v = ValueAt(FDragSeries, viewportPos);
  // Values at or outside the vertical axis' ends are ignored, so a drag cannot reach the axis'
  // minimum or maximum.
  if (v >= axis->max() || v <= axis->min())
    return;
  const double value = DragValue(v, FDragStep);
  const double x = FDragSeries->at(FDragIndex).x();
  // The series is redrawn only when the rounded value changes, not at every mouse move.
  if (FDragSeries->at(FDragIndex).y() != value)
    FDragSeries->replace(FDragIndex, QPointF(x, value));
  MoveCursor(x, value);
  if (FFreezeIndex == FDragIndex)
    MoveFreezeMarker(x, value);
}

void TGraphCurve::GraphUOZMouseUp(Qt::MouseButton)
{
  if (!FDragSeries || FDragIndex < 0)
    return;
  if (TFlow *flow = FlowOf(FDragSeries)) {
    // SetPoint gives back the value the flow kept for the point.
    const double stored = flow->SetPoint(FDragIndex, FDragSeries->at(FDragIndex).y());
    // With a freeze point, every point is read back from the flow rather than only the dragged
    // one.
    if (FFreezeIndex >= 0) {
      QList<QPointF> points = FDragSeries->points();
      for (int i = 0; i < points.size(); ++i)
        points[i].setY(flow->Value(i));
      FDragSeries->replace(points);
    } else if (stored >= flow->GetMin()) {
      const QPointF point = FDragSeries->at(FDragIndex);
      if (point.y() != stored)
        FDragSeries->replace(FDragIndex, QPointF(point.x(), stored));
    }
    if (FHasDragBefore)
      RecordStep(tr("Edit point"), FDragBefore);
  }
  FHasDragBefore = false;
  FDragSeries = nullptr;
  FDragIndex = -1;
  FDragStep = -1.0;
}

// ---------------------------------------------------------------------------------------------
// Actions

void TGraphCurve::UpdateActions()
{
  const TBaseClass *data = DataOf(SelectedNode());
  // With nothing selected the actions keep the states they had.
  if (!data)
    return;
  // These five edit the data and are enabled only while it is unlocked.
  for (const char *name : {"SetValues", "ChangeValues", "SetColor", "ClearFP", "ClearValues"})
    Action(name)->setEnabled(data->IsEnabled());
  if (const TValueLabels *labels = FValueLabels.value(FSeriesOfNode.value(SelectedNode())))
    Action("VisibleValues")->setChecked(labels->IsShown());
  Action("VisibleData")->setChecked(data->IsVisibleData());
}

void TGraphCurve::AutoCreateFlowsExecute()
{
  if (!TPrompts::Instance().AskYesNo(this, tr("Attention!"), tr("Are you sure auto create flows?")))
    return;
  QTreeWidgetItem *node = SelectedNode();
  auto *calibration = dynamic_cast<TCalibration *>(DataOf(node));
  if (!calibration)
    return;
  // The snapshot is taken before the flows are created, so undo removes them in one step.
  ChangeModel(calibration, tr("Autocreate flows"), [&] { calibration->CreateFlows(); });
  RefreshBranch(node);
  TPrompts::Instance().Inform(this, windowTitle(), tr("Flows created"));
}

std::optional<double> TGraphCurve::AskValue(TBaseClass *data, TSetData::EUse use)
{
  // Parented to the window's parent when there is one, to this window otherwise.
  TSetData dialog(parentWidget() ? parentWidget() : this, data, use);
  // "Close" cancels: only a value confirmed with "Apply" is written.
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.GetValue();
}

void TGraphCurve::SetValuesExecute()
{
  QTreeWidgetItem *node = SelectedNode();
  TBaseClass *data = DataOf(node);
  if (!data)
    return;
  const std::optional<double> value = AskValue(data, TSetData::EUse::Set);
  if (!value)
    return;
  ChangeModel(data, tr("Set values"), [&] { data->SetAll(*value); });
  RefreshBranch(node);
}

void TGraphCurve::ChangeValuesExecute()
{
  QTreeWidgetItem *node = SelectedNode();
  TBaseClass *data = DataOf(node);
  if (!data)
    return;
  const std::optional<double> value = AskValue(data, TSetData::EUse::Change);
  // Adding 0 would still run every point through the freeze-point rule; nothing is asked for.
  if (!value || *value == 0.0)
    return;
  ChangeModel(data, tr("Change values"), [&] { data->AddToAll(*value); });
  RefreshBranch(node);
}

void TGraphCurve::SetColorExecute()
{
  TBaseClass *data = DataOf(SelectedNode());
  if (!data || !data->IsEnabled())
    return;
  // The colour chosen last is offered again the next time.
  std::uint32_t color = FLastColor;
  if (!TPrompts::Instance().ChooseColor(this, color))
    return;
  FLastColor = color;
  ChangeModel(data, tr("Set color"), [&] { data->SetColor(color); });
  Ui->TreeCalibration->viewport()->update();
}

void TGraphCurve::ClearFPExecute()
{
  TBaseClass *data = DataOf(SelectedNode());
  if (!data || !data->IsEnabled())
    return;
  ChangeModel(data, tr("Clear freeze point"), [&] { data->SetFreezePoint(-1); });
}

void TGraphCurve::ClearValuesExecute()
{
  TBaseClass *data = DataOf(SelectedNode());
  if (!data || !data->IsEnabled())
    return;
  ChangeModel(data, tr("Clear values"), [&] { data->SetAll(-100.0); });
}

void TGraphCurve::VisibleValuesExecute()
{
  // The menu has already inverted the checked state.
  if (TValueLabels *labels = FValueLabels.value(FSeriesOfNode.value(SelectedNode())))
    labels->SetShown(Action("VisibleValues")->isChecked());
}

void TGraphCurve::VisibleDataExecute()
{
  QTreeWidgetItem *node = SelectedNode();
  TBaseClass *data = DataOf(node);
  if (!data)
    return;
  const bool visible = Action("VisibleData")->isChecked();
  // Switched off for the selected flow, the flag is what the technician asked for: the curve
  // goes, although selecting it had drawn it.
  if (!visible && node == FLastFlowNode)
    FSelectionShows = false;
  ChangeModel(data, tr("Visible data on chart"), [&] { data->SetVisibleData(visible); });
  RefreshBranch(node);
}

bool TGraphCurve::ShownByFlag(const QTreeWidgetItem *node, const TFlow *flow) const
{
  // A flow's curve is drawn when its flag says so, or when it is the selected flow and selecting
  // it is still what shows it.
  return flow->IsVisibleData() || (node == FLastFlowNode && FSelectionShows);
}

TCalibrationHistory &TGraphCurve::History() const { return Calibrations->History(); }

bool TGraphCurve::IsModified(const TBaseClass *data) const
{
  if (!Calibrations)
    return false;
  const TCalibrationOrigin &origin = Calibrations->Origin();
  // Groups 0 and 1, each walked until GetCalibration returns null. A calibration node asks the
  // origin whether the calibration is modified; a flow node counts only when it holds data and
  // differs from both the ECU and the file.
  for (int g = 0; g < 2; ++g)
    for (int i = 0; const TCalibration *c = Calibrations->GetCalibration(g, i); ++i) {
      if (c == data)
        return origin.IsModified(*Calibrations, g, i);
      for (int f = 0; f < c->Count(); ++f)
        if (c->Flow(f) == data)
          return c->Flow(f)->HoldsData() && origin.DiffersFromEcu(*Calibrations, g, i, f) &&
                 origin.DiffersFromFile(*Calibrations, g, i, f);
    }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Undo

template <typename TChange> void TGraphCurve::ChangeModel(TBaseClass *, const QString &text, TChange change)
{
  // The set is captured before the change runs, so the step undoes exactly what the change did.
  // The first parameter is not used.
  RecordStep(text, Calibrations->History().Capture(), change);
}

void TGraphCurve::RecordStep(const QString &text, const SCalibrationSnapshot &before, const std::function<void()> &change)
{
  // A drag calls this with no change: its edit is already in the model, and the snapshot comes
  // from the press.
  if (change)
    change();
  TCalibrationHistory &history = Calibrations->History();
  const int steps = history.Count();
  history.Record(text, before);
  // The other windows that show the set follow the edit at once.
  if (history.Count() != steps && Messages)
    Messages->BroadcastCalibrationChanged(TMessages::EDelivery::Post);
}

void TGraphCurve::StepHistory(void (TCalibrationHistory::*step)())
{
  (Calibrations->History().*step)();
  ShowModel();
  if (Messages)
    Messages->BroadcastCalibrationChanged(TMessages::EDelivery::Post);
}

// Redraws every series from the model and moves the markers, without making any curve current, so
// the current curve and the live point stay as they were.
void TGraphCurve::ShowModel()
{
  for (auto it = FSeriesOfNode.cbegin(); it != FSeriesOfNode.cend(); ++it) {
    const TFlow *flow = dynamic_cast<const TFlow *>(DataOf(it.key()));
    if (!flow)
      continue;
    FillSeries(it.value(), flow);
    it.value()->setVisible(ShownByFlag(it.key(), flow));
  }
  // Only the cursor and freeze markers of the current curve follow the model here.
  UpdateMarkers();
  Ui->TreeCalibration->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Events

void TGraphCurve::customEvent(QEvent *event)
{
  // The live record goes to the online marker; a change of the set refreshes the whole tree.
  if (event->type() == WM_READINFO) {
    if (const auto *info = dynamic_cast<const TReadInfoEvent *>(event))
      ShowOnlinePoint(info->Info);
  } else if (event->type() == WM_CALIBRATIONCHANGED) {
    RefreshAll();
  } else {
    QWidget::customEvent(event);
  }
}

bool TGraphCurve::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == GraphUOZ->viewport()) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      return ChartMouseEvent(event);
    default:
      break;
    }
  } else if (watched == Ui->TreeCalibration->viewport() &&
             (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A right click pops the menu up for the node under the mouse and leaves the selection.
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton)
      return true;
    if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
      TreeCalibrationMouseUp(mouse->button(), mouse->position().toPoint());
      return true;
    }
  }
  // Left-button events on the tree and every other event pass on unchanged.
  return QWidget::eventFilter(watched, event);
}
