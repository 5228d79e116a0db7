/*
 * TTable is a window with a tree of calibrations (maps, then curves) and a grid that shows the
 * chosen one through TCalibrationTableModel, painted over by TTableCellDelegate. Every edit runs
 * through EditBlock or TypedValue inside one History().Change step, is refused while a transfer
 * runs, and then refreshes the model, the tree and the 3D surface and broadcasts that the set
 * changed. Incoming WM_READINFO records move a live-cell outline with a fading trail and feed live
 * fuel tuning or the fuel loop. A reference snapshot taken from the ECU's images or from a file
 * marks differing cells and counts differences per tree item. The session's online writer supplies
 * the state dot of each cell.
 */
#include "table.h"
#include "ui_table.h"

#include "files/appsettings.h"
#include "files/calibrationfiles.h"
#include "model/calibrationhistory.h"
#include "model/calibrationorigin.h"
#include "calibrationtablemodel.h"
#include "fuelloopdialog.h"
#include "onlineswitch.h"
#include "session/ecusession.h"
#include "session/onlinewriter.h"
#include "model/imagecodec.h"
#include "logs/datalog.h"
#include "files/loaddefaults.h"
#include "logs/logstats.h"
#include "mapsurface.h"
#include "link/messages.h"
#include "prompts.h"
#include "files/restorepoints.h"
#include "windowgeometry.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QMenu>
#include <QStyle>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Stored only on the tree's child items, so that a chosen item leads back to GetCalibration(group,
// index); root items carry neither role and CalibrationChosen ignores them.
constexpr int GroupRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;
// The trail is repainted every 100 ms while it has cells, so it fades in steps rather than all at
// once.
constexpr int FadeIntervalMs = 100;

}   // namespace

// Draws the live cell's outline, the fading trail and the mark of a cell that differs from the
// reference over the model's own cell; what it writes and outlines there is in the cell's own ink.
class TTableCellDelegate : public QStyledItemDelegate {
public:
  // Owned by the window, which it reads for the model's statistics and for CellMark while
  // painting.
  explicit TTableCellDelegate(TTable *window) : QStyledItemDelegate(window), Window(window) {}

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
  {
    // The model's background and text are drawn first, so everything below paints over them.
    QStyledItemDelegate::paint(painter, option, index);
    const QColor ink = Ink(option, index);
    if (Window->GridModel->HasStatistics()) {
      // The chosen figure of the data logs small in the upper left (the model shades the cell).
      painter->save();
      const QString figure = index.data(TCalibrationTableModel::StatisticsRole).toString();
      if (!figure.isEmpty()) {
        QFont small = option.font;
        // 70 % of the cell's font, never below 5 pt: 9 pt gives 6.3 pt, and 6 pt gives 5 pt.
        small.setPointSizeF(std::max(5.0, small.pointSizeF() * 0.7));
        small.setBold(true);
        painter->setFont(small);
        painter->setPen(ink);
        painter->drawText(option.rect.adjusted(3, 1, -2, 0), Qt::AlignLeft | Qt::AlignTop, figure);
      }
      painter->restore();
    }
    const QString proposal = index.data(TCalibrationTableModel::ProposalRole).toString();
    if (!proposal.isEmpty()) {
      // The change and the records under the proposed time, small, in the cell's lower left.
      painter->save();
      QFont small = option.font;
      small.setPointSizeF(std::max(5.0, small.pointSizeF() * 0.7));
      painter->setFont(small);
      painter->setPen(ink);
      painter->drawText(option.rect.adjusted(3, 0, -2, -1), Qt::AlignLeft | Qt::AlignBottom, proposal);
      painter->restore();
    }
    PaintOnlineState(painter, option, index);
    const double mark = Window->CellMark(index.row(), index.column());
    const bool differs = index.data(TCalibrationTableModel::DiffersRole).toBool();
    // Most cells have no mark and no difference, so they end here without the extra painter state.
    if (mark <= 0.0 && !differs)
      return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (differs) {
      const QRect r = option.rect;
      // The corner triangle is at most 8 px and half the row on short rows: a 22 px row gives 8
      // px, a 12 px row gives 6 px.
      const int side = std::min(8, r.height() / 2);
      const QPoint corner[3] = {r.topLeft(), r.topLeft() + QPoint(side, 0), r.topLeft() + QPoint(0, side)};
      painter->setPen(Qt::NoPen);
      painter->setBrush(QColor(230, 110, 0));
      painter->drawPolygon(corner, 3);
    }
    if (mark > 0.0) {
      QColor pen = ink;
      // The live cell (mark 1.0) gets an opaque 3 px frame; trail cells get a 2 px frame whose
      // opacity is their fading mark.
      pen.setAlphaF(float(mark));
      painter->setPen(QPen(pen, mark >= 1.0 ? 3 : 2));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
  }

private:
  // Online, a dot in the cell's upper right says what the point is to the ECU: amber changed and
  // not in it, blue on its way, red not sent, green in it and checked; ringed in the cell's ink so
  // that it reads on every heat colour.
  static void PaintOnlineState(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index)
  {
    using EOnline = TCalibrationTableModel::EOnline;
    // The model returns the writer's state as an int; None draws nothing, which is what the state
    // function gives while online is off and nothing is unsent.
    const auto state = EOnline(index.data(TCalibrationTableModel::OnlineRole).toInt());
    if (state == EOnline::None)
      return;
    // Every state other than the first three is drawn green.
    const QColor fill = state == EOnline::Pending   ? QColor(245, 160, 0)
                        : state == EOnline::Sending ? QColor(40, 110, 230)
                        : state == EOnline::Failed  ? QColor(220, 30, 30)
                                                    : QColor(30, 170, 60);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Diameter a third of the row height, kept within 5 .. 8 px: a 22 px row gives 7 px, a 34 px
    // row gives 8 px.
    const int d = std::max(5, std::min(8, option.rect.height() / 3));
    const QRect dot(option.rect.right() - d - 2, option.rect.top() + 2, d, d);
    painter->setPen(QPen(Ink(option, index), 1));
    painter->setBrush(fill);
    painter->drawEllipse(dot);
    painter->restore();
  }

  // The colour of the cell's own text: the selection's, the model's for a coloured cell, or the
  // palette's.
  static QColor Ink(const QStyleOptionViewItem &option, const QModelIndex &index)
  {
    // A selected cell's text is drawn in the highlight text colour, so the marks follow it.
    if (option.state & QStyle::State_Selected)
      return option.palette.color(QPalette::HighlightedText);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    return foreground.isValid() ? foreground.value<QBrush>().color() : option.palette.color(QPalette::Text);
  }

private:
  TTable *Window;
};

// Session is nullptr when the link has no session; the online button is then disabled and the fuel
// loop refuses to start.
TTable::TTable(QWidget *owner, TAllCalibration *calibrations, TCommunication *link, TMessages *messages,
               TLogStatistics *statistics)
    : QWidget(owner, Qt::Window), Ui(std::make_unique<Ui::TTable>()), Calibrations(calibrations),
      Communication(link), Messages(messages), Session(OnlineSwitch::SessionOf(link)), LogStatistics(statistics)
{
  Ui->setupUi(this);
  // The window deletes itself when closed, so the destructor runs on close.
  setAttribute(Qt::WA_DeleteOnClose);
  Clock.start();

  GridModel = new TCalibrationTableModel(this);
  // The model hands each typed value to TypedValue; an empty answer means the value was taken, any
  // other answer is the refusal to show.
  GridModel->SetEditor([this](int row, int column, const QString &text) { return TypedValue(row, column, text); });
  connect(GridModel, &TCalibrationTableModel::EditRefused, this, &TTable::Say);
  Ui->Grid->setModel(GridModel);
  auto *delegate = new TTableCellDelegate(this);
  Ui->Grid->setItemDelegate(delegate);
  // A refresh put off while an editor was open (see ShowChangedModel) runs once the editor has
  // closed, queued so that the editor's commit finishes first.
  connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
    if (RefreshPending)
      QMetaObject::invokeMethod(this, &TTable::ShowChangedModel, Qt::QueuedConnection);
  });
  Ui->Grid->horizontalHeader()->setDefaultSectionSize(40);
  Ui->Grid->horizontalHeader()->setMinimumSectionSize(30);
  Ui->Grid->verticalHeader()->setDefaultSectionSize(22);
  Ui->Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The filter turns + and - into steps and explains refused typing; see eventFilter.
  Ui->Grid->installEventFilter(this);
  // The grid's context menu lists the actions added to it in the loop below.
  Ui->Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Double-clicking a cell that takes no value explains why instead of doing nothing.
  connect(Ui->Grid, &QAbstractItemView::doubleClicked, this, &TTable::SayWhyACellTakesNoValue);
  Ui->Splitter->setStretchFactor(1, 1);

  // The order here is the order on the tool bar and in the menus. Actions given nullptr are wired
  // by hand below: the toggles through toggled, the statistics through triggered.
  EditActions = {
      MakeAction("A_SetValue", QKeySequence(Qt::CTRL | Qt::Key_E), &TTable::A_SetValueExecute),
      MakeAction("A_AddValue", QKeySequence(Qt::CTRL | Qt::Key_D), &TTable::A_AddValueExecute),
      MakeAction("A_Scale", QKeySequence(Qt::CTRL | Qt::Key_P), &TTable::A_ScaleExecute),
      MakeAction("A_StepUp", QKeySequence(), &TTable::A_StepUpExecute),
      MakeAction("A_StepDown", QKeySequence(), &TTable::A_StepDownExecute),
      MakeAction("A_InterpolateRows", QKeySequence(Qt::CTRL | Qt::Key_H), &TTable::A_InterpolateRowsExecute),
      MakeAction("A_InterpolateColumns", QKeySequence(Qt::CTRL | Qt::Key_J), &TTable::A_InterpolateColumnsExecute),
      MakeAction("A_InterpolateCorners", QKeySequence(Qt::CTRL | Qt::Key_K), &TTable::A_InterpolateCornersExecute),
      MakeAction("A_Smooth", QKeySequence(Qt::CTRL | Qt::Key_M), &TTable::A_SmoothExecute),
      MakeAction("A_Copy", QKeySequence::Copy, &TTable::A_CopyExecute),
      MakeAction("A_Paste", QKeySequence::Paste, &TTable::A_PasteExecute),
      MakeAction("A_Lock", QKeySequence(Qt::CTRL | Qt::Key_L), &TTable::A_LockExecute),
      MakeAction("A_TuneFromLogs", QKeySequence(), &TTable::A_TuneFromLogsExecute),
      MakeAction("A_TuneLive", QKeySequence(), nullptr),
      MakeAction("A_TuneAccept", QKeySequence(Qt::CTRL | Qt::Key_T), &TTable::A_TuneAcceptExecute),
      MakeAction("A_TuneOff", QKeySequence(), &TTable::A_TuneOffExecute),
      MakeAction("A_TuneLoop", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), nullptr),
      MakeAction("A_TuneLoopSettings", QKeySequence(), &TTable::A_TuneLoopSettingsExecute),
      MakeAction("A_Surface", QKeySequence(Qt::CTRL | Qt::Key_3), &TTable::A_SurfaceExecute),
      MakeAction("A_StatsOff", QKeySequence(), nullptr),
      MakeAction("A_StatsRecords", QKeySequence(), nullptr),
      MakeAction("A_StatsAfr", QKeySequence(Qt::CTRL | Qt::Key_G), nullptr),
      MakeAction("A_StatsAdvance", QKeySequence(), nullptr),
      MakeAction("A_Undo", QKeySequence::Undo, &TTable::A_UndoExecute),
      MakeAction("A_Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), &TTable::A_RedoExecute),
  };
  // Must run before Retranslate and the session block below, which both look up A_Online, the
  // action it creates.
  CreateTransferBar();
  // The fuel corrections share one button with a menu, so the tool bar fits a laptop's screen.
  auto *fuel = new QMenu(this);
  auto *fuelButton = new QToolButton(this);
  fuelButton->setObjectName(QStringLiteral("FuelButton"));
  fuelButton->setMenu(fuel);
  fuelButton->setPopupMode(QToolButton::InstantPopup);
  // So do the figures of the data logs, one of them at a time.
  auto *stats = new QMenu(this);
  auto *statsButton = new QToolButton(this);
  statsButton->setObjectName(QStringLiteral("StatsButton"));
  statsButton->setMenu(stats);
  statsButton->setPopupMode(QToolButton::InstantPopup);
  auto *statsGroup = new QActionGroup(this);
  // Statistics actions go only into their menu and exclusive group; Tune actions go into the
  // context menu and the fuel menu; A_Surface goes on the view bar; every other action goes on the
  // tool bar, with separators after StepDown, Smooth and Lock and the fuel button after Lock.
  for (QAction *action : std::as_const(EditActions)) {
    const QString name = action->objectName();
    if (name.startsWith(QLatin1String("A_Stats"))) {
      action->setCheckable(true);
      statsGroup->addAction(action);
      stats->addAction(action);
      continue;
    }
    Ui->Grid->addAction(action);
    if (name.startsWith(QLatin1String("A_Tune"))) {
      fuel->addAction(action);
      continue;
    }
    // What the grid shows goes on a row of its own, so the edits' row fits a laptop's screen in
    // every language.
    if (name == QLatin1String("A_Surface")) {
      Ui->ViewBar->addAction(action);
      continue;
    }
    Ui->ToolBar->addAction(action);
    if (name == QLatin1String("A_StepDown") || name == QLatin1String("A_Smooth") || name == QLatin1String("A_Lock"))
      Ui->ToolBar->addSeparator();
    if (name == QLatin1String("A_Lock")) {
      Ui->ToolBar->addWidget(fuelButton);
      Ui->ToolBar->addSeparator();
    }
  }
  // TuneLive and TuneLoop set the check themselves under a signal blocker, so they can be called
  // directly as well as from a click.
  Action("A_TuneLive")->setCheckable(true);
  connect(Action("A_TuneLive"), &QAction::toggled, this, &TTable::TuneLive);
  Action("A_TuneLoop")->setCheckable(true);
  connect(Action("A_TuneLoop"), &QAction::toggled, this, &TTable::TuneLoop);
  connect(&LoopTimer, &QTimer::timeout, this, &TTable::LoopPeriod);
  Ui->ViewBar->addWidget(statsButton);
  // Off is checked at the start; the action group keeps exactly one choice checked.
  Action("A_StatsOff")->setChecked(true);
  using EStatistic = TCalibrationTableModel::EStatistic;
  const std::pair<const char *, std::optional<EStatistic>> choices[] = {{"A_StatsOff", std::nullopt},
                                                                       {"A_StatsRecords", EStatistic::Records},
                                                                       {"A_StatsAfr", EStatistic::MeanAfr},
                                                                       {"A_StatsAdvance", EStatistic::MeanAdvance}};
  // Off passes nullopt, and each other action passes its figure.
  for (const auto &[name, shown] : choices)
    connect(Action(name), &QAction::triggered, this, [this, shown] { ShowLogStatistics(shown); });
  // Without log statistics, nothing refreshes the figures and choosing one only explains why none
  // shows.
  if (LogStatistics)
    connect(LogStatistics, &TLogStatistics::Changed, this, &TTable::RefreshLogStatistics);
  CompareBox = new QComboBox(this);
  CompareBox->setObjectName(QStringLiteral("CompareBox"));
  CompareBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Ui->ViewBar->addSeparator();
  Ui->ViewBar->addWidget(CompareBox);
  // activated fires only on the user's choice, not on setCurrentIndex, so Retranslate refilling
  // the box and CompareWith resetting it start no new comparison.
  connect(CompareBox, &QComboBox::activated, this, &TTable::CompareChosen);

  if (Calibrations) {
    // Undo and redo follow the history; the first call sets their state before any change arrives.
    auto followHistory = [this] {
      Action("A_Undo")->setEnabled(Calibrations->History().CanUndo());
      Action("A_Redo")->setEnabled(Calibrations->History().CanRedo());
    };
    connect(&Calibrations->History(), &TCalibrationHistory::Changed, this, followHistory);
    followHistory();
  }
  Retranslate();
  FillTree();
  // Measures the names FillTree just put in, so it must come after it.
  FitListToNames();
  // Connected after filling, so building the tree opens no calibration.
  connect(Ui->CalibrationTree, &QTreeWidget::currentItemChanged, this, &TTable::CalibrationChosen);
  FadeTimer.setInterval(FadeIntervalMs);
  connect(&FadeTimer, &QTimer::timeout, this, &TTable::FadeTrail);
  // The model takes the grid's palette for its cell colours; changeEvent passes on later changes.
  GridModel->SetPalette(Ui->Grid->palette());
  if (Session) {
    TOnlineWriter &online = Session->Online();
    // No dots while online is off and nothing is left unsent; otherwise each cell asks the writer
    // for its state within the shown calibration.
    GridModel->SetOnlineState([this, &online](int row, int column) {
      if (!online.IsOn() && online.Unsent().none())
        return TCalibrationTableModel::EOnline::None;
      return TCalibrationTableModel::EOnline(online.State(GridModel->Group(), GridModel->Index(), row, column));
    });
    connect(&online, &TOnlineWriter::StatesChanged, this, [this] { Ui->Grid->viewport()->update(); });
    connect(&online, &TOnlineWriter::SendFailed, this, [this](const QString &why) { Say(tr("Not sent to Zolt: %1").arg(why)); });
    // The button follows the writer under a blocker, so A_OnlineToggled does not call Set again.
    // When online goes off, a running fuel loop stops as well, since its corrections travel as
    // online edits.
    connect(&online, &TOnlineWriter::OnChanged, this, [this](bool on) {
      const QSignalBlocker quiet(Action("A_Online"));
      Action("A_Online")->setChecked(on);
      if (!on && FuelLoop && FuelLoop->IsRunning())
        TuneLoop(false);
    });
    Action("A_Online")->setChecked(online.IsOn());
  }

  // The first map is shown at the start; it also sets the tree's current item.
  ShowCalibration(0, 0);
  if (Messages)
    Messages->Add(this);
  // Geometry saved by closeEvent is restored; without any saved, the window is centred.
  if (!WindowGeometry::Restore(this))
    WindowGeometry::CentreOnScreen(this);
}

TTable::~TTable()
{
  // An editor still open commits as the grid goes; nothing of this window may take it then.
  GridModel->SetEditor({});
  // Signals still coming from the model, such as EditRefused, no longer reach this window while it
  // is being destroyed.
  disconnect(GridModel, nullptr, this, nullptr);
  if (Messages)
    Messages->Remove(this);
}

// WindowShortcut with addAction on the window keeps each key working anywhere in this window, even
// for an action that is on no bar. A null execute leaves the wiring to the caller.
QAction *TTable::MakeAction(const char *name, const QKeySequence &shortcut, void (TTable::*execute)())
{
  auto *action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  addAction(action);
  if (execute)
    connect(action, &QAction::triggered, this, execute);
  return action;
}

// Looks the action up by the object name set in MakeAction.
QAction *TTable::Action(const char *name) const { return findChild<QAction *>(QLatin1String(name)); }
QTableView *TTable::Grid() const { return Ui->Grid; }
QString TTable::StatusText() const { return Ui->StatusLine->text(); }
void TTable::Say(const QString &text) { Ui->StatusLine->setText(text); }

// True only for a valid cell the model does not mark editable; the status line then gets
// TableEdit's reason for that one-cell block. The key filter swallows the key on true.
bool TTable::SayWhyACellTakesNoValue(const QModelIndex &index)
{
  const TCalibration *calibration = GridModel->Calibration();
  if (!calibration || !index.isValid() || (GridModel->flags(index) & Qt::ItemIsEditable))
    return false;
  Say(TableEdit::Refusal(*calibration, SCellBlock{index.row(), index.column(), index.row(), index.column()}));
  return true;
}

// Gives each action its menu text, its short tool-bar text and a tool tip with its key. Every name
// in the table must exist as an action.
void TTable::Retranslate()
{
  setWindowTitle(tr("Table"));
  // The caption for the menu and the tool tip, and the short one the tool bar shows.
  struct SCaption {
    const char *Name;
    QString Text, Short;
  };
  const SCaption captions[] = {
      {"A_SetValue", tr("Set to value…"), tr("Set")},
      {"A_AddValue", tr("Add value…"), tr("Add")},
      {"A_Scale", tr("Scale by percent…"), tr("Scale %")},
      {"A_StepUp", tr("One step up (+; Ctrl++ ten steps)"), QStringLiteral("+")},
      {"A_StepDown", tr("One step down (-; Ctrl+- ten steps)"), QStringLiteral("−")},
      {"A_InterpolateRows", tr("Interpolate horizontally"), tr("Interpolate ↔")},
      {"A_InterpolateColumns", tr("Interpolate vertically"), tr("Interpolate ↕")},
      {"A_InterpolateCorners", tr("Interpolate from the corners"), tr("From corners")},
      {"A_Smooth", tr("Smooth"), tr("Smooth")},
      {"A_Copy", tr("Copy"), tr("Copy")},
      {"A_Paste", tr("Paste"), tr("Paste")},
      {"A_Lock", tr("Lock or unlock the selected flows"), tr("Lock")},
      {"A_TuneFromLogs", tr("Fuel corrections from data logs…"), tr("Fuel from logs")},
      {"A_TuneLive", tr("Fuel corrections while driving"), tr("Fuel live")},
      {"A_TuneAccept", tr("Take the fuel corrections of the selection"), tr("Take fuel")},
      {"A_TuneOff", tr("Hide the fuel corrections"), tr("Hide fuel")},
      {"A_TuneLoop", tr("Fuel corrections sent while driving (closed loop; Esc stops)"), tr("Fuel loop")},
      {"A_TuneLoopSettings", tr("Fuel loop settings…"), tr("Loop settings")},
      {"A_Surface", tr("The map as a surface in 3D"), tr("3D")},
      {"A_StatsOff", tr("No data log statistics"), tr("Off")},
      {"A_StatsRecords", tr("Records of the data logs per cell"), tr("Records")},
      {"A_StatsAfr", tr("Mean AFR of the data logs per cell"), tr("AFR")},
      {"A_StatsAdvance", tr("Mean advance of the data logs per cell"), tr("Advance")},
      {"A_Undo", tr("Undo"), tr("Undo")},
      {"A_Redo", tr("Redo"), tr("Redo")},
      {"A_Online", tr("Online: every edit goes to Zolt at once"), tr("Online")},
  };
  for (const auto &[name, caption, shortCaption] : captions) {
    QAction *action = Action(name);
    action->setText(caption);
    action->setIconText(shortCaption);
    // For example "Copy (Ctrl+C)"; an action without a key shows only its caption.
    action->setToolTip(action->shortcut().isEmpty()
                           ? caption
                           : QStringLiteral("%1 (%2)").arg(caption, action->shortcut().toString(QKeySequence::NativeText)));
  }
  // The box is rebuilt in the new language on its old choice; -1 before the first fill becomes 0,
  // no comparison. Each item carries its EReference, which CompareChosen reads back.
  const int chosen = std::max(0, CompareBox->currentIndex());
  CompareBox->clear();
  CompareBox->addItem(tr("No comparison"), int(EReference::None));
  CompareBox->addItem(tr("Compare with Zolt at the last read"), int(EReference::LastRead));
  CompareBox->addItem(tr("Compare with Zolt at the last write"), int(EReference::LastWritten));
  CompareBox->addItem(tr("Compare with a restore point…"), int(EReference::RestorePoint));
  CompareBox->addItem(tr("Compare with a calibration file…"), int(EReference::File));
  CompareBox->setCurrentIndex(chosen);
  if (auto *fuelButton = findChild<QToolButton *>(QStringLiteral("FuelButton")))
    fuelButton->setText(tr("Fuel corrections"));
  if (auto *statsButton = findChild<QToolButton *>(QStringLiteral("StatsButton"))) {
    statsButton->setText(tr("Log statistics"));
    statsButton->setToolTip(tr("Where the data logs open in the log viewer ran in the map: the cells shaded by "
                               "their records, a figure of them in each"));
  }
  // Root captions are set only when both roots exist; without calibrations the tree is empty.
  if (Ui->CalibrationTree->topLevelItemCount() == 2) {
    Ui->CalibrationTree->topLevelItem(0)->setText(0, tr("Maps"));
    Ui->CalibrationTree->topLevelItem(1)->setText(0, tr("Curves"));
  }
}

// ---------------------------------------------------------------------------------------------
// The calibrations

void TTable::FillTree()
{
  QTreeWidget *tree = Ui->CalibrationTree;
  tree->clear();
  if (!Calibrations)
    return;
  // GetCalibration returns null past the last one, which ends each group's loop.
  for (int g = 0; g < 2; ++g) {
    auto *root = new QTreeWidgetItem(tree, {g == 0 ? tr("Maps") : tr("Curves")});
    // Roots are enabled but not selectable, and they carry no roles.
    root->setFlags(Qt::ItemIsEnabled);
    for (int i = 0; const TCalibration *c = Calibrations->GetCalibration(g, i); ++i) {
      auto *item = new QTreeWidgetItem(root, {c->Name()});
      item->setData(0, GroupRole, g);
      item->setData(0, IndexRole, i);
    }
    root->setExpanded(true);
  }
  // Adds the difference counts and change marks to the plain names.
  RefreshTree();
}

void TTable::FitListToNames()
{
  // As wide as its longest name with a count of differences and the change mark, so no name is
  // cut (as "INJ Temperature" was in a fixed width).
  const QTreeWidget *tree = Ui->CalibrationTree;
  int widestName = 0;
  for (int g = 0; g < tree->topLevelItemCount(); ++g)
    for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i)
      widestName = std::max(widestName, tree->fontMetrics().horizontalAdvance(tree->topLevelItem(g)->child(i)->text(0)));
  // Width is two indents plus the widest name plus room for a sample suffix, frames and a vertical
  // scroll bar; the grid takes the rest of the window.
  const int listWidth = 2 * tree->indentation() + widestName +
                        tree->fontMetrics().horizontalAdvance(QStringLiteral("  (432) *")) + 2 * tree->frameWidth() +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  Ui->Splitter->setSizes({listWidth, width() - listWidth});
}

void TTable::RefreshTree()
{
  if (!Calibrations)
    return;
  const TCalibrationOrigin &origin = Calibrations->Origin();
  for (int g = 0; g < Ui->CalibrationTree->topLevelItemCount(); ++g) {
    QTreeWidgetItem *root = Ui->CalibrationTree->topLevelItem(g);
    for (int i = 0; i < root->childCount(); ++i) {
      const TCalibration *c = Calibrations->GetCalibration(g, i);
      QString text = c->Name();
      // The count appears only while a reference is set, and " *" appears when the origin reports
      // the calibration as modified.
      if (GridModel->Reference())
        text += QStringLiteral("  (%1)").arg(GridModel->Differences(*Calibrations, g, i));
      if (origin.IsModified(*Calibrations, g, i))
        text += QStringLiteral(" *");
      root->child(i)->setText(0, text);
    }
  }
}

void TTable::ShowCalibration(int group, int index)
{
  TCalibration *calibration = Calibrations ? Calibrations->GetCalibration(group, index) : nullptr;
  if (!calibration)
    return;
  // The tree is synchronised under a blocker, so setCurrentItem does not call CalibrationChosen
  // back into this method.
  if (QTreeWidgetItem *root = Ui->CalibrationTree->topLevelItem(group); root && index < root->childCount()) {
    const QSignalBlocker blocker(Ui->CalibrationTree);
    Ui->CalibrationTree->setCurrentItem(root->child(index));
  }
  GridModel->SetCalibration(calibration, group, index);
  // Every number whole: the widest the calibration can hold, or its widest axis value.
  const QFontMetrics metrics = Ui->Grid->fontMetrics();
  // Column width is the widest of min and max shown with the step's decimals and of the first
  // flow's axis values, plus 10 px. For example, limits 0 .. 250 with step 0.1 measure "250.0".
  const int decimals = TableEdit::Decimals(calibration->GetStep());
  int width = 0;
  for (double v : {calibration->GetMin(), calibration->GetMax()})
    width = std::max(width, metrics.horizontalAdvance(QLocale().toString(v, 'f', decimals)));
  for (int i = 0; i < calibration->Flow(0)->Count(); ++i)
    width = std::max(width, metrics.horizontalAdvance(QString::number(calibration->Flow(0)->AxisValue(i))));
  Ui->Grid->horizontalHeader()->setDefaultSectionSize(width + 10);
  for (int c = 0; c < GridModel->columnCount(); ++c)
    Ui->Grid->horizontalHeader()->resizeSection(c, width + 10);
  // The live cell and its trail were positions in the previous calibration; the next record sets
  // them anew.
  Live = {};
  Trail.clear();
  Ui->Grid->setCurrentIndex(GridModel->index(0, 0));
  ShowProposals();
  RefreshLogStatistics();
  // The surface follows only maps, that is, calibrations with more than one flow.
  if (Surface && calibration->Count() > 1)
    Surface->ShowMap(calibration);
  Say({});
}

void TTable::CalibrationChosen()
{
  const QTreeWidgetItem *item = Ui->CalibrationTree->currentItem();
  if (item && item->data(0, GroupRole).isValid())
    ShowCalibration(item->data(0, GroupRole).toInt(), item->data(0, IndexRole).toInt());
}

void TTable::ShowChangedModel()
{
  // A refresh now would reset the cell being edited; it is marked pending, and the grid's
  // closeEditor runs it later.
  if (Ui->Grid->indexWidget(Ui->Grid->currentIndex())) {
    RefreshPending = true;
    return;
  }
  RefreshPending = false;
  GridModel->Refresh();
  RefreshTree();
  if (Surface)
    Surface->Refresh();
}

// For this window's own edits: it also broadcasts to the other windows. ShowChangedModel answers
// such broadcasts without sending one, so two windows never echo each other.
void TTable::ModelChanged()
{
  GridModel->Refresh();
  RefreshTree();
  if (Surface)
    Surface->Refresh();
  // The graphic editor and every other window that shows the set follow at once.
  if (Messages)
    Messages->BroadcastCalibrationChanged(TMessages::EDelivery::Post);
}

// ---------------------------------------------------------------------------------------------
// Edits

SCellBlock TTable::SelectedBlock() const
{
  // The bounding rectangle of the selection: cells (1,2) and (3,0) give rows 1..3 and columns
  // 0..2. Nothing selected gives the empty block.
  const QModelIndexList selected = Ui->Grid->selectionModel() ? Ui->Grid->selectionModel()->selectedIndexes()
                                                              : QModelIndexList{};
  if (selected.isEmpty())
    return {};
  SCellBlock block{selected.first().row(), selected.first().column(), selected.first().row(),
                   selected.first().column()};
  for (const QModelIndex &index : selected) {
    block.Top = std::min(block.Top, index.row());
    block.Bottom = std::max(block.Bottom, index.row());
    block.Left = std::min(block.Left, index.column());
    block.Right = std::max(block.Right, index.column());
  }
  return block;
}

// The current index moves to the block's top left, then the rectangle replaces the selection.
void TTable::Select(const SCellBlock &block)
{
  Ui->Grid->setCurrentIndex(GridModel->index(block.Top, block.Left));
  Ui->Grid->selectionModel()->select(
      QItemSelection(GridModel->index(block.Top, block.Left), GridModel->index(block.Bottom, block.Right)),
      QItemSelectionModel::ClearAndSelect);
}

void TTable::EditBlock(const QString &text, const std::function<QString(TCalibration &, const SCellBlock &)> &edit)
{
  TCalibration *calibration = GridModel->Calibration();
  if (!calibration)
    return;
  // Refused during a transfer, as are typing, taking corrections, undo and redo.
  if (Calibrations->IsTransferRunning()) {
    Say(tr("A transfer with Zolt is running: no edit until it has ended."));
    return;
  }
  const SCellBlock block = SelectedBlock();
  QString refused;
  // The edit runs inside one undo step, and its refusal text is captured. The status line shows
  // that text, or clears on success, and the model is refreshed only when the edit was taken.
  Calibrations->History().Change(text, [&] { refused = edit(*calibration, block); });
  Say(refused);
  if (refused.isEmpty())
    ModelChanged();
}

// Called by the model for one typed cell. Parsing comes first, so malformed text never reaches the
// history. Unlike ModelChanged it refreshes neither the model nor the surface, only the tree and
// the other windows.
QString TTable::TypedValue(int row, int column, const QString &text)
{
  TCalibration *calibration = GridModel->Calibration();
  if (Calibrations->IsTransferRunning())
    return tr("A transfer with Zolt is running: no edit until it has ended.");
  double value = 0.0;
  if (QString refused = TableEdit::ParseTyped(*calibration, text, value); !refused.isEmpty())
    return refused;
  QString refused;
  Calibrations->History().Change(tr("Type value"), [&] {
    refused = TableEdit::Set(*calibration, SCellBlock{row, column, row, column}, value);
  });
  if (refused.isEmpty()) {
    Say({});
    RefreshTree();
    if (Messages)
      Messages->BroadcastCalibrationChanged(TMessages::EDelivery::Post);
  }
  return refused;
}

bool TTable::AskNumber(const QString &title, const QString &label, double &value, const QString &initial)
{
  bool ok = false;
  const QString text = TPrompts::Instance().AskText(this, title, label, initial, &ok);
  if (!ok)
    return false;
  // The user's locale comes first, then the C locale, so both "1,5" and "1.5" are accepted where
  // the locale uses a comma. Infinities and NaN are refused.
  value = QLocale().toDouble(text.trimmed(), &ok);
  if (!ok)
    value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value)) {
    Say(tr("\"%1\" is not a number.").arg(text.trimmed()));
    return false;
  }
  return true;
}

void TTable::A_SetValueExecute()
{
  TCalibration *calibration = GridModel->Calibration();
  double value = 0.0;
  // Offered: the value of the selection's first cell, to be changed rather than typed anew.
  const SCellBlock block = SelectedBlock();
  // The top-left selected cell's shown text is offered, or "0" when it shows nothing.
  const QString current = GridModel->index(block.Top, block.Left).data(Qt::DisplayRole).toString();
  if (!calibration || !AskNumber(tr("Set to value"), tr("Value:"), value, current.isEmpty() ? QStringLiteral("0") : current))
    return;
  // Only Set checks the limits here; Add and Scale leave their bounds to TableEdit.
  if (value < calibration->GetMin() || value > calibration->GetMax()) {
    Say(tr("%1 is outside %2 … %3.")
            .arg(QLocale().toString(value), QLocale().toString(calibration->GetMin()),
                 QLocale().toString(calibration->GetMax())));
    return;
  }
  EditBlock(tr("Set to value"), [value](TCalibration &c, const SCellBlock &b) { return TableEdit::Set(c, b, value); });
}

void TTable::A_AddValueExecute()
{
  double value = 0.0;
  if (AskNumber(tr("Add value"), tr("Value to add (negative to take away):"), value))
    EditBlock(tr("Add value"), [value](TCalibration &c, const SCellBlock &b) { return TableEdit::Add(c, b, value); });
}

void TTable::A_ScaleExecute()
{
  double percent = 0.0;
  if (AskNumber(tr("Scale by percent"), tr("Percent (+10 is 10 % more):"), percent))
    EditBlock(tr("Scale by percent"),
              [percent](TCalibration &c, const SCellBlock &b) { return TableEdit::Scale(c, b, percent); });
}

void TTable::StepBy(int steps)
{
  EditBlock(steps > 0 ? tr("Step up") : tr("Step down"),
            [steps](TCalibration &c, const SCellBlock &b) { return TableEdit::Step(c, b, steps); });
}

void TTable::A_InterpolateRowsExecute()
{
  // TableEdit's functions match the edit signature and are passed as they are.
  EditBlock(tr("Interpolate horizontally"), &TableEdit::InterpolateRows);
}

void TTable::A_InterpolateColumnsExecute()
{
  EditBlock(tr("Interpolate vertically"), &TableEdit::InterpolateColumns);
}

void TTable::A_InterpolateCornersExecute()
{
  EditBlock(tr("Interpolate from the corners"), &TableEdit::InterpolateCorners);
}

void TTable::A_SmoothExecute() { EditBlock(tr("Smooth"), &TableEdit::Smooth); }

void TTable::A_CopyExecute()
{
  const TCalibration *calibration = GridModel->Calibration();
  const SCellBlock block = SelectedBlock();
  if (!calibration || block.IsEmpty())
    return;
  QGuiApplication::clipboard()->setText(TableEdit::ToText(*calibration, block));
  Say(tr("%1 cells copied.").arg(block.Rows() * block.Columns()));
}

void TTable::A_PasteExecute()
{
  TValueGrid values;
  QString error;
  if (!TableEdit::FromText(QGuiApplication::clipboard()->text(), values, error)) {
    Say(error);
    return;
  }
  TCalibration *calibration = GridModel->Calibration();
  if (!calibration)
    return;
  // One value fills the selection; a block goes in with its top left at the selection's.
  if (values.size() == 1 && values.front().size() == 1) {
    const double value = values.front().front();
    if (value < calibration->GetMin() || value > calibration->GetMax()) {
      Say(tr("%1 is outside %2 … %3.")
              .arg(QLocale().toString(value), QLocale().toString(calibration->GetMin()),
                   QLocale().toString(calibration->GetMax())));
      return;
    }
    EditBlock(tr("Paste"), [value](TCalibration &c, const SCellBlock &b) { return TableEdit::Set(c, b, value); });
    return;
  }
  // The grid is captured by reference; EditBlock calls the edit before it returns.
  EditBlock(tr("Paste"), [&values](TCalibration &c, const SCellBlock &b) {
    return TableEdit::Paste(c, b.Top, b.Left, values);
  });
}

void TTable::A_LockExecute()
{
  TCalibration *calibration = GridModel->Calibration();
  const SCellBlock block = SelectedBlock();
  if (!calibration || block.IsEmpty())
    return;
  // A lock is the user's choice, not an edit: no undo step. Any locked row unlocks them all.
  bool anyLocked = false;
  for (int row = block.Top; row <= block.Bottom; ++row)
    anyLocked = anyLocked || !calibration->Flow(row)->IsEnabled();
  for (int row = block.Top; row <= block.Bottom; ++row)
    calibration->Flow(row)->SetEnabled(anyLocked);
  Say(anyLocked ? tr("Unlocked.") : tr("Locked."));
  ModelChanged();
}

// ---------------------------------------------------------------------------------------------
// Fuel corrections

void TTable::ShowProposals()
{
  // Proposals show only on group 0, index 4 or 5, and only while tuning or a running loop exists;
  // otherwise an empty list clears them.
  const bool injectionMap = GridModel->Group() == 0 && (GridModel->Index() == 4 || GridModel->Index() == 5);
  const bool looping = FuelLoop && FuelLoop->IsRunning();
  const bool show = (Tuning || looping) && injectionMap;
  std::vector<SAutotuneCell> cells;
  // With the loop running, each cell's measurements from the loop are shown, plus the cells of
  // this map that were blended last period; otherwise Tuning's proposals are shown.
  if (show && looping) {
    // The loop's cells: what each measured (records, spread), and the ones blended last period.
    cells = FuelLoop->Cells(GridModel->Index());
    for (const SAutotuneCell &blended : FuelLoop->Blended())
      if (blended.Map == GridModel->Index())
        cells.push_back(blended);
  } else if (show) {
    cells = Tuning->Cells(*Calibrations, GridModel->Index());
  }
  GridModel->SetProposals(cells);
  ProposalsShown = show;
  FitRows();
  // Restarted here; customEvent redraws proposals at most once a second from this clock.
  SinceProposals.start();
}

void TTable::FitRows()
{
  // Room for the small line of proposals or figures under each value.
  const int height = ProposalsShown || GridModel->HasStatistics() ? 34 : 22;
  Ui->Grid->verticalHeader()->setDefaultSectionSize(height);
  for (int r = 0; r < GridModel->rowCount(); ++r)
    Ui->Grid->verticalHeader()->resizeSection(r, height);
}

// False when a figure was chosen but none can be shown. The choice stays checked, and the status
// line explains: curves are not counted, or no log is open.
bool TTable::ShowLogStatistics(std::optional<TCalibrationTableModel::EStatistic> shown)
{
  StatisticShown = shown;
  const char *checked = !shown                                                   ? "A_StatsOff"
                        : *shown == TCalibrationTableModel::EStatistic::Records ? "A_StatsRecords"
                        : *shown == TCalibrationTableModel::EStatistic::MeanAfr ? "A_StatsAfr"
                                                                                : "A_StatsAdvance";
  Action(checked)->setChecked(true);
  RefreshLogStatistics();
  if (!shown || GridModel->HasStatistics())
    return true;
  const TCalibration *calibration = GridModel->Calibration();
  Say(LogStatistics && !LogStatistics->Logs().isEmpty() && calibration && calibration->Count() == 1
          ? tr("The data logs are counted over the maps, not over the curves.")
          : tr("No data log is open in the log viewer: open the logs of a drive there to see where it ran."));
  return false;
}

void TTable::RefreshLogStatistics()
{
  const TCalibration *calibration = GridModel->Calibration();
  // Figures exist only for group 0 and are looked up by the calibration's name. Without a choice
  // nullopt is passed, so the figure kind passed with it has no effect.
  const SMapStatistics *statistics = StatisticShown && LogStatistics && calibration && GridModel->Group() == 0
                                         ? LogStatistics->ForMap(calibration->Name())
                                         : nullptr;
  GridModel->SetStatistics(statistics ? std::optional(*statistics) : std::nullopt,
                           StatisticShown.value_or(TCalibrationTableModel::EStatistic::MeanAfr));
  FitRows();
}

// Reads every log first; one unreadable log stops everything and keeps the earlier Tuning.
// StartLog separates the logs within one TAutotune.
bool TTable::TuneFromLogs(const QStringList &logs)
{
  auto tune = std::make_unique<TAutotune>();
  for (const QString &log : logs) {
    std::vector<SInfo> records;
    QString error;
    if (!DataLog::ReadAll(log, records, error)) {
      Say(tr("%1: %2").arg(QDir::toNativeSeparators(log), error));
      return false;
    }
    tune->StartLog();
    tune->Add(records);
  }
  // Kept only with a proposal for index 4 or 5; the view then moves to one of them, index 4 first.
  if (!tune->HasProposal(*Calibrations, 4) && !tune->HasProposal(*Calibrations, 5)) {
    Say(tr("No cell has enough steady warm records."));
    return false;
  }
  Tuning = std::move(tune);
  if (GridModel->Group() != 0 || (GridModel->Index() != 4 && GridModel->Index() != 5))
    ShowCalibration(0, Tuning->HasProposal(*Calibrations, 4) ? 4 : 5);
  ShowProposals();
  Say(tr("Fuel corrections from %n log(s): select cells and take them with Ctrl+T.", nullptr, int(logs.size())));
  return true;
}

void TTable::A_TuneFromLogsExecute()
{
  const QString file = TPrompts::Instance().ChooseOpenFile(this, tr("Fuel corrections from data logs"), QString(),
                                                           tr("Data logs") + QStringLiteral(" (*.zlf)"));
  if (!file.isEmpty())
    TuneFromLogs({file});
}

// Switching on replaces Tuning with an empty one, dropping proposals from logs. Switching off
// keeps what was gathered shown until Hide.
void TTable::TuneLive(bool on)
{
  TuningLive = on;
  if (on) {
    Tuning = std::make_unique<TAutotune>();
    Say(tr("Fuel corrections fill as you drive."));
  }
  {
    const QSignalBlocker blocker(Action("A_TuneLive"));
    Action("A_TuneLive")->setChecked(on);
  }
  ShowProposals();
}

bool TTable::TuneLoop(bool on)
{
  // Sets the button's check without calling TuneLoop again through toggled.
  auto keep = [this](bool checked) {
    const QSignalBlocker blocker(Action("A_TuneLoop"));
    Action("A_TuneLoop")->setChecked(checked);
  };
  if (!on) {
    LoopTimer.stop();
    if (FuelLoop && FuelLoop->IsRunning()) {
      FuelLoop->Stop();
      Say(tr("The fuel loop stopped; what it sent stays in Zolt. Undo (Ctrl+Z) takes all of it back."));
    }
    keep(false);
    ShowProposals();
    return true;
  }
  // The corrections travel as online edits: without online there is no loop.
  if (!Session || (!Session->Online().IsOn() && !OnlineSwitch::Set(this, Session, true, [this](const QString &text) { Say(text); }))) {
    if (!Session)
      Say(tr("The fuel loop needs a connection to Zolt."));
    keep(false);
    return false;
  }
  SAutotuneSettings tune;
  SFuelLoopSettings loop;
  TSettingsFile::Current().LoadFuelLoop(tune, loop);
  // Check returns a refusal text for settings the loop cannot run with; empty means usable.
  if (const QString refused = TFuelLoop::Check(tune, loop); !refused.isEmpty()) {
    Say(refused);
    keep(false);
    return false;
  }
  // Live tuning and log proposals end, and the loop's cells take their place.
  TuneLive(false);
  Tuning.reset();
  FuelLoop = std::make_unique<TFuelLoop>(*Calibrations, tune, loop);
  FuelLoop->Start();
  // The period is in seconds: 2.5 s gives a 2500 ms timer.
  LoopTimer.start(int(loop.PeriodS * 1000));
  keep(true);
  if (GridModel->Group() != 0 || (GridModel->Index() != 4 && GridModel->Index() != 5))
    ShowCalibration(0, 4);
  ShowProposals();
  // Checks the map shown after any switch to index 4; only enabled flows that hold data can
  // change.
  const TCalibration *shown = Calibrations->GetCalibration(0, GridModel->Index());
  bool anyOpen = false;
  for (int f = 0; f < shown->Count(); ++f)
    anyOpen = anyOpen || (shown->Flow(f)->IsEnabled() && shown->Flow(f)->HoldsData());
  if (!anyOpen)
    Say(tr("The fuel loop runs, but every flow of %1 is locked: it changes nothing until flows are unlocked (Ctrl+L).")
            .arg(shown->Name()));
  else
    Say(tr("The fuel loop runs: every %1 s the cells with enough steady records move toward AFR %2 (Esc stops).")
            .arg(loop.PeriodS)
            .arg(tune.TargetAfr));
  return true;
}

// Runs on each period of the timer; a transfer skips the period. Step returns the cells it
// changed, some of them blended: 7 changed with 2 blended reads "5 cells corrected, 2 … followed".
void TTable::LoopPeriod()
{
  if (!FuelLoop || !FuelLoop->IsRunning())
    return;
  if (Calibrations->IsTransferRunning())   // a read or write of the technician's: next period
    return;
  const std::vector<SAutotuneCell> changed = FuelLoop->Step();
  if (changed.empty())
    return;
  const auto blended = std::count_if(changed.begin(), changed.end(), [](const SAutotuneCell &c) { return c.Blended; });
  ModelChanged();
  ShowProposals();
  Say(tr("Fuel loop: %1 cells corrected, %2 between them followed.").arg(qsizetype(changed.size()) - blended).arg(blended));
}

void TTable::A_TuneLoopSettingsExecute()
{
  SAutotuneSettings tune;
  SFuelLoopSettings loop;
  // The new settings are saved only; a running loop keeps those it was built with.
  TSettingsFile settings = TSettingsFile::Current();
  settings.LoadFuelLoop(tune, loop);
  TFuelLoopDialog dialog(this, tune, loop);
  if (dialog.exec() != QDialog::Accepted)
    return;
  if (!settings.SaveFuelLoop(dialog.Tune(), dialog.Loop()))
    Say(tr("The fuel loop settings could not be kept in the settings file."));
  if (FuelLoop && FuelLoop->IsRunning())
    Say(tr("The new settings count from the next start of the fuel loop."));
}

void TTable::A_TuneAcceptExecute()
{
  // Needs proposals and a shown injection map, the same map test as ShowProposals.
  if (!Tuning || GridModel->Group() != 0 || (GridModel->Index() != 4 && GridModel->Index() != 5)) {
    Say(tr("Show the fuel corrections of an injection map first."));
    return;
  }
  if (Calibrations->IsTransferRunning()) {
    Say(tr("A transfer with Zolt is running: no edit until it has ended."));
    return;
  }
  const SCellBlock block = SelectedBlock();
  const int map = GridModel->Index();
  int changed = 0;
  // Taking the corrections is one undo step; Accept returns how many points changed.
  Calibrations->History().Change(tr("Take fuel corrections"), [&] {
    changed = Tuning->Accept(*Calibrations, map, block.Top, block.Left, block.Bottom, block.Right);
  });
  if (changed == 0) {
    Say(tr("No cell of the selection has a correction to take."));
    return;
  }
  // Taken corrections are forgotten, so the same block cannot be taken twice.
  Tuning->Forget(map, block.Top, block.Left, block.Bottom, block.Right);
  ShowProposals();
  ModelChanged();
  Say(tr("%n point(s) corrected; Ctrl+W writes them to Zolt.", nullptr, changed));
}

void TTable::A_TuneOffExecute()
{
  Tuning.reset();
  TuneLive(false);
  Say({});
}

void TTable::A_SurfaceExecute()
{
  const TCalibration *calibration = GridModel->Calibration();
  // Needs at least two flows; a curve has one.
  if (!calibration || calibration->Count() < 2) {
    Say(tr("The 3D view shows maps; a single curve is its one row."));
    return;
  }
  // A single surface window; asking again brings it to the front.
  if (Surface) {
    Surface->raise();
    Surface->activateWindow();
    return;
  }
  if (!TMapSurface::Available()) {
    Say(tr("The 3D view needs OpenGL, which this display does not offer."));
    return;
  }
  Surface = new TMapSurface(this, calibration);
  // It opens on the current live cell; ShowOperatingPoint keeps it following.
  Surface->ShowLiveCell(Live.Flow, Live.Point);
  Surface->show();
}

void TTable::A_UndoExecute()
{
  if (Calibrations->IsTransferRunning()) {
    Say(tr("A transfer with Zolt is running: no edit until it has ended."));
    return;
  }
  Calibrations->History().Undo();
  ModelChanged();
}

void TTable::A_RedoExecute()
{
  if (Calibrations->IsTransferRunning()) {
    Say(tr("A transfer with Zolt is running: no edit until it has ended."));
    return;
  }
  Calibrations->History().Redo();
  ModelChanged();
}

// ---------------------------------------------------------------------------------------------
// Transfers and online

void TTable::CreateTransferBar()
{
  auto *bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("TransferBar"));
  // Goes first in the window's vertical layout, above everything the designer placed.
  static_cast<QVBoxLayout *>(layout())->insertWidget(0, bar);
  // The program's transfer actions, found by their names: their keys already work from this
  // window, the buttons only trigger them, and follow whether they can run.
  for (const char *name : {"A_ReadCalibrate", "A_WriteCalibrate", "A_WriteChanges", "A_ReadParameters", "A_WriteParameters"}) {
    QAction *host = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (!host)
        host = w->findChild<QAction *>(QLatin1String(name));
    if (!host)
      continue;
    auto *proxy = new QAction(this);
    proxy->setObjectName(QLatin1String(name) + QStringLiteral("Button"));
    auto follow = [proxy, host] {
      proxy->setText(host->text());
      proxy->setEnabled(host->isEnabled());
      proxy->setToolTip(QStringLiteral("%1 (%2)").arg(host->text(), host->shortcut().toString(QKeySequence::NativeText)));
    };
    follow();
    connect(host, &QAction::changed, proxy, follow);
    connect(proxy, &QAction::triggered, host, &QAction::trigger);
    bar->addAction(proxy);
  }
  bar->addSeparator();
  // Created here rather than with the edit actions; enabled only with a session.
  QAction *online = MakeAction("A_Online", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), nullptr);
  online->setCheckable(true);
  online->setEnabled(Session != nullptr);
  connect(online, &QAction::toggled, this, &TTable::A_OnlineToggled);
  bar->addAction(online);
  // Online is plain to see: the pressed button is green.
  if (QWidget *button = bar->widgetForAction(online))
    button->setStyleSheet(QStringLiteral("QToolButton:checked { background: #1e8c3c; color: white; font-weight: bold; "
                                         "border-radius: 3px; }"));
}

void TTable::A_OnlineToggled(bool on)
{
  // When Set leaves online otherwise than asked (for example, the read question is declined), the
  // button is quietly set back to the writer's real state.
  if (!OnlineSwitch::Set(this, Session, on, [this](const QString &text) { Say(text); })) {
    const QSignalBlocker quiet(Action("A_Online"));
    Action("A_Online")->setChecked(Session && Session->Online().IsOn());
  }
}

void TTable::FocusGrid()
{
  Ui->Grid->setFocus(Qt::ShortcutFocusReason);
  if (!Ui->Grid->currentIndex().isValid())
    Ui->Grid->setCurrentIndex(GridModel->index(0, 0));
}

// ---------------------------------------------------------------------------------------------
// The live cell

bool TTable::LiveCellApplies(const SInfo &record) const
{
  // The live cell is shown only on the ignition or injection map that the record uses.
  return GridModel->Group() == 0 && (GridModel->Index() == OperatingCell::IgnitionMap(record) ||
                                     GridModel->Index() == OperatingCell::InjectionMap(record));
}

void TTable::ShowOperatingPoint(const SInfo &record)
{
  const TCalibration *calibration = GridModel->Calibration();
  SOperatingCell cell;
  // A default cell is invalid, so the outline vanishes when the record's maps are not shown.
  if (calibration && LiveCellApplies(record))
    cell = OperatingCell::Of(record, *calibration->Flow(0), calibration->Count());
  // The same cell again repaints nothing and adds no trail step.
  if (cell == Live)
    return;
  if (Live.IsValid()) {
    // The cell just left enters the trail with the time it was left, and fading starts.
    Trail.push_back({Live, Clock.elapsed()});
    FadeTimer.start();
  }
  const SOperatingCell left = Live;
  Live = cell;
  // Only the old and new cells' rectangles are repainted, not the whole grid.
  UpdateCell(left);
  UpdateCell(Live);
  if (Surface)
    Surface->ShowLiveCell(Live.Flow, Live.Point);
}

void TTable::UpdateCell(const SOperatingCell &cell)
{
  if (cell.IsValid())
    Ui->Grid->viewport()->update(Ui->Grid->visualRect(GridModel->index(cell.Flow, cell.Point)));
}

void TTable::FadeTrail()
{
  const qint64 now = Clock.elapsed();
  // The trail grows at its back with rising times, so expired cells are all at its front. Each
  // expired cell is repainted once more to clear its frame.
  while (!Trail.empty() && now - Trail.front().LeftAt > TrailMs) {
    const SOperatingCell gone = Trail.front().Cell;
    Trail.pop_front();
    UpdateCell(gone);
  }
  for (const STrailCell &t : Trail)
    UpdateCell(t.Cell);
  // The rest are repainted so their fade advances; the timer stops when the trail is empty.
  if (Trail.empty())
    FadeTimer.stop();
}

double TTable::CellMark(int row, int column) const
{
  // The live cell is always full strength. A trail cell starts at 0.7 and falls linearly to 0 over
  // TrailMs, so halfway through it has 0.35; a cell visited twice keeps the stronger mark.
  if (Live.Flow == row && Live.Point == column)
    return 1.0;
  double mark = 0.0;
  const qint64 now = Clock.elapsed();
  for (const STrailCell &t : Trail)
    if (t.Cell.Flow == row && t.Cell.Point == column)
      mark = std::max(mark, 0.7 * (1.0 - double(now - t.LeftAt) / TrailMs));
  return mark;
}

// ---------------------------------------------------------------------------------------------
// Comparing

std::optional<SCalibrationSnapshot> TTable::LoadReference(EReference reference, QString &why)
{
  // An ECU image is decoded into a separate set just to take its snapshot; Calibrations is not
  // touched.
  auto fromImage = [](const SCalibrationImage &image) {
    TAllCalibration ecu;
    ImageCodec::Decode(image, ecu);
    return ecu.Snapshot();
  };
  const TCalibrationOrigin &origin = Calibrations->Origin();
  QString file;
  // None, last read and last written answer directly; a restore point or file is chosen first. A
  // cancelled chooser returns nullopt with no reason, so CompareWith clears the status line.
  switch (reference) {
  case EReference::None:
    return std::nullopt;
  case EReference::LastRead:
    if (origin.LastRead())
      return fromImage(*origin.LastRead());
    why = tr("Nothing was read from Zolt yet.");
    return std::nullopt;
  case EReference::LastWritten:
    if (origin.LastWritten())
      return fromImage(*origin.LastWritten());
    why = tr("Nothing was written to Zolt yet.");
    return std::nullopt;
  case EReference::RestorePoint:
    file = TPrompts::Instance().ChooseOpenFile(this, tr("Compare with a restore point"), TRestorePoints::DefaultRoot(),
                                               tr("Calibration files") + QStringLiteral(" (*.zf2)"));
    break;
  case EReference::File:
    file = TPrompts::Instance().ChooseOpenFile(this, tr("Compare with a calibration file"), QString(),
                                               tr("Calibration files") + QStringLiteral(" (*.zf2 *.zfd *.z5u *.kvd)"));
    break;
  }
  if (file.isEmpty())
    return std::nullopt;
  QByteArray bytes;
  if (!ReadFileBytes(file, bytes, why))
    return std::nullopt;
  const ECalibrationFileType type = CalibrationFileType(file);
  // Only Zf2 files are checked before loading.
  if (type == ECalibrationFileType::Zf2) {
    if (const SLoadResult check = CheckZf2(bytes); !check.IsOk()) {
      why = check.Message;
      return std::nullopt;
    }
  }
  TAllCalibration loaded;
  // DefaultLoad picks the selection and the other parts to take for this file type; the data goes
  // into a separate set.
  const SLoadDefaults defaults = DefaultLoad(type, FileContents(type, bytes));
  ApplyLoadFlags(loaded, defaults.OthersTaken);
  const SLoadResult result = ReadCalibrationData(type, bytes, loaded, nullptr, defaults.Selection);
  // An unknown type is reported as the wrong file even when the read itself answered OK.
  if (type == ECalibrationFileType::Unknown || !result.IsOk()) {
    why = type == ECalibrationFileType::Unknown ? WrongFileText() : result.Message;
    return std::nullopt;
  }
  return loaded.Snapshot();
}

bool TTable::CompareWith(EReference reference)
{
  QString why;
  std::optional<SCalibrationSnapshot> snapshot = LoadReference(reference, why);
  const bool compared = snapshot.has_value();
  // A reason is shown only when a real comparison failed. On failure the box falls back to "No
  // comparison", and the reference is cleared with nullopt.
  if (!compared && reference != EReference::None && !why.isEmpty())
    Say(why);
  else
    Say({});
  {
    const QSignalBlocker blocker(CompareBox);
    CompareBox->setCurrentIndex(compared ? CompareBox->findData(int(reference)) : 0);
  }
  GridModel->SetReference(std::move(snapshot));
  RefreshTree();
  return compared;
}

void TTable::CompareChosen(int index) { CompareWith(EReference(CompareBox->itemData(index).toInt())); }

// ---------------------------------------------------------------------------------------------
// Events

void TTable::customEvent(QEvent *event)
{
  // Every record moves the live cell. Only valid records with RecordNo 0 feed the loop or live
  // tuning, and proposals are redrawn at most once a second.
  if (event->type() == WM_READINFO) {
    const SInfo &record = static_cast<TReadInfoEvent *>(event)->Info;
    ShowOperatingPoint(record);
    if (FuelLoop && FuelLoop->IsRunning() && record.Valid && record.RecordNo == 0) {
      FuelLoop->Add(record);
      if (SinceProposals.hasExpired(1000))
        ShowProposals();
    }
    if (TuningLive && Tuning && record.Valid && record.RecordNo == 0) {
      Tuning->Add(record);
      if (SinceProposals.hasExpired(1000))
        ShowProposals();
    }
  } else if (event->type() == WM_CALIBRATIONCHANGED) {
    // Another window changed the set; this window refreshes without broadcasting again.
    ShowChangedModel();
  } else {
    QWidget::customEvent(event);
  }
}

bool TTable::eventFilter(QObject *watched, QEvent *event)
{
  // + and - step the selection; the grid would otherwise take them as the start of a typed value.
  if (watched == Ui->Grid && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    // One step whatever the layout needs to type the key (a US "+" needs Shift); ten steps are
    // Ctrl with it, a key of their own.
    const int steps = key->modifiers() & Qt::ControlModifier ? 10 : 1;
    switch (key->key()) {
    case Qt::Key_Escape:
      // Esc stops a running fuel loop; otherwise the grid gets it.
      if (FuelLoop && FuelLoop->IsRunning()) {
        TuneLoop(false);
        return true;
      }
      break;
    case Qt::Key_Plus:
    // Equal and Underscore are the same keys as + and - without or with Shift, so the step does
    // not depend on Shift.
    case Qt::Key_Equal:
      StepBy(steps);
      return true;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      StepBy(-steps);
      return true;
    default:
      // A value typed into a cell that takes none would vanish without a word, and the grid's
      // search by the first letters would move the selection to some cell showing "2…".
      if (!key->text().isEmpty() && key->text().at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier) &&
          SayWhyACellTakesNoValue(Ui->Grid->currentIndex()))
        return true;
      break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TTable::closeEvent(QCloseEvent *event)
{
  // Saved on close, before WA_DeleteOnClose destroys the window, for the constructor's Restore.
  WindowGeometry::Save(this);
  QWidget::closeEvent(event);
}

void TTable::changeEvent(QEvent *event)
{
  if (event->type() == QEvent::LanguageChange) {
    // Designer texts first, then the action captions and box items, then the tree names with their
    // counts and marks.
    Ui->retranslateUi(this);
    Retranslate();
    RefreshTree();
  } else if (event->type() == QEvent::PaletteChange) {
    // The model's cell colours follow a changed palette.
    GridModel->SetPalette(Ui->Grid->palette());
  }
  QWidget::changeEvent(event);
}
