// The port list over a fake /dev: device files and a by-id folder of links in a temporary folder.

#include "link/serialports.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class SerialPortsTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    ASSERT_TRUE(QDir(TempDir.path()).mkpath(QStringLiteral("dev/serial/by-id")));
    for (const char *device : {"ttyUSB0", "ttyUSB1", "ttyS2", "ttyS10", "ttyACM0"}) {
      QFile file(Device(QLatin1String(device)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  QString Device(const QString &name) const { return Path(QStringLiteral("dev/") + name); }
  QString ById() const { return Path(QStringLiteral("dev/serial/by-id")); }
  QString Link(const QString &name) const { return QDir(ById()).filePath(name); }
  // udev writes relative links ("../../ttyUSB0"); an absolute one must do as well.
  void MakeLink(const QString &name, const QString &target)
  {
    QFile::remove(Link(name));
    ASSERT_TRUE(QFile::link(target, Link(name)));
  }
  static SSerialPort Found(const QString &device, const QString &description = {}, const QString &maker = {},
                           const QString &serial = {})
  {
    return SSerialPort{device, device, description, maker, serial};
  }

  const QString Ftdi = QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
};

}   // namespace

TEST_F(SerialPortsTest, AnAdapterKeepsItsByIdNameInEverySocket)
{
  const TSerialPorts ports(ById());
  MakeLink(Ftdi, QStringLiteral("../../ttyUSB0"));
  MakeLink(QStringLiteral("usb-Arduino_Uno_8573-if00"), Device(QStringLiteral("ttyACM0")));
  // An adapter that was unplugged leaves no link behind, but a stale one must not count either.
  MakeLink(QStringLiteral("usb-Prolific_gone-if00-port0"), QStringLiteral("../../ttyUSB7"));
  QFile plain(Link(QStringLiteral("README")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));

  const QList<SSerialPort> found{Found(Device(QStringLiteral("ttyUSB1")), QStringLiteral("CP2102 USB to UART")),
                                 Found(Device(QStringLiteral("ttyS10"))), Found(Device(QStringLiteral("ttyACM0"))),
                                 Found(Device(QStringLiteral("ttyUSB0")), QStringLiteral("FT232R USB UART"),
                                       QStringLiteral("FTDI"), QStringLiteral("A50285BI")),
                                 Found(Device(QStringLiteral("ttyS2")))};
  QList<SSerialPort> listed = ports.Describe(found);
  QStringList devices, names;
  for (const SSerialPort &p : listed) {
    devices << QFileInfo(p.Device).fileName();
    names << QFileInfo(p.Name).fileName();
  }
  EXPECT_EQ(devices.join(' ').toStdString(), "ttyACM0 ttyS2 ttyS10 ttyUSB0 ttyUSB1");
  EXPECT_EQ(names.join(' ').toStdString(),
            QStringList({"usb-Arduino_Uno_8573-if00", "ttyS2", "ttyS10", Ftdi, "ttyUSB1"}).join(' ').toStdString());
  EXPECT_EQ(listed[3].Name, Link(Ftdi)) << "the whole path is what the settings keep";
  EXPECT_EQ(listed[3].Manufacturer, QStringLiteral("FTDI"));
  EXPECT_EQ(listed[3].SerialNumber, QStringLiteral("A50285BI"));

  // Plugged into another socket: the system calls it ttyUSB1 now, the link follows it.
  MakeLink(Ftdi, QStringLiteral("../../ttyUSB1"));
  listed = ports.Describe(found);
  EXPECT_EQ(listed[3].Name, listed[3].Device) << "ttyUSB0 is someone else now";
  EXPECT_EQ(listed[4].Name, Link(Ftdi));
  EXPECT_EQ(SerialPorts::Resolve(Link(Ftdi)), QFileInfo(Device(QStringLiteral("ttyUSB1"))).canonicalFilePath());
  EXPECT_EQ(SerialPorts::Resolve(Link(QStringLiteral("usb-Prolific_gone-if00-port0"))),
            Link(QStringLiteral("usb-Prolific_gone-if00-port0")))
      << "a link that leads nowhere is opened by its own name and fails as missing";

  EXPECT_TRUE(TSerialPorts(Path(QStringLiteral("no-such-folder"))).Describe(found).size() == found.size())
      << "a machine without USB adapters has no by-id folder";
}

TEST_F(SerialPortsTest, TheListOffersVirtualEcusAndTheCurrentPortOnce)
{
  const TSerialPorts ports(ById());
  MakeLink(Ftdi, QStringLiteral("../../ttyUSB0"));
  const QList<SSerialPort> present =
      ports.Describe({Found(Device(QStringLiteral("ttyUSB0")), QStringLiteral("FT232R USB UART")),
                      Found(Device(QStringLiteral("ttyS2")))});
  const QString pty = Device(QStringLiteral("ttyS10"));   // stands in for a virtual ECU's /dev/pts/N
  const QString unplugged = Link(QStringLiteral("usb-Prolific_PL2303-if00-port0"));

  struct SCase {
    const char *What;
    QStringList Virtual;
    QString Current;
    QStringList Names;   // what the list offers, in order
  } cases[] = {
      {"nothing current", {}, {}, {Device("ttyS2"), Link(Ftdi)}},
      {"the current port by its by-id name", {}, Link(Ftdi), {Device("ttyS2"), Link(Ftdi)}},
      {"the current port by the device name it had before", {}, Device("ttyUSB0"), {Device("ttyS2"), Link(Ftdi)}},
      {"a virtual ECU, current", {pty}, pty, {Device("ttyS2"), Link(Ftdi), pty}},
      {"a virtual ECU that is a listed port", {Device("ttyS2")}, {}, {Device("ttyS2"), Link(Ftdi)}},
      {"an adapter that is not plugged in", {pty}, unplugged, {Device("ttyS2"), Link(Ftdi), pty, unplugged}},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.What);
    const QList<SSerialPort> offered = ports.Offered(present, c.Virtual, c.Current);
    QStringList names;
    for (const SSerialPort &p : offered)
      names << p.Name;
    EXPECT_EQ(names.join('\n').toStdString(), c.Names.join('\n').toStdString());
    for (const SSerialPort &p : offered) {
      EXPECT_EQ(p.VirtualEcu, p.Name == pty);
      EXPECT_EQ(p.Device.isEmpty(), p.Name == unplugged);
    }
  }
}

TEST(SerialPortLabel, SaysWhatTheAdapterSaysOfItself)
{
  struct SCase {
    SSerialPort Port;
    const char *Label;
  } cases[] = {
      {{"/dev/serial/by-id/usb-FTDI-if00", "/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI"},
       "ttyUSB0 — FT232R USB UART, FTDI, serial number A50285BI"},
      {{"/dev/ttyS0", "/dev/ttyS0", "", "", ""}, "ttyS0"},
      {{"/dev/ttyACM0", "/dev/ttyACM0", "Arduino Uno", "Arduino Uno", ""}, "ttyACM0 — Arduino Uno"},
      {{"/dev/pts/4", "/dev/pts/4", "", "", "", true}, "pts/4 — virtual ECU"},
      {{"/dev/serial/by-id/usb-Prolific-if00-port0", "", "", "", ""}, "usb-Prolific-if00-port0 — not plugged in"},
  };
  for (const SCase &c : cases)
    EXPECT_EQ(c.Port.Label(), QString::fromUtf8(c.Label));
}

TEST_F(SerialPortsTest, AFailedOpenSaysWhatToDo)
{
  using SerialPorts::EOpenFailure;
  MakeLink(QStringLiteral("usb-gone"), QStringLiteral("../../ttyUSB9"));
  EXPECT_EQ(SerialPorts::Classify(Link(QStringLiteral("usb-gone")), false, false), EOpenFailure::Missing);
  EXPECT_EQ(SerialPorts::Classify(Device(QStringLiteral("ttyUSB9")), false, true), EOpenFailure::Missing);
  EXPECT_EQ(SerialPorts::Classify(Device(QStringLiteral("ttyUSB0")), false, false), EOpenFailure::Other);
  // Whether a readable device counts as in use or denied depends on who runs the test; the
  // texts are what the user reads.

  struct SCase {
    EOpenFailure Failure;
    const char *Group;
    QStringList Says;
  } cases[] = {
      {EOpenFailure::Denied, "dialout", {"Permission denied: ", "sudo usermod -aG dialout $USER", "log in again"}},
      {EOpenFailure::Denied, "uucp", {"sudo usermod -aG uucp $USER", "log in again"}},
      {EOpenFailure::Denied, "root", {"sudo usermod -aG dialout $USER"}},
      {EOpenFailure::Denied, "", {"sudo usermod -aG dialout $USER"}},
      {EOpenFailure::InUse, "dialout", {"Permission denied: ", "another program has the port open"}},
      {EOpenFailure::Missing, "dialout", {"Permission denied: ", "plug the adapter in"}},
      {EOpenFailure::Other, "dialout", {"Permission denied"}},
  };
  for (const SCase &c : cases) {
    const QString text =
        SerialPorts::OpenFailureText(c.Failure, QStringLiteral("Permission denied"), QLatin1String(c.Group));
    SCOPED_TRACE(text.toStdString());
    for (const QString &part : c.Says)
      EXPECT_TRUE(text.contains(part)) << part.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << "zolt-cli prints it as one error line";
    EXPECT_EQ(text.contains(QStringLiteral("usermod")), c.Failure == EOpenFailure::Denied)
        << "only a refused user is sent to join a group";
  }
}
