#include "mainwindow.h"

#include "model/calibration.h"
#include "files/calibrationfiles.h"
#include "model/calibrationhistory.h"
#include "model/calibrationorigin.h"
#include "model/imagecodec.h"
#include "session/calibrationtransfer.h"
#include "loaduoz.h"
#include "session/paramstransfer.h"
#include "paramszolt.h"
#include "link/communication.h"
#include "debug.h"
#include "session/firmwareupload.h"
#include "files/installpaths.h"
#include "link/messages.h"
#include "pluginman.h"
#include "prompts.h"
#include "link/readinfo.h"
#include "files/restorepoints.h"
#include "settingsdialog.h"
#include "shortcutsdialog.h"
#include "translator.h"
#include "ui_mainwindow.h"
#include "windowgeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QLayout>
#include <QStatusBar>
#include <QThread>
#include <cstring>
#include <utility>

namespace {

const QColor MoneyGreen(192, 220, 192);

// Menu captions match ignoring accelerator marks and letter case.
QString MenuKey(QString caption) { return caption.remove(QLatin1Char('&')).toLower(); }

}   // namespace

TMain::TMain(const QString &programDir, const QStringList &arguments, QWidget *parent, TSerialLine *line)
    : QMainWindow(parent), Ui(std::make_unique<Ui::TMain>()), Dir(programDir),
      SettingsFile(QDir(InstallPaths::DataDir(programDir)).filePath(QStringLiteral("Setting.ini")))
{
  Ui->setupUi(this);
  MarkTitleForChanges();
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  const SCommandLine commandLine = ParseCommandLine(arguments, InstallPaths::DataDir(programDir));
  Link = new TCommunication(this, commandLine.PacketLogPath, line);
  MessageList = new TMessages(this);
  InstallWindowWalk();
  CalibrationSet = std::make_unique<TAllCalibration>();

  const TSettingsFile::SLoaded loaded = SettingsFile.Load();
  TSettingsFile::SetCurrent(SettingsFile.FilePath());
  // The language chosen in an earlier run; a catalogue gone since leaves the texts in English.
  if (const QString language = SettingsFile.LoadLanguage(); !language.isEmpty() && language != TTranslator::Current())
    TTranslator::SwitchTo(language);
  Link->SetPortName(loaded.ComPort);
  Setting = loaded.Settings;

  Actions = new TActionList(this);
  PluginActions = new TActionList(this);
  A_Shortcuts = new QAction(this);
  A_Shortcuts->setObjectName(QStringLiteral("A_Shortcuts"));
  RetranslateOwnActions();
  for (QAction *action : findChildren<QAction *>()) {
    if (!action->objectName().startsWith(QLatin1String("A_")))
      continue;
    // Every action belongs to the window, so its shortcut works with or without a menu entry.
    addAction(action);
  }
  // The menu order is the order of the design's action list.
  for (QAction *action : {Ui->A_Connect, Ui->A_Disconnect, Ui->A_CloseApp, Ui->A_ReadCalibrate, Ui->A_WriteCalibrate,
                          Ui->A_Settings, Ui->A_WriteFirmware, Ui->A_ReadParameters, Ui->A_WriteParameters,
                          Ui->A_Paramerets, Ui->A_Version, Ui->A_Debug, Ui->A_LoadFile, Ui->A_SaveFile,
                          Ui->A_Repozitory, A_Shortcuts})
    Actions->Add(action);
  TActionList::SetInMenu(Ui->A_Debug, commandLine.DebugVisible);
  // The transfers are started from whichever window of the suite the technician is in: the
  // dashboard, the editors, the tool windows.
  for (QAction *action : {Ui->A_ReadCalibrate, Ui->A_WriteCalibrate, Ui->A_ReadParameters, Ui->A_WriteParameters})
    action->setShortcutContext(Qt::ApplicationShortcut);
  CreateActionRules();
  CreateStatusBar();

  connect(Ui->A_Connect, &QAction::triggered, this, &TMain::A_ConnectExecute);
  connect(Ui->A_Disconnect, &QAction::triggered, this, &TMain::A_DisconnectExecute);
  connect(Ui->A_CloseApp, &QAction::triggered, this, &TMain::close);
  connect(Ui->A_Version, &QAction::triggered, this, &TMain::A_VersionExecute);
  connect(Ui->A_Settings, &QAction::triggered, this, &TMain::A_SettingsExecute);
  connect(Ui->A_Debug, &QAction::triggered, this, &TMain::A_DebugExecute);
  connect(Ui->A_WriteFirmware, &QAction::triggered, this, &TMain::A_WriteFirmwareExecute);
  connect(Ui->A_ReadCalibrate, &QAction::triggered, this, &TMain::A_ReadCalibrateExecute);
  connect(Ui->A_WriteCalibrate, &QAction::triggered, this, &TMain::A_WriteCalibrateExecute);
  connect(Ui->A_LoadFile, &QAction::triggered, this, &TMain::A_LoadFileExecute);
  connect(Ui->A_ReadParameters, &QAction::triggered, this, &TMain::A_ReadParametersExecute);
  connect(Ui->A_Paramerets, &QAction::triggered, this, &TMain::A_ParameretsExecute);
  connect(Ui->A_WriteParameters, &QAction::triggered, this, &TMain::A_WriteParametersExecute);
  connect(Ui->A_SaveFile, &QAction::triggered, this, &TMain::A_SaveFileExecute);
  connect(A_Shortcuts, &QAction::triggered, this, &TMain::A_ShortcutsExecute);

  Ui->Panel1->setMinimumHeight(24);
  BuildMainMenu();

  MessageList->Add(this);
  // The configured folder itself is kept as it is, even when plugins/ beside the program is used.
  PlugIns = new TPlugInMan(this,
                           TPlugInMan::SHost{this, Ui->MainMenu, PluginActions, CalibrationSet.get(), Link, MessageList,
                                             SettingsFile.FilePath()},
                           TPlugInMan::ResolveDirectory(Setting.PlugIns, Dir));
  connect(this, &TMain::MainMenuBuilt, PlugIns, &TPlugInMan::MergeAll);
  BuildMainMenu();
  Actions->RunUpdates();
  PlugIns->LoadPlugIns();
  FitToContents();
  PlaceOnScreen();
  if (Link->IsLogInUse())
    TPrompts::Instance().Inform(this, tr("Zolt"),
                                tr("The packet log is in use by another Zolt. This one records no packets; the "
                                   "other one's log is left as it is."),
                                QDir::toNativeSeparators(commandLine.PacketLogPath));
}

void TMain::PlaceOnScreen()
{
  // A place kept from a monitor unplugged since would open the window where nobody reaches it.
  QPoint topLeft;
  if (SettingsFile.LoadPosition(topLeft) && WindowGeometry::OnAScreen(QRect(topLeft, size())))
    move(topLeft);
  else
    WindowGeometry::CentreOnScreen(this);
}

void TMain::showEvent(QShowEvent *event)
{
  // The status bar knows the room its panels take only once it is shown: the strip takes its
  // final size then, and is placed at that size.
  if (!Placed) {
    Placed = true;
    FitToContents();
    PlaceOnScreen();
  }
  QMainWindow::showEvent(event);
}

TMain::~TMain()
{
  MessageList->Remove(this);
  Polling.Stop();
  // The manager's own tool windows point into this window's blocks and link.
  delete ParamsEditor;
  // Collected first: deleting a dialog deletes its own top-level children (a combo box's list),
  // which the list of top-level widgets holds too.
  QList<QPointer<QWidget>> settings;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<TSettings *>(w))
      settings << w;
  for (const QPointer<QWidget> &w : settings)
    delete w.data();
  // The plug-ins' windows and data modules go first, then their code; the objects they worked
  // on (link, list, calibrations) are freed after this body.
  PlugIns->Release();
  SettingsFile.SavePosition(pos());
  MessageList->Clear();
}

QAction *TMain::Action(const char *name) const { return findChild<QAction *>(QLatin1String(name)); }
QMenuBar *TMain::MainMenu() const { return Ui->MainMenu; }

QString TMain::MenuOutline() const
{
  QStringList entries;
  for (QAction *top : Ui->MainMenu->actions()) {
    if (!top->menu())
      continue;
    QStringList items;
    for (QAction *item : top->menu()->actions())
      if (!item->isSeparator())
        items << item->text().remove(QLatin1Char('&'));
    entries << top->text().remove(QLatin1Char('&')) + QStringLiteral(": ") + items.join(QStringLiteral(", "));
  }
  return entries.join(QStringLiteral("; "));
}
QString TMain::VersionText() const { return QStringLiteral(ZOLT_VERSION); }
QString TMain::PanelText(int panel) const { return panel >= 1 && panel <= 4 ? Panels[panel]->text() : QString(); }

void TMain::InstallWindowWalk()
{
  TMessages::SetWindowEnumerator([](const char *rootClassName) {
    QList<QObject *> windows;
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *w : topLevels)
      if (qstrcmp(w->metaObject()->className(), rootClassName) == 0) {
        for (QWidget *child : w->findChildren<QWidget *>())
          windows << child;
        break;
      }
    for (QWidget *w : topLevels)
      windows << w;
    return windows;
  });
}

void TMain::CreateStatusBar()
{
  const int widths[5] = {80, 70, 65, 35, 50};
  Progress = new QProgressBar;
  Progress->setFixedSize(75, 15);
  Progress->setTextVisible(false);
  Progress->setRange(0, 100);
  Progress->setValue(0);
  SetGaugeConnected(false);
  auto *gaugeCell = new QWidget;
  gaugeCell->setFixedWidth(widths[0]);
  auto *gaugeLayout = new QHBoxLayout(gaugeCell);
  gaugeLayout->setContentsMargins(2, 0, 2, 0);
  gaugeLayout->addWidget(Progress);
  statusBar()->addWidget(gaugeCell);
  for (int k = 1; k < 5; ++k) {
    Panels[k] = new QLabel;
    Panels[k]->setObjectName(QStringLiteral("Panel%1").arg(k));
    // The designed widths, or what the identity needs in this toolkit's font: a version of up to
    // 12 characters, 8 hexadecimal digits, two flag letters.
    const char *const widest[5] = {"", "ZOLT 2.15a", "DDDDDDDD", "FI", ""};
    Panels[k]->setFixedWidth(std::max(widths[k], Panels[k]->fontMetrics().horizontalAdvance(QLatin1String(widest[k])) + 12));
    Panels[k]->setAlignment(k == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    Panels[k]->setFrameShape(QFrame::Panel);
    Panels[k]->setFrameShadow(QFrame::Sunken);
    statusBar()->addWidget(Panels[k]);
  }
  CancelButton = new QPushButton(tr("Cancel"));
  CancelButton->setObjectName(QStringLiteral("CancelTransfer"));
  CancelButton->setShortcut(QKeySequence(Qt::Key_Escape));
  CancelButton->setVisible(false);
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelRequested = true; });
  statusBar()->addPermanentWidget(CancelButton);
}

void TMain::SetGaugeConnected(bool connected)
{
  Progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: 1px solid gray; }"
                                         "QProgressBar::chunk { background: navy; }")
                              .arg((connected ? MoneyGreen : QColor(Qt::white)).name()));
}

void TMain::CreateActionRules()
{
  auto rule = [this](QAction *action, std::function<bool()> enabled) {
    Actions->AddUpdate([action, enabled] { action->setEnabled(enabled()); });
  };
  rule(Ui->A_Connect, [this] { return !Busy && !Link->IsPortOpen() && !Link->GetPortName().isEmpty(); });
  rule(Ui->A_Disconnect, [this] { return Link->IsPortOpen(); });
  rule(Ui->A_WriteFirmware, [this] { return !Busy && !Link->IsPortOpen() && !Link->GetPortName().isEmpty(); });
  auto identified = [this] { return !Busy && !Panels[1]->text().isEmpty(); };
  rule(Ui->A_ReadCalibrate, identified);
  for (QAction *action : {Ui->A_WriteCalibrate, Ui->A_ReadParameters, Ui->A_WriteParameters})
    rule(action, [this] { return Ui->A_ReadCalibrate->isEnabled(); });
  for (QAction *action : {Ui->A_LoadFile, Ui->A_SaveFile, Ui->A_CloseApp})
    rule(action, [this] { return !Busy; });
  // The caption's mark follows the edits, whichever window made them.
  Actions->AddUpdate([this] { setWindowModified(HasUnsavedChanges()); });
}

void TMain::MarkTitleForChanges() { setWindowTitle(windowTitle() + QStringLiteral("[*]")); }

bool TMain::HasUnsavedChanges() const
{
  return CalibrationSet->Origin().IsModified(*CalibrationSet) || ParamsFrom.IsModified(Params);
}

void TMain::BuildMainMenu()
{
  QMenuBar *menu = Ui->MainMenu;
  menu->clear();
  const QList<QAction *> &list = Actions->Actions();
  for (int k = 0; k < list.size(); ++k) {
    QAction *action = list[k];
    const QString category = TActionList::Category(action);
    if (category == QLatin1String("NonMenu"))
      continue;
    QMenu *entry = nullptr;
    for (QAction *top : menu->actions())
      if (top->menu() && MenuKey(top->text()) == MenuKey(category))
        entry = top->menu();
    if (!entry) {
      entry = menu->addMenu(category);
      entry->setObjectName(QStringLiteral("M%1").arg(k));
    }
    if (TActionList::InMenu(action))
      entry->addAction(action);
  }
  Q_EMIT MainMenuBuilt();
  FitToContents();
}

void TMain::FitToContents()
{
  if (!CancelButton)
    return;
  // During a transfer the Cancel button stands in the place of the last panel: the panel is as
  // wide as the button needs in the language of the moment, so neither is ever cut.
  const int last = std::max(50, CancelButton->sizeHint().width());
  Panels[4]->setFixedWidth(last);
  CancelButton->setFixedWidth(last);
  // The status bar's size is asked for at once, before the new widths have reached its layout.
  if (QLayout *layout = statusBar()->layout())
    layout->invalidate();
  // The design's window is a small fixed strip; here the menu and the status bar take what this
  // toolkit needs, around an empty panel of the designed height. The menu bar is as wide as all
  // of its captions, so none goes behind an overflow button.
  const int height = menuBar()->sizeHint().height() + Ui->Panel1->minimumHeight() + statusBar()->sizeHint().height();
  setFixedSize(std::max({300, statusBar()->sizeHint().width(), menuBar()->sizeHint().width()}), height);
}

void TMain::RetranslateOwnActions()
{
  A_Shortcuts->setText(tr("Keyboard shortcuts"));
  TActionList::SetCategory(A_Shortcuts, tr("Help"));
}

void TMain::SetBusy(bool busy)
{
  Busy = busy;
  // A close asked for during the transfer goes on once it has ended, after the handler that ran
  // it has finished.
  if (!busy && CloseAfterTransfer)
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---------------------------------------------------------------- connection

void TMain::A_ConnectExecute()
{
  if (Busy)
    return;
  if (Link->IsPortOpen())
    A_DisconnectExecute();
  if (Link->OpenPort(Link->GetPortName(), TCommunication::DefaultBaudRate)) {
    // The last record of a connection is all zero and reaches every window before Disconnect
    // returns.
    Polling.Start(std::make_unique<TReadInfo>(MessageList, Link), [this] {
      MessageList->BroadcastInfo(TMessages::EDelivery::Send, MakeZeroInfo(), SVersionFirmware{});
    });
    SetGaugeConnected(true);
  } else {
    TPrompts::Instance().Inform(this, tr("Zolt"), tr("Connection error."), Link->LastPortError());
  }
}

void TMain::A_DisconnectExecute()
{
  if (!Link->IsPortOpen())
    return;
  Polling.Stop(TThreadController::EJoin::DispatchEvents);
  const bool closed = Link->ClosePort();
  FollowSilence();
  SetGaugeConnected(false);
  Progress->setValue(0);
  if (!closed)
    TPrompts::Instance().Inform(this, tr("Zolt"), tr("Port close error."), Link->LastPortError());
}

bool TMain::IsPolling() const { return Polling.IsRunning(); }

bool TMain::PausePolling()
{
  if (!Link->IsPortOpen())
    return true;
  // A poll in flight needs the UI thread to receive its answer or notice the silent line, so
  // the wait keeps dispatching; it gives up rather than hang.
  if (Polling.Pause(PauseTimeoutMs))
    return true;
  TPrompts::Instance().Inform(this, tr("Zolt"), tr("Connection error."),
                              tr("The polling of live data did not pause; nothing was sent."));
  return false;
}

void TMain::ResumePolling()
{
  if (!Link->IsPortOpen())
    return;
  if (!IsPolling())
    A_ConnectExecute();
  else
    Polling.Resume();
}

// ---------------------------------------------------------------- live record, other actions

void TMain::customEvent(QEvent *event)
{
  if (event->type() == WM_READINFO)
    WMReadInfo(*static_cast<TReadInfoEvent *>(event));
  else
    QMainWindow::customEvent(event);
}

void TMain::WMReadInfo(const TReadInfoEvent &event)
{
  FollowSilence();
  const SInfo &info = event.Info;
  if (info.Valid == 0 || info.RecordNo != 0) {
    for (int k = 1; k <= 3; ++k)
      Panels[k]->clear();
    return;
  }
  Panels[1]->setText(event.Identity.Version.trimmed());
  Panels[2]->setText(event.Identity.Id.trimmed());
  SVersionFirmware flags;
  flags.Flags = info.EcuIdentity.Flags;
  Panels[3]->setText(flags.FlagLetters());
}

void TMain::FollowSilence()
{
  if (!Link->IsPortOpen() || Link->IsLinkAlive()) {
    SilentSince.invalidate();
    if (SilenceTold)
      statusBar()->clearMessage();
    SilenceTold = false;
    return;
  }
  if (!SilentSince.isValid())
    SilentSince.start();
  if (!SilenceTold && SilentSince.elapsed() >= SilenceToldAfterMs) {
    statusBar()->showMessage(tr("No answer from the ECU."));
    SilenceTold = true;
  }
}

void TMain::A_VersionExecute() { TPrompts::Instance().Inform(this, tr("Zolt"), VersionText()); }

void TMain::A_ShortcutsExecute()
{
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<TShortcuts *>(w) && w->isVisible()) {
      w->raise();
      w->activateWindow();
      return;
    }
  (new TShortcuts(this, ShortcutsOf({Actions, PluginActions}) + OpenWindowShortcuts(this)))->show();
}

void TMain::A_SettingsExecute()
{
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<TSettings *>(w) && w->isVisible()) {   // a closed one is on its way out
      w->raise();
      w->activateWindow();
      return;
    }
  auto *dialog = new TSettings(this, MessageList, &Setting, Link);
  dialog->show();
}

void TMain::A_DebugExecute()
{
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<TDebug *>(w) && w->isVisible()) {   // a closed one is on its way out
      w->raise();
      w->activateWindow();
      return;
    }
  (new TDebug(this))->show();
}

void TMain::A_WriteFirmwareExecute()
{
  if (Busy || Link->IsPortOpen() || Link->GetPortName().isEmpty())
    return;
  TPrompts &prompts = TPrompts::Instance();
  // A Yes means the technician wants the ECU's data kept: nothing may be cleared before it is.
  if (prompts.AskYesNo(this, tr("Attention!"),
                       tr("All calibration parameters Zolt will be cleared. Save data from a Zolt in the file?"))) {
    prompts.Inform(this, tr("Attention!"),
                   tr("Nothing was written. Connect, read the calibrations and the parameters from Zolt and save "
                      "them in a file, then write the firmware."));
    return;
  }
  const QString file = prompts.ChooseOpenFile(this, tr("Write Firmware"), Dir, tr("Firmware") + QStringLiteral(" (*.zbf)"));
  if (file.isEmpty())
    return;
  Progress->setValue(0);
  SetBusy(true);
  Uploading = true;
  QString error;
  TCommunication::EUploadStart start;
  const int size = Link->StartFirmwareUpload(file, Link->GetPortName(), &error, &start);
  if (size <= 0) {
    Uploading = false;
    SetBusy(false);
    Link->ClosePort();
    prompts.Inform(this, tr("Attention!"),
                   start == TCommunication::EUploadStart::PortError ? tr("Connection error.") : tr("Failed to load firmware"),
                   error);
    return;
  }
  SetGaugeConnected(true);
  Progress->setMaximum(size);
  const SFirmwareOutcome outcome = WatchFirmwareUpload(*Link, [this](int position) { Progress->setValue(position); });
  Uploading = false;
  SetBusy(false);
  if (!outcome.Loaded()) {
    // The line is left at no bootloader speed: a failed upload always ends the connection.
    A_DisconnectExecute();
    Progress->setMaximum(100);
    Progress->setValue(0);
    prompts.Inform(this, tr("Attention!"), tr("Failed to load firmware"), FirmwareFailureText(outcome));
    return;
  }
  Progress->setMaximum(100);
  Progress->setValue(0);
  prompts.Inform(this, tr("Attention!"), tr("Firmware is loaded"));
  ResumePolling();
}

bool TMain::RunTransfer(int steps, const std::function<void(const std::function<void(int)> &,
                                                            const std::function<bool()> &)> &transfer)
{
  if (!PausePolling())
    return false;
  const int maximum = Progress->maximum();
  Progress->setMaximum(steps);
  Progress->setValue(0);
  SetBusy(true);
  CalibrationSet->SetTransferRunning(true);
  CancelRequested = false;
  // The window is a fixed strip; the Cancel button takes the place of the empty panel.
  Panels[4]->setVisible(false);
  CancelButton->setVisible(true);
  transfer([this](int step) { Progress->setValue(step); }, [this] { return CancelRequested; });
  CancelButton->setVisible(false);
  Panels[4]->setVisible(true);
  SetBusy(false);
  CalibrationSet->SetTransferRunning(false);
  Progress->setValue(0);
  Progress->setMaximum(maximum);
  ResumePolling();
  return true;
}

void TMain::A_ReadCalibrateExecute()
{
  TPrompts &prompts = TPrompts::Instance();
  if (Busy || !KeepUnsavedChanges() ||
      !prompts.AskYesNo(this, tr("Attention."), tr("You are sure to load calibrations from Zolt?")))
    return;
  SCalibrationImage image;
  TCalibrationTransfer::EResult result = TCalibrationTransfer::EResult::NoAnswer;
  QString failedAt;
  const bool ran = RunTransfer(TCalibrationTransfer::Steps, [&](const auto &progress, const auto &cancelled) {
    TCalibrationTransfer transfer(*Link, progress, cancelled);
    result = transfer.Read(image);
    failedAt = transfer.FailedAt();
  });
  if (!ran)
    return;
  // A read that ended early changes nothing: the model is only touched by a complete image.
  switch (result) {
  case TCalibrationTransfer::EResult::Done:
    ImageCodec::Decode(image, *CalibrationSet);
    CalibrationSet->Origin().SetEcuRead(image);
    CalibrationSet->History().Clear();
    MessageList->BroadcastCalibrationChanged(TMessages::EDelivery::Post);
    KeepRestorePoint(QStringLiteral("read"), &image, nullptr);
    statusBar()->showMessage(tr("Calibrations read"), DoneMessageMs);
    break;
  case TCalibrationTransfer::EResult::Cancelled:
    // Cancelled by closing the program: nothing to tell, nothing was changed.
    if (!CloseAfterTransfer)
      prompts.Inform(this, tr("Attention."), tr("Reading the calibrations was cancelled. Nothing was changed."));
    break;
  case TCalibrationTransfer::EResult::Differs:
  case TCalibrationTransfer::EResult::NoAnswer:
    prompts.Inform(this, tr("Attention."), tr("The ECU stopped answering. Nothing was changed."),
                   tr("No answer for %1. Check the cable and the ECU's power, then read again.").arg(failedAt));
    break;
  }
}

void TMain::A_WriteCalibrateExecute()
{
  TPrompts &prompts = TPrompts::Instance();
  if (Busy)
    return;
  // A fresh program's flows are placeholders: sent, they would wipe the car's maps.
  if (!CalibrationSet->HoldsData()) {
    prompts.Inform(this, tr("Attention."), tr("There are no calibrations to write. Nothing was written."),
                   tr("Read the calibrations from Zolt or load a calibration file first."));
    return;
  }
  QString question = tr("You are sure to write calibrations to Zolt?");
  if (CalibrationSet->Origin().LastRead()) {
    const TCalibrationOrigin::SDifferences changed = CalibrationSet->Origin().DifferencesFromLastRead(*CalibrationSet);
    question += QStringLiteral("\n\n") + tr("%1 points in %2 flows differ from what Zolt held at the last read.")
                                             .arg(changed.Points)
                                             .arg(changed.Flows);
  }
  if (!prompts.AskYesNo(this, tr("Attention."), question))
    return;
  if (!Link->IsLinkAlive()) {
    prompts.Inform(this, tr("Attention."), tr("The ECU does not answer. Nothing was written."));
    return;
  }
  SCalibrationImage image = CalibrationSet->Origin().EncodeForWrite(*CalibrationSet);
  TCalibrationTransfer::SWriteResult result;
  const bool ran = RunTransfer(2 * TCalibrationTransfer::Steps, [&](const auto &progress, const auto &cancelled) {
    TCalibrationTransfer transfer(*Link, progress, cancelled);
    result = transfer.WriteChecked(image);
  });
  if (!ran)
    return;
  const bool checking = result.Phase == TCalibrationTransfer::EPhase::Checking;
  switch (result.Result) {
  case TCalibrationTransfer::EResult::Done:
    CalibrationSet->Origin().MergeEcuWritten(image);
    // The values are the same, but what is kept nowhere else has changed: the windows' marks.
    MessageList->BroadcastCalibrationChanged(TMessages::EDelivery::Post);
    KeepRestorePoint(QStringLiteral("write"), &image, nullptr);
    statusBar()->showMessage(tr("Written and checked"), DoneMessageMs);
    break;
  case TCalibrationTransfer::EResult::Cancelled:
    prompts.Inform(this, tr("Attention."),
                   checking ? tr("The check of the written calibrations was cancelled; they were written but not checked.")
                            : tr("Writing the calibrations was cancelled. The ECU may hold a partial write: write "
                                 "the calibrations again."));
    break;
  case TCalibrationTransfer::EResult::NoAnswer:
    prompts.Inform(this, tr("Attention."),
                   checking ? tr("The ECU stopped answering while the written calibrations were checked.")
                            : tr("The ECU stopped answering. The ECU may hold a partial write: write the "
                                 "calibrations again."),
                   tr("No answer for %1.").arg(result.FailedAt));
    break;
  case TCalibrationTransfer::EResult::Differs:
    prompts.Inform(this, tr("Attention."),
                   tr("The ECU holds other values than were written. Write the calibrations again."),
                   tr("First difference: %1.").arg(result.Difference));
    break;
  }
}

void TMain::A_SaveFileExecute()
{
  if (Busy)
    return;
  const QString file = TPrompts::Instance().ChooseSaveFile(this, tr("Save file calibration"),
                                                           LoadFolder.isEmpty() ? Dir : LoadFolder,
                                                           tr("Commercial version Zolt 2.x ") + QStringLiteral("(*.zf2)"),
                                                           QStringLiteral("zf2"));
  if (!file.isEmpty())
    SaveTo(file);
}

bool TMain::SaveTo(const QString &file)
{
  StoreOpenParameterEditor();
  QString error;
  // A failed save leaves the old file as it was: the new one replaces it only when complete.
  if (!SaveZf2File(file, *CalibrationSet, &Params, error)) {
    TPrompts::Instance().Inform(this, tr("Save file calibration"), tr("The calibration file was not saved."), error);
    return false;
  }
  CalibrationSet->Origin().SetFileBaseline(*CalibrationSet);
  ParamsFrom.File = Params;
  return true;
}

bool TMain::KeepUnsavedChanges()
{
  StoreOpenParameterEditor();
  if (!HasUnsavedChanges())
    return true;
  switch (TPrompts::Instance().AskSaveDiscardCancel(
      this, tr("Attention!"),
      tr("The calibrations or parameters hold changes that are neither in Zolt nor in a file. Save them first?"))) {
  case TPrompts::EChoice::Save: {
    const QString file = TPrompts::Instance().ChooseSaveFile(this, tr("Save file calibration"),
                                                             LoadFolder.isEmpty() ? Dir : LoadFolder,
                                                             tr("Commercial version Zolt 2.x ") + QStringLiteral("(*.zf2)"),
                                                             QStringLiteral("zf2"));
    return !file.isEmpty() && SaveTo(file);
  }
  case TPrompts::EChoice::Discard:
    return true;
  case TPrompts::EChoice::Cancel:
    break;
  }
  return false;
}

void TMain::KeepRestorePoint(const QString &kind, const SCalibrationImage *image, const SParamBlocks *params)
{
  TRestorePoints points;
  QString error;
  const QString identifier = Panels[2]->text();
  const QString kept = image ? points.KeepCalibrations(identifier, kind, *image, &error)
                             : points.KeepParams(identifier, kind, *params, &error);
  if (kept.isEmpty() && !RestorePointWarned) {
    RestorePointWarned = true;
    TPrompts::Instance().Inform(this, tr("Attention."), tr("No restore point could be kept. The transfer itself is done."),
                                error);
  }
}

void TMain::A_LoadFileExecute()
{
  if (Busy)
    return;
  TPrompts &prompts = TPrompts::Instance();
  // Every type at once comes first and is the one selected: the technician looks for a car's
  // file, not for a format.
  const QString filter = tr("All calibration files") + QStringLiteral(" (*.zf2 *.zfd *.z5u *.kvd);;") +
                         tr("Free version Zolt") + QStringLiteral("(*.z5u);;KVTD-RL (*.kvd);;") +
                         tr("Commercial version Zolt 1.x ") + QStringLiteral("(*.zfd);;") +
                         tr("Commercial version Zolt 2.x ") + QStringLiteral("(*.zf2)");
  if (!KeepUnsavedChanges())
    return;
  const QString file = prompts.ChooseOpenFile(this, tr("Load file calibration"), LoadFolder.isEmpty() ? Dir : LoadFolder,
                                              filter);
  if (file.isEmpty())
    return;
  if (CalibrationFileType(file) == ECalibrationFileType::Zf2) {
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(file, bytes, error)) {
      prompts.Inform(this, tr("Load file calibration"), error);
      return;
    }
    const SLoadResult check = CheckZf2(bytes);
    if (!check.IsOk()) {
      prompts.Inform(this, tr("Load file calibration"), check.Message, check.Detail);
      return;
    }
  }
  LoadFolder = QFileInfo(file).absolutePath();
  TLoadUOZ dialog(this, MessageList, &Params, CalibrationSet.get(), file);
  if (dialog.exec() != QDialog::Accepted)
    return;
  CalibrationSet->Origin().SetFileBaseline(*CalibrationSet);
  CalibrationSet->History().Clear();
  if (dialog.LoadedParameters()) {
    ParamsFrom.File = Params;
    ShowOpenParameterEditor();
  }
}

void TMain::A_ReadParametersExecute()
{
  TPrompts &prompts = TPrompts::Instance();
  if (Busy || !KeepUnsavedChanges() ||
      !prompts.AskYesNo(this, tr("Attention."), tr("You are sure to read parameters from Zolt?")))
    return;
  if (!PausePolling())
    return;
  SetBusy(true);
  const EParamsTransfer result = ReadParamBlocks(*Link, Params);
  SetBusy(false);
  if (result == EParamsTransfer::Done) {
    ParamsFrom.Ecu = Params;
    ShowOpenParameterEditor();
    KeepRestorePoint(QStringLiteral("read-params"), nullptr, &Params);
    prompts.Inform(this, tr("Attention."), tr("Parameters read successfully"));
  } else {
    prompts.Inform(this, tr("Attention."),
                   tr("The parameters were not read: the ECU did not answer for the %1 block.")
                       .arg(result == EParamsTransfer::ExtraFailed ? tr("extra") : tr("main")),
                   tr("The parameters in the program are as they were; nothing was changed on the ECU."));
  }
  ResumePolling();
}

void TMain::A_WriteParametersExecute()
{
  TPrompts &prompts = TPrompts::Instance();
  if (Busy)
    return;
  if (!Params.HoldsData()) {
    prompts.Inform(this, tr("Attention."), tr("There are no parameters to write. Nothing was written."),
                   tr("Read the parameters from Zolt or load a calibration file with parameters first."));
    return;
  }
  if (!prompts.AskYesNo(this, tr("Attention."), tr("You are sure to write parameters to Zolt?")))
    return;
  StoreOpenParameterEditor();
  if (!PausePolling())
    return;
  SetBusy(true);
  const EParamsTransfer result = WriteParamBlocks(*Link, Params);
  SetBusy(false);
  switch (result) {
  case EParamsTransfer::Done:
    ParamsFrom.Ecu = Params;
    KeepRestorePoint(QStringLiteral("write-params"), nullptr, &Params);
    prompts.Inform(this, tr("Attention."), tr("Parameters write successfully"));
    break;
  case EParamsTransfer::MainFailed:
  case EParamsTransfer::ExtraFailed:
    prompts.Inform(this, tr("Attention."),
                   tr("The parameters were not written: the ECU did not answer for the %1 block.")
                       .arg(result == EParamsTransfer::ExtraFailed ? tr("extra") : tr("main")),
                   tr("The ECU may hold a partial write: write the parameters again."));
    break;
  case EParamsTransfer::Differs:
    prompts.Inform(this, tr("Attention."),
                   tr("The ECU holds other parameters than were written. Write the parameters again."));
    break;
  case EParamsTransfer::NotReadBack:
    prompts.Inform(this, tr("Attention."), tr("The parameters were written but could not be read back to check them."));
    break;
  }
  ResumePolling();
}

void TMain::A_ParameretsExecute()
{
  if (ParamsEditor) {
    ParamsEditor->show();
    ParamsEditor->raise();
    ParamsEditor->activateWindow();
    return;
  }
  ParamsEditor = new TParamsZolt(&Params.Main, &Params.Extra);
  ParamsEditor->show();
}

void TMain::StoreOpenParameterEditor()
{
  if (ParamsEditor)
    ParamsEditor->StoreParams();
}

void TMain::ShowOpenParameterEditor()
{
  if (ParamsEditor)
    ParamsEditor->ShowParams();
}

void TMain::A_CloseAppExecute()
{
  A_DisconnectExecute();
  QCoreApplication::processEvents();
  QString why;
  if (!SettingsFile.SaveKeys(Link->GetPortName(), Setting, &why))
    TPrompts::Instance().Inform(this, tr("Zolt"), tr("The settings were not saved."),
                                tr("%1 could not be written: %2.").arg(QDir::toNativeSeparators(SettingsFile.FilePath()), why));
}

void TMain::closeEvent(QCloseEvent *event)
{
  if (Closing) {
    event->accept();
    return;
  }
  // Closing at once during a transfer would cut the ECU off in the middle of a write: a transfer
  // is asked to stop at its next request, an upload is let finish, and the program closes then.
  if (Busy) {
    if (!CloseAfterTransfer &&
        TPrompts::Instance().AskYesNo(
            this, tr("Attention!"),
            Uploading ? tr("The firmware is being written. Close the program as soon as it has been written?")
                      : tr("A transfer with Zolt is running. Cancel it and close the program?"))) {
      CloseAfterTransfer = true;
      CancelRequested = true;
    }
    event->ignore();
    return;
  }
  const bool asked = std::exchange(CloseAfterTransfer, false);
  if ((!asked && !TPrompts::Instance().AskYesNo(this, tr("Attention!"), tr("Close program?"))) || !KeepUnsavedChanges()) {
    event->ignore();
    return;
  }
  A_CloseAppExecute();
  Closing = true;
  event->accept();
  // Yes closes the program, not only this window: the event loop ends whatever else is open
  // (the plug-ins' windows, the parameter editor, the settings), and those go with the
  // application. Outside a running loop (a window driven by a test) there is none to end, and a
  // pending exit would end the next loop at once.
  if (QThread::currentThread()->loopLevel() > 0)
    QCoreApplication::exit(0);
}

void TMain::changeEvent(QEvent *event)
{
  if (event->type() == QEvent::LanguageChange) {
    Ui->retranslateUi(this);
    CancelButton->setText(tr("Cancel"));
    RetranslateOwnActions();
    MarkTitleForChanges();
    BuildMainMenu();
  }
  QMainWindow::changeEvent(event);
}
