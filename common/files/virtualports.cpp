#include "files/virtualports.h"

#include "files/filesave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's alone: owned by the user, a real folder (not a link someone planted),
// with no access for anyone else.
bool IsPrivateFolder(const QString &path)
{
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool OwnedByUser(const QString &path)
{
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 && info.st_uid == ::getuid();
}

// The user's runtime folder, else a folder of the user's own in the temporary folder, made with
// no access for others. Empty when neither can be had safely.
QString PrivateRuntimeFolder()
{
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && IsPrivateFolder(runtime))
    return runtime;
  const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("zolt-%1").arg(::getuid()));
  ::mkdir(QFile::encodeName(own).constData(), 0700);
  return IsPrivateFolder(own) ? own : QString();
}

}   // namespace

// Decision: the registry lives where only its user can write (the runtime folder). A shared
// folder let any user of the machine list a terminal of theirs as one of our virtual ECUs.
QString VirtualEcuRegistryDir()
{
  const QString base = PrivateRuntimeFolder();
  return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("zolt-ecu-ports"));
}

QString RegisterVirtualEcuPort(const QString &portPath)
{
  const QString folder = VirtualEcuRegistryDir();
  if (folder.isEmpty())
    return {};
  ::mkdir(QFile::encodeName(folder).constData(), 0700);
  if (!IsPrivateFolder(folder))
    return {};
  const QString file = QDir(folder).filePath(QStringLiteral("%1.port").arg(QCoreApplication::applicationPid()));
  QString error;
  return WriteFileBytes(file, portPath.toUtf8(), error) ? file : QString();
}

void UnregisterVirtualEcuPort(const QString &registryFile)
{
  if (!registryFile.isEmpty())
    QFile::remove(registryFile);
}

QStringList VirtualEcuPorts()
{
  QStringList ports;
  const QString folder = VirtualEcuRegistryDir();
  if (folder.isEmpty() || !IsPrivateFolder(folder))
    return ports;
  for (const QFileInfo &entry : QDir(folder).entryInfoList({QStringLiteral("*.port")}, QDir::Files, QDir::Name)) {
    // An entry of a process that has ended (killed without clean-up) goes; one that is not ours,
    // or names a terminal that is not ours, is never offered.
    const QString process = QStringLiteral("/proc/%1").arg(entry.baseName());
    if (!QFileInfo::exists(process)) {
      QFile::remove(entry.filePath());
      continue;
    }
    if (!OwnedByUser(entry.filePath()) || !OwnedByUser(process))
      continue;
    QFile f(entry.filePath());
    if (!f.open(QIODevice::ReadOnly))
      continue;
    const QString port = QString::fromUtf8(f.read(256)).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!port.isEmpty() && OwnedByUser(port))
      ports << port;
  }
  return ports;
}
