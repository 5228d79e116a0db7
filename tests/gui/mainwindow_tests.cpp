/*
 * Drives the main window offscreen, with a scripted serial line and scripted prompts, through its
 * menus, window placement, open-dialog filters, command-line switches, action enabling, status
 * panels, connecting and disconnecting, close confirmation, polling pause and its settings file.
 * The MainWindowTest fixture writes Setting.ini into the temporary folder before building TMain,
 * hands the window a fresh TScriptedLine and keeps only a pointer to it for scripting. On teardown
 * it disconnects an open port before the window goes. A test sets the prompts' answers before the
 * action that asks, then reads back the messages, details and questions they recorded.
 * SettingsFileTest builds TMain straight on hand-written ini files to check what is read at start
 * and written back at close.
 */
#include "files/appsettings.h"
#include "protocol/protocol.h"
#include "link/communication.h"
#include "mainwindow.h"
#include "link/messages.h"
#include "scriptedline.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "waitfor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test calls Start itself, so a test can first write its own settings or choose no port at
// all.
class MainWindowTest : public TTempDirTest {
protected:
  // A null port writes no Setting.ini, so the window starts with whatever file the folder holds,
  // or none.
  void Start(const QString &port = QStringLiteral("/dev/pts/test"), const QStringList &args = {})
  {
    // The version tag ZFS001 is the one this program writes; another tag makes it recreate the
    // file, as SettingsFileTest shows.
    if (!port.isNull()) {
      // The QSettings object lives only inside this block, so its values are flushed to the file
      // before TMain reads it below.
      QSettings ini(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
      ini.setValue(QStringLiteral("Main/Version"), QStringLiteral("ZFS001"));
      ini.setValue(QStringLiteral("Setting/ComPort"), port);
    }
    // The window is given the line; the fixture never deletes it and uses the pointer only to
    // script answers and failures.
    Line = new TScriptedLine;
    Main = std::make_unique<TMain>(TempDir.path(), args, nullptr, Line);
    Main->show();
  }

  // The lookup is by the action's object name, the same names the menu test lists.
  bool Enabled(const char *name) const { return Main->Action(name)->isEnabled(); }

  // Builds a zero record, sets only validity, record number and identity flags, and delivers it
  // with sendEvent, so the panels are already updated when this returns.
  void SendRecord(int valid, int recordNo, std::uint8_t flags, const QString &version = QStringLiteral(" ZOLT 2.15 "))
  {
    SInfo info = MakeZeroInfo();
    info.Valid = std::uint8_t(valid);
    info.RecordNo = recordNo;
    info.EcuIdentity.Flags = flags;
    // The flags go into both the record and the firmware identity. The version keeps its
    // surrounding spaces so the tests can see the panel trims them.
    SVersionFirmware identity{version, QStringLiteral("1234ABCD "), flags};
    TReadInfoEvent event(info, identity);
    QCoreApplication::sendEvent(Main.get(), &event);
  }

  // An open port is disconnected first, so polling has ended before the window is destroyed.
  void TearDown() override
  {
    if (Main && Main->Communication()->IsPortOpen())
      Main->A_DisconnectExecute();
    Main.reset();
  }

  TScriptedPrompts Prompts;
  TScriptedLine *Line = nullptr;
  std::unique_ptr<TMain> Main;
};

}   // namespace

// The top-level captions come from the menu bar's actions, and the entries from each top-level
// action's submenu.
TEST_F(MainWindowTest, MenuHasFourEntriesInDesignOrder)
{
  Start();
  QStringList captions;
  for (QAction *top : Main->MainMenu()->actions())
    captions << top->text();
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Connection"), QStringLiteral("Load/Save"), QStringLiteral("Work"),
                                   QStringLiteral("Help")}));
  // k indexes the top-level menus: 0 Connection, 1 Load/Save, 3 Help. The Work menu is not checked
  // here.
  auto entries = [this](int k) {
    QStringList names;
    for (QAction *a : Main->MainMenu()->actions()[k]->menu()->actions())
      names << a->objectName();
    return names;
  };
  EXPECT_EQ(entries(0), (QStringList{QStringLiteral("A_Connect"), QStringLiteral("A_Disconnect"),
                                     QStringLiteral("A_Settings"), QStringLiteral("A_WriteFirmware")}));
  EXPECT_EQ(entries(1), (QStringList{QStringLiteral("A_LoadFile"), QStringLiteral("A_SaveFile")}));
  // Without the /debug switch the Help menu holds only two entries.
  EXPECT_EQ(entries(3), (QStringList{QStringLiteral("A_Version"), QStringLiteral("A_Shortcuts")}))
      << "Debug is hidden without /debug";
  EXPECT_EQ(Main->MainMenu()->actions()[0]->menu()->objectName(), QStringLiteral("M0"));
}

// The saved position is used only if it lies on a screen; otherwise the window is centred on the
// primary screen.
TEST_F(MainWindowTest, AKeptPlaceOutsideEveryScreenOpensTheWindowCentred)
{
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    QPoint Kept;
    bool Used;
  } cases[] = {
      {screen.topLeft() + QPoint(40, 30), true},
      {QPoint(screen.left() - 5000, screen.top() + 10), false},      // a monitor to the left, unplugged
      {QPoint(screen.right() + 3000, screen.bottom() + 3000), false},   // one below and to the right
  };
  // Each case writes its own position and builds a new window, which Main.reset at the end of the
  // loop removes before the next case.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Kept.x());
    {
      // Scoped so the position is on disk before Start writes the port into the same file and
      // builds the window.
      QSettings ini(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
      ini.setValue(QStringLiteral("TMain/Left"), c.Kept.x());
      ini.setValue(QStringLiteral("TMain/Top"), c.Kept.y());
    }
    Start();
    if (c.Used) {
      EXPECT_EQ(Main->pos(), c.Kept);
    } else {
      // The whole frame, not just the client area, must fit inside the available geometry.
      EXPECT_TRUE(screen.contains(Main->frameGeometry())) << "opened where it can be seen";
      // Within the frame the platform draws around the window once shown.
      const QPoint frame = Main->geometry().topLeft() - Main->frameGeometry().topLeft();
      // The frame offset counts twice, once for each corner, plus two pixels for rounding. For
      // example, an offset of (1, 30) gives 2 * 31 + 2 = 64 pixels.
      const int slack = 2 * frame.manhattanLength() + 2;
      EXPECT_LE((Main->frameGeometry().center() - screen.center()).manhattanLength(), slack) << "centred";
    }
    Main.reset();
  }
}

TEST_F(MainWindowTest, TheOpenDialogOffersEveryCalibrationFileFirstWhateverTheCaseOfItsName)
{
  Start();
  // A null name answers the open dialog, so this load does no more than record the filter it
  // offered.
  Prompts.FileAnswers = {QString()};
  Main->A_LoadFileExecute();
  // The offered types come as one string whose entries are split at ";;", the combined entry
  // first.
  ASSERT_EQ(Prompts.Filters.size(), 1);
  EXPECT_EQ(Prompts.Filters[0].split(QStringLiteral(";;")),
            (QStringList{QStringLiteral("All calibration files (*.zf2 *.zfd *.z5u *.kvd)"),
                         QStringLiteral("Free version Zolt(*.z5u)"), QStringLiteral("KVTD-RL (*.kvd)"),
                         QStringLiteral("Commercial version Zolt 1.x (*.zfd)"),
                         QStringLiteral("Commercial version Zolt 2.x (*.zf2)")}));

  // A name in capitals is the same type: a short CAR.ZF2 gets the calibration file's own check.
  QFile upper(Path(QStringLiteral("CAR.ZF2")));
  // Six bytes are far too short for a real calibration file, so reading it must end in the
  // format's own version check.
  ASSERT_TRUE(upper.open(QIODevice::WriteOnly));
  upper.write("ZFD201");
  upper.close();
  Prompts.FileAnswers = {upper.fileName()};
  // Taken for some other type, it would reach the load dialog: closed here, it fails the test
  // instead of waiting for a click.
  QTimer closer;
  // A zero-interval single shot fires on the first pass of the event loop run inside the load, so
  // any modal dialog reached is closed at once.
  closer.setSingleShot(true);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget *dialog = QApplication::activeModalWidget())
      dialog->close();
  });
  closer.start(0);
  Main->A_LoadFileExecute();
  // The message proves the upper-case extension was matched to the calibration type without a
  // dialog.
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Wrong version file."));
}

// /log comes before /debug, and only the last switch is taken, so the log stays off while the
// Debug entry appears.
TEST_F(MainWindowTest, DebugSwitchShowsTheDebugEntryAndTheLastSwitchWins)
{
  Start(QStringLiteral("/dev/pts/test"), {QStringLiteral("/log"), QStringLiteral("/debug")});
  QStringList help;
  for (QAction *a : Main->MainMenu()->actions()[3]->menu()->actions())
    help << a->objectName();
  // A_Debug sits between Version and Shortcuts when shown.
  EXPECT_EQ(help, (QStringList{QStringLiteral("A_Version"), QStringLiteral("A_Debug"), QStringLiteral("A_Shortcuts")}));
  EXPECT_FALSE(Main->Communication()->IsLogEnabled());
}

// Two programs started with "/log": the second says the packet log is taken and records nothing,
// and the first one's file goes on growing untouched. Once the first is gone, the next one has it.
TEST_F(MainWindowTest, ASecondProgramWithLogLeavesTheFirstOnesPacketLogAlone)
{
  // The packet log lives in the program folder, here the temporary folder.
  const QString log = Path(QStringLiteral("Log.zlp"));
  // A missing file reports size 0 through QFileInfo.
  auto logSize = [&] { return QFileInfo(log).size(); };
  Start(QStringLiteral("/dev/pts/test"), {QStringLiteral("/log")});
  ASSERT_TRUE(Main->Communication()->IsLogEnabled());
  EXPECT_TRUE(Prompts.Messages.isEmpty());
  // One ten-byte packet grows the log by 104 bytes, so 104 and 208 below mark one and two recorded
  // packets.
  Line->FeedPacket(Protocol::ExtraParametersPacket, QByteArray("0123456789"));
  ASSERT_TRUE(WaitFor([&] { return logSize() == 104; }));

  // A second window on the same folder with the same switch, with its own scripted line.
  auto second = std::make_unique<TMain>(TempDir.path(), QStringList{QStringLiteral("/log")}, nullptr, new TScriptedLine);
  EXPECT_FALSE(second->Communication()->IsLogEnabled());
  EXPECT_TRUE(second->Communication()->IsLogInUse());
  // Only the second window warns; the first one started with no message.
  ASSERT_EQ(Prompts.Messages.size(), 1);
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("The packet log is in use by another Zolt. This one records no "
                                                  "packets; the other one's log is left as it is."));
  // The detail names the log file in the platform's own separators.
  EXPECT_EQ(Prompts.Details.constLast(), QDir::toNativeSeparators(log));
  EXPECT_EQ(logSize(), 104) << "the first one's records are kept";
  // The first window still records after the second has started.
  Line->FeedPacket(Protocol::ExtraParametersPacket, QByteArray("abcdefghij"));
  EXPECT_TRUE(WaitFor([&] { return logSize() == 208; })) << "and it goes on recording";
  second.reset();

  // With both windows gone, a fresh start with /log takes the log again and truncates it.
  Main.reset();
  Start(QStringLiteral("/dev/pts/test"), {QStringLiteral("/log")});
  EXPECT_TRUE(Main->Communication()->IsLogEnabled());
  EXPECT_EQ(logSize(), 0) << "a run with /log starts the file empty";
  // Still one message: the earlier warning is kept, and the fresh start adds none.
  EXPECT_EQ(Prompts.Messages.size(), 1);
}

// The enabling of actions is checked in three states: idle, connected without live data, and
// connected with identified live data, then busy.
TEST_F(MainWindowTest, ActionsFollowTheEnablingTable)
{
  Start();
  // Enabling is updated asynchronously, so each change is waited for rather than read at once.
  ASSERT_TRUE(WaitFor([this] { return Enabled("A_Connect"); }));
  EXPECT_TRUE(Enabled("A_WriteFirmware"));
  EXPECT_FALSE(Enabled("A_Disconnect"));
  for (const char *name : {"A_ReadCalibrate", "A_WriteCalibrate", "A_ReadParameters", "A_WriteParameters"})
    EXPECT_FALSE(Enabled(name)) << name;
  for (const char *name : {"A_Settings", "A_Paramerets", "A_Version", "A_LoadFile", "A_SaveFile"})
    EXPECT_TRUE(Enabled(name)) << name;

  Main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([this] { return Enabled("A_Disconnect") && !Enabled("A_Connect"); }));
  EXPECT_FALSE(Enabled("A_WriteFirmware"));
  EXPECT_FALSE(Enabled("A_ReadCalibrate")) << "no live data yet";

  // Live data from an ECU that tells who it is: the transfers open up.
  Line->AnswerIdentity();
  Line->Heartbeat.start();
  ASSERT_TRUE(WaitFor([this] { return Enabled("A_ReadCalibrate"); }));
  // Panel 3 shows the identity letters, here both flags set.
  EXPECT_EQ(Main->PanelText(3), QStringLiteral("FI"));
  for (const char *name : {"A_WriteCalibrate", "A_ReadParameters", "A_WriteParameters"})
    EXPECT_TRUE(WaitFor([&] { return Enabled(name); })) << name;

  // A busy transfer closes the door to everything that would compete with it.
  Main->SetBusy(true);
  ASSERT_TRUE(WaitFor([this] { return !Enabled("A_ReadCalibrate"); }));
  EXPECT_FALSE(Enabled("A_LoadFile"));
  EXPECT_TRUE(Enabled("A_Disconnect"));
  Main->SetBusy(false);
}

TEST_F(MainWindowTest, WithoutAPortNameConnectAndFirmwareStayDisabled)
{
  // No port name is written, so the window starts without one.
  Start(QString());
  // Runs the enabling pass now instead of waiting for it.
  Main->ActionList().RunUpdates();
  EXPECT_FALSE(Enabled("A_Connect"));
  EXPECT_FALSE(Enabled("A_WriteFirmware"));
  EXPECT_TRUE(Enabled("A_Settings"));
}

// Identity panels show only for live records, those with record number 0 and nonzero validity.
TEST_F(MainWindowTest, StatusBarShowsTheIdentityOfLiveRecordsOnly)
{
  Start();
  const struct {
    int Valid, RecordNo;
    std::uint8_t Flags;
    const char *Letters;
  } cases[] = {{1, 0, 3, "FI"}, {1, 0, 1, "F"}, {1, 0, 2, "I"}, {1, 0, 0, ""}};
  for (const auto &c : cases) {
    SendRecord(c.Valid, c.RecordNo, c.Flags);
    EXPECT_EQ(Main->PanelText(1), QStringLiteral("ZOLT 2.15"));
    EXPECT_EQ(Main->PanelText(2), QStringLiteral("1234ABCD"));
    EXPECT_EQ(Main->PanelText(3), QLatin1String(c.Letters));
  }
  // Record number 7 is a played-back record, so the panels are cleared although its flags are set.
  SendRecord(1, 7, 3);
  EXPECT_TRUE(Main->PanelText(1).isEmpty()) << "a played-back record leaves the panels empty";
  EXPECT_TRUE(Main->PanelText(3).isEmpty());
  // A live record first fills the panels again, so the zero record after it has something to
  // empty.
  SendRecord(1, 0, 3);
  SendRecord(0, 0, 3);
  EXPECT_TRUE(Main->PanelText(2).isEmpty()) << "a zero record empties the panels";
}

// A second Connect closes and reopens the port, which the open count of 2 proves, and keeps
// polling.
TEST_F(MainWindowTest, ConnectWhileConnectedReconnects)
{
  Start();
  Main->A_ConnectExecute();
  ASSERT_TRUE(Main->IsPolling());
  Main->A_ConnectExecute();
  EXPECT_EQ(Line->OpenCount, 2);
  EXPECT_TRUE(Main->IsPolling());
  EXPECT_TRUE(Main->Communication()->IsPortOpen());
  Main->A_DisconnectExecute();
  EXPECT_FALSE(Main->IsPolling());
  EXPECT_FALSE(Main->Communication()->IsPortOpen());
}

TEST_F(MainWindowTest, APortThatDoesNotOpenSaysConnectionErrorWithTheReason)
{
  Start();
  // The scripted line then refuses to open, reporting "Permission denied" as the reason.
  Line->FailOpen = true;
  Main->A_ConnectExecute();
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Connection error."));
  EXPECT_EQ(Prompts.Details.constLast(), QStringLiteral("Permission denied"));
  EXPECT_FALSE(Main->IsPolling());
}

TEST_F(MainWindowTest, AnErrorClosingThePortSaysPortCloseErrorWithTheReasonAndLeavesItClosed)
{
  Start();
  Main->A_ConnectExecute();
  ASSERT_TRUE(Main->IsPolling());
  // Closing then reports this error, yet the port must end up closed and polling stopped.
  Line->CloseError = QStringLiteral("Input/output error");
  Main->A_DisconnectExecute();
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Port close error."));
  EXPECT_EQ(Prompts.Details.constLast(), QStringLiteral("Input/output error"));
  EXPECT_FALSE(Main->Communication()->IsPortOpen());
  EXPECT_FALSE(Main->IsPolling());
  EXPECT_TRUE(WaitFor([this] { return Enabled("A_Connect"); })) << "connecting again is offered";
}

TEST_F(MainWindowTest, NoToClosingKeepsTheProgramAndTheLink)
{
  Start();
  Main->A_ConnectExecute();
  // The scripted prompt answers No to the close question, so close returns false and the link
  // stays up.
  Prompts.YesNoAnswers = {false};
  EXPECT_FALSE(Main->close());
  EXPECT_EQ(Prompts.Questions.constLast(), QStringLiteral("Attention!|Close program?"));
  EXPECT_TRUE(Main->Communication()->IsPortOpen());
  EXPECT_TRUE(Main->IsPolling());

  // Answering Yes closes the window, and the port with it.
  Prompts.YesNoAnswers = {true};
  EXPECT_TRUE(Main->close());
  EXPECT_FALSE(Main->Communication()->IsPortOpen());
}

// A window of its own class that counts the live records reaching it.
class TRecordCounter : public QWidget {
public:
  // Counts every live record delivered.
  int Records = 0;
  // Counts only the records whose validity is 0.
  int ZeroRecords = 0;

protected:
  // Records reach the counter as custom events of type WM_READINFO; any other custom event is
  // ignored.
  void customEvent(QEvent *event) override
  {
    if (event->type() != WM_READINFO)
      return;
    ++Records;
    if (static_cast<TReadInfoEvent *>(event)->Info.Valid == 0)
      ++ZeroRecords;
  }
};

TEST_F(MainWindowTest, PausingStopsTheRecordsAndResumingBringsThemBack)
{
  Start();
  TRecordCounter counter;
  // Registering the widget in the message list is what makes it receive the broadcast records.
  Main->Messages()->Add(&counter);
  Line->Heartbeat.start();
  Main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([&] { return counter.Records > 2; }));
  // PausePolling reports whether the polling thread paused.
  ASSERT_TRUE(Main->PausePolling());
  // Records posted before the pause are delivered first, so atPause counts them too.
  QCoreApplication::processEvents();
  const int atPause = counter.Records;
  // Long enough to see the broadcasts of a thread that did not pause: it polls every 25 ms and
  // the heartbeat brings a live packet every 40 ms. This watches for something not to happen, so
  // it is a window of time, not a wait for a condition.
  QDeadlineTimer window(400);
  while (!window.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(counter.Records, atPause) << "a paused thread broadcasts nothing";
  Main->ResumePolling();
  EXPECT_TRUE(WaitFor([&] { return counter.Records > atPause; }));

  // Disconnect ends the thread, and the final zero record arrives before Disconnect returns.
  const int zerosBefore = counter.ZeroRecords;
  Main->A_DisconnectExecute();
  EXPECT_FALSE(Main->IsPolling());
  EXPECT_GT(counter.ZeroRecords, zerosBefore);
  // The counter is removed from the list before it goes out of scope.
  Main->Messages()->Remove(&counter);
}

using SettingsFileTest = TTempDirTest;

// Only the version line is written at first start, and the defaults are an empty port, "0" for
// PlugIns and 0 for AFRCorr.
TEST_F(SettingsFileTest, FirstStartCreatesTheFileWithOnlyTheVersionTag)
{
  TScriptedPrompts prompts;
  {
    TMain main(TempDir.path(), {}, nullptr, new TScriptedLine);
    QFile ini(Path(QStringLiteral("Setting.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(ini.readAll()).simplified(), QStringLiteral("[Main] Version=ZFS001"));
    EXPECT_TRUE(main.Communication()->GetPortName().isEmpty());
    EXPECT_EQ(main.Settings().PlugIns, QStringLiteral("0"));
    EXPECT_EQ(main.Settings().AFRCorr, 0.0);
  }
}

// A file with an older tag is rewritten at start with the version only, but its values are still
// taken. At close they are written back, while unknown sections are dropped.
TEST_F(SettingsFileTest, AnotherVersionIsRecreatedButItsValuesAreUsedAndWrittenBack)
{
  {
    QFile ini(Path(QStringLiteral("Setting.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\nVersion=ZFS000\n[Setting]\nComPort=/dev/ttyUSB3\nPlugIns=/opt/zolt/plugins\nAFRCorr=0.5\n"
              "[Other]\nKey=1\n");
  }
  TScriptedPrompts prompts;
  {
    TMain main(TempDir.path(), {}, nullptr, new TScriptedLine);
    EXPECT_EQ(main.Communication()->GetPortName(), QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(main.Settings().PlugIns, QStringLiteral("/opt/zolt/plugins"));
    EXPECT_DOUBLE_EQ(main.Settings().AFRCorr, 0.5);
    QSettings fresh(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    EXPECT_EQ(fresh.allKeys(), QStringList{QStringLiteral("Main/Version")});
    // The Yes answers the close question, so close goes ahead and writes the settings.
    prompts.YesNoAnswers = {true};
    main.show();
    ASSERT_TRUE(main.close());
  }
  QSettings after(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
  EXPECT_EQ(after.value(QStringLiteral("Main/Version")).toString(), QStringLiteral("ZFS001"));
  EXPECT_EQ(after.value(QStringLiteral("Setting/ComPort")).toString(), QStringLiteral("/dev/ttyUSB3"));
  EXPECT_EQ(after.value(QStringLiteral("Setting/PlugIns")).toString(), QStringLiteral("/opt/zolt/plugins"));
  EXPECT_DOUBLE_EQ(after.value(QStringLiteral("Setting/AFRCorr")).toDouble(), 0.5);
  EXPECT_FALSE(after.contains(QStringLiteral("Other/Key")));
}

// Setting.ini kept by hand or by an older tool: a value is the text to the end of its line, commas
// and backslashes included, and names match in any letter case. Read at start, written back at
// close into the same lines.
TEST_F(SettingsFileTest, ValuesAreTheTextToTheEndOfTheLineAndNamesMatchInAnyCase)
{
  const struct {
    const char *File;
    QString PlugIns;
    QString Port;
    QStringList SettingAfter;   // the lines of the settings section after the close
  } cases[] = {
      {"[Main]\nVersion=ZFS001\n[Setting]\nPlugIns=/opt/my,plugins\nComPort=/dev/tty,USB0\n",
       QStringLiteral("/opt/my,plugins"),
       QStringLiteral("/dev/tty,USB0"),
       {QStringLiteral("[Setting]"), QStringLiteral("PlugIns=/opt/my,plugins"), QStringLiteral("ComPort=/dev/tty,USB0"),
        QStringLiteral("AFRCorr=0")}},
      {"[Main]\nVersion=ZFS001\n[Setting]\nPlugIns=\"/opt/zolt plugins\"\n",
       QStringLiteral("/opt/zolt plugins"),
       QString(),
       {QStringLiteral("[Setting]"), QStringLiteral("PlugIns=/opt/zolt plugins"), QStringLiteral("ComPort="),
        QStringLiteral("AFRCorr=0")}},
      {"; written on the workshop PC\r\n[MAIN]\r\nversion = ZFS001\r\n\r\n[setting]\r\nplugins=C:\\Zolt\\plugins\\\r\n"
       "COMPORT = COM3\r\nafrcorr=0.5\r\n",
       QStringLiteral("C:\\Zolt\\plugins\\"),
       QStringLiteral("COM3"),
       {QStringLiteral("[setting]"), QStringLiteral("plugins=C:\\Zolt\\plugins\\"), QStringLiteral("COMPORT=COM3"),
        QStringLiteral("afrcorr=0.5")}},
  };
  // Each case writes its file over the previous one, starts a window, closes it and inspects the
  // file.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.PlugIns.toStdString());
    const QString path = Path(QStringLiteral("Setting.ini"));
    {
      QFile ini(path);
      ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ini.write(c.File);
    }
    TScriptedPrompts prompts;
    {
      TMain main(TempDir.path(), {}, nullptr, new TScriptedLine);
      EXPECT_EQ(main.Settings().PlugIns, c.PlugIns);
      EXPECT_EQ(main.Communication()->GetPortName(), c.Port);
      prompts.YesNoAnswers = {true};
      main.show();
      ASSERT_TRUE(main.close());
    }
    QFile ini(path);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    // The line ends to expect come from the input file, so a CRLF file must stay CRLF.
    const bool crlf = QByteArray(c.File).contains("\r\n");
    EXPECT_EQ(text.count(QLatin1String("\r\n")) > 0, crlf) << "the file's line ends are kept";
    QStringList lines = text.split(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    // The first line of the input, up to its first CR or LF, must open the output unchanged.
    EXPECT_EQ(lines.first(), QString::fromLatin1(c.File).section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0))
        << "what stood first (the version or a comment) stays";
    // Reloading the written file must find the version tag, whatever case its section and key had.
    EXPECT_FALSE(TSettingsFile(path).Load().Recreated) << "the tag was found";
    // Locates the settings section by its header line as written, then compares the lines that
    // follow, in order.
    const qsizetype from = lines.indexOf(c.SettingAfter.first());
    ASSERT_GE(from, 0) << text.toStdString();
    EXPECT_EQ(lines.mid(from, c.SettingAfter.size()).join(QLatin1Char('|')).toStdString(),
              c.SettingAfter.join(QLatin1Char('|')).toStdString());
    // Exactly one settings section, matched in any case, so a differently cased header is reused
    // and never duplicated.
    EXPECT_EQ(text.count(QStringLiteral("[setting]"), Qt::CaseInsensitive), 1) << text.toStdString();
  }
}

TEST_F(SettingsFileTest, GarbageGivesDefaults)
{
  {
    QFile ini(Path(QStringLiteral("Setting.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The bytes include embedded zeros, so the length is taken from sizeof minus the terminator
    // rather than from a string length.
    static const char garbage[] = "\x01\xFF[[[=\n\0\0garbage";
    ini.write(garbage, sizeof garbage - 1);
  }
  TScriptedPrompts prompts;
  TMain main(TempDir.path(), {}, nullptr, new TScriptedLine);
  // Unreadable content gives the same defaults as a missing file.
  EXPECT_TRUE(main.Communication()->GetPortName().isEmpty());
  EXPECT_EQ(main.Settings().PlugIns, QStringLiteral("0"));
}

TEST_F(SettingsFileTest, ASettingsFileThatCannotBeWrittenIsReportedAtClose)
{
  // A folder where the file should be: nothing can read or write it, whoever runs the test.
  ASSERT_TRUE(QDir(TempDir.path()).mkdir(QStringLiteral("Setting.ini")));
  TScriptedPrompts prompts;
  TMain main(TempDir.path(), {}, nullptr, new TScriptedLine);
  EXPECT_EQ(main.Settings().PlugIns, QStringLiteral("0"));
  prompts.YesNoAnswers = {true};
  main.show();
  ASSERT_TRUE(main.close());
  EXPECT_EQ(prompts.LastMessage(), QStringLiteral("The settings were not saved."));
  // The detail names the full path and the folder that stands in its way.
  EXPECT_EQ(prompts.Details.last(), QStringLiteral("%1 could not be written: a folder of that name is in the way.")
                                        .arg(Path(QStringLiteral("Setting.ini"))));
}
