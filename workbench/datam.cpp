#include "datam.h"

#include "graphcurve.h"
#include "logging.h"
#include "logs/logstats.h"
#include "logviewer.h"
#include "online.h"
#include "onlineswitch.h"
#include "playback.h"
#include "table.h"
#include "plugin/plugininterface.h"
#include "session/ecusession.h"
#include "session/onlinewriter.h"

#include <QApplication>
#include <QEvent>
#include <utility>

TDataM::TDataM(QObject *owner, TAllCalibration *calibrations, TCommunication *communication, TMessages *messages)
    : QObject(owner), A_Dashboard(MakeAction("A_Dashboard", "Online", Qt::Key_D)),
      A_LogMode(MakeAction("A_LogMode", "Online", Qt::Key_L)),
      A_LogViewer(MakeAction("A_LogViewer", "Online", Qt::Key_V)),
      A_Calibration(MakeAction("A_Calibration", "Calibration", Qt::Key_T)),
      A_CalibrationGraph(MakeAction("A_CalibrationGraph", "Calibration", Qt::Key_G)), Calibrations(calibrations),
      Communication(communication), Messages(messages), FPlayback(new TPlayback(messages, this)),
      FLogStatistics(new TLogStatistics(this))
{
  setObjectName(QStringLiteral("DataM"));
  Actions = {A_Dashboard, A_LogMode, A_LogViewer, A_Calibration, A_CalibrationGraph};
  Retranslate();
  connect(A_Dashboard, &QAction::triggered, this, &TDataM::A_DashboardExecute);
  connect(A_LogMode, &QAction::triggered, this, &TDataM::A_LogModeExecute);
  connect(A_LogViewer, &QAction::triggered, this, &TDataM::A_LogViewerExecute);
  connect(A_Calibration, &QAction::triggered, this, &TDataM::A_CalibrationExecute);
  connect(A_CalibrationGraph, &QAction::triggered, this, &TDataM::A_CalibrationGraphExecute);
  // The captions follow the language; the host takes them again when it rebuilds its menu.
  if (owner)
    owner->installEventFilter(this);
  // The windows belong to the application, not to the host's main window: when its event loop
  // ends they go with it, recordings closed and playbacks joined by their destructors, whenever
  // the host gets round to releasing this module.
  if (QCoreApplication *application = QCoreApplication::instance())
    connect(application, &QCoreApplication::aboutToQuit, this, &TDataM::FreeWindows);
  // Edits left unsent by a lost link are offered once, by whichever editor is open.
  if (TEcuSession *session = OnlineSwitch::SessionOf(communication))
    connect(&session->Online(), &TOnlineWriter::UnsentAfterReconnect, this, [session](int points) {
      QWidget *editor = FindWindow(TTable::staticMetaObject.className());
      if (!editor)
        editor = FindWindow(TGraphCurve::staticMetaObject.className());
      OnlineSwitch::OfferUnsent(editor, *session, points);
    });
}

TDataM::~TDataM() { FreeWindows(); }

void TDataM::FreeWindows()
{
  const QList<QPointer<QWidget>> windows = std::exchange(Windows, {});
  for (const QPointer<QWidget> &window : windows)
    delete window.data();
  // Joined before the host's broadcast list it posts through can go.
  FPlayback->Stop();
}

QAction *TDataM::MakeAction(const char *name, const char *category, int key)
{
  auto *action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  action->setProperty(PlugIn::CategoryProperty, QLatin1String(category));
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(key)));
  return action;
}

void TDataM::Retranslate()
{
  // The categories are the captions of the host's sub-menus under Work.
  for (QAction *action : {A_Dashboard, A_LogMode, A_LogViewer})
    action->setProperty(PlugIn::CategoryProperty, tr("Online"));
  for (QAction *action : {A_Calibration, A_CalibrationGraph})
    action->setProperty(PlugIn::CategoryProperty, tr("Calibration"));
  A_Dashboard->setText(tr("Dashboard"));
  A_LogMode->setText(tr("Logging"));
  A_LogViewer->setText(tr("Log viewer"));
  A_Calibration->setText(tr("Table"));
  A_CalibrationGraph->setText(tr("Graphic calibrations"));
}

bool TDataM::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == parent() && event->type() == QEvent::LanguageChange)
    Retranslate();
  return QObject::eventFilter(watched, event);
}

QWidget *TDataM::FindWindow(const char *className)
{
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qstrcmp(w->metaObject()->className(), className) == 0 && w->isVisible())
      return w;
  return nullptr;
}

template <typename TWindow, typename... TArgs> TWindow *TDataM::OpenOrRaise(TArgs... args)
{
  if (QWidget *open = FindWindow(TWindow::staticMetaObject.className())) {
    if (open->isMinimized())
      open->showNormal();
    open->raise();
    open->activateWindow();
    return nullptr;
  }
  // Top-level and without a parent: the window frees itself when closed, and goes with the
  // application's event loop at the latest.
  auto *window = new TWindow(args...);
  Windows.removeAll(nullptr);
  Windows << window;
  window->show();
  return window;
}

void TDataM::A_DashboardExecute() { OpenOrRaise<TOnline>(Calibrations, Communication, Messages); }

void TDataM::A_LogModeExecute()
{
  if (TLogging *logging = OpenOrRaise<TLogging>(static_cast<QWidget *>(nullptr), Communication, Messages, FPlayback)) {
    logging->SetViewerAction(A_LogViewer);
    connect(logging, &TLogging::LogViewRequested, this, &TDataM::ViewLog);
  }
}

void TDataM::A_LogViewerExecute()
{
  OpenOrRaise<TLogViewer>(Calibrations, Communication, Messages, FPlayback, FLogStatistics,
                          static_cast<QWidget *>(nullptr));
}

void TDataM::ViewLog(const QString &path)
{
  A_LogViewerExecute();
  if (auto *viewer = qobject_cast<TLogViewer *>(FindWindow(TLogViewer::staticMetaObject.className())))
    viewer->OpenFiles({path});
}

void TDataM::A_CalibrationGraphExecute()
{
  OpenOrRaise<TGraphCurve>(static_cast<QWidget *>(nullptr), Calibrations, Communication, Messages);
}

void TDataM::A_CalibrationExecute()
{
  OpenOrRaise<TTable>(static_cast<QWidget *>(nullptr), Calibrations, Communication, Messages, FLogStatistics);
  // Ctrl+Alt+T is for typing into the map: the keys go to the grid, not to the list of maps.
  if (auto *table = qobject_cast<TTable *>(FindWindow(TTable::staticMetaObject.className())))
    table->FocusGrid();
}
