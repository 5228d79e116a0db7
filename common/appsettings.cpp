#include "appsettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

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

bool TSettingsFile::SaveKeys(const QString &comPort, const SSetting &settings) const
{
  QSettings ini(Path, QSettings::IniFormat);
  ini.setValue(QStringLiteral("Setting/ComPort"), comPort);
  ini.setValue(QStringLiteral("Setting/PlugIns"), settings.PlugIns);
  ini.setValue(QStringLiteral("Setting/AFRCorr"), settings.AFRCorr);
  ini.sync();
  return ini.status() == QSettings::NoError;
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

namespace {
QString &CurrentPath()
{
  static QString path;
  return path;
}
}   // namespace

void TSettingsFile::SetCurrent(const QString &path) { CurrentPath() = path; }
TSettingsFile TSettingsFile::Current() { return TSettingsFile(CurrentPath()); }
