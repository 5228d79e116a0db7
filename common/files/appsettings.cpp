#include "files/appsettings.h"

#include "files/fileerrors.h"
#include "files/filesave.h"
#include "files/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <cmath>

namespace {

// The sections the program writes; a file holding none of them was not written by it.
bool IsOwnSection(QStringView name)
{
  for (QStringView own : {u"Main", u"Setting", u"TMain"})
    if (name.compare(own, Qt::CaseInsensitive) == 0)
      return true;
  return false;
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
    const TIniFile ini(Path);
    // A file that is garbage or unreadable yields the defaults, and its tag reads as "0".
    version = ini.Value(QStringLiteral("Main"), QStringLiteral("Version"), QStringLiteral("0"));
    loaded.ComPort = ini.Value(QStringLiteral("Setting"), QStringLiteral("ComPort"));
    loaded.Settings.PlugIns = ini.Value(QStringLiteral("Setting"), QStringLiteral("PlugIns"), QStringLiteral("0"));
    bool ok = false;
    const double corr = ini.Value(QStringLiteral("Setting"), QStringLiteral("AFRCorr")).toDouble(&ok);
    loaded.Settings.AFRCorr = ok ? corr : 0.0;
  }
  if (version != QLatin1String(VersionTag)) {
    // Replaced in one step, never removed first: a disk too full for the new file keeps the old.
    QString why;
    WriteFileBytes(Path, QByteArrayLiteral("[Main]\nVersion=") + VersionTag + '\n', why);
    loaded.Recreated = true;
  }
  return loaded;
}

bool TSettingsFile::SaveKeys(const QString &comPort, const SSetting &settings, QString *why) const
{
  TIniFile ini(Path);
  ini.SetValue(QStringLiteral("Setting"), QStringLiteral("ComPort"), comPort);
  ini.SetValue(QStringLiteral("Setting"), QStringLiteral("PlugIns"), settings.PlugIns);
  ini.SetValue(QStringLiteral("Setting"), QStringLiteral("AFRCorr"), QString::number(settings.AFRCorr));
  return ini.Save(why);
}

bool TSettingsFile::LoadPosition(QPoint &topLeft) const
{
  const TIniFile ini(Path);
  bool okLeft = false, okTop = false;
  const int left = ini.Value(QStringLiteral("TMain"), QStringLiteral("Left")).toInt(&okLeft);
  const int top = ini.Value(QStringLiteral("TMain"), QStringLiteral("Top")).toInt(&okTop);
  if (!okLeft || !okTop)
    return false;
  topLeft = QPoint(left, top);
  return true;
}

bool TSettingsFile::SavePosition(const QPoint &topLeft) const
{
  TIniFile ini(Path);
  ini.SetValue(QStringLiteral("TMain"), QStringLiteral("Left"), QString::number(topLeft.x()));
  ini.SetValue(QStringLiteral("TMain"), QStringLiteral("Top"), QString::number(topLeft.y()));
  return ini.Save();
}

bool TSettingsFile::LoadGeometry(const QString &section, QRect &geometry) const
{
  if (Path.isEmpty())
    return false;
  const QStringList parts = TIniFile(Path).Value(section, QStringLiteral("Geometry")).split(QLatin1Char(' '));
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
  TIniFile ini(Path);
  ini.SetValue(section, QStringLiteral("Geometry"),
               QStringLiteral("%1 %2 %3 %4").arg(geometry.x()).arg(geometry.y()).arg(geometry.width()).arg(geometry.height()));
  return ini.Save();
}

bool TSettingsFile::SavePlugInLoading(const QString &file) const
{
  if (Path.isEmpty())
    return false;
  TIniFile ini(Path);
  if (file.isEmpty())
    ini.Remove(QStringLiteral("PlugIns"), QStringLiteral("Loading"));
  else
    ini.SetValue(QStringLiteral("PlugIns"), QStringLiteral("Loading"), file);
  // On disk before the plug-in's code runs: a crash keeps nothing that waits in memory.
  return ini.Save();
}

QString TSettingsFile::LoadPlugInLoading() const
{
  if (Path.isEmpty())
    return {};
  return TIniFile(Path).Value(QStringLiteral("PlugIns"), QStringLiteral("Loading"));
}

QString TSettingsFile::LoadLanguage() const
{
  return Path.isEmpty() ? QString() : TIniFile(Path).Value(QStringLiteral("Interface"), QStringLiteral("Language"));
}

bool TSettingsFile::SaveLanguage(const QString &code) const
{
  if (Path.isEmpty())
    return false;
  TIniFile ini(Path);
  ini.SetValue(QStringLiteral("Interface"), QStringLiteral("Language"), code);
  return ini.Save();
}

namespace {

const QString FuelLoopSection = QStringLiteral("FuelLoop");

// The named numbers of the closed loop's settings, each with where it lives.
template <typename TVisit> void VisitFuelLoop(SAutotuneSettings &tune, SFuelLoopSettings &loop, TVisit &&visit)
{
  visit(QStringLiteral("Target"), tune.TargetAfr);
  visit(QStringLiteral("MaxChange"), tune.MaxChangePercent);
  visit(QStringLiteral("LambdaDelayMs"), tune.LambdaDelayMs);
  visit(QStringLiteral("MaxSpread"), tune.MaxSpreadAfr);
  visit(QStringLiteral("WarmC"), tune.WarmC);
  visit(QStringLiteral("PeriodS"), loop.PeriodS);
  visit(QStringLiteral("Step"), loop.StepPercent);
  visit(QStringLiteral("Blend"), loop.BlendWeight);
}

}   // namespace

void TSettingsFile::LoadFuelLoop(SAutotuneSettings &tune, SFuelLoopSettings &loop) const
{
  if (Path.isEmpty())
    return;
  const TIniFile ini(Path);
  VisitFuelLoop(tune, loop, [&](const QString &key, double &value) {
    bool ok = false;
    const double kept = ini.Value(FuelLoopSection, key).toDouble(&ok);
    if (ok && std::isfinite(kept))
      value = kept;
  });
  bool ok = false;
  const int records = ini.Value(FuelLoopSection, QStringLiteral("MinRecords")).toInt(&ok);
  if (ok)
    tune.MinRecords = records;
}

bool TSettingsFile::SaveFuelLoop(const SAutotuneSettings &tune, const SFuelLoopSettings &loop) const
{
  if (Path.isEmpty())
    return false;
  TIniFile ini(Path);
  SAutotuneSettings t = tune;
  SFuelLoopSettings l = loop;
  VisitFuelLoop(t, l, [&](const QString &key, double &value) {
    ini.SetValue(FuelLoopSection, key, QString::number(value, 'g', 10));
  });
  ini.SetValue(FuelLoopSection, QStringLiteral("MinRecords"), QString::number(tune.MinRecords));
  return ini.Save();
}

// One key an entry (Skipped1, Skipped2 ...): a path may hold any character a line can.
QStringList TSettingsFile::LoadSkippedPlugIns() const
{
  if (Path.isEmpty())
    return {};
  const TIniFile ini(Path);
  QStringList entries;
  for (int k = 1; ini.Contains(QStringLiteral("PlugIns"), QStringLiteral("Skipped%1").arg(k)); ++k)
    entries << ini.Value(QStringLiteral("PlugIns"), QStringLiteral("Skipped%1").arg(k));
  return entries;
}

bool TSettingsFile::SaveSkippedPlugIns(const QStringList &entries) const
{
  if (Path.isEmpty())
    return false;
  TIniFile ini(Path);
  for (int k = 1; ini.Contains(QStringLiteral("PlugIns"), QStringLiteral("Skipped%1").arg(k)); ++k)
    ini.Remove(QStringLiteral("PlugIns"), QStringLiteral("Skipped%1").arg(k));
  for (int k = 0; k < entries.size(); ++k)
    ini.SetValue(QStringLiteral("PlugIns"), QStringLiteral("Skipped%1").arg(k + 1), entries[k]);
  return ini.Save();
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
