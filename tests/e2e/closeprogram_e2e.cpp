// "Close program?" answered Yes ends the program whatever else is open: the workbench's windows
// with a recording from the virtual ECU or a playback running, the packet log player, the
// parameter editor and the settings. The event loop returning stands for the process ending:
// main() destroys the main window right after it, as these tests do.

#include "model/calibration.h"
#include "testpaths.h"
#include "link/communication.h"
#include "logs/datalog.h"
#include "heldopen.h"
#include "mainwindow.h"
#include "pluginman.h"
#include "screenshot.h"
#include "scriptedline.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr const char *WorkbenchWindows[] = {"TOnline", "TLogging", "TLogViewer", "TGraphCurve"};

QWidget *Window(const char *className)
{
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qstrcmp(w->metaObject()->className(), className) == 0)
      return w;
  return nullptr;
}

QStringList VisibleWindows()
{
  QStringList names;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible())
      names << QLatin1String(w->metaObject()->className());
  return names;
}

class CloseProgramE2E : public TTempDirTest {
protected:
  // The program as a technician starts it, with workbench.zex from the build's plug-in folder.
  void StartProgram(TSerialLine *line)
  {
    QSettings ini(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Main/Version"), QStringLiteral("ZFS001"));
    ini.setValue(QStringLiteral("Setting/PlugIns"), TestPaths::PlugInDir());
    ini.sync();
    Main = std::make_unique<TMain>(TempDir.path(), QStringList{}, nullptr, line);
    Main->show();
    ASSERT_EQ(Main->PlugInMan()->ModuleCount(), 1);
    Logs = Path(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(Logs));
  }
  void TearDown() override { Main.reset(); }

  // The dashboard, the logging and the graphic editor, through the program's menu entries; the
  // logging window looks into the test's folder.
  void OpenWorkbench()
  {
    for (const char *name : {"A_Dashboard", "A_LogMode", "A_LogViewer", "A_CalibrationGraph"}) {
      QAction *entry = Main->findChild<QAction *>(QLatin1String(name));
      ASSERT_TRUE(entry) << name;
      entry->trigger();
    }
    for (const char *className : WorkbenchWindows)
      ASSERT_TRUE(Window(className) && Window(className)->isVisible()) << className;
    Logging = Window("TLogging");
    Logging->findChild<QLineEdit *>(QStringLiteral("LogDirectory"))->setText(Logs + QLatin1Char('/'));
  }
  // The workbench is a library of its own: its windows are driven through their controls.
  void Trigger(const char *action) { Logging->findChild<QAction *>(QLatin1String(action))->trigger(); }
  int Counter() const { return Logging->findChild<QLabel *>(QStringLiteral("PacketCV"))->text().toInt(); }

  // Answers Yes to "Close program?" and runs the event loop as main() does, the close queued
  // first. A loop still running after a few seconds is ended by the guard and fails the test.
  void CloseProgram()
  {
    Prompts.YesNoAnswers = {true};
    QMetaObject::invokeMethod(Main.get(), &QWidget::close, Qt::QueuedConnection);
    QStringList keptRunningBy;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      keptRunningBy = VisibleWindows();
      QCoreApplication::exit(1);
    });
    guard.start(5000);
    // The guard above bounds the wait; a time limit on a sanitized build would measure the build.
    const int result = QApplication::exec();
    ASSERT_EQ(result, 0) << "still open: " << keptRunningBy.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(Prompts.Questions.contains(QStringLiteral("Attention!|Close program?")));
    EXPECT_TRUE(Logging.isNull()) << "the workbench's windows go with the application";
    for (const char *className : WorkbenchWindows)
      EXPECT_FALSE(Window(className)) << className;
    Main.reset();
    EXPECT_EQ(VisibleWindows(), QStringList());
  }

  // The signature, then records numbered 1, 2, 3 … every one of them whole.
  static void ExpectWholeLog(const QString &path, int atLeast)
  {
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    ASSERT_TRUE(DataLog::ReadSignature(log));
    EXPECT_EQ((log.size() - DataLog::SignatureSize) % DataLog::RecordSize, 0) << "size " << log.size();
    const int count = DataLog::RecordCountForSize(log.size());
    EXPECT_GE(count, atLeast);
    for (int k = 0; k < count; ++k) {
      SInfo record{};
      ASSERT_TRUE(DataLog::ReadRecord(log, k, record)) << k;
      EXPECT_EQ(record.RecordNo, k + 1);
      EXPECT_NE(record.ReadTime, 0.0) << k;
    }
  }

  TScriptedPrompts Prompts;
  std::unique_ptr<TMain> Main;
  QString Logs;
  QPointer<QWidget> Logging;
};

}   // namespace

TEST_F(CloseProgramE2E, YesEndsItWhileRecordingWithEveryToolWindowOpen)
{
  TVirtualEcu ecu;
  ASSERT_TRUE(ecu.Start(TVirtualEcu::StateArgs(TempDir.path())));
  StartProgram(nullptr);
  Main->Communication()->SetPortName(ecu.PortName());
  OpenWorkbench();
  // The manager's own: the packet log player stepping through a log, the parameter editor and
  // the settings.
  const QString packets = Path(QStringLiteral("Log.zlp"));
  {
    QFile file(packets);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(200 * sizeof(SPacket), '\0'));
  }
  Main->A_DebugExecute();
  Prompts.FileAnswers = {packets};
  Window("TDebug")->findChild<QAction *>(QStringLiteral("A_Play"))->trigger();
  ASSERT_TRUE(HeldOpen(packets)) << "the packet log is playing";
  Main->A_ParameretsExecute();
  Main->A_SettingsExecute();
  for (const char *className : {"TDebug", "TParamsZolt", "TSettings"})
    ASSERT_TRUE(Window(className) && Window(className)->isVisible()) << className;

  Main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([&] { return Main->Communication()->IsLinkAlive(); }, 3000));
  Logging->findChild<QCheckBox *>(QStringLiteral("AutoFileName"))->setChecked(true);
  Trigger("A_Rec");
  QString log;
  ASSERT_TRUE(WaitFor(
      [&] {
        const QStringList logs = QDir(Logs).entryList({QStringLiteral("*.zlf")}, QDir::Files);
        log = logs.isEmpty() ? QString() : QDir(Logs).filePath(logs.constFirst());
        return !log.isEmpty() && Counter() >= 3;
      },
      10000))
      << "recording";

  ASSERT_NO_FATAL_FAILURE(CloseProgram());
  EXPECT_FALSE(HeldOpen(log)) << "the recording is closed";
  EXPECT_FALSE(HeldOpen(packets));
  ExpectWholeLog(log, 3);
}

TEST_F(CloseProgramE2E, YesEndsItDuringAPlayback)
{
  StartProgram(new TScriptedLine);
  const QString log = QDir(Logs).filePath(QStringLiteral("drive.zlf"));
  {
    DataLog::TWriter writer;
    ASSERT_TRUE(writer.Open(log));
    SInfo record = MakeZeroInfo();
    record.Valid = 1;
    record.ReadTime = ToDayCount(QDateTime::currentDateTime());
    for (int k = 1; k <= 100; ++k) {   // ten seconds of playing
      record.RPM = 20 * k;
      ASSERT_TRUE(writer.Append(record));
    }
  }
  OpenWorkbench();
  auto *files = Logging->findChild<QListWidget *>(QStringLiteral("FLBox"));
  const auto items = files->findItems(QStringLiteral("drive.zlf"), Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  files->setCurrentItem(items.constFirst());
  Trigger("A_Play");
  ASSERT_TRUE(WaitFor([&] { return Counter() >= 2; }, 10000)) << "playing";

  ASSERT_NO_FATAL_FAILURE(CloseProgram());
  EXPECT_FALSE(HeldOpen(log)) << "the playback has ended, not merely been told to";
  ExpectWholeLog(log, 100);
}

TEST_F(CloseProgramE2E, ClosingDuringACalibrationReadAsksThenCancelsItAtItsNextRequestAndCloses)
{
  TVirtualEcu ecu;
  ASSERT_TRUE(ecu.Start(TVirtualEcu::StateArgs(TempDir.path())));
  StartProgram(nullptr);
  Main->Communication()->SetPortName(ecu.PortName());
  Main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([&] { return Main->Action("A_ReadCalibrate")->isEnabled(); }, 3000));
  TAllCalibration &model = *Main->Calibrations();
  const auto values = [&model] {
    std::vector<double> v;
    for (int g = 0; g < 2; ++g)
      for (int k = 0; TCalibration *c = model.GetCalibration(g, k); ++k)
        for (int f = 0; f < c->Count(); ++f)
          for (int i = 0; i < c->Flow(f)->Count(); ++i)
            v.push_back(c->Flow(f)->Value(i));
    return v;
  };
  for (int g = 0; g < 2; ++g)
    for (int k = 0; TCalibration *c = model.GetCalibration(g, k); ++k)
      c->SetEnabled(true);
  const std::vector<double> before = values();

  // The read is started from the shortcut, and the window closed once it is under way.
  Prompts.YesNoAnswers = {true, true};
  QMetaObject::invokeMethod(Main->Action("A_ReadCalibrate"), &QAction::trigger, Qt::QueuedConnection);
  int closedAt = -1, steps = 0;
  bool cancelShown = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (closedAt < 0 && Main->ProgressU()->value() > 0) {
      closedAt = Main->ProgressU()->value();
      steps = Main->ProgressU()->maximum();
      SaveShot(Main.get(), QStringLiteral("transfer.png"));
      // The button that cancels stands whole inside the window.
      if (const QWidget *cancel = Main->findChild<QWidget *>(QStringLiteral("CancelTransfer"))) {
        cancelShown = cancel->isVisible() && Main->rect().contains(QRect(cancel->mapTo(Main.get(), QPoint()), cancel->size()));
      }
      Main->close();
    }
  });
  closer.start(1);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(10000);
  ASSERT_EQ(QApplication::exec(), 0) << "the program did not close";

  EXPECT_GT(closedAt, 0);
  EXPECT_LT(closedAt, steps) << "closed while the read was running";
  EXPECT_TRUE(cancelShown) << "the Cancel button of the running transfer is shown whole";
  EXPECT_EQ(Prompts.Questions,
            (QStringList{QStringLiteral("Attention.|You are sure to load calibrations from Zolt?"),
                         QStringLiteral("Attention!|A transfer with Zolt is running. Cancel it and close the program?")}))
      << "one question for the close, no second Close program?";
  EXPECT_TRUE(Prompts.Messages.isEmpty()) << Prompts.LastMessage().toStdString();
  EXPECT_EQ(values(), before) << "a cancelled read changes nothing";
  EXPECT_FALSE(Main->Communication()->IsPortOpen()) << "closed as after Close program?";
}
