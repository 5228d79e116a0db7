/*
 * Builds the serial ports to offer. Present takes the ports the system reports; Describe names
 * each by the by-id link resolving to its device, else the device path, and sorts them by device
 * in natural order. Offered adds configured virtual ECUs and the current port when not already
 * listed, and Label renders one entry. Resolve, Classify and OpenFailureText turn a name and a
 * failed open into a device path and a one-line message.
 */
#include "link/serialports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <unistd.h>

namespace {

// ttyS2 before ttyS10: runs of digits compare by their value. (QCollator's numeric mode needs ICU,
// which a Qt build may lack.)
bool NaturalLess(const QString &a, const QString &b)
{
  // Trace "ttyS2" against "ttyS10": "ttyS" matches character by character, then the digit runs 2
  // and 10 compare by value, so true; runs of equal value ("01", "1") compare equal and the scan
  // goes on.
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      qsizetype ie = i, je = j;
      while (ie < a.size() && a[ie].isDigit())
        ++ie;
      while (je < b.size() && b[je].isDigit())
        ++je;
      const qulonglong x = a.mid(i, ie - i).toULongLong(), y = b.mid(j, je - j).toULongLong();
      if (x != y)
        return x < y;
      i = ie;
      j = je;
    } else {
      // Non-digits compare by UTF-16 code unit, so case matters.
      if (a[i] != b[j])
        return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // Everything compared was equal: the string with fewer characters left is less ("ttyS" before
  // "ttyS0"); equal remainders give false.
  return a.size() - i < b.size() - j;
}

QString Canonical(const QString &path)
{
  const QString canonical = QFileInfo(path).canonicalFilePath();
  // A path that cannot be resolved, such as one that does not exist, is used as given.
  return canonical.isEmpty() ? path : canonical;
}

}   // namespace

QString SSerialPort::Label() const
{
  // Without a device the port is absent, and the head falls back to the configured name's file
  // name; "/dev/ttyUSB0" becomes "ttyUSB0".
  QString head = Device.isEmpty() ? QFileInfo(Name).fileName() : Device;
  if (head.startsWith(QLatin1String("/dev/")))
    head = head.mid(5);
  QStringList details;
  if (Device.isEmpty())
    details << TSerialPorts::tr("not plugged in");
  else if (VirtualEcu)
    details << TSerialPorts::tr("virtual ECU");
  // Each text is added only when non-empty and not already listed, so identical description and
  // manufacturer appear once.
  for (const QString &text : {Description, Manufacturer})
    if (!text.isEmpty() && !details.contains(text))
      details << text;
  if (!SerialNumber.isEmpty())
    details << TSerialPorts::tr("serial number %1").arg(SerialNumber);
  // With no details the label is the head alone, for example "ttyS2".
  return details.isEmpty() ? head : head + QStringLiteral(" — ") + details.join(QStringLiteral(", "));
}

TSerialPorts::TSerialPorts(QString byIdDir) : ByIdDir(std::move(byIdDir)) {}

QString TSerialPorts::StableName(const QString &device) const
{
  const QString target = Canonical(device);
  // Sorted by name, so that a device with two links (two interfaces of one adapter point at
  // two devices, but udev rules may add more) is always given the same one.
  const QFileInfoList links = QDir(ByIdDir).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo &link : links) {
    if (!link.isSymLink())
      continue;
    const QString linked = link.canonicalFilePath();   // empty for a link whose adapter is gone
    if (!linked.isEmpty() && linked == target)
      return link.absoluteFilePath();
  }
  return {};
}

QList<SSerialPort> TSerialPorts::Describe(QList<SSerialPort> found) const
{
  for (SSerialPort &port : found) {
    const QString stable = StableName(port.Device);
    port.Name = stable.isEmpty() ? port.Device : stable;
  }
  // Stable, so ports with equal devices keep the system's order.
  std::stable_sort(found.begin(), found.end(),
                   [](const SSerialPort &a, const SSerialPort &b) { return NaturalLess(a.Device, b.Device); });
  return found;
}

QList<SSerialPort> TSerialPorts::Present() const
{
  QList<SSerialPort> found;
  for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
    found << SSerialPort{info.systemLocation(), info.systemLocation(), info.description().trimmed(),
                         info.manufacturer().trimmed(), info.serialNumber().trimmed()};
  return Describe(found);
}

QList<SSerialPort> TSerialPorts::Offered(const QList<SSerialPort> &present, const QStringList &virtualEcus,
                                         const QString &current) const
{
  QList<SSerialPort> offered = present;
  auto listed = [&offered](const QString &name) {
    // Listed means equal to an entry's name or device, or resolving to its device, so a by-id link
    // for a shown port is not added twice.
    const QString device = SerialPorts::Resolve(name);
    return std::any_of(offered.cbegin(), offered.cend(), [&](const SSerialPort &p) {
      return p.Name == name || p.Device == name || p.Device == device;
    });
  };
  for (const QString &port : virtualEcus)
    if (!listed(port))
      offered << SSerialPort{port, port, {}, {}, {}, true};
  if (!current.isEmpty() && !listed(current)) {
    const QString device = SerialPorts::Resolve(current);
    // A current port whose device is gone keeps an empty Device, which Label shows as not plugged
    // in.
    offered << SSerialPort{current, QFileInfo::exists(device) ? device : QString(), {}, {}, {}};
  }
  return offered;
}

QString SerialPorts::Resolve(const QString &name)
{
  const QFileInfo info(name);
  // Plain files pass through; a dangling link also returns the name unchanged.
  if (!info.isSymLink())
    return name;
  const QString target = info.canonicalFilePath();
  return target.isEmpty() ? name : target;
}

SerialPorts::EOpenFailure SerialPorts::Classify(const QString &device, bool permissionError, bool notFound)
{
  // Missing wins over every other reason.
  if (notFound || !QFileInfo::exists(device))
    return EOpenFailure::Missing;
  if (!permissionError)
    return EOpenFailure::Other;
  // Qt reports a refused device and a port locked by another program alike; only the first is
  // mended by joining a group.
  return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0 ? EOpenFailure::InUse
                                                                           : EOpenFailure::Denied;
}

QString SerialPorts::OpenFailureText(EOpenFailure failure, const QString &systemText, const QString &group)
{
  // One line each: zolt-cli prints it as its one error line.
  switch (failure) {
  case EOpenFailure::Denied: {
    // An empty group, or root, falls back to dialout.
    const QString g = group.isEmpty() || group == QLatin1String("root") ? QStringLiteral("dialout") : group;
    return TSerialPorts::tr("%1: this user may not use serial ports; join the %2 group with "
                            "\"sudo usermod -aG %2 $USER\", then log in again")
        .arg(systemText, g);
  }
  case EOpenFailure::InUse:
    return TSerialPorts::tr("%1: another program has the port open (another Zolt, zolt-cli or a terminal "
                            "program); close it and connect again")
        .arg(systemText);
  case EOpenFailure::Missing:
    return TSerialPorts::tr("%1: the port is not there; plug the adapter in, check the port in the settings "
                            "and connect again")
        .arg(systemText);
  case EOpenFailure::Other:
    break;
  }
  return systemText;
}
