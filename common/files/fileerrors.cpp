/*
 * Turns the cause of a failed write into a translated reason. A known errno gets our own words,
 * and any other nonzero errno gets the system's text. Without errno, a disk with less free space
 * than was needed reads as full. Next comes Qt's text, unless it is empty or "Unknown error", and
 * last a fixed sentence.
 */
#include "files/fileerrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

namespace {

// The folder the file goes to, or the nearest one above it that exists.
QString ExistingFolder(const QString &path)
{
  QDir folder = QFileInfo(path).absoluteDir();
  // Walks up until a folder exists, so QStorageInfo has a real path to measure even when the
  // target folder is missing; a failing cdUp stops the walk.
  while (!folder.exists() && !folder.isRoot())
    if (!folder.cdUp())
      break;
  return folder.absolutePath();
}

bool DiskTooFull(const QString &path, qint64 needed)
{
  // With needed unknown (0), free space proves nothing, so the disk is never called full.
  if (needed <= 0)
    return false;
  const QStorageInfo disk(ExistingFolder(path));
  // A disk that is invalid or not ready is not called full.
  return disk.isValid() && disk.isReady() && disk.bytesAvailable() < needed;
}

}   // namespace

namespace FileErrors {

QString ForErrno(int error)
{
  switch (error) {
  case 0:
    return {};
  case ENOSPC:
  case EDQUOT:
    return QCoreApplication::translate("TFileErrors", "the disk is full");
  case EACCES:
  case EPERM:
    return QCoreApplication::translate("TFileErrors", "permission denied: this user may not write there");
  case EROFS:
    return QCoreApplication::translate("TFileErrors", "the disk is read-only");
  case EFBIG:
    return QCoreApplication::translate("TFileErrors", "the file would be larger than the disk or the system allows");
  case EIO:
    return QCoreApplication::translate("TFileErrors", "the disk reported an input/output error");
  case ENOENT:
    return QCoreApplication::translate("TFileErrors", "the folder does not exist");
  case ENOTDIR:
    return QCoreApplication::translate("TFileErrors", "a part of the path is not a folder");
  case EISDIR:
    return QCoreApplication::translate("TFileErrors", "a folder of that name is in the way");
  case ENAMETOOLONG:
    return QCoreApplication::translate("TFileErrors", "the name is too long");
  default:
    // A number without words of ours falls back to strerror's text in the local encoding.
    return QString::fromLocal8Bit(std::strerror(error));
  }
}

QString WriteFailure(const QString &path, int error, const QString &qtText, qint64 needed)
{
  if (const QString words = ForErrno(error); !words.isEmpty())
    return words;
  if (DiskTooFull(path, needed))
    return QCoreApplication::translate("TFileErrors", "the disk is full");
  const QString said = qtText.trimmed();
  if (!said.isEmpty() && said != QLatin1String("Unknown error"))
    return said;
  return QCoreApplication::translate("TFileErrors", "the file could not be written, and the system gave no reason");
}

}   // namespace FileErrors
