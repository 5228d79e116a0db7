// Ports as a technician meets them: an adapter kept by a link name (as /dev/serial/by-id gives
// one), a port that another program holds, an adapter that is not plugged in, in the program,
// its settings dialog and zolt-cli, against the virtual ECU.

#include "link/communication.h"
#include "mainwindow.h"
#include "programrun.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Fixture that starts the virtual ECU and lays out a by-id folder holding two symbolic links. One
// link leads to the ECU's port. The other leads to a path that nothing ever creates, so it dangles
// the way an unplugged adapter's by-id name does.
class PortsE2E : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    // A failed start ends the test here, before any link is made, since both links and every test
    // need the ECU's port.
    ASSERT_TRUE(Ecu.Start(TVirtualEcu::StateArgs(TempDir.path())));
    ASSERT_TRUE(QDir(TempDir.path()).mkpath(QStringLiteral("by-id")));
    // ByIdName reaches the same device as Ecu.PortName() through a different text, so the tests
    // can open one device by either name.
    ASSERT_TRUE(QFile::link(Ecu.PortName(), ByIdName));
    // No file "pts-gone" is ever made, so opening Unplugged fails like an adapter that is not
    // plugged in.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("pts-gone")), Unplugged));
  }
  // Writes Setting.ini into the temporary folder, with sync() putting it on disk, before TMain is
  // built on that folder; the port stored under Setting/ComPort is the one the test then connects
  // with.
  void StartProgram(const QString &port)
  {
    QSettings ini(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Main/Version"), QStringLiteral("ZFS001"));
    ini.setValue(QStringLiteral("Setting/ComPort"), port);
    ini.sync();
    Main = std::make_unique<TMain>(TempDir.path(), QStringList{}, nullptr, nullptr);
    Main->show();
  }
  // Returns the "Ports" combo box of the visible TSettings window that A_SettingsExecute leaves
  // open, found among the top-level widgets by class name. Returns null when no such window is
  // showing, which callers assert against.
  QComboBox *OpenSettings()
  {
    Main->A_SettingsExecute();
    for (QWidget *w : QApplication::topLevelWidgets())
      if (qstrcmp(w->metaObject()->className(), "TSettings") == 0 && w->isVisible())
        return w->findChild<QComboBox *>(QStringLiteral("Ports"));
    return nullptr;
  }
  // Disconnects only when a port is open, then destroys the window, so the port is closed while
  // Ecu, destroyed after TearDown, is still running.
  void TearDown() override
  {
    if (Main && Main->Communication()->IsPortOpen())
      Main->A_DisconnectExecute();
    Main.reset();
  }

  TVirtualEcu Ecu;
  TScriptedPrompts Prompts;
  std::unique_ptr<TMain> Main;
  const QString ByIdName = Path(QStringLiteral("by-id/usb-Zolt_ECU_0001-if00-port0"));
  const QString Unplugged = Path(QStringLiteral("by-id/usb-Zolt_ECU_0002-if00-port0"));
  // InUse and NotThere are matched with contains(), so the full error texts may say more around
  // them.
  const QString InUse = QStringLiteral("another program has the port open");
  const QString NotThere = QStringLiteral("plug the adapter in");
};

}   // namespace

TEST_F(PortsE2E, AByIdNameOpensItsDeviceWhichNoOtherNameOpensThen)
{
  TCommunication link;
  ASSERT_TRUE(link.OpenPort(ByIdName)) << link.LastPortError().toStdString();
  // Liveness is polled with WaitFor rather than checked once, because it is not expected at the
  // moment OpenPort returns.
  EXPECT_TRUE(WaitFor([&] { return link.IsLinkAlive(); }));
  EXPECT_EQ(link.GetPortName(), ByIdName) << "the stable name is what the settings keep";

  // The lock is the device's, whatever the name: two programs never share one adapter.
  for (const QString &name : {Ecu.PortName(), ByIdName}) {
    TCommunication other;
    EXPECT_FALSE(other.OpenPort(name));
    EXPECT_TRUE(other.LastPortError().contains(InUse)) << other.LastPortError().toStdString();
  }
  // The dangling link must fail with the not-plugged-in text, not the in-use one.
  TCommunication unplugged;
  EXPECT_FALSE(unplugged.OpenPort(Unplugged));
  EXPECT_TRUE(unplugged.LastPortError().contains(NotThere)) << unplugged.LastPortError().toStdString();
}

TEST_F(PortsE2E, TheProgramConnectsByTheStableNameAndSaysWhatToDoWhenItCannot)
{
  StartProgram(ByIdName);
  Main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([&] { return Main->Communication()->IsLinkAlive(); }));

  // While the port is open the list is disabled, and its current entry is found by data as the
  // ECU's plain port name, not the by-id name the settings hold.
  QComboBox *ports = OpenSettings();
  ASSERT_NE(ports, nullptr);
  EXPECT_FALSE(ports->isEnabled()) << "while the port is open";
  const int ecuEntry = ports->findData(Ecu.PortName());
  ASSERT_GE(ecuEntry, 0);
  EXPECT_EQ(ports->currentIndex(), ecuEntry) << "the entry of the device the stored name leads to";
  EXPECT_TRUE(ports->itemText(ecuEntry).contains(QStringLiteral("virtual ECU"))) << ports->itemText(ecuEntry).toStdString();
  EXPECT_EQ(Main->Communication()->GetPortName(), ByIdName) << "an open port keeps the name it was opened by";
  ports->window()->close();
  Main->A_DisconnectExecute();

  // holder takes the device by its plain name while Main still asks for ByIdName, so the refusal
  // shows that the lock follows the device.
  TCommunication holder;
  ASSERT_TRUE(holder.OpenPort(Ecu.PortName()));
  Main->A_ConnectExecute();
  EXPECT_FALSE(Main->Communication()->IsPortOpen());
  // The message is a fixed text; the reason only reaches Details.
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Connection error."));
  EXPECT_TRUE(Prompts.Details.constLast().contains(InUse)) << Prompts.Details.constLast().toStdString();
  // Releasing holder first keeps the in-use reason out of the unplugged case below.
  holder.ClosePort();

  // The dangling name is set directly, without the dialog.
  Main->Communication()->SetPortName(Unplugged);
  Main->A_ConnectExecute();
  EXPECT_TRUE(Prompts.Details.constLast().contains(NotThere)) << Prompts.Details.constLast().toStdString();

  // The adapter that is not plugged in stays chosen until the technician picks another port.
  ports = OpenSettings();
  ASSERT_NE(ports, nullptr);
  // The list is enabled again because the failed connects left no port open.
  ASSERT_TRUE(ports->isEnabled());
  EXPECT_EQ(ports->currentData().toString(), Unplugged);
  EXPECT_TRUE(ports->currentText().endsWith(QStringLiteral("not plugged in"))) << ports->currentText().toStdString();
  // Picking an entry changes Communication's port name at once, before the dialog closes; what it
  // takes is the entry's data, not its label.
  ports->setCurrentIndex(ports->findData(Ecu.PortName()));
  EXPECT_EQ(Main->Communication()->GetPortName(), Ecu.PortName()) << "the port's name, not its label";
  ports->window()->close();
  Main->A_ConnectExecute();
  EXPECT_TRUE(WaitFor([&] { return Main->Communication()->IsLinkAlive(); }));
}

TEST_F(PortsE2E, CliListsThePortsAndOpensByTheStableName)
{
  SProgramRun run = RunCli({QStringLiteral("ports")});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  const QStringList lines = run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines[0], QStringLiteral("name,device,description,manufacturer,serial"));
  // The ECU's row gives the port name as both name and device, then its description, then empty
  // manufacturer and serial columns.
  EXPECT_TRUE(lines.contains(QStringLiteral("%1,%1,virtual ECU,,").arg(Ecu.PortName()))) << run.Out.toStdString();
  run = RunCli({QStringLiteral("ports"), QStringLiteral("--format"), QStringLiteral("json")});
  // The JSON is matched as text, with one space after the colon, and is not parsed.
  EXPECT_TRUE(run.Out.contains(QStringLiteral("\"name\": \"%1\"").arg(Ecu.PortName()))) << run.Out.toStdString();

  run = RunCli({QStringLiteral("--port"), ByIdName, QStringLiteral("info")});
  EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Out.startsWith(QStringLiteral("version: "))) << run.Out.toStdString();

  run = RunCli({QStringLiteral("--port"), Unplugged, QStringLiteral("info")});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Err.contains(NotThere)) << run.Err.toStdString();

  // holder holds the device by its link name while the command asks for the plain name.
  TCommunication holder;
  ASSERT_TRUE(holder.OpenPort(ByIdName));
  run = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("info")});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Err.contains(InUse)) << run.Err.toStdString();
  // A single newline on stderr means the refusal is one line and is not repeated.
  EXPECT_EQ(run.Err.count(QLatin1Char('\n')), 1) << "one error line";
}
