#pragma once
// TDataM: the plug-in's data module. It holds the actions the host merges into its menu and the
// host's objects, which it hands to the windows it opens. Each window exists at most once.

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class TAllCalibration;
class TCommunication;
class TLogStatistics;
class TMessages;
class TPlayback;

class TDataM : public QObject {
  Q_OBJECT
public:
  TDataM(QObject *owner, TAllCalibration *calibrations, TCommunication *communication, TMessages *messages);
  ~TDataM() override;

  const QList<QAction *> &ActionList() const { return Actions; }

  QAction *const A_Dashboard;
  QAction *const A_LogMode;
  QAction *const A_LogViewer;
  QAction *const A_Calibration;
  QAction *const A_CalibrationGraph;

  void A_DashboardExecute();
  void A_LogModeExecute();
  void A_LogViewerExecute();
  // Opens or raises the log viewer and shows the log at path in it.
  void ViewLog(const QString &path);
  void A_CalibrationExecute();
  void A_CalibrationGraphExecute();

  // A shown top-level window of that class, or nullptr. One that is closing does not count.
  static QWidget *FindWindow(const char *className);

  // The one playback of a data log, shared by the logging window and the log viewer.
  TPlayback *Playback() const { return FPlayback; }
  // The cell statistics the log viewer computed last, for the windows that draw them over a map.
  TLogStatistics *LogStatistics() const { return FLogStatistics; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QAction *MakeAction(const char *name, const char *category, int key);
  void Retranslate();
  // The window it opened, or nullptr when one was there already and came to the front.
  template <typename TWindow, typename... TArgs> TWindow *OpenOrRaise(TArgs... args);
  void FreeWindows();

  TAllCalibration *const Calibrations;
  TCommunication *const Communication;
  TMessages *const Messages;
  QList<QAction *> Actions;
  QList<QPointer<QWidget>> Windows;   // opened here; freed when the event loop ends, or with the module
  TPlayback *const FPlayback;
  TLogStatistics *const FLogStatistics;
};
