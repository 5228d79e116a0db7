#include "files/filesave.h"

#include "files/fileerrors.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

bool WriteFileBytes(const QString &path, const QByteArray &data, QString &errorText)
{
  // QSaveFile alone is not enough: its buffer reaches the disk only inside commit(), and a flush
  // that fails there (ENOSPC) still renames the empty temporary file over the old one. So the
  // buffer is flushed and synced here, where a failure can still give the file up. errno is taken
  // right after each call: a full disk shows only there.
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) {
    const int error = QFileInfo(path).isDir() ? EISDIR : errno;
    errorText = FileErrors::WriteFailure(path, error, file.errorString());
    return false;
  }
  errno = 0;
  bool written = file.write(data) == data.size();
  if (written) {
    errno = 0;
    written = file.flush() && file.error() == QFileDevice::NoError;
  }
  if (written) {
    errno = 0;
    written = ::fsync(file.handle()) == 0;
  }
  if (!written) {
    errorText = FileErrors::WriteFailure(path, errno, file.errorString(), data.size());
    file.cancelWriting();
    return false;
  }
  errno = 0;
  if (!file.commit()) {
    errorText = FileErrors::WriteFailure(path, errno, file.errorString(), data.size());
    return false;
  }
  errorText.clear();
  return true;
}

bool CanWriteFile(const QString &path, QString &errorText)
{
  // The same temporary file a save makes, given up at once: the old file stays as it was.
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) {
    errorText = FileErrors::WriteFailure(path, errno, file.errorString());
    return false;
  }
  file.cancelWriting();
  errorText.clear();
  return true;
}
