#include "files/restorepoints.h"

#include "model/calibration.h"
#include "files/calibrationfiles.h"
#include "model/imagecodec.h"
#include "files/ecubytesfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString TimeFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");
// The names this class gives its files; anything else in the folders is the user's.
const QRegularExpression PointName(QStringLiteral("^(\\d{8}-\\d{6}-\\d{3})-([a-z-]+)\\.zf2$"));
// What a save interrupted by a kill leaves: the temporary file beside the one being written.
const QRegularExpression LeftoverName(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}-[a-z-]+\\.zf2(\\.ecu)?\\.[A-Za-z0-9]{6}$"));

// Only what an identifier is made of reaches a folder name: a damaged identity must not name
// a path outside the history.
QString FolderName(const QString &identifier)
{
  QString name = identifier.trimmed();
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
  ImageCodec::Decode(image, calibrations);
  return Keep(identifier, kind, calibrations, SParamBlocks{}, &image, error);
}

QString TRestorePoints::KeepParams(const QString &identifier, const QString &kind, const SParamBlocks &blocks,
                                   QString *error)
{
  const TAllCalibration none;
  return Keep(identifier, kind, none, blocks, nullptr, error);
}

QString TRestorePoints::Keep(const QString &identifier, const QString &kind, const TAllCalibration &calibrations,
                             const SParamBlocks &blocks, const SCalibrationImage *image, QString *error)
{
  const QString folder = QDir(RootDir).filePath(FolderName(identifier));
  if (!QDir().mkpath(folder)) {
    if (error)
      *error = QDir::toNativeSeparators(folder);
    return {};
  }
  // Two points within one millisecond must not share a name: the later one is a millisecond on.
  QDateTime time = QDateTime::currentDateTime();
  QString path;
  do {
    path = QDir(folder).filePath(time.toString(TimeFormat) + QLatin1Char('-') + kind + QStringLiteral(".zf2"));
    time = time.addMSecs(1);
  } while (QFile::exists(path));
  const QByteArray zf2 = WriteZf2(calibrations, &blocks);
  QString why;
  // The ECU's bytes first: a point is listed by its .zf2, so one interrupted between the two
  // files is never listed without them.
  const QString beside = EcuBytesFile::PathBeside(path);
  if ((image && !WriteFileBytes(beside, EcuBytesFile::Write(*image, zf2), why)) || !WriteFileBytes(path, zf2, why)) {
    QFile::remove(beside);
    if (error)
      *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
    return {};
  }
  Prune(folder);
  return path;
}

void TRestorePoints::Prune(const QString &folder) const
{
  // Only points this class made count and go; the names begin with the time, so the name order
  // is the age order.
  const QDir dir(folder);
  const QStringList files = dir.entryList({QStringLiteral("*.zf2")}, QDir::Files, QDir::Name | QDir::Reversed)
                                .filter(PointName);
  for (qsizetype k = MaxKept; k < files.size(); ++k) {
    QFile::remove(dir.filePath(files[k]));
    QFile::remove(EcuBytesFile::PathBeside(dir.filePath(files[k])));
  }
  // A keep killed half-way left its temporary file; one older than a minute is nobody's any more.
  const QDateTime stale = QDateTime::currentDateTime().addSecs(-60);
  for (const QFileInfo &file : dir.entryInfoList(QDir::Files))
    if (LeftoverName.match(file.fileName()).hasMatch() && file.lastModified() < stale)
      QFile::remove(file.filePath());
}

QList<TRestorePoints::SPoint> TRestorePoints::List(const QString &identifier) const
{
  QList<SPoint> points;
  const QStringList folders = identifier.isEmpty()
                                  ? QDir(RootDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)
                                  : QStringList{FolderName(identifier)};
  for (const QString &folder : folders) {
    const QDir dir(QDir(RootDir).filePath(folder));
    for (const QString &file : dir.entryList({QStringLiteral("*.zf2")}, QDir::Files)) {
      const QRegularExpressionMatch m = PointName.match(file);
      if (!m.hasMatch())
        continue;
      points << SPoint{dir.filePath(file), folder, m.captured(2), QDateTime::fromString(m.captured(1), TimeFormat)};
    }
  }
  std::sort(points.begin(), points.end(), [](const SPoint &a, const SPoint &b) { return a.Time > b.Time; });
  return points;
}
