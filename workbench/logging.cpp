#include "logging.h"

#include "link/communication.h"
#include "protocol/liverecord.h"
#include "logs/logtrace.h"
#include "link/messages.h"
#include "playback.h"
#include "ui_logging.h"
#include "prompts.h"
#include "windowgeometry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>

namespace {

QIcon RecordIcon()
{
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(120, 0, 0));
  painter.setBrush(QColor(210, 20, 20));
  painter.drawEllipse(QRectF(4, 4, 12, 12));
  return QIcon(pixmap);
}

// The system's long time format without the time zone, which would crowd the label.
QString TimeStampText(double readTime)
{
  const QDateTime stamp = FromDayCount(readTime);
  const QLocale locale = QLocale::system();
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  timeFormat.remove(QLatin1Char('t'));
  return locale.toString(stamp.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(stamp.time(), timeFormat.trimmed());
}

// Beside each name: when the log starts, how long it runs and how many records it holds, in
// columns as wide as their widest entry, so names are never cut and the figures line up.
constexpr int DetailsRole = Qt::UserRole + 1;   // QStringList: start, duration, records
constexpr int ColumnGap = 16;

class TLogFileDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  std::array<int, 4> Widths{};   // name, start, duration, records

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
  {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QWidget *widget = o.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    o.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
    const QStringList details = index.data(DetailsRole).toStringList();
    const QString cells[4] = {index.data(Qt::DisplayRole).toString(), details.value(0), details.value(1),
                              details.value(2)};
    painter->save();
    painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    int x = o.rect.left() + 4;
    for (int k = 0; k < 4; ++k) {
      // Counts right-aligned, so that their digits line up.
      const Qt::Alignment align = Qt::AlignVCenter | (k == 3 ? Qt::AlignRight : Qt::AlignLeft);
      painter->drawText(QRect(x, o.rect.top(), Widths[std::size_t(k)], o.rect.height()), int(align), cells[k]);
      x += Widths[std::size_t(k)] + ColumnGap;
    }
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
  {
    int width = 8;
    for (int w : Widths)
      width += w + ColumnGap;
    return {width, option.fontMetrics.height() + 4};
  }
};

QStringList Details(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {TLogging::tr("cannot be read")};
  const DataLog::SSummary summary = DataLog::Summarize(file);
  if (!summary.IsLog)
    return {TLogging::tr("not a data log")};
  const double duration = summary.DurationSeconds();
  return {summary.FirstTime != 0.0 ? TimeStampText(summary.FirstTime) : TLogging::tr("no time"),
          duration >= 0.0 ? LogTrace::DurationText(duration) : QStringLiteral("-"),
          TLogging::tr("%1 records").arg(QLocale::system().toString(summary.Records))};
}

}   // namespace

TLogging::TLogging(QWidget *owner, TCommunication *link, TMessages *messages, TPlayback *playback)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Ui(std::make_unique<Ui::TLogging>()), Communication(link), Messages(messages),
      OwnPlayback(playback ? nullptr : std::make_unique<TPlayback>(messages)),
      Playback(playback ? playback : OwnPlayback.get())
{
  setAttribute(Qt::WA_DeleteOnClose);
  Ui->setupUi(this);
  QStyle *s = style();
  A_Rec = MakeAction("A_Rec", RecordIcon(), &TLogging::A_RecExecute);
  A_Play = MakeAction("A_Play", s->standardIcon(QStyle::SP_MediaPlay), &TLogging::A_PlayExecute);
  A_Rew = MakeAction("A_Rew", s->standardIcon(QStyle::SP_MediaSeekBackward), &TLogging::A_RewExecute);
  A_Fw = MakeAction("A_Fw", s->standardIcon(QStyle::SP_MediaSeekForward), &TLogging::A_FwExecute);
  A_Pause = MakeAction("A_Pause", s->standardIcon(QStyle::SP_MediaPause), &TLogging::A_PauseExecute);
  A_Stop = MakeAction("A_Stop", s->standardIcon(QStyle::SP_MediaStop), &TLogging::A_StopExecute);
  // The pause button stays down while the playback is paused.
  A_Pause->setCheckable(true);
  A_Rew->setEnabled(false);
  A_Fw->setEnabled(false);
  Ui->B_Rec->setDefaultAction(A_Rec);
  Ui->B_Play->setDefaultAction(A_Play);
  Ui->B_Rew->setDefaultAction(A_Rew);
  Ui->B_Fw->setDefaultAction(A_Fw);
  Ui->B_Pause->setDefaultAction(A_Pause);
  Ui->B_Stop->setDefaultAction(A_Stop);
  Retranslate();

  Ui->PacketSlider->setStyleSheet(QStringLiteral(
      "QSlider::groove:horizontal { height: 3px; background: white; border: 1px solid gray; }"
      "QSlider::sub-page:horizontal { background: navy; }"
      "QSlider::handle:horizontal { background: navy; width: 6px; margin: -4px 0; }"
      "QSlider::groove:horizontal:disabled { background: #e0e0e0; }"
      "QSlider::sub-page:horizontal:disabled { background: #9090b0; }"
      "QSlider::handle:horizontal:disabled { background: #9090b0; }"));
  // Programmatic moves go through SetSlider with the signal blocked: the handler sees only the user's.
  connect(Ui->PacketSlider, &QSlider::valueChanged, this, &TLogging::PacketSliderChangedValue);

  FileDelegate = new TLogFileDelegate(Ui->FLBox);
  Ui->FLBox->setItemDelegate(FileDelegate);
  Ui->FLBox->setUniformItemSizes(true);
  Ui->FLBox->setTextElideMode(Qt::ElideNone);
  Ui->FLBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Ui->FLBox->setSelectionMode(QAbstractItemView::SingleSelection);

  Ui->B_Viewer->setVisible(false);
  connect(Ui->B_Viewer, &QToolButton::clicked, this, [this] {
    if (const QString log = SelectedLog(); !log.isEmpty())
      Q_EMIT LogViewRequested(log);
  });
  connect(Playback, &TPlayback::Started, this, &TLogging::PlaybackStarted);
  connect(Playback, &TPlayback::Stopped, this, &TLogging::PlaybackStopped);
  connect(Playback, &TPlayback::PausedChanged, this, &TLogging::PlaybackPausedChanged);
  connect(Ui->LogDirectory, &QLineEdit::textChanged, this, &TLogging::LogDirectoryChange);
  connect(Ui->LogDirectoryButton, &QToolButton::clicked, this, &TLogging::ChooseDirectory);

  if (Messages)
    Messages->Add(this);
  SetLogDirectory(QCoreApplication::applicationDirPath());
  resize(560, 300);
  WindowGeometry::CentreOnScreen(this);
  // Opened while the viewer plays: the controls show that playback.
  if (Playback->IsPlaying())
    PlaybackStarted();
}

TLogging::~TLogging()
{
  // Normally closing has stopped everything. A window destroyed without being closed (the
  // application ending with it open) stops here: the playback is joined before the lock and flag
  // it shares with us go, and before the host's list it posts through can; the recording is
  // closed with the records written so far, each of them whole.
  if (Playback) {
    Playback->disconnect(this);
    if (OwnPlayback || Playback->IsStartedBy(this))
      Playback->Stop();
  }
  FLogStream.Close();
  if (Messages)
    Messages->Remove(this);
}

void TLogging::SetViewerAction(QAction *action)
{
  Ui->B_Viewer->setDefaultAction(action);
  Ui->B_Viewer->setVisible(action != nullptr);
}

QString TLogging::SelectedLog() const
{
  const QListWidgetItem *current = Ui->FLBox->currentItem();
  return current && current->isSelected() ? LogDirectory() + current->text() : QString();
}

QAction *TLogging::MakeAction(const char *name, const QIcon &icon, void (TLogging::*execute)())
{
  auto *action = new QAction(icon, QString(), this);
  action->setObjectName(QLatin1String(name));
  addAction(action);
  connect(action, &QAction::triggered, this, execute);
  return action;
}

void TLogging::Retranslate()
{
  setWindowTitle(tr("Logging"));
  Ui->Label3->setText(tr("Directory for log files"));
  Ui->AutoFileName->setText(tr("Auto file name"));
  Ui->LogDirectory->setToolTip(tr("Directory for log files"));
  A_Rec->setText(tr("Record"));
  A_Play->setText(tr("Play"));
  A_Rew->setText(tr("Rewind"));
  A_Fw->setText(tr("Forward"));
  A_Pause->setText(tr("Pause"));
  A_Stop->setText(tr("Stop"));
}

void TLogging::changeEvent(QEvent *event)
{
  if (event->type() == QEvent::LanguageChange)
    Retranslate();
  QWidget::changeEvent(event);
}

// ------------------------------------------------------------------ directory and file list

QString TLogging::LogDirectory() const { return Ui->LogDirectory->text(); }

void TLogging::SetLogDirectory(const QString &directory)
{
  if (Ui->LogDirectory->text() == directory)
    LogDirectoryChange();
  else
    Ui->LogDirectory->setText(directory);
}

void TLogging::LogDirectoryChange()
{
  const QString text = Ui->LogDirectory->text();
  if (!text.endsWith(QLatin1Char('/'))) {
    Ui->LogDirectory->setText(text + QLatin1Char('/'));   // comes back here once with the slash
    return;
  }
  RefreshFileList();
}

void TLogging::ChooseDirectory()
{
  const QString chosen = TPrompts::Instance().ChooseFolder(this, tr("Directory for log files"), LogDirectory());
  if (!chosen.isEmpty())
    SetLogDirectory(QDir::fromNativeSeparators(chosen));
}

void TLogging::RefreshFileList()
{
  const QListWidgetItem *current = Ui->FLBox->currentItem();
  const QString selected = current && current->isSelected() ? current->text() : QString();
  Ui->FLBox->clear();
  const QStringList names = QDir(LogDirectory()).entryList({QStringLiteral("*.zlf")}, QDir::Files, QDir::Name);
  const QFontMetrics metrics = Ui->FLBox->fontMetrics();
  std::array<int, 4> widths{};
  for (const QString &name : names) {
    auto *item = new QListWidgetItem(name, Ui->FLBox);
    const QStringList details = Details(LogDirectory() + name);
    item->setData(DetailsRole, details);
    item->setToolTip(QDir::toNativeSeparators(LogDirectory() + name) + QLatin1Char('\n') +
                     details.join(QStringLiteral("   ")));
    widths[0] = qMax(widths[0], metrics.horizontalAdvance(name));
    for (qsizetype k = 0; k < details.size() && k < 3; ++k)
      widths[std::size_t(k + 1)] = qMax(widths[std::size_t(k + 1)], metrics.horizontalAdvance(details[k]));
  }
  static_cast<TLogFileDelegate *>(FileDelegate)->Widths = widths;
  if (!selected.isEmpty())
    for (QListWidgetItem *item : Ui->FLBox->findItems(selected, Qt::MatchExactly))
      Ui->FLBox->setCurrentItem(item);
}

// ------------------------------------------------------------------ live and played records

void TLogging::customEvent(QEvent *event)
{
  if (event->type() == WM_READINFO)
    WMReadInfo(static_cast<TReadInfoEvent *>(event)->Info);
  else
    QWidget::customEvent(event);
}

void TLogging::WMReadInfo(const SInfo &info)
{
  if (FLogStream.IsOpen()) {
    if (info.ReadTime != 0) {
      const std::int32_t number = FLogStream.NextRecordNo();
      if (FLogStream.Append(info))
        ShowCounter(number);
      else
        RecordingFailed();
    } else if (!Communication || !Communication->IsLinkAlive()) {
      A_StopExecute();   // the link is lost: the polling thread sends zero records
    }
    // A zero record while the link is still alive is one live packet that did not come in
    // time (or one sent before the link came up): nothing to write, and no reason to end
    // the drive's recording.
  }
  // The playback stops itself at the end of its file, whatever the records say. A number outside
  // the log (0, negative, beyond the last record: a damaged file, or the end record) is never
  // shown as it is: it stands for the record after the one shown.
  if (IsPlaying()) {
    const int last = Ui->PacketSlider->maximum();
    const int number = info.RecordNo >= 1 && info.RecordNo <= last ? info.RecordNo
                                                                    : std::min(Ui->PacketSlider->value() + 1, last);
    SetSlider(number);
    ShowCounter(number);
  }
  QString stamp = QStringLiteral(" ");
  // A played record of a damaged log may hold anything there: no time is shown then.
  if (DataLog::IsUsableTime(info.ReadTime))
    stamp += TimeStampText(info.ReadTime);
  Ui->L_DataTime->setText(stamp);
}

// ------------------------------------------------------------------ recording

void TLogging::A_RecExecute()
{
  if (FLogStream.IsOpen() || IsPlaying())
    return;
  TPrompts &prompts = TPrompts::Instance();
  if (!Communication || !Communication->IsPortOpen() || !Communication->IsLinkAlive()) {
    prompts.Inform(this, tr("Logging"), tr("Record log files only connected Zolt."));
    return;
  }
  QString name;
  if (Ui->AutoFileName->isChecked()) {
    name = DataLog::AutoFileName(QDateTime::currentDateTime());
  } else {
    QString answer = prompts.AskText(this, tr("Enter filename"), QString(), QStringLiteral("Test"));
    // A blank answer would make ".zlf", a hidden file the list never shows.
    if (answer.trimmed().isEmpty())
      answer = QStringLiteral("Test");
    name = answer + QStringLiteral(".zlf");
  }
  const QString path = LogDirectory() + name;
  if (!FLogStream.Open(path)) {
    // Said out loud: a technician who believes a drive is being recorded would lose it.
    prompts.Inform(this, tr("Logging"), tr("The log file %1 could not be created.").arg(QDir::toNativeSeparators(path)),
                   FLogStream.ErrorString());
    return;
  }
  FLogFileName = name;
  A_Play->setEnabled(false);
  A_Rec->setEnabled(false);
  A_Fw->setEnabled(false);
  A_Rew->setEnabled(false);
  A_Pause->setEnabled(false);
}

void TLogging::RecordingFailed()
{
  const QString reason = FLogStream.ErrorString();
  const QString path = QDir::toNativeSeparators(LogDirectory() + FLogFileName);
  A_StopExecute();
  TPrompts::Instance().Inform(
      this, tr("Logging"),
      tr("The log file %1 could not be written; recording has stopped. The records before the error are kept.")
          .arg(path),
      reason);
}

// ------------------------------------------------------------------ playback

bool TLogging::IsPlaying() const { return Playback && Playback->IsPlaying(); }

bool TLogging::IsPlaybackHeld() { return Playback->IsHeld(); }

void TLogging::A_PlayExecute()
{
  if (IsPlaying() || FLogStream.IsOpen())
    return;
  TPrompts &prompts = TPrompts::Instance();
  if (Communication && Communication->IsPortOpen()) {
    prompts.Inform(this, tr("Logging"), tr("Play log files only disconnected Zolt."));
    return;
  }
  const QList<QListWidgetItem *> selected = Ui->FLBox->selectedItems();
  if (selected.isEmpty()) {
    prompts.Inform(this, tr("Logging"), tr("Please select file."));
    return;
  }
  Playback->Start(LogDirectory() + selected.constFirst()->text(), 1, false, this);
}

void TLogging::PlaybackStarted()
{
  if (FLogStream.IsOpen())
    return;
  {
    const QSignalBlocker blocker(Ui->PacketSlider);
    Ui->PacketSlider->setMaximum(Playback->RecordCount());
  }
  Ui->PacketSlider->setEnabled(true);
  A_Play->setEnabled(false);
  A_Rec->setEnabled(false);
  if (Playback->IsPaused())
    PlaybackPausedChanged(true);
}

void TLogging::PlaybackStopped()
{
  if (!FLogStream.IsOpen())
    ResetControls();
}

void TLogging::PlaybackPausedChanged(bool paused)
{
  A_Rew->setEnabled(paused);
  A_Fw->setEnabled(paused);
  A_Pause->setChecked(paused);
}

void TLogging::A_PauseExecute()
{
  if (!Playback->SetPaused(!Playback->IsPaused()))
    A_Pause->setChecked(false);
}

void TLogging::PacketSliderChangedValue(int value)
{
  if (!Playback->IsAlive())
    return;
  if (value > Ui->PacketSlider->maximum() || value <= 0)
    return;
  SetSlider(value);
  Playback->SeekTo(value);
  ShowCounter(value);
}

void TLogging::A_FwExecute() { PacketSliderChangedValue(Ui->PacketSlider->value() + 1); }

void TLogging::A_RewExecute() { PacketSliderChangedValue(Ui->PacketSlider->value() - 1); }

void TLogging::A_StopExecute()
{
  if (IsPlaying()) {
    Playback->Stop();
  } else if (FLogStream.IsOpen()) {
    FLogStream.Close();
    RefreshFileList();
    // The drive just recorded is the one to play or view next.
    for (QListWidgetItem *item : Ui->FLBox->findItems(FLogFileName, Qt::MatchExactly))
      Ui->FLBox->setCurrentItem(item);
  }
  ResetControls();
}

void TLogging::ResetControls()
{
  A_Play->setEnabled(true);
  A_Rec->setEnabled(true);
  A_Fw->setEnabled(true);
  A_Rew->setEnabled(true);
  A_Pause->setEnabled(true);
  A_Pause->setChecked(false);
  Ui->PacketSlider->setEnabled(false);
  SetSlider(0);
  Ui->PacketCV->setText(QStringLiteral("0"));
}

void TLogging::closeEvent(QCloseEvent *event)
{
  // A playback the log viewer started goes on for the viewer.
  if (FLogStream.IsOpen() || OwnPlayback || Playback->IsStartedBy(this))
    A_StopExecute();
  event->accept();
}

// ------------------------------------------------------------------ small helpers

void TLogging::ShowCounter(int value) { Ui->PacketCV->setText(QString::number(value)); }

void TLogging::SetSlider(int value)
{
  // Like the designed slider: a position outside its range is ignored.
  if (value < Ui->PacketSlider->minimum() || value > Ui->PacketSlider->maximum())
    return;
  const QSignalBlocker blocker(Ui->PacketSlider);
  Ui->PacketSlider->setValue(value);
}
