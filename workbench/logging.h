#pragma once
// TLogging, the window "Logging": records every live record that reaches it into a data log
// (.zlf) while the ECU is connected, and plays a data log back to every registered window
// through the playback it shares with the log viewer while it is not.

#include "logs/datalog.h"
#include "protocol/records.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class TLogging;
}

class QAction;
class QStyledItemDelegate;
class TCommunication;
class TMessages;
class TPlayback;

class TLogging : public QWidget {
  Q_OBJECT
public:
  // Without a playback to share the window makes one of its own.
  TLogging(QWidget *owner, TCommunication *link, TMessages *messages, TPlayback *playback = nullptr);
  ~TLogging() override;

  // The action that opens the log viewer, shown as a button beside the playback's; none by default.
  void SetViewerAction(QAction *action);

  void WMReadInfo(const SInfo &info);

  void A_RecExecute();
  void A_PlayExecute();
  void A_RewExecute();
  void A_FwExecute();
  void A_PauseExecute();
  void A_StopExecute();
  void LogDirectoryChange();
  void PacketSliderChangedValue(int value);

  QString LogDirectory() const;
  void SetLogDirectory(const QString &directory);
  bool IsRecording() const { return FLogStream.IsOpen(); }
  bool IsPlaying() const;
  // Whether a playback is parked in its pause (between two records).
  bool IsPlaybackHeld();
  QString RecordingFileName() const { return FLogFileName; }
  // The log selected in the list (a recording just stopped is selected); empty when none.
  QString SelectedLog() const;

Q_SIGNALS:
  // The viewer button was pressed with a log selected: the viewer is to show it.
  void LogViewRequested(const QString &path);

protected:
  void customEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  QAction *MakeAction(const char *name, const QIcon &icon, void (TLogging::*execute)());
  void Retranslate();
  void RefreshFileList();
  void ChooseDirectory();
  void ShowCounter(int value);
  void SetSlider(int value);
  void RecordingFailed();
  void PlaybackStarted();
  void PlaybackStopped();
  void PlaybackPausedChanged(bool paused);
  void ResetControls();

  std::unique_ptr<Ui::TLogging> Ui;
  TCommunication *const Communication;
  TMessages *const Messages;
  QAction *A_Rec = nullptr;
  QAction *A_Play = nullptr;
  QAction *A_Rew = nullptr;
  QAction *A_Fw = nullptr;
  QAction *A_Pause = nullptr;
  QAction *A_Stop = nullptr;
  QStyledItemDelegate *FileDelegate = nullptr;

  DataLog::TWriter FLogStream;
  QString FLogFileName;
  // Stopping it joins the playback: nothing of it runs on after that, whether the user stopped
  // it, it reached its end or the window that started it is going.
  std::unique_ptr<TPlayback> OwnPlayback;
  QPointer<TPlayback> Playback;
};
