#pragma once
// The serial ports as a technician picks them: each with what the adapter says of itself, and
// under its stable name in /dev/serial/by-id when the system gives it one, so that a USB
// adapter is found again after it was plugged into another socket (ttyUSB0 today, ttyUSB1
// tomorrow, the same by-id name always).

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

struct SSerialPort {
  QString Name;     // what the settings keep and the link opens: the by-id link when there is one
  QString Device;   // the device the system reports (/dev/ttyUSB0)
  QString Description;
  QString Manufacturer;
  QString SerialNumber;
  bool VirtualEcu = false;

  // One line for a list: the device, then what the adapter says of itself.
  QString Label() const;
};

class TSerialPorts {
  Q_DECLARE_TR_FUNCTIONS(TSerialPorts)
public:
  static QString DefaultByIdDir() { return QStringLiteral("/dev/serial/by-id"); }

  explicit TSerialPorts(QString byIdDir = DefaultByIdDir());

  // The ports given (as the system reports them), each under its by-id name when there is one,
  // in the order of their devices (ttyS2 before ttyS10).
  QList<SSerialPort> Describe(QList<SSerialPort> found) const;
  // The serial ports present on the computer.
  QList<SSerialPort> Present() const;
  // What a list offers: the ports present, the ports of running virtual ECUs, and the current
  // name when it is none of them (an adapter that is not plugged in now), each once. A current
  // name that is the device of a present port is listed under that port's by-id name.
  QList<SSerialPort> Offered(const QList<SSerialPort> &present, const QStringList &virtualEcus,
                             const QString &current) const;

  // The by-id link that leads to device, or empty when there is none.
  QString StableName(const QString &device) const;

private:
  QString ByIdDir;
};

namespace SerialPorts {
// The device a port name leads to: the target of a by-id (or any) link, else the name itself.
// A link whose adapter is gone leads nowhere and gives the name itself.
QString Resolve(const QString &name);

enum class EOpenFailure { Denied, InUse, Missing, Other };
// Why an open failed, told apart by looking at the device: the system refused this user
// (Denied), another program holds the port's lock (InUse), there is no such device (Missing).
EOpenFailure Classify(const QString &device, bool permissionError, bool notFound);
// The message for a failed open: the system's reason and, where one helps, what to do.
// group: the group that owns the device (dialout on Debian and Ubuntu, uucp elsewhere).
QString OpenFailureText(EOpenFailure failure, const QString &systemText, const QString &group);
}
