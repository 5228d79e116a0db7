/*
 * Keeps restore points: each save of calibrations or parameter blocks becomes a time-stamped .zf2
 * file in a folder named after the ECU identifier under a root directory. KeepCalibrations decodes
 * an image first, and KeepParams passes no calibrations. Both go through Keep, which creates the
 * folder, writes the file and then prunes the folder to its newest MaxKept files. List reads the
 * files back, taking the time and kind from each file name, so the name Keep builds and the
 * pattern List matches must stay in step.
 */
#include "restorepoints.h"

#include "calibration.h"
#include "calibrationfiles.h"
#include "calibrationtransfer.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Fixed-width digits make name order equal time order, which Prune relies on; List's pattern
// expects exactly 8, 6 and 3 digits.
const QString TimeFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");

// Only what an identifier is made of reaches a folder name: a damaged identity must not name
// a path outside the history.
QString FolderName(const QString &identifier)
{
  QString name = identifier.trimmed();
  // Example: " ../A b " trims to "../A b" and becomes "Ab"; a name made only of removed characters
  // gives "unknown".
  name.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z_-]")));
  return name.isEmpty() ? QStringLiteral("unknown") : name;
}

}   // namespace

TRestorePoints::TRestorePoints(const QString &root) : RootDir(root) {}

QString TRestorePoints::DefaultRoot()
{
  // Named here rather than taken from the application's name: the program and zolt-cli keep one
  // history between them.
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QStringLiteral("Zolt/history"));
}

QString TRestorePoints::KeepCalibrations(const QString &identifier, const QString &kind,
                                         const SCalibrationImage &image, QString *error)
{
  TAllCalibration calibrations;
  CalibrationTransfer::Decode(image, calibrations);
  return Keep(identifier, kind, calibrations, SParamBlocks{}, error);
}

QString TRestorePoints::KeepParams(const QString &identifier, const QString &kind, const SParamBlocks &blocks,
                                   QString *error)
{
  const TAllCalibration none;
  return Keep(identifier, kind, none, blocks, error);
}

QString TRestorePoints::Keep(const QString &identifier, const QString &kind, const TAllCalibration &calibrations,
                             const SParamBlocks &blocks, QString *error)
{
  const QString folder = QDir(RootDir).filePath(FolderName(identifier));
  if (!QDir().mkpath(folder)) {
    if (error)
      *error = QDir::toNativeSeparators(folder);
    return {};
  }
  // The kind goes into the name unchanged, while List's pattern accepts only kinds of lower-case
  // letters and hyphens.
  QString path = QDir(folder).filePath(QDateTime::currentDateTime().toString(TimeFormat) + QLatin1Char('-') + kind +
                                       QStringLiteral(".zf2"));
  QString why;
  // On failure, error, if given, holds the path and the reason, and the empty return tells the
  // caller nothing was kept.
  if (!SaveZf2File(path, calibrations, &blocks, why)) {
    if (error)
      *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
    return {};
  }
  Prune(folder);
  return path;
}

void TRestorePoints::Prune(const QString &folder) const
{
  // The names begin with the time, so the name order is the age order.
  const QStringList files = QDir(folder).entryList({QStringLiteral("*.zf2")}, QDir::Files, QDir::Name | QDir::Reversed);
  // Names sorted in reverse put the newest first, so every file from position MaxKept on is older
  // than the kept ones.
  for (qsizetype k = MaxKept; k < files.size(); ++k)
    QFile::remove(QDir(folder).filePath(files[k]));
}

QList<TRestorePoints::SPoint> TRestorePoints::List(const QString &identifier) const
{
  QList<SPoint> points;
  // An empty identifier lists every folder under the root; otherwise only the sanitized folder for
  // that identifier.
  const QStringList folders = identifier.isEmpty()
                                  ? QDir(RootDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)
                                  : QStringList{FolderName(identifier)};
  static const QRegularExpression name(QStringLiteral("^(\\d{8}-\\d{6}-\\d{3})-([a-z-]+)\\.zf2$"));
  for (const QString &folder : folders) {
    const QDir dir(QDir(RootDir).filePath(folder));
    for (const QString &file : dir.entryList({QStringLiteral("*.zf2")}, QDir::Files)) {
      const QRegularExpressionMatch m = name.match(file);
      if (!m.hasMatch())
        continue;
      points << SPoint{dir.filePath(file), folder, m.captured(2), QDateTime::fromString(m.captured(1), TimeFormat)};
    }
  }
  // Newest first across all folders listed.
  std::sort(points.begin(), points.end(), [](const SPoint &a, const SPoint &b) { return a.Time > b.Time; });
  return points;
}
