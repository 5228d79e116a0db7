#pragma once
// TMain: the manager's only permanent window, a view of one ECU session. All the manager's
// functions are its actions; the menu is built from them by category. It asks, shows progress and
// reports; the session (TEcuSession) owns the link, the notification list, the calibrations, the
// parameter blocks and the polling thread, and runs every transfer.

#include "actionlist.h"
#include "files/appsettings.h"
#include "protocol/liverecord.h"
#include "model/paramblocks.h"
#include "session/ecusession.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <array>
#include <cstdint>
#include <QPushButton>
#include <functional>
#include <memory>

namespace Ui {
class TMain;
}

class TAllCalibration;
struct SCalibrationImage;
class TCommunication;
class TSerialLine;
class TMessages;
class TPlugInMan;
class TReadInfoEvent;
class TParamsZolt;

class TMain : public QMainWindow {
  Q_OBJECT
public:
  // How long the end of a calibration read or write is told in the status bar.
  static constexpr int DoneMessageMs = 10000;
  // How long a connected line may be silent before the status bar says so: longer than the
  // link's own 300 ms, so that connecting and short gaps pass without a word.
  static constexpr int SilenceToldAfterMs = 2000;

  // programDir is the program's folder (Setting.ini and Log.zlp go there when it can be written,
  // the plug-ins are found beside it or where an installation keeps them); arguments are the
  // switches.
  // line: the serial line for the link (tests pass a scripted one); nullptr for a real port.
  TMain(const QString &programDir, const QStringList &arguments, QWidget *parent = nullptr,
        TSerialLine *line = nullptr);
  ~TMain() override;

  TEcuSession &Session() const { return *EcuSession; }
  TCommunication *Communication() const { return &EcuSession->Link(); }
  TMessages *Messages() const { return &EcuSession->Messages(); }
  TAllCalibration *Calibrations() const { return &EcuSession->Calibrations(); }
  TPlugInMan *PlugInMan() const { return PlugIns; }
  // The two parameter blocks, byte for byte as the ECU and the files hold them, with whether they
  // hold data and where they came from.
  SParams &Parameters() { return EcuSession->Params().Main; }
  SParamsExt &ExtraParameters() { return EcuSession->Params().Extra; }
  SParamBlocks &ParamBlocks() { return EcuSession->Params(); }
  const SParamOrigin &ParamsOrigin() const { return EcuSession->ParamsOrigin(); }
  // Holds calibrations or parameters that neither the ECU nor a file has.
  bool HasUnsavedChanges() const;
  SSetting &Settings() { return Setting; }
  QString VersionText() const;
  TActionList &ActionList() { return *Actions; }
  TActionList &ActionListDLL() { return *PluginActions; }
  QMenuBar *MainMenu() const;
  QProgressBar *ProgressU() const { return Progress; }
  QString PanelText(int panel) const;
  QString SettingsFilePath() const { return SettingsFile.FilePath(); }
  // The menu bar's entries and theirs, "Connection: Connect, …; Work: …", for a check from outside.
  QString MenuOutline() const;

  // The bracket around every transfer. PausePolling returns false (and has told the user) when
  // the polling thread did not pause in time; the transfer must not start then.
  bool PausePolling();
  void ResumePolling();
  bool IsPolling() const;

  // While a transfer runs, the other transfers, file load/save, firmware upload and Connect are
  // disabled, and closing the program waits for its end.
  void SetBusy(bool busy);
  bool IsBusy() const { return Busy; }

  void BuildMainMenu();
  QAction *Action(const char *name) const;

  // Action handlers.
  void A_ConnectExecute();
  void A_DisconnectExecute();
  void A_CloseAppExecute();
  void A_VersionExecute();
  void A_SettingsExecute();
  void A_DebugExecute();
  void A_WriteFirmwareExecute();
  void A_ReadCalibrateExecute();
  void A_WriteCalibrateExecute();
  // Only the blocks and tables whose bytes differ from what the ECU holds, read back and checked.
  void A_WriteChangesExecute();
  void A_LoadFileExecute();
  void A_ReadParametersExecute();
  void A_ParameretsExecute();
  void A_WriteParametersExecute();
  void A_SaveFileExecute();
  void A_ShortcutsExecute();

Q_SIGNALS:
  // After BuildMainMenu, so that merged plug-in entries can come back.
  void MainMenuBuilt();

protected:
  void customEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void CreateStatusBar();
  // The fixed strip is as wide as its menu and status bar need in the language of the moment.
  void FitToContents();
  void RetranslateOwnActions();
  void PlaceOnScreen();
  void CreateActionRules();
  void MarkTitleForChanges();
  void WMReadInfo(const TReadInfoEvent &event);
  // A connected line that stays silent (a pulled cable, the ECU's power off) is told in the
  // status bar until the ECU answers again or the port is closed.
  void FollowSilence();
  void SetGaugeConnected(bool connected);
  // The parameter editor, when open, is brought in line with the blocks before a save or a
  // write (its values go out) and after a load or a read (it shows what came in).
  void StoreOpenParameterEditor();
  void ShowOpenParameterEditor();
  // Before a read, a load or closing would replace edits kept nowhere else: Save (and saved),
  // Discard or Cancel. True to go on.
  bool KeepUnsavedChanges();
  bool SaveTo(const QString &file);
  // A restore point that could not be kept after a transfer that is done is told once.
  void TellRestorePoint(const TEcuSession::SResult &result);
  // Runs a session transfer with the gauge, the busy state and a Cancel button, and tells when
  // the polling did not pause.
  TEcuSession::SResult RunTransfer(const std::function<TEcuSession::SResult(const TEcuSession::SControl &)> &transfer);
  // Runs a short session transfer (the parameters) in the busy state, and tells when the polling
  // did not pause.
  TEcuSession::SResult RunQuick(const std::function<TEcuSession::SResult()> &transfer);
  // After a write refused for want of a restore point: asks whether to write without one.
  bool WriteWithoutRestorePoint(const TEcuSession::SResult &refused);
  // The write of Ctrl+W and Ctrl+Shift+W once asked: runs it (asking again without a restore
  // point) and reports.
  void WriteCalibrations(TEcuSession::SWriteOptions options);
  // The calibrations can be written at all; tells why not otherwise.
  bool CanWriteCalibrations();
  static void InstallWindowWalk();

  std::unique_ptr<Ui::TMain> Ui;
  QString Dir;
  TSettingsFile SettingsFile;
  TEcuSession *EcuSession = nullptr;
  bool RestorePointWarned = false;
  QPointer<TParamsZolt> ParamsEditor;
  QString LoadFolder;
  SSetting Setting;
  TActionList *Actions = nullptr;
  TActionList *PluginActions = nullptr;
  TPlugInMan *PlugIns = nullptr;
  QProgressBar *Progress = nullptr;
  QLabel *Panels[5] = {};
  QPushButton *CancelButton = nullptr;
  QAction *A_Shortcuts = nullptr;
  bool CancelRequested = false;
  bool Busy = false;
  bool Uploading = false;
  bool CloseAfterTransfer = false;   // closing was asked for during a transfer
  bool Closing = false;
  bool Placed = false;   // shown once, at its final size
  QElapsedTimer SilentSince;   // invalid while the ECU answers
  bool SilenceTold = false;
};
