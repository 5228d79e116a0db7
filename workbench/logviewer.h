#pragma once
// TLogViewer, the window "Log viewer": recorded drives as traces over time and as cell statistics
// over the maps. It opens one or more data logs (also while connected: reading a file never
// touches the link) and draws the current one in TTraceView. Its cursor and the playback are one:
// a click or a cursor key seeks the shared playback (starting it, paused, when none runs), and the
// records the playback broadcasts move the cursor, while every other window follows them as
// always. While connected the cursor moves in this window only: the displays show the ECU then.

#include "logs/logstats.h"
#include "logs/logtrace.h"
#include "protocol/records.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class TLogViewer;
}

class QAction;
class TAllCalibration;
class TCommunication;
class TMessages;
class TPlayback;
class TTraceView;

class TLogViewer : public QWidget {
  Q_OBJECT
public:
  // Without a playback to share the window makes one of its own; without statistics to publish
  // to it keeps them to itself.
  TLogViewer(TAllCalibration *calibrations, TCommunication *communication, TMessages *messages,
             TPlayback *playback = nullptr, TLogStatistics *statistics = nullptr, QWidget *parent = nullptr);
  ~TLogViewer() override;

  // Opens each file as a log and shows the last one opened. Files that are no data log, or cannot
  // be read, are named with the reason in one message; the others open all the same.
  void OpenFiles(const QStringList &paths);
  int LogCount() const { return int(Logs.size()); }
  const TLogTrace *CurrentLog() const;
  void SetCurrentLog(int index);
  TTraceView *Traces() const;
  // The statistics shown for the map chosen in the window.
  const SMapStatistics *ShownStatistics() const;

  // The visible channels over the visible range, in the columns of zolt-cli log.
  QByteArray ExportText() const;

  void WMReadInfo(const SInfo &info);
  void A_OpenExecute();
  void A_CloseLogExecute();
  void A_PlayExecute();
  void A_StopExecute();
  void A_ExportExecute();

protected:
  void customEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  QAction *MakeAction(const char *name, const QIcon &icon, const QKeySequence &key, void (TLogViewer::*execute)());
  void Retranslate();
  // The zoom and overlay buttons' glyphs, in the palette's button text.
  void PaintTextIcons();
  void FillChannelList();
  void ShowChannels();
  void RefreshLogList();
  void ShowCurrentLog();
  void ShowCursorInfo();
  void UpdatePlayControls();
  void RecomputeStatistics();
  void ShowStatistics();
  bool IsConnected() const;
  // The shared playback plays the log shown here.
  bool PlaysCurrentLog() const;
  void SeekPlayback(int index);

  std::unique_ptr<Ui::TLogViewer> Ui;
  TAllCalibration *const Calibrations;
  TCommunication *const Communication;
  TMessages *const Messages;
  std::unique_ptr<TPlayback> OwnPlayback;
  QPointer<TPlayback> Playback;
  QPointer<TLogStatistics> Statistics;

  QAction *A_Open = nullptr;
  QAction *A_CloseLog = nullptr;
  QAction *A_Play = nullptr;
  QAction *A_Stop = nullptr;
  QAction *A_ZoomIn = nullptr;
  QAction *A_ZoomOut = nullptr;
  QAction *A_ShowAll = nullptr;
  QAction *A_Overlay = nullptr;
  QAction *A_Export = nullptr;

  std::vector<std::unique_ptr<TLogTrace>> Logs;
  std::vector<QString> CanonicalPaths;   // beside Logs: to tell the playback's file
  int Current = -1;
  std::vector<SMapStatistics> MapStatistics;   // of every work map, over all open logs
  QString LastDirectory;
};
