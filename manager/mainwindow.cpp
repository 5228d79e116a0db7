/*
 * Holds the main window of the program. On construction it reads the settings, builds the menu
 * from the action list, builds a status bar (a progress gauge, four text panels and a Cancel
 * button), and loads the plug-ins. It then starts every transfer with the ECU through TEcuSession:
 * connection, calibration and parameter reads and writes, and firmware upload. Calibration
 * transfers run through RunTransfer and parameter transfers through RunQuick, which share the
 * Busy, CancelRequested and CloseAfterTransfer flags. Action guards, the enable rules and
 * closeEvent all read those flags. Before any step that replaces the model, KeepUnsavedChanges
 * offers to save what neither the ECU nor a file holds yet.
 */
#include "mainwindow.h"

#include "model/calibration.h"
#include "files/calibrationfiles.h"
#include "model/calibrationhistory.h"
#include "model/calibrationorigin.h"
#include "model/imagecodec.h"
#include "session/calibrationtransfer.h"
#include "session/onlinewriter.h"
#include "link/waituntil.h"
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

// Background of the progress gauge while a connection or an upload is running; SetGaugeConnected
// uses white otherwise.
const QColor MoneyGreen(192, 220, 192);

// Menu captions match ignoring accelerator marks and letter case.
QString MenuKey(QString caption) { return caption.remove(QLatin1Char('&')).toLower(); }

}   // namespace

// The order matters: the settings and the port name come before the actions and rules, and the
// status bar exists before the first FitToContents can size anything. The menu is built twice,
// once before the plug-in manager exists and once after it is connected to MainMenuBuilt.
TMain::TMain(const QString &programDir, const QStringList &arguments, QWidget *parent, TSerialLine *line)
    : QMainWindow(parent), Ui(std::make_unique<Ui::TMain>()), Dir(programDir),
      SettingsFile(QDir(InstallPaths::DataDir(programDir)).filePath(QStringLiteral("Setting.ini")))
{
  Ui->setupUi(this);
  // Appends the "[*]" placeholder, so that setWindowModified can show the mark of unsaved changes
  // in the caption; setupUi has set the title just before.
  MarkTitleForChanges();
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  // The packet log path and the visibility of the debug action come from the command line,
  // resolved against the data folder.
  const SCommandLine commandLine = ParseCommandLine(arguments, InstallPaths::DataDir(programDir));
  // The session is a child of this window and is deleted with it; the line given to the
  // constructor is passed on unchanged.
  EcuSession = new TEcuSession(commandLine.PacketLogPath, line, this);
  // While any editor is online, the status bar says so.
  connect(&EcuSession->Online(), &TOnlineWriter::OnChanged, this, [this](bool on) { Panels[4]->setText(on ? tr("Online") : QString()); });
  // Installs the window enumerator on TMessages before any window is created that could be walked.
  InstallWindowWalk();

  // The loaded port and settings are taken apart below; SetCurrent registers this file's path as
  // the current settings file.
  const TSettingsFile::SLoaded loaded = SettingsFile.Load();
  TSettingsFile::SetCurrent(SettingsFile.FilePath());
  // The language chosen in an earlier run; a catalogue gone since leaves the texts in English.
  if (const QString language = SettingsFile.LoadLanguage(); !language.isEmpty() && language != TTranslator::Current())
    TTranslator::SwitchTo(language);
  // An empty port name keeps Connect and Write firmware disabled through their rules.
  Communication()->SetPortName(loaded.ComPort);
  Setting = loaded.Settings;

  // Two lists: the window's own actions and the ones the plug-ins add; the shortcuts dialog shows
  // both.
  Actions = new TActionList(this);
  PluginActions = new TActionList(this);
  A_Shortcuts = new QAction(this);
  A_Shortcuts->setObjectName(QStringLiteral("A_Shortcuts"));
  // A_Shortcuts gets its text and its Help category here, before it is added to the list, so the
  // menu built from the list already has its entry.
  RetranslateOwnActions();
  // Only objects named with the A_ prefix are taken; A_Shortcuts was given such a name just above
  // for this reason.
  for (QAction *action : findChildren<QAction *>()) {
    if (!action->objectName().startsWith(QLatin1String("A_")))
      continue;
    // Every action belongs to the window, so its shortcut works with or without a menu entry.
    addAction(action);
  }
  // The menu order is the order of the design's action list.
  for (QAction *action : {Ui->A_Connect, Ui->A_Disconnect, Ui->A_CloseApp, Ui->A_ReadCalibrate, Ui->A_WriteCalibrate,
                          Ui->A_WriteChanges, Ui->A_Settings, Ui->A_WriteFirmware, Ui->A_ReadParameters, Ui->A_WriteParameters,
                          Ui->A_Paramerets, Ui->A_Version, Ui->A_Debug, Ui->A_LoadFile, Ui->A_SaveFile,
                          Ui->A_Repozitory, A_Shortcuts})
    Actions->Add(action);
  // The debug action is kept out of the menu unless the command line asks for it. It stays added
  // to the window, so its shortcut still works.
  TActionList::SetInMenu(Ui->A_Debug, commandLine.DebugVisible);
  // The transfers are started from whichever window of the suite the technician is in: the
  // dashboard, the editors, the tool windows.
  for (QAction *action :
       {Ui->A_ReadCalibrate, Ui->A_WriteCalibrate, Ui->A_WriteChanges, Ui->A_ReadParameters, Ui->A_WriteParameters})
    action->setShortcutContext(Qt::ApplicationShortcut);
  // The rules read Panels[1] and EcuSession lazily; they are evaluated only by RunUpdates, after
  // the status bar below exists.
  CreateActionRules();
  // Creates the Cancel button. FitToContents does nothing until the button exists, so every menu
  // build from here on also sizes the window.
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
  connect(Ui->A_WriteChanges, &QAction::triggered, this, &TMain::A_WriteChangesExecute);
  connect(Ui->A_LoadFile, &QAction::triggered, this, &TMain::A_LoadFileExecute);
  connect(Ui->A_ReadParameters, &QAction::triggered, this, &TMain::A_ReadParametersExecute);
  connect(Ui->A_Paramerets, &QAction::triggered, this, &TMain::A_ParameretsExecute);
  connect(Ui->A_WriteParameters, &QAction::triggered, this, &TMain::A_WriteParametersExecute);
  connect(Ui->A_SaveFile, &QAction::triggered, this, &TMain::A_SaveFileExecute);
  connect(A_Shortcuts, &QAction::triggered, this, &TMain::A_ShortcutsExecute);

  // This height is the middle part of the window height that FitToContents computes.
  Ui->Panel1->setMinimumHeight(24);
  // First build: only the window's own actions. The plug-in manager does not exist yet, so nothing
  // is merged.
  BuildMainMenu();

  // Registered with the messages hub; the destructor removes it first.
  Messages()->Add(this);
  // The configured folder itself is kept as it is, even when plugins/ beside the program is used.
  PlugIns = new TPlugInMan(this,
                           TPlugInMan::SHost{this, Ui->MainMenu, PluginActions, Calibrations(), Communication(), Messages(),
                                             SettingsFile.FilePath()},
                           TPlugInMan::ResolveDirectory(Setting.PlugIns, Dir));
  // Every rebuild clears the menu bar, so the plug-ins' entries are merged again after each one,
  // including the rebuild made on a language change.
  connect(this, &TMain::MainMenuBuilt, PlugIns, &TPlugInMan::MergeAll);
  // Second build: now the signal reaches MergeAll.
  BuildMainMenu();
  // Sets the enabled state of every action from its rule for the first time.
  Actions->RunUpdates();
  // The plug-ins are loaded after the host's menu has been built and merged once.
  PlugIns->LoadPlugIns();
  // Sizes and places the window now; showEvent does both again on the first show, when the status
  // bar knows its real size.
  FitToContents();
  PlaceOnScreen();
  // Told once at start: this instance records no packets while another one holds the log.
  if (Communication()->IsLogInUse())
    TPrompts::Instance().Inform(this, tr("Zolt"),
                                tr("The packet log is in use by another Zolt. This one records no packets; the "
                                   "other one's log is left as it is."),
                                QDir::toNativeSeparators(commandLine.PacketLogPath));
}

// Puts the window back where it was kept, or centres it.
void TMain::PlaceOnScreen()
{
  // A place kept from a monitor unplugged since would open the window where nobody reaches it.
  QPoint topLeft;
  // Fails when no position was stored. OnAScreen checks the whole rectangle at the current size,
  // not only the corner.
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
    // Set before the work, so only the first show fits and places the window; later shows keep
    // where the user moved it.
    Placed = true;
    FitToContents();
    PlaceOnScreen();
  }
  QMainWindow::showEvent(event);
}

// Teardown order: the window leaves the messages hub and polling stops before any editor or
// plug-in that uses the link or the blocks is deleted.
TMain::~TMain()
{
  Messages()->Remove(this);
  EcuSession->StopPolling();
  // The manager's own tool windows point into this window's blocks and link.
  delete ParamsEditor;
  // Collected first: deleting a dialog deletes its own top-level children (a combo box's list),
  // which the list of top-level widgets holds too.
  QList<QPointer<QWidget>> settings;
  // QPointer turns null when an earlier delete in the loop already took a widget as a child;
  // deleting null does nothing.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<TSettings *>(w))
      settings << w;
  for (const QPointer<QWidget> &w : settings)
    delete w.data();
  // The plug-ins' windows and data modules go first, then their code; the objects they worked
  // on (link, list, calibrations) are freed after this body.
  PlugIns->Release();
  // Read back by PlaceOnScreen at the next start.
  SettingsFile.SavePosition(pos());
  Messages()->Clear();
}

// Looks up an action by object name among the window's children; returns null when no such child
// exists.
QAction *TMain::Action(const char *name) const { return findChild<QAction *>(QLatin1String(name)); }
QMenuBar *TMain::MainMenu() const { return Ui->MainMenu; }

// Describes the menu as text for the --self-check run. Example: the Help menu holding only
// Keyboard shortcuts gives "Help: Keyboard shortcuts"; menus are joined with "; ", items with ",
// ".
QString TMain::MenuOutline() const
{
  QStringList entries;
  for (QAction *top : Ui->MainMenu->actions()) {
    // Top-level entries without a submenu are left out.
    if (!top->menu())
      continue;
    QStringList items;
    // Separators are skipped, and accelerator marks are removed from every caption.
    for (QAction *item : top->menu()->actions())
      if (!item->isSeparator())
        items << item->text().remove(QLatin1Char('&'));
    entries << top->text().remove(QLatin1Char('&')) + QStringLiteral(": ") + items.join(QStringLiteral(", "));
  }
  return entries.join(QStringLiteral("; "));
}
// The version is fixed when the program is built, from the ZOLT_VERSION macro.
QString TMain::VersionText() const { return QStringLiteral(ZOLT_VERSION); }
// Only panels 1 to 4 are labels; cell 0 is the gauge, so any other index gives an empty text.
QString TMain::PanelText(int panel) const { return panel >= 1 && panel <= 4 ? Panels[panel]->text() : QString(); }

void TMain::InstallWindowWalk()
{
  // Given a root class name, returns every widget inside the first top-level window of that class,
  // then all top-level windows. Without a match, only the top-level windows are returned.
  TMessages::SetWindowEnumerator([](const char *rootClassName) {
    QList<QObject *> windows;
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *w : topLevels)
      if (qstrcmp(w->metaObject()->className(), rootClassName) == 0) {
        for (QWidget *child : w->findChildren<QWidget *>())
          windows << child;
        // Only the first top-level window of the class is walked.
        break;
      }
    for (QWidget *w : topLevels)
      windows << w;
    return windows;
  });
}

void TMain::CreateStatusBar()
{
  // Designed widths: index 0 is the gauge cell, 1 to 4 are the text panels.
  const int widths[5] = {80, 70, 65, 35, 50};
  // The gauge runs from 0 to 100 at rest; the upload and RunTransfer change the maximum and set it
  // back afterwards.
  Progress = new QProgressBar;
  Progress->setFixedSize(75, 15);
  Progress->setTextVisible(false);
  Progress->setRange(0, 100);
  Progress->setValue(0);
  // Needs Progress to exist; starts with the white, not-connected background.
  SetGaugeConnected(false);
  auto *gaugeCell = new QWidget;
  gaugeCell->setFixedWidth(widths[0]);
  auto *gaugeLayout = new QHBoxLayout(gaugeCell);
  gaugeLayout->setContentsMargins(2, 0, 2, 0);
  gaugeLayout->addWidget(Progress);
  statusBar()->addWidget(gaugeCell);
  // Starts at 1: Panels[0] is never created, because the gauge cell takes its place.
  for (int k = 1; k < 5; ++k) {
    Panels[k] = new QLabel;
    Panels[k]->setObjectName(QStringLiteral("Panel%1").arg(k));
    // The designed widths, or what the identity needs in this toolkit's font: a version of up to
    // 12 characters, 8 hexadecimal digits, two flag letters.
    const char *const widest[5] = {"", "ZOLT 2.15a", "DDDDDDDD", "FI", ""};
    // Takes the larger of the designed width and the sample text plus 12 pixels. Example: if
    // "DDDDDDDD" measures 70 pixels, panel 2 gets max(65, 82) = 82.
    Panels[k]->setFixedWidth(std::max(widths[k], Panels[k]->fontMetrics().horizontalAdvance(QLatin1String(widest[k])) + 12));
    // Panel 4 carries the "Online" text and is aligned left; the identity panels are centred.
    Panels[k]->setAlignment(k == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    Panels[k]->setFrameShape(QFrame::Panel);
    Panels[k]->setFrameShadow(QFrame::Sunken);
    statusBar()->addWidget(Panels[k]);
  }
  CancelButton = new QPushButton(tr("Cancel"));
  CancelButton->setObjectName(QStringLiteral("CancelTransfer"));
  // Escape cancels; the button is shown only while RunTransfer runs.
  CancelButton->setShortcut(QKeySequence(Qt::Key_Escape));
  CancelButton->setVisible(false);
  // A click only sets the flag; the running transfer reads it through the cancel query of its
  // control and stops at its next request.
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelRequested = true; });
  // Added as a permanent widget, so it stands at the right end of the bar, where FitToContents
  // gives it the width of panel 4.
  statusBar()->addPermanentWidget(CancelButton);
}

void TMain::SetGaugeConnected(bool connected)
{
  // Only the background colour depends on the state; the chunk stays navy.
  Progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: 1px solid gray; }"
                                         "QProgressBar::chunk { background: navy; }")
                              .arg((connected ? MoneyGreen : QColor(Qt::white)).name()));
}

void TMain::CreateActionRules()
{
  // Each rule becomes an update closure that holds its own copy of the condition; RunUpdates calls
  // them in the order they were added.
  auto rule = [this](QAction *action, std::function<bool()> enabled) {
    Actions->AddUpdate([action, enabled] { action->setEnabled(enabled()); });
  };
  // Connect and Write firmware need the same state, because the upload opens the port itself: no
  // transfer, no open session, and a port name.
  rule(Ui->A_Connect, [this] { return !Busy && !EcuSession->IsOpen() && !Communication()->GetPortName().isEmpty(); });
  rule(Ui->A_Disconnect, [this] { return EcuSession->IsOpen(); });
  rule(Ui->A_WriteFirmware, [this] { return !Busy && !EcuSession->IsOpen() && !Communication()->GetPortName().isEmpty(); });
  // Panel 1 holds the firmware version once a valid identity record has arrived, so reads and
  // writes need a known ECU, no transfer and no online edit in progress.
  auto identified = [this] { return !Busy && !EcuSession->IsBusy() && !Panels[1]->text().isEmpty(); };
  rule(Ui->A_ReadCalibrate, identified);
  for (QAction *action : {Ui->A_WriteCalibrate, Ui->A_WriteChanges, Ui->A_ReadParameters, Ui->A_WriteParameters})
    rule(action, [this] { return Ui->A_ReadCalibrate->isEnabled(); });
  // Loading, saving and closing the program are disabled only while a transfer runs.
  for (QAction *action : {Ui->A_LoadFile, Ui->A_SaveFile, Ui->A_CloseApp})
    rule(action, [this] { return !Busy; });
  // The caption's mark follows the edits, whichever window made them.
  Actions->AddUpdate([this] { setWindowModified(HasUnsavedChanges()); });
}

// Appends each time it is called: once after setupUi and once after each retranslateUi, both of
// which reset the title.
void TMain::MarkTitleForChanges() { setWindowTitle(windowTitle() + QStringLiteral("[*]")); }

bool TMain::HasUnsavedChanges() const
{
  // Unsaved means the calibrations or the parameter blocks differ from their own origin baselines.
  return Calibrations()->Origin().IsModified(*Calibrations()) || ParamsOrigin().IsModified(EcuSession->Params());
}

void TMain::BuildMainMenu()
{
  QMenuBar *menu = Ui->MainMenu;
  // The bar is rebuilt from nothing each time; plug-in entries come back through MainMenuBuilt.
  menu->clear();
  const QList<QAction *> &list = Actions->Actions();
  for (int k = 0; k < list.size(); ++k) {
    QAction *action = list[k];
    const QString category = TActionList::Category(action);
    // Actions in the "NonMenu" category get no menu at all.
    if (category == QLatin1String("NonMenu"))
      continue;
    QMenu *entry = nullptr;
    // Finds the menu of this category. Example: "&Help" and "help" give the same key and so share
    // one menu; with several matches, the last one is used.
    for (QAction *top : menu->actions())
      if (top->menu() && MenuKey(top->text()) == MenuKey(category))
        entry = top->menu();
    if (!entry) {
      entry = menu->addMenu(category);
      // The new menu is named after the list index of the first action of its category.
      entry->setObjectName(QStringLiteral("M%1").arg(k));
    }
    if (TActionList::InMenu(action))
      entry->addAction(action);
  }
  // The plug-ins merge their entries before the window is measured, so their captions count in the
  // menu width.
  Q_EMIT MainMenuBuilt();
  FitToContents();
}

void TMain::FitToContents()
{
  // Before CreateStatusBar there is nothing to size.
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
  // Width: at least 300 pixels, and as wide as the status bar or the menu bar, whichever is wider.
  // Height: the menu, the empty panel and the status bar stacked.
  setFixedSize(std::max({300, statusBar()->sizeHint().width(), menuBar()->sizeHint().width()}), height);
}

void TMain::RetranslateOwnActions()
{
  // Called at construction and on each language change, since this action is not part of the
  // design that retranslateUi handles.
  A_Shortcuts->setText(tr("Keyboard shortcuts"));
  TActionList::SetCategory(A_Shortcuts, tr("Help"));
}

void TMain::SetBusy(bool busy)
{
  // Busy is read by every action guard, every enable rule and closeEvent. The close is queued so
  // that it runs after the caller has returned, when Busy is already false.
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
  // A connected session is closed first, so Connect reconnects.
  if (EcuSession->IsOpen())
    A_DisconnectExecute();
  // Only a successful connect turns the gauge green; a failed one shows the port's last error.
  if (EcuSession->Connect())
    SetGaugeConnected(true);
  else
    TPrompts::Instance().Inform(this, tr("Zolt"), tr("Connection error."), Communication()->LastPortError());
}

void TMain::A_DisconnectExecute()
{
  if (!EcuSession->IsOpen())
    return;
  // FollowSilence runs after the close: with no open session it clears any "no answer" message.
  const bool closed = EcuSession->Disconnect();
  FollowSilence();
  // The gauge is reset even when the port did not close cleanly.
  SetGaugeConnected(false);
  Progress->setValue(0);
  if (!closed)
    TPrompts::Instance().Inform(this, tr("Zolt"), tr("Port close error."), Communication()->LastPortError());
}

bool TMain::IsPolling() const { return EcuSession->IsPolling(); }

// Returns false, after telling the user, when polling could not pause; the caller must send
// nothing then.
bool TMain::PausePolling()
{
  if (EcuSession->PausePolling())
    return true;
  TPrompts::Instance().Inform(this, tr("Zolt"), tr("Connection error."),
                              tr("The polling of live data did not pause; nothing was sent."));
  return false;
}

void TMain::ResumePolling() { EcuSession->ResumePolling(); }

// ---------------------------------------------------------------- live record, other actions

void TMain::customEvent(QEvent *event)
{
  // Identity records arrive as a custom event of type WM_READINFO; every other custom event goes
  // to the base class.
  if (event->type() == WM_READINFO)
    WMReadInfo(*static_cast<TReadInfoEvent *>(event));
  else
    QMainWindow::customEvent(event);
}

void TMain::WMReadInfo(const TReadInfoEvent &event)
{
  FollowSilence();
  const SInfo &info = event.Info;
  // An invalid record, or any record other than number 0, clears the identity panels. An empty
  // panel 1 makes the read rule and every write rule that follows it disabled.
  if (info.Valid == 0 || info.RecordNo != 0) {
    for (int k = 1; k <= 3; ++k)
      Panels[k]->clear();
    return;
  }
  Panels[1]->setText(event.Identity.Version.trimmed());
  Panels[2]->setText(event.Identity.Id.trimmed());
  SVersionFirmware flags;
  // Only the flags of the identity are copied into SVersionFirmware, to turn them into letters.
  flags.Flags = info.EcuIdentity.Flags;
  Panels[3]->setText(flags.FlagLetters());
}

// Example: the link stops answering. The first call starts the timer, and the first call after
// SilenceToldAfterMs shows the message once. When the link answers again or the session closes,
// the timer stops and the message is cleared only if it was shown.
void TMain::FollowSilence()
{
  if (!EcuSession->IsOpen() || Communication()->IsLinkAlive()) {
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

// Only one visible shortcuts window exists at a time: a visible one is raised, otherwise a new one
// lists the shortcuts of both action lists and those of the open windows.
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
  // A hidden dialog still counts as a top-level widget, so only visible ones are raised.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<TSettings *>(w) && w->isVisible()) {   // a closed one is on its way out
      w->raise();
      w->activateWindow();
      return;
    }
  // The dialog edits Setting in place through the pointer.
  auto *dialog = new TSettings(this, Messages(), &Setting, Communication());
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
  // Checked again here because the rules set the enabled state only when they run.
  if (Busy || EcuSession->IsOpen() || Communication()->GetPortName().isEmpty())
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
  // Opens in the program folder and offers only *.zbf files.
  const QString file = prompts.ChooseOpenFile(this, tr("Write Firmware"), Dir, tr("Firmware") + QStringLiteral(" (*.zbf)"));
  if (file.isEmpty())
    return;
  Progress->setValue(0);
  // Busy blocks the other actions; Uploading makes closeEvent ask to close after the upload
  // instead of cancelling it.
  SetBusy(true);
  Uploading = true;
  SetGaugeConnected(true);
  // The callback moves the gauge: its maximum becomes the size reported, its value the position.
  const TEcuSession::SFirmwareResult result = EcuSession->UploadFirmware(file, [this](int position, int size) {
    Progress->setMaximum(size);
    Progress->setValue(position);
  });
  Uploading = false;
  SetBusy(false);
  // Back to the resting range of 0 to 100.
  Progress->setMaximum(100);
  Progress->setValue(0);
  // Not started: the port is closed here, and PortError picks between a connection error and a
  // failed load.
  if (!result.Started) {
    Communication()->ClosePort();
    SetGaugeConnected(false);
    prompts.Inform(this, tr("Attention!"), result.PortError ? tr("Connection error.") : tr("Failed to load firmware"),
                   result.StartError);
    return;
  }
  // Started but not loaded: the whole connection is ended.
  if (!result.Outcome.Loaded()) {
    // The line is left at no bootloader speed: a failed upload always ends the connection.
    A_DisconnectExecute();
    prompts.Inform(this, tr("Attention!"), tr("Failed to load firmware"), FirmwareFailureText(result.Outcome));
    return;
  }
  prompts.Inform(this, tr("Attention!"), tr("Firmware is loaded"));
  // Only a complete upload resumes live polling.
  ResumePolling();
}

// Wraps every transfer that shows progress and can be cancelled. It waits up to PauseTimeoutMs for
// an online edit, marks the window busy, swaps panel 4 for the Cancel button, runs the transfer
// with a progress callback and a cancel query, then restores everything. A NotPaused result is
// reported here, so callers skip it.
TEcuSession::SResult TMain::RunTransfer(
    const std::function<TEcuSession::SResult(const TEcuSession::SControl &)> &transfer)
{
  // An online edit on its way is let finish first: it takes a fraction of a second.
  WaitUntil([this] { return !EcuSession->IsBusy(); }, TEcuSession::PauseTimeoutMs);
  // Kept because the progress callback replaces the maximum with the transfer's own step count.
  const int maximum = Progress->maximum();
  Progress->setValue(0);
  SetBusy(true);
  // Reset, so that a Cancel click left over from an earlier transfer does not stop this one.
  CancelRequested = false;
  // The window is a fixed strip; the Cancel button takes the place of the empty panel.
  Panels[4]->setVisible(false);
  CancelButton->setVisible(true);
  const TEcuSession::SResult result = transfer({[this](int step, int steps) {
                                                  Progress->setMaximum(steps);
                                                  Progress->setValue(step);
                                                },
                                                [this] { return CancelRequested; }});
  CancelButton->setVisible(false);
  Panels[4]->setVisible(true);
  SetBusy(false);
  Progress->setValue(0);
  Progress->setMaximum(maximum);
  if (result.Outcome == TEcuSession::EOutcome::NotPaused)
    TPrompts::Instance().Inform(this, tr("Zolt"), tr("Connection error."),
                                tr("The polling of live data did not pause; nothing was sent."));
  return result;
}

// Like RunTransfer but with no gauge and no Cancel button: the transfer cannot be cancelled from
// the window.
TEcuSession::SResult TMain::RunQuick(const std::function<TEcuSession::SResult()> &transfer)
{
  WaitUntil([this] { return !EcuSession->IsBusy(); }, TEcuSession::PauseTimeoutMs);
  SetBusy(true);
  const TEcuSession::SResult result = transfer();
  SetBusy(false);
  if (result.Outcome == TEcuSession::EOutcome::NotPaused)
    TPrompts::Instance().Inform(this, tr("Zolt"), tr("Connection error."),
                                tr("The polling of live data did not pause; nothing was sent."));
  return result;
}

// Warns at most once per run of the program, since RestorePointWarned is never reset; a transfer
// without a restore point error says nothing.
void TMain::TellRestorePoint(const TEcuSession::SResult &result)
{
  if (result.RestorePointError.isEmpty() || RestorePointWarned)
    return;
  RestorePointWarned = true;
  TPrompts::Instance().Inform(this, tr("Attention."), tr("No restore point could be kept. The transfer itself is done."),
                              result.RestorePointError);
}

// Returns the technician's answer; true means the write should be retried without a restore point.
bool TMain::WriteWithoutRestorePoint(const TEcuSession::SResult &refused)
{
  // Decision: a write without a restore point is the technician's choice, asked each time: the
  // folder may be full for good, and a car on the dyno cannot always wait for it.
  return TPrompts::Instance().AskYesNo(
      this, tr("Attention."),
      tr("No restore point of what Zolt holds could be kept, so nothing was written.") + QStringLiteral("\n\n") +
          refused.RestorePointError + QStringLiteral("\n\n") + tr("Write without a restore point?"));
}

// Asks in order: whether unsaved changes should be kept, then whether to read. Any refusal leaves
// everything as it is.
void TMain::A_ReadCalibrateExecute()
{
  TPrompts &prompts = TPrompts::Instance();
  if (Busy || !KeepUnsavedChanges() ||
      !prompts.AskYesNo(this, tr("Attention."), tr("You are sure to load calibrations from Zolt?")))
    return;
  const TEcuSession::SResult result = RunTransfer([this](const auto &control) { return EcuSession->ReadCalibrations(control); });
  // A read that ended early changes nothing: the model is only touched by a complete image.
  switch (result.Outcome) {
  case TEcuSession::EOutcome::Done:
    statusBar()->showMessage(tr("Calibrations read"), DoneMessageMs);
    TellRestorePoint(result);
    break;
  // When closeEvent asked for the cancel, the message is skipped; SetBusy(false) inside
  // RunTransfer has already queued the close.
  case TEcuSession::EOutcome::Cancelled:
    // Cancelled by closing the program: nothing to tell, nothing was changed.
    if (!CloseAfterTransfer)
      prompts.Inform(this, tr("Attention."), tr("Reading the calibrations was cancelled. Nothing was changed."));
    break;
  // Already told by RunTransfer.
  case TEcuSession::EOutcome::NotPaused:
    break;
  // Any other end is reported as a silent ECU, naming the part at FailedAt.
  default:
    prompts.Inform(this, tr("Attention."), tr("The ECU stopped answering. Nothing was changed."),
                   tr("No answer for %1. Check the cable and the ECU's power, then read again.").arg(result.FailedAt));
    break;
  }
}

// Shared check of both calibration writes: no transfer running, and a model that holds real data.
bool TMain::CanWriteCalibrations()
{
  TPrompts &prompts = TPrompts::Instance();
  if (Busy)
    return false;
  // A fresh program's flows are placeholders: sent, they would wipe the car's maps.
  if (!Calibrations()->HoldsData()) {
    prompts.Inform(this, tr("Attention."), tr("There are no calibrations to write. Nothing was written."),
                   tr("Read the calibrations from Zolt or load a calibration file first."));
    return false;
  }
  return true;
}

void TMain::A_WriteCalibrateExecute()
{
  TPrompts &prompts = TPrompts::Instance();
  if (!CanWriteCalibrations())
    return;
  TAllCalibration &calibrations = *Calibrations();
  QString question = tr("You are sure to write calibrations to Zolt?");
  // With a last read to compare with, the question adds a count. Example: "12 points in 3 flows
  // differ from what Zolt held at the last read."
  if (calibrations.Origin().LastRead()) {
    const TCalibrationOrigin::SDifferences changed = calibrations.Origin().DifferencesFromLastRead(calibrations);
    question += QStringLiteral("\n\n") + tr("%1 points in %2 flows differ from what Zolt held at the last read.")
                                             .arg(changed.Points)
                                             .arg(changed.Flows);
  }
  if (!prompts.AskYesNo(this, tr("Attention."), question))
    return;
  // The link is checked after the question, just before the write starts.
  if (!Communication()->IsLinkAlive()) {
    prompts.Inform(this, tr("Attention."), tr("The ECU does not answer. Nothing was written."));
    return;
  }
  // Default options: a full write.
  WriteCalibrations({});
}

void TMain::A_WriteChangesExecute()
{
  TPrompts &prompts = TPrompts::Instance();
  if (!CanWriteCalibrations())
    return;
  if (!Communication()->IsLinkAlive()) {
    prompts.Inform(this, tr("Attention."), tr("The ECU does not answer. Nothing was written."));
    return;
  }
  // The changes can be counted only against what the ECU holds: what is not known yet in this
  // connection is read first.
  TEcuSession::TParts all;
  // Every part is asked for; ReadUnknown reads only what this connection does not know yet.
  all.set();
  const TEcuSession::SResult read = RunTransfer([&](const auto &control) { return EcuSession->ReadUnknown(control, all); });
  // A failed read writes nothing; NotPaused was already reported by RunTransfer.
  if (!read.Ok()) {
    if (read.Outcome != TEcuSession::EOutcome::NotPaused)
      prompts.Inform(this, tr("Attention."), tr("The ECU stopped answering. Nothing was written."),
                     tr("No answer for %1.").arg(read.FailedAt));
    return;
  }
  const TEcuSession::SChanges changes = EcuSession->Changes();
  // No changed part means nothing to send.
  if (changes.Parts.none()) {
    prompts.Inform(this, tr("Attention."), tr("Zolt holds these calibrations already. Nothing was written."));
    return;
  }
  if (!prompts.AskYesNo(this, tr("Attention."),
                        tr("You are sure to write the changes to Zolt?") + QStringLiteral("\n\n") +
                            tr("%1 points in %2 blocks and %3 tables will change.")
                                .arg(changes.Points)
                                .arg(changes.Blocks)
                                .arg(changes.Tables)))
    return;
  TEcuSession::SWriteOptions options;
  // Only the parts that differ from what the ECU holds are sent.
  options.OnlyChanged = true;
  WriteCalibrations(options);
}

// Takes the options by value, so the retry can add WithoutRestorePoint. The phase of the result
// decides the message. Example: a cancel while checking means the data were written but not
// checked; a cancel in the writing phase may leave a partial write.
void TMain::WriteCalibrations(TEcuSession::SWriteOptions options)
{
  TPrompts &prompts = TPrompts::Instance();
  TEcuSession::SResult result = RunTransfer([&](const auto &control) { return EcuSession->WriteCalibrations(control, options); });
  if (result.Outcome == TEcuSession::EOutcome::NoRestorePoint) {
    // The write is retried once, and only if the technician agrees; a No leaves the ECU as it was.
    if (!WriteWithoutRestorePoint(result))
      return;
    options.WithoutRestorePoint = true;
    result = RunTransfer([&](const auto &control) { return EcuSession->WriteCalibrations(control, options); });
  }
  const bool reading = result.Phase == TEcuSession::EPhase::Reading;
  const bool checking = result.Phase == TEcuSession::EPhase::Checking;
  switch (result.Outcome) {
  case TEcuSession::EOutcome::Done:
    statusBar()->showMessage(tr("Written and checked"), DoneMessageMs);
    TellRestorePoint(result);
    break;
  case TEcuSession::EOutcome::NothingChanged:
    prompts.Inform(this, tr("Attention."), tr("Zolt holds these calibrations already. Nothing was written."));
    break;
  case TEcuSession::EOutcome::Cancelled:
    prompts.Inform(this, tr("Attention."),
                   reading    ? tr("Writing the calibrations was cancelled. Nothing was written.")
                   : checking ? tr("The check of the written calibrations was cancelled; they were written but not checked.")
                              : tr("Writing the calibrations was cancelled. The ECU may hold a partial write: write "
                                   "the calibrations again."));
    break;
  case TEcuSession::EOutcome::NoAnswer:
    prompts.Inform(this, tr("Attention."),
                   reading    ? tr("The ECU stopped answering. Nothing was written.")
                   : checking ? tr("The ECU stopped answering while the written calibrations were checked.")
                              : tr("The ECU stopped answering. The ECU may hold a partial write: write the "
                                   "calibrations again."),
                   tr("No answer for %1.").arg(result.FailedAt));
    break;
  case TEcuSession::EOutcome::Differs:
    prompts.Inform(this, tr("Attention."),
                   tr("The ECU holds other values than were written. Write the calibrations again."),
                   tr("First difference: %1.").arg(result.Difference));
    break;
  case TEcuSession::EOutcome::NotConnected:
    prompts.Inform(this, tr("Attention."), tr("The ECU does not answer. Nothing was written."));
    break;
  // NotPaused was told by RunTransfer; other outcomes are not reported.
  default:
    break;
  }
}

void TMain::A_SaveFileExecute()
{
  if (Busy)
    return;
  // Opens in the last load folder, or the program folder if none; only *.zf2 files, with zf2 as
  // the default suffix.
  const QString file = TPrompts::Instance().ChooseSaveFile(this, tr("Save file calibration"),
                                                           LoadFolder.isEmpty() ? Dir : LoadFolder,
                                                           tr("Commercial version Zolt 2.x ") + QStringLiteral("(*.zf2)"),
                                                           QStringLiteral("zf2"));
  if (!file.isEmpty())
    SaveTo(file);
}

bool TMain::SaveTo(const QString &file)
{
  // The open parameter editor stores its values first, so its edits are included in the file.
  StoreOpenParameterEditor();
  QString error;
  // A failed save leaves the old file as it was: the new one replaces it only when complete.
  if (!SaveZf2File(file, *Calibrations(), &ParamBlocks(), error)) {
    TPrompts::Instance().Inform(this, tr("Save file calibration"), tr("The calibration file was not saved."), error);
    return false;
  }
  // After a save the file becomes the baseline for both calibrations and parameters, so
  // HasUnsavedChanges is false until the next edit.
  Calibrations()->Origin().SetFileBaseline(*Calibrations());
  EcuSession->ParamsOrigin().File = ParamBlocks();
  return true;
}

// Returns true when the caller may go on: there were no changes, the user chose Discard, or the
// save succeeded. Cancel, or a Save whose file choice was cancelled, returns false.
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
  // Asked before the file choice, so nothing is lost if the user then picks no file.
  if (!KeepUnsavedChanges())
    return;
  const QString file = prompts.ChooseOpenFile(this, tr("Load file calibration"), LoadFolder.isEmpty() ? Dir : LoadFolder,
                                              filter);
  if (file.isEmpty())
    return;
  // A *.zf2 file is read and checked before the dialog opens; the other types are checked only by
  // the dialog's load.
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
  // The folder is kept for the next load or save even if the dialog is then closed without
  // loading.
  LoadFolder = QFileInfo(file).absolutePath();
  TLoadUOZ dialog(this, Messages(), &ParamBlocks(), Calibrations(), file);
  // Only an accepted dialog resets the baseline and the history.
  if (dialog.exec() != QDialog::Accepted)
    return;
  Calibrations()->Origin().SetFileBaseline(*Calibrations());
  // Undo steps from before the load are dropped.
  Calibrations()->History().Clear();
  // The parameters' baseline and the editor change only when the dialog actually took the
  // parameter blocks.
  if (dialog.LoadedParameters()) {
    EcuSession->ParamsOrigin().File = ParamBlocks();
    ShowOpenParameterEditor();
  }
}

void TMain::A_ReadParametersExecute()
{
  TPrompts &prompts = TPrompts::Instance();
  if (Busy || !KeepUnsavedChanges() ||
      !prompts.AskYesNo(this, tr("Attention."), tr("You are sure to read parameters from Zolt?")))
    return;
  // No progress and no cancel: a parameter read is short. On success the open editor shows the new
  // values.
  const TEcuSession::SResult result = RunQuick([this] { return EcuSession->ReadParameters(); });
  if (result.Ok()) {
    ShowOpenParameterEditor();
    TellRestorePoint(result);
    prompts.Inform(this, tr("Attention."), tr("Parameters read successfully"));
  } else if (result.Outcome != TEcuSession::EOutcome::NotPaused) {
    prompts.Inform(this, tr("Attention."), tr("The parameters were not read: the ECU did not answer for %1.").arg(result.FailedAt),
                   tr("The parameters in the program are as they were; nothing was changed on the ECU."));
  }
}

void TMain::A_WriteParametersExecute()
{
  TPrompts &prompts = TPrompts::Instance();
  if (Busy)
    return;
  // Refused while the blocks hold no data.
  if (!ParamBlocks().HoldsData()) {
    prompts.Inform(this, tr("Attention."), tr("There are no parameters to write. Nothing was written."),
                   tr("Read the parameters from Zolt or load a calibration file with parameters first."));
    return;
  }
  if (!prompts.AskYesNo(this, tr("Attention."), tr("You are sure to write parameters to Zolt?")))
    return;
  // The open editor stores its values first, so its edits are what is written.
  StoreOpenParameterEditor();
  TEcuSession::SResult result = RunQuick([this] { return EcuSession->WriteParameters(); });
  if (result.Outcome == TEcuSession::EOutcome::NoRestorePoint) {
    if (!WriteWithoutRestorePoint(result))
      return;
    // Retried once, only after the technician agreed to write without a restore point.
    result = RunQuick([this] { return EcuSession->WriteParameters({}, true); });
  }
  switch (result.Outcome) {
  case TEcuSession::EOutcome::Done:
    TellRestorePoint(result);
    prompts.Inform(this, tr("Attention."), tr("Parameters write successfully"));
    break;
  case TEcuSession::EOutcome::NoAnswer:
    // The phase and the extra-block flag tell how far the write got: nothing written, written but
    // not checked, only the main block written, or possibly a partial write.
    if (result.Phase == TEcuSession::EPhase::Reading)
      prompts.Inform(this, tr("Attention."), tr("The ECU did not answer for %1. Nothing was written.").arg(result.FailedAt));
    else if (result.Phase == TEcuSession::EPhase::Checking)
      prompts.Inform(this, tr("Attention."), tr("The parameters were written but could not be read back to check them."));
    else if (result.ExtraBlockFailed)
      prompts.Inform(this, tr("Attention."),
                     tr("The main parameter block was written, the extra block was not: the ECU did not answer."),
                     tr("Write the parameters again."));
    else
      prompts.Inform(this, tr("Attention."), tr("The parameters were not written: the ECU did not answer for %1.").arg(result.FailedAt),
                     tr("The ECU may hold a partial write: write the parameters again."));
    break;
  case TEcuSession::EOutcome::Differs:
    prompts.Inform(this, tr("Attention."),
                   tr("The ECU holds other parameters than were written. Write the parameters again."));
    break;
  case TEcuSession::EOutcome::NotConnected:
    prompts.Inform(this, tr("Attention."), tr("The ECU does not answer. Nothing was written."));
    break;
  default:
    break;
  }
}

void TMain::A_ParameretsExecute()
{
  // One editor at most: an existing one is shown and raised again.
  if (ParamsEditor) {
    ParamsEditor->show();
    ParamsEditor->raise();
    ParamsEditor->activateWindow();
    return;
  }
  // Has no parent and edits the window's parameter blocks in place; the destructor deletes it.
  ParamsEditor = new TParamsZolt(&Parameters(), &ExtraParameters());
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
  // The connection is closed and pending events are handled before the port name and settings are
  // written.
  A_DisconnectExecute();
  QCoreApplication::processEvents();
  QString why;
  if (!SettingsFile.SaveKeys(Communication()->GetPortName(), Setting, &why))
    TPrompts::Instance().Inform(this, tr("Zolt"), tr("The settings were not saved."),
                                tr("%1 could not be written: %2.").arg(QDir::toNativeSeparators(SettingsFile.FilePath()), why));
}

void TMain::closeEvent(QCloseEvent *event)
{
  // Once a close has been accepted, later close requests pass without asking again.
  if (Closing) {
    event->accept();
    return;
  }
  // Closing at once during a transfer would cut the ECU off in the middle of a write: a transfer
  // is asked to stop at its next request, an upload is let finish, and the program closes then.
  if (Busy) {
    // During a transfer the window never closes at once. The question is asked only once; a Yes
    // cancels the transfer and lets SetBusy(false) queue the close when it ends.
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
  // A close queued by the transfer skips "Close program?" but still checks for unsaved changes.
  // The flag is cleared either way, so a close refused at that check does not skip the question
  // next time.
  const bool asked = std::exchange(CloseAfterTransfer, false);
  if ((!asked && !TPrompts::Instance().AskYesNo(this, tr("Attention!"), tr("Close program?"))) || !KeepUnsavedChanges()) {
    event->ignore();
    return;
  }
  // Saves the settings before the window is accepted.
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
    // retranslateUi resets the design's texts and the title. The own action, the "[*]" mark and
    // the menu captions, which come from the translated categories, are then rebuilt in this
    // order.
    Ui->retranslateUi(this);
    CancelButton->setText(tr("Cancel"));
    RetranslateOwnActions();
    MarkTitleForChanges();
    BuildMainMenu();
  }
  QMainWindow::changeEvent(event);
}
