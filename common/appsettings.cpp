#include "appsettings.h"

#include "fileerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <cerrno>

namespace {

// The sections the program writes; a file holding none of them was not written by it.
bool IsOwnSection(QStringView name)
{
  return name == u"Main" || name == u"Setting" || name == u"TMain";
}

// A settings file holds a handful of keys; anything much larger is some other file.
constexpr qint64 MaxSettingsFileSize = 64 * 1024;

}   // namespace

SCommandLine ParseCommandLine(const QStringList &arguments, const QString &programDir)
{
  SCommandLine line;
  for (const QString &argument : arguments) {
    if (argument == QLatin1String("/log")) {
      line.PacketLogPath = QDir(programDir).filePath(QStringLiteral("Log.zlp"));
      line.DebugVisible = false;
    } else if (argument == QLatin1String("/debug")) {
      line.PacketLogPath.clear();
      line.DebugVisible = true;
    }
  }
  return line;
}

// What replacing would lose decides the test: a file our program wrote, or could have, is INI text
// (UTF-8 without NUL bytes, every line a section, a key=value pair, a comment or blank) with one
// of our sections; an empty file holds nothing to lose. Binary files (calibrations, logs) fail at
// the first NUL or stray byte, and another program's INI file has none of our sections.
bool TSettingsFile::IsSettingsText(const QByteArray &content)
{
  if (content.isEmpty())
    return true;
  if (content.contains('\0'))
    return false;
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(content);
  if (decoder.hasError())
    return false;
  bool ours = false;
  for (QStringView line : QStringView(text).split(u'\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
      continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      ours = ours || IsOwnSection(line.sliced(1, line.size() - 2).trimmed());
      continue;
    }
    if (line.indexOf(u'=') <= 0)
      return false;
  }
  return ours;
}

bool TSettingsFile::HoldsSettingsOrNothing(QString *why) const
{
  const QFileInfo info(Path);
  if (!info.exists() && !info.isSymLink())
    return true;
  auto refuse = [why](const QString &reason) {
    if (why)
      *why = reason;
    return false;
  };
  if (!info.isFile())
    return refuse(QStringLiteral("it is not a file"));
  if (info.size() > MaxSettingsFileSize)
    return refuse(QStringLiteral("it is too large for a settings file (%1 bytes)").arg(info.size()));
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly))
    return refuse(QStringLiteral("it cannot be read (%1)").arg(file.errorString()));
  if (!IsSettingsText(file.read(MaxSettingsFileSize + 1)))
    return refuse(QStringLiteral("it is not a settings file (INI text with a [Main], [Setting] or [TMain] section)"));
  return true;
}

TSettingsFile::SLoaded TSettingsFile::Load() const
{
  SLoaded loaded;
  QString version;
  {
    QSettings ini(Path, QSettings::IniFormat);
    // A file that is garbage or unreadable yields the defaults, and its tag reads as "0".
    version = ini.value(QStringLiteral("Main/Version"), QStringLiteral("0")).toString();
    loaded.ComPort = ini.value(QStringLiteral("Setting/ComPort"), QString()).toString();
    loaded.Settings.PlugIns = ini.value(QStringLiteral("Setting/PlugIns"), QStringLiteral("0")).toString();
    bool ok = false;
    const double corr = ini.value(QStringLiteral("Setting/AFRCorr"), 0.0).toDouble(&ok);
    loaded.Settings.AFRCorr = ok ? corr : 0.0;
  }
  if (version != QLatin1String(VersionTag)) {
    QFile::remove(Path);
    QSettings fresh(Path, QSettings::IniFormat);
    fresh.setValue(QStringLiteral("Main/Version"), QString::fromLatin1(VersionTag));
    fresh.sync();
    loaded.Recreated = true;
  }
  return loaded;
}

bool TSettingsFile::SaveKeys(const QString &comPort, const SSetting &settings, QString *why) const
{
  QSettings ini(Path, QSettings::IniFormat);
  ini.setValue(QStringLiteral("Setting/ComPort"), comPort);
  ini.setValue(QStringLiteral("Setting/PlugIns"), settings.PlugIns);
  ini.setValue(QStringLiteral("Setting/AFRCorr"), settings.AFRCorr);
  // QSettings says only that it failed; errno right after the write says why.
  errno = 0;
  ini.sync();
  const int error = errno;
  if (ini.status() == QSettings::NoError)
    return true;
  if (why)
    *why = FileErrors::WriteFailure(Path, error, QString(), 1);
  return false;
}

bool TSettingsFile::LoadPosition(QPoint &topLeft) const
{
  QSettings ini(Path, QSettings::IniFormat);
  bool okLeft = false, okTop = false;
  const int left = ini.value(QStringLiteral("TMain/Left")).toInt(&okLeft);
  const int top = ini.value(QStringLiteral("TMain/Top")).toInt(&okTop);
  if (!okLeft || !okTop)
    return false;
  topLeft = QPoint(left, top);
  return true;
}

bool TSettingsFile::SavePosition(const QPoint &topLeft) const
{
  QSettings ini(Path, QSettings::IniFormat);
  ini.setValue(QStringLiteral("TMain/Left"), topLeft.x());
  ini.setValue(QStringLiteral("TMain/Top"), topLeft.y());
  ini.sync();
  return ini.status() == QSettings::NoError;
}

bool TSettingsFile::LoadGeometry(const QString &section, QRect &geometry) const
{
  if (Path.isEmpty())
    return false;
  QSettings ini(Path, QSettings::IniFormat);
  const QVariant value = ini.value(section + QStringLiteral("/Geometry"));
  const QStringList parts = value.toString().split(QLatin1Char(' '));
  if (parts.size() != 4)
    return false;
  int v[4];
  for (int k = 0; k < 4; ++k) {
    bool ok = false;
    v[k] = parts[k].toInt(&ok);
    if (!ok)
      return false;
  }
  if (v[2] <= 0 || v[3] <= 0)
    return false;
  geometry = QRect(v[0], v[1], v[2], v[3]);
  return true;
}

bool TSettingsFile::SaveGeometry(const QString &section, const QRect &geometry) const
{
  if (Path.isEmpty())
    return false;
  QSettings ini(Path, QSettings::IniFormat);
  ini.setValue(section + QStringLiteral("/Geometry"), QStringLiteral("%1 %2 %3 %4")
                                                         .arg(geometry.x())
                                                         .arg(geometry.y())
                                                         .arg(geometry.width())
                                                         .arg(geometry.height()));
  ini.sync();
  return ini.status() == QSettings::NoError;
}

bool TSettingsFile::SavePlugInLoading(const QString &file) const
{
  if (Path.isEmpty())
    return false;
  QSettings ini(Path, QSettings::IniFormat);
  if (file.isEmpty())
    ini.remove(QStringLiteral("PlugIns/Loading"));
  else
    ini.setValue(QStringLiteral("PlugIns/Loading"), file);
  // On disk before the plug-in's code runs: a crash keeps nothing that waits in memory.
  ini.sync();
  return ini.status() == QSettings::NoError;
}

QString TSettingsFile::LoadPlugInLoading() const
{
  if (Path.isEmpty())
    return {};
  return QSettings(Path, QSettings::IniFormat).value(QStringLiteral("PlugIns/Loading")).toString();
}

QStringList TSettingsFile::LoadSkippedPlugIns() const
{
  if (Path.isEmpty())
    return {};
  return QSettings(Path, QSettings::IniFormat).value(QStringLiteral("PlugIns/Skipped")).toStringList();
}

bool TSettingsFile::SaveSkippedPlugIns(const QStringList &entries) const
{
  if (Path.isEmpty())
    return false;
  QSettings ini(Path, QSettings::IniFormat);
  if (entries.isEmpty())
    ini.remove(QStringLiteral("PlugIns/Skipped"));
  else
    ini.setValue(QStringLiteral("PlugIns/Skipped"), entries);
  ini.sync();
  return ini.status() == QSettings::NoError;
}

namespace {
QString &CurrentPath()
{
  static QString path;
  return path;
}
}   // namespace

void TSettingsFile::SetCurrent(const QString &path) { CurrentPath() = path; }
TSettingsFile TSettingsFile::Current() { return TSettingsFile(CurrentPath()); }
