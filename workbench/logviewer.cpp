/*
 * Opens data logs, shows the current one as traces with a cursor, plays it into the registered
 * windows and counts where the records of all open logs fall in the cells of each work
 * calibration. Logs and CanonicalPaths are parallel vectors indexed by Current, which is -1 when
 * no log is current; each change to them is followed by RefreshLogList and SetCurrentLog, so the
 * list widget matches them. The playback is either shared with the logging window or owned by this
 * one, and is driven only while the port is closed. Played records arrive as WM_READINFO events
 * and move the trace cursor; moving the cursor by hand seeks the playback or starts it.
 */
#include "logviewer.h"

#include "model/calibration.h"
#include "files/calibrationfiles.h"
#include "link/communication.h"
#include "logs/datalog.h"
#include "protocol/liverecord.h"
#include "logs/logexport.h"
#include "link/messages.h"
#include "contrast.h"
#include "playback.h"
#include "prompts.h"
#include "traceview.h"
#include "ui_logviewer.h"
#include "windowgeometry.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <cmath>

namespace {

// The rows of QuantityBox in this order: Retranslate names them and ShowStatistics picks the shown
// value by these indexes.
enum EQuantity { Records, MeanAfr, MeanAdvance };

// Identity of a file, used to spot a log opened twice. canonicalFilePath is empty for a file that
// does not exist, so the absolute path is used then.
QString Canonical(const QString &path)
{
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The milliseconds are cut to tenths by dropping two characters, e.g. "12:34:56.789" becomes
// "12:34:56.7"; unusable times read "no time".
QString ClockText(double days)
{
  if (!DataLog::IsUsableTime(days))
    return TLogViewer::tr("no time");
  const QDateTime stamp = FromDayCount(days);
  return QLocale::system().toString(stamp.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         stamp.time().toString(QStringLiteral("HH:mm:ss.zzz")).chopped(2);
}

// Busier cells bluer, from the grid's background on: the square root, so that a cell of a few
// records still shows.
QColor CellColor(int records, int most, const QColor &base)
{
  // An empty cell, or a grid with no records at all, keeps the background; this also keeps the
  // division below from dividing by zero.
  if (records <= 0 || most <= 0)
    return base;
  // E.g. 25 records where the busiest cell has 100 gives a share of 0.5, halfway to the blue,
  // where a linear share would give only 0.25.
  const double share = std::sqrt(double(records) / most);
  return Contrast::Mix(base, QColor::fromRgbF(0.45f, 0.65f, 1.0f), share);
}

// A glyph drawn as an icon for the actions that have no standard icon; the ink is passed in so the
// icons can be repainted when the palette changes.
QIcon TextIcon(const QString &text, const QColor &ink)
{
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(16);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
  return QIcon(pixmap);
}

}   // namespace

// Without a playback to share, the window makes its own; the open dialog starts in the
// application's directory.
TLogViewer::TLogViewer(TAllCalibration *calibrations, TCommunication *communication, TMessages *messages,
                       TPlayback *playback, TLogStatistics *statistics, QWidget *parent)
    : QWidget(parent, Qt::Window), Ui(std::make_unique<Ui::TLogViewer>()), Calibrations(calibrations),
      Communication(communication), Messages(messages),
      OwnPlayback(playback ? nullptr : std::make_unique<TPlayback>(messages)),
      Playback(playback ? playback : OwnPlayback.get()), Statistics(statistics),
      LastDirectory(QCoreApplication::applicationDirPath())
{
  // Closing deletes the window, so the destructor is where geometry is saved and the playback let
  // go.
  setAttribute(Qt::WA_DeleteOnClose);
  Ui->setupUi(this);
  QStyle *s = style();
  A_Open = MakeAction("A_Open", s->standardIcon(QStyle::SP_DialogOpenButton), QKeySequence::Open, &TLogViewer::A_OpenExecute);
  // Not Ctrl+W: that key writes the calibrations from every window of the suite.
  A_CloseLog = MakeAction("A_CloseLog", s->standardIcon(QStyle::SP_DialogCloseButton), QKeySequence(Qt::CTRL | Qt::Key_F4),
                          &TLogViewer::A_CloseLogExecute);
  A_Play = MakeAction("A_Play", s->standardIcon(QStyle::SP_MediaPlay), QKeySequence(Qt::Key_Space), &TLogViewer::A_PlayExecute);
  A_Stop = MakeAction("A_Stop", s->standardIcon(QStyle::SP_MediaStop), QKeySequence(Qt::SHIFT | Qt::Key_Space),
                      &TLogViewer::A_StopExecute);
  // The zoom and overlay actions get no member handler: they are connected straight to the trace
  // view below.
  A_ZoomIn = MakeAction("A_ZoomIn", QIcon(), QKeySequence::ZoomIn, nullptr);
  A_ZoomOut = MakeAction("A_ZoomOut", QIcon(), QKeySequence::ZoomOut, nullptr);
  A_ShowAll = MakeAction("A_ShowAll", QIcon(), QKeySequence(Qt::CTRL | Qt::Key_0), nullptr);
  A_Overlay = MakeAction("A_Overlay", QIcon(), QKeySequence(Qt::CTRL | Qt::Key_L), nullptr);
  // Painted only now, because PaintTextIcons uses all four of the actions made just above.
  PaintTextIcons();
  A_Export = MakeAction("A_Export", s->standardIcon(QStyle::SP_DialogSaveButton), QKeySequence(Qt::CTRL | Qt::Key_E),
                        &TLogViewer::A_ExportExecute);
  A_Overlay->setCheckable(true);
  // Space plays where the traces have the keys; in the lists it ticks a channel as ever.
  for (QAction *onTraces : {A_Play, A_Stop}) {
    // With a widget context, Space and Shift+Space fire only while the traces have the focus, so a
    // list keeps Space for ticking its check boxes.
    onTraces->setShortcutContext(Qt::WidgetShortcut);
    Ui->Traces->addAction(onTraces);
  }
  Ui->B_Open->setDefaultAction(A_Open);
  Ui->B_CloseLog->setDefaultAction(A_CloseLog);
  Ui->B_Play->setDefaultAction(A_Play);
  Ui->B_Stop->setDefaultAction(A_Stop);
  Ui->B_ZoomIn->setDefaultAction(A_ZoomIn);
  Ui->B_ZoomOut->setDefaultAction(A_ZoomOut);
  Ui->B_ShowAll->setDefaultAction(A_ShowAll);
  Ui->B_Overlay->setDefaultAction(A_Overlay);
  Ui->B_Export->setDefaultAction(A_Export);
  TTraceView *traces = Ui->Traces;
  // Zooms about the middle of the visible range, halving the span here and doubling it below.
  connect(A_ZoomIn, &QAction::triggered, traces, [traces] {
    traces->ZoomBy(0.5, traces->Range().Start + traces->Range().Span() / 2);
  });
  connect(A_ZoomOut, &QAction::triggered, traces, [traces] {
    traces->ZoomBy(2.0, traces->Range().Start + traces->Range().Span() / 2);
  });
  connect(A_ShowAll, &QAction::triggered, traces, &TTraceView::ShowAll);
  connect(A_Overlay, &QAction::toggled, traces, &TTraceView::SetOverlay);

  FillChannelList();
  connect(Ui->ChannelList, &QListWidget::itemChanged, this, &TLogViewer::ShowChannels);
  connect(Ui->LogList, &QListWidget::currentRowChanged, this, &TLogViewer::SetCurrentLog);
  connect(traces, &TTraceView::CursorMovedByUser, this, &TLogViewer::SeekPlayback);
  connect(traces, &TTraceView::CursorChanged, this, &TLogViewer::ShowCursorInfo);
  connect(Playback, &TPlayback::Started, this, &TLogViewer::UpdatePlayControls);
  connect(Playback, &TPlayback::Stopped, this, &TLogViewer::UpdatePlayControls);
  connect(Playback, &TPlayback::PausedChanged, this, &TLogViewer::UpdatePlayControls);

  // The work calibrations of group 0, in the same order in which RecomputeStatistics fills
  // MapStatistics, so a box index is an index into both.
  if (Calibrations)
    for (int k = 0; k < Calibrations->WorkCount(); ++k)
      Ui->MapBox->addItem(Calibrations->GetCalibration(0, k)->Name());
  // Three placeholder entries, one for each EQuantity; Retranslate gives them their texts.
  Ui->QuantityBox->addItems({QString(), QString(), QString()});
  connect(Ui->MapBox, &QComboBox::currentIndexChanged, this, &TLogViewer::ShowStatistics);
  connect(Ui->QuantityBox, &QComboBox::currentIndexChanged, this, &TLogViewer::ShowStatistics);
  Ui->StatisticsGrid->setRowCount(SMapStatistics::MaxRows);
  Ui->StatisticsGrid->setColumnCount(SMapStatistics::MaxColumns);
  Ui->StatisticsGrid->horizontalHeader()->setDefaultSectionSize(42);
  Ui->StatisticsGrid->verticalHeader()->setDefaultSectionSize(22);
  Ui->Splitter->setStretchFactor(1, 1);
  Ui->Splitter->setSizes({190, 850});

  // Retranslate calls UpdatePlayControls, ShowCursorInfo and ShowStatistics, so it must come after
  // every action and the grid exist.
  Retranslate();
  ShowChannels();
  ShowCurrentLog();
  UpdatePlayControls();
  if (Messages)
    Messages->Add(this);
  // The saved geometry when there is one, otherwise a default size in the middle of the screen.
  if (!WindowGeometry::Restore(this)) {
    resize(1040, 680);
    WindowGeometry::CentreOnScreen(this);
  }
  traces->setFocus();
}

TLogViewer::~TLogViewer()
{
  WindowGeometry::Save(this);
  // Playback is a QPointer and may already be gone. Disconnecting first keeps the Stopped signal
  // of the stop below from reaching a window being destroyed; only a playback this window owns or
  // started is stopped, so one started by the logging window runs on.
  if (Playback) {
    Playback->disconnect(this);
    if (OwnPlayback || Playback->IsStartedBy(this))
      Playback->Stop();
  }
  if (Messages)
    Messages->Remove(this);
}

QAction *TLogViewer::MakeAction(const char *name, const QIcon &icon, const QKeySequence &key,
                                void (TLogViewer::*execute)())
{
  auto *action = new QAction(icon, QString(), this);
  action->setObjectName(QLatin1String(name));
  action->setShortcut(key);
  addAction(action);
  // A null handler leaves the action for the caller to connect.
  if (execute)
    connect(action, &QAction::triggered, this, execute);
  return action;
}

void TLogViewer::Retranslate()
{
  setWindowTitle(tr("Log viewer"));
  // A_Play is left out: UpdatePlayControls gives it "Play" or "Pause" as the playback stands.
  const struct {
    QAction *Action;
    QString Text;
  } texts[] = {{A_Open, tr("Open...")},          {A_CloseLog, tr("Close log")},  {A_Stop, tr("Stop")},
               {A_ZoomIn, tr("Zoom in")},         {A_ZoomOut, tr("Zoom out")},    {A_ShowAll, tr("Whole log")},
               {A_Overlay, tr("Overlay the analog channels")}, {A_Export, tr("Export CSV...")}};
  for (const auto &t : texts) {
    t.Action->setText(t.Text);
    // The tooltip carries the shortcut, e.g. "Close log (Ctrl+F4)".
    t.Action->setToolTip(t.Text + QStringLiteral(" (") + t.Action->shortcut().toString(QKeySequence::NativeText) +
                         QLatin1Char(')'));
  }
  Ui->LogsLabel->setText(tr("&Logs"));
  Ui->ChannelsLabel->setText(tr("C&hannels"));
  Ui->Pages->setTabText(0, tr("Traces"));
  Ui->Pages->setTabText(1, tr("Cell statistics"));
  Ui->MapLabel->setText(tr("&Map"));
  Ui->QuantityLabel->setText(tr("&Show"));
  Ui->QuantityBox->setItemText(Records, tr("Records"));
  Ui->QuantityBox->setItemText(MeanAfr, tr("Mean AFR"));
  Ui->QuantityBox->setItemText(MeanAdvance, tr("Mean advance"));
  const std::span<const SLogChannel> channels = LogTrace::Channels();
  // FillChannelList made one row per entry of LogTrace::Channels, in order, so row k is channel k.
  for (int k = 0; k < Ui->ChannelList->count(); ++k)
    Ui->ChannelList->item(k)->setText(tr(channels[std::size_t(k)].Caption));
  UpdatePlayControls();
  ShowCursorInfo();
  ShowStatistics();
}

void TLogViewer::changeEvent(QEvent *event)
{
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
  } else if (event->type() == QEvent::PaletteChange && A_ZoomIn) {   // not while it is being built
    PaintTextIcons();
    ShowStatistics();
  }
  QWidget::changeEvent(event);
}

void TLogViewer::PaintTextIcons()
{
  const QColor ink = palette().color(QPalette::ButtonText);
  A_ZoomIn->setIcon(TextIcon(QStringLiteral("+"), ink));
  A_ZoomOut->setIcon(TextIcon(QStringLiteral("\u2212"), ink));
  A_ShowAll->setIcon(TextIcon(QStringLiteral("\u2194"), ink));
  A_Overlay->setIcon(TextIcon(QStringLiteral("\u2261"), ink));
}

// ------------------------------------------------------------------ channels

void TLogViewer::FillChannelList()
{
  const QSignalBlocker blocker(Ui->ChannelList);
  for (const SLogChannel &channel : LogTrace::Channels()) {
    auto *item = new QListWidgetItem(Ui->ChannelList);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // The analog values and the modes at first; the flags when asked for.
    const bool shown = channel.Kind == SLogChannel::Analog || channel.High > 1.0;
    item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    // The column name of the channel is kept on the item.
    item->setData(Qt::UserRole, QLatin1String(channel.Column));
  }
}

void TLogViewer::ShowChannels()
{
  // Checked row numbers, which are also the channel numbers the trace view takes.
  QList<int> channels;
  for (int k = 0; k < Ui->ChannelList->count(); ++k)
    if (Ui->ChannelList->item(k)->checkState() == Qt::Checked)
      channels << k;
  Ui->Traces->SetChannels(channels);
}

// ------------------------------------------------------------------ logs

TTraceView *TLogViewer::Traces() const { return Ui->Traces; }

const TLogTrace *TLogViewer::CurrentLog() const
{
  // Null when Current is -1 or past the end of Logs.
  return Current >= 0 && Current < LogCount() ? Logs[std::size_t(Current)].get() : nullptr;
}

void TLogViewer::A_OpenExecute()
{
  const QStringList paths = TPrompts::Instance().ChooseOpenFiles(this, tr("Open data logs"), LastDirectory,
                                                                 tr("Data logs (*.zlf);;All files (*)"));
  if (!paths.isEmpty()) {
    // The next open dialog starts where the last chosen file lies.
    LastDirectory = QFileInfo(paths.constLast()).absolutePath();
    OpenFiles(paths);
  }
}

void TLogViewer::OpenFiles(const QStringList &paths)
{
  QStringList refused;
  int shown = -1;
  for (const QString &path : paths) {
    const QString canonical = Canonical(path);
    const auto open = std::find(CanonicalPaths.begin(), CanonicalPaths.end(), canonical);
    if (open != CanonicalPaths.end()) {
      // A log already open is not read again. The last path that opens or is already open becomes
      // the current log.
      shown = int(open - CanonicalPaths.begin());   // read once; opening it again shows it
      continue;
    }
    auto log = std::make_unique<TLogTrace>();
    QString why;
    // A refused file is collected with its reason, and all of them are reported in one message
    // after the loop.
    if (!log->Load(path, why)) {
      refused << tr("%1: %2").arg(QDir::toNativeSeparators(path), why);
      continue;
    }
    Logs.push_back(std::move(log));
    CanonicalPaths.push_back(canonical);
    shown = LogCount() - 1;
  }
  RefreshLogList();
  if (shown >= 0)
    SetCurrentLog(shown);
  // Recomputed even when nothing was added, over all logs now open.
  RecomputeStatistics();
  if (!refused.isEmpty())
    TPrompts::Instance().Inform(this, tr("Log viewer"),
                                tr("These files could not be opened as data logs:\n%1").arg(refused.join(QLatin1Char('\n'))));
}

void TLogViewer::A_CloseLogExecute()
{
  if (!CurrentLog())
    return;
  // The playback of this log is stopped before the log goes.
  if (PlaysCurrentLog())
    Playback->Stop();
  // The view lets go of the log before it goes.
  Ui->Traces->SetTrace(nullptr);
  // Both parallel vectors lose the same index.
  Logs.erase(Logs.begin() + Current);
  CanonicalPaths.erase(CanonicalPaths.begin() + Current);
  // The log that took the closed one's place, or the new last one. E.g. closing index 2 of 3 gives
  // min(2, 1) = 1; closing the only log gives -1.
  const int next = std::min(Current, LogCount() - 1);
  // Reset so SetCurrentLog sees a change and shows the new log. For -1 it sees none, so the empty
  // view is shown below instead.
  Current = -1;
  RefreshLogList();
  SetCurrentLog(next);
  if (Current < 0)
    ShowCurrentLog();
  RecomputeStatistics();
}

void TLogViewer::RefreshLogList()
{
  // Blocked so clearing and refilling the list does not call SetCurrentLog through
  // currentRowChanged.
  const QSignalBlocker blocker(Ui->LogList);
  Ui->LogList->clear();
  for (const auto &log : Logs) {
    auto *item = new QListWidgetItem(QFileInfo(log->Path()).fileName(), Ui->LogList);
    QString tip = QDir::toNativeSeparators(log->Path()) + QLatin1Char('\n') +
                  tr("%1 records, %2, from %3")
                      .arg(QLocale::system().toString(log->Count()), LogTrace::DurationText(log->Duration()),
                           ClockText(log->StartTime()));
    if (log->TrailingBytes() > 0)
      tip += QLatin1Char('\n') + tr("The last %1 bytes are a record cut off; they are left out.").arg(log->TrailingBytes());
    item->setToolTip(tip);
  }
  Ui->LogList->setCurrentRow(Current);
}

void TLogViewer::SetCurrentLog(int index)
{
  // -1 is accepted and means no current log; other out-of-range indexes are ignored.
  if (index < -1 || index >= LogCount())
    return;
  const bool changed = index != Current;
  Current = index;
  // Set with signals blocked, so the row change does not come back here.
  if (Ui->LogList->currentRow() != index) {
    const QSignalBlocker blocker(Ui->LogList);
    Ui->LogList->setCurrentRow(index);
  }
  if (changed)
    ShowCurrentLog();
}

void TLogViewer::ShowCurrentLog()
{
  const TLogTrace *log = CurrentLog();
  Ui->Traces->SetTrace(log);
  A_CloseLog->setEnabled(log != nullptr);
  A_Export->setEnabled(log != nullptr);
  setWindowTitle(log ? tr("Log viewer - %1").arg(QFileInfo(log->Path()).fileName()) : tr("Log viewer"));
  UpdatePlayControls();
  ShowCursorInfo();
}

void TLogViewer::ShowCursorInfo()
{
  const TLogTrace *log = CurrentLog();
  const int cursor = Ui->Traces->Cursor();
  // A log with no cursor clears the text; no log at all says so.
  if (!log || cursor < 0) {
    Ui->CursorInfo->setText(log ? QString() : tr("No log open."));
    return;
  }
  // The cursor counts from 0 and is shown from 1, followed by the clock time and the seconds since
  // the log's start.
  const SInfo &record = log->Records()[std::size_t(cursor)];
  const QLocale locale = QLocale::system();
  Ui->CursorInfo->setText(tr("Record %1 of %2    %3    +%4")
                              .arg(locale.toString(cursor + 1), locale.toString(log->Count()),
                                   ClockText(record.ReadTime),
                                   LogTrace::DurationText(log->Seconds()[std::size_t(cursor)], true)));
}

// ------------------------------------------------------------------ the playback

bool TLogViewer::IsConnected() const { return Communication && Communication->IsPortOpen(); }

bool TLogViewer::PlaysCurrentLog() const
{
  // Compared as canonical paths, so the same file named another way still counts as this log.
  return CurrentLog() && Playback && Playback->IsPlaying() &&
         Canonical(Playback->FileName()) == CanonicalPaths[std::size_t(Current)];
}

void TLogViewer::SeekPlayback(int index)
{
  // Connected, the displays show the ECU: the cursor moves here only.
  if (!CurrentLog() || IsConnected() || index < 0)
    return;
  // The playback numbers records from 1 and the cursor from 0. A live playback of this log is
  // moved to the record; otherwise a new one is started at it.
  if (PlaysCurrentLog() && Playback->IsAlive())
    Playback->SeekTo(index + 1);
  else
    Playback->Start(CurrentLog()->Path(), index + 1, true, this);
}

void TLogViewer::A_PlayExecute()
{
  if (!CurrentLog())
    return;
  if (IsConnected()) {
    TPrompts::Instance().Inform(this, tr("Log viewer"),
                                tr("A log plays into the displays only while Zolt is disconnected. The traces "
                                   "and the cursor work all the same."));
    return;
  }
  // A live playback of this log is paused or resumed. Otherwise a playback starts at the cursor's
  // record, or at the first one when there is no cursor, since max(1, -1 + 1) is 1.
  if (PlaysCurrentLog() && Playback->IsAlive())
    Playback->SetPaused(!Playback->IsPaused());
  else
    Playback->Start(CurrentLog()->Path(), std::max(1, Ui->Traces->Cursor() + 1), false, this);
}

void TLogViewer::A_StopExecute()
{
  if (PlaysCurrentLog())
    Playback->Stop();
}

void TLogViewer::UpdatePlayControls()
{
  // The button offers Pause only while this log plays unpaused.
  const bool running = PlaysCurrentLog() && !Playback->IsPaused();
  A_Play->setIcon(style()->standardIcon(running ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
  A_Play->setText(running ? tr("Pause") : tr("Play"));
  A_Play->setToolTip(A_Play->text() + QStringLiteral(" (") + A_Play->shortcut().toString(QKeySequence::NativeText) +
                     QLatin1Char(')'));
  A_Play->setEnabled(CurrentLog() != nullptr);
  // Stop acts only on a playback of this log, so it is enabled only then.
  A_Stop->setEnabled(PlaysCurrentLog());
}

void TLogViewer::customEvent(QEvent *event)
{
  if (event->type() == WM_READINFO)
    WMReadInfo(static_cast<TReadInfoEvent *>(event)->Info);
  else
    QWidget::customEvent(event);
}

void TLogViewer::WMReadInfo(const SInfo &info)
{
  // Live records carry no number; played ones carry their place in the log.
  if (info.RecordNo <= 0 || !PlaysCurrentLog() || info.RecordNo > CurrentLog()->Count())
    return;
  Ui->Traces->SetCursor(info.RecordNo - 1);
}

void TLogViewer::closeEvent(QCloseEvent *event)
{
  // A playback the logging window started goes on for it.
  if (Playback && (OwnPlayback || Playback->IsStartedBy(this)))
    Playback->Stop();
  event->accept();
}

// ------------------------------------------------------------------ statistics

void TLogViewer::RecomputeStatistics()
{
  // Rebuilt from scratch: one entry per work calibration, or none when no log is open.
  MapStatistics.clear();
  if (Calibrations && !Logs.empty()) {
    QStringList paths;
    for (const auto &log : Logs)
      paths << log->Path();
    for (int k = 0; k < Calibrations->WorkCount(); ++k) {
      // One accumulator per calibration takes the records of every open log, so a cell's counts
      // and means cover all of them together.
      TLogStatsAccumulator accumulator(*Calibrations->GetCalibration(0, k));
      for (const auto &log : Logs)
        accumulator.Add(log->Records());
      MapStatistics.push_back(accumulator.Result());
    }
    // Shared with the other windows together with the logs it came from; cleared when no log is
    // left.
    if (Statistics)
      Statistics->Publish(paths, MapStatistics);
  } else if (Statistics) {
    Statistics->Clear();
  }
  ShowStatistics();
}

const SMapStatistics *TLogViewer::ShownStatistics() const
{
  const int map = Ui->MapBox->currentIndex();
  // Null when no log is open, since MapStatistics is empty then, or when no map is chosen.
  return map >= 0 && map < int(MapStatistics.size()) ? &MapStatistics[std::size_t(map)] : nullptr;
}

void TLogViewer::ShowStatistics()
{
  QTableWidget *grid = Ui->StatisticsGrid;
  const SMapStatistics *stats = ShownStatistics();
  const int quantity = Ui->QuantityBox->currentIndex();
  const QLocale locale = QLocale::system();
  int most = 0;
  // The busiest cell sets the scale of CellColor.
  if (stats)
    for (int r = 0; r < stats->Rows; ++r)
      for (int c = 0; c < stats->Columns; ++c)
        most = std::max(most, stats->At(r, c).Records);
  const TCalibration *map = Calibrations && Ui->MapBox->currentIndex() >= 0
                                ? Calibrations->GetCalibration(0, Ui->MapBox->currentIndex())
                                : nullptr;
  for (int c = 0; c < grid->columnCount(); ++c) {
    // The statistics' own speed axis; without statistics the axis of the chosen map's first flow;
    // otherwise 0.
    const int rpm = stats ? stats->Rpm[std::size_t(c)] : map && map->Flow(0) ? map->Flow(0)->AxisValue(c) : 0;
    grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::number(rpm)));
  }
  for (int r = 0; r < grid->rowCount(); ++r) {
    // The flows as the table editor numbers them: flow 1 at the top.
    grid->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
    for (int c = 0; c < grid->columnCount(); ++c) {
      const SCellStatistics cell = stats ? stats->At(r, c) : SCellStatistics{};
      QString text;
      // Cells without records stay blank; a mean that is not finite shows as "-".
      if (cell.Records > 0) {
        const double value = quantity == MeanAfr ? cell.MeanAfr : quantity == MeanAdvance ? cell.MeanAdvance : 0.0;
        text = quantity == Records ? locale.toString(cell.Records)
               : std::isfinite(value) ? locale.toString(value, 'f', 1)
                                      : QStringLiteral("-");
      }
      auto *item = new QTableWidgetItem(text);
      item->setTextAlignment(Qt::AlignCenter);
      const QColor background = CellColor(cell.Records, most, grid->palette().color(QPalette::Base));
      item->setBackground(background);
      item->setForeground(Contrast::InkOn(background));
      item->setToolTip(cell.Records > 0 ? tr("%1 records, mean AFR %2, mean advance %3")
                                              .arg(locale.toString(cell.Records), locale.toString(cell.MeanAfr, 'f', 2),
                                                   locale.toString(cell.MeanAdvance, 'f', 2))
                                        : QString());
      grid->setItem(r, c, item);
    }
  }
  Ui->StatisticsInfo->setText(stats ? tr("Records with the engine turning: %1. Open logs: %2. Rows are the flows, "
                                         "columns the nearest speed (rpm).")
                                          .arg(locale.toString(stats->Records), locale.toString(LogCount()))
                                    : tr("Open a log to see where the drive spent its time."));
}

// ------------------------------------------------------------------ export

QByteArray TLogViewer::ExportText() const
{
  const TLogTrace *log = CurrentLog();
  if (!log)
    return {};
  QStringList columns;
  // The checked channels in list order, then the time column.
  for (int channel : Ui->Traces->Channels())
    columns << QLatin1String(LogTrace::Channels()[std::size_t(channel)].Column);
  columns << QStringLiteral("ReadTime");   // the time axis is always shown
  // Only the records now visible in the traces are exported.
  const auto [first, last] = Ui->Traces->VisibleRecords();
  return LogExport::Csv(log->Records(), first, last, columns);
}

void TLogViewer::A_ExportExecute()
{
  const TLogTrace *log = CurrentLog();
  if (!log)
    return;
  const QFileInfo source(log->Path());
  // Suggests the log's own directory and base name with ".csv": "drive.zlf" gives "drive.csv",
  // "a.b.zlf" gives "a.b.csv".
  const QString suggested = source.absoluteDir().filePath(source.completeBaseName() + QStringLiteral(".csv"));
  const QString path = TPrompts::Instance().ChooseSaveFile(this, tr("Export the visible traces"), suggested,
                                                           tr("CSV files (*.csv)"), QStringLiteral("csv"));
  if (path.isEmpty())
    return;
  QString error;
  // A failed write is reported with its reason; a successful one shows nothing.
  if (!WriteFileBytes(path, ExportText(), error))
    TPrompts::Instance().Inform(this, tr("Log viewer"),
                                tr("The file %1 could not be written.").arg(QDir::toNativeSeparators(path)), error);
}
