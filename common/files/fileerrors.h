#pragma once
// Why a file could not be written, in words a technician can act on ("the disk is full"), for
// every place that saves one. Qt's own text for a short write or a failed commit is often
// "Unknown error", so the reason comes from the system's error number taken at the failure and,
// failing that, from the free space of the disk.

#include <QString>
#include <QtGlobal>

namespace FileErrors {

// The words for a system error number of a write (ENOSPC: "the disk is full"); the system's own
// text for a number without words of ours; empty for 0.
QString ForErrno(int error);

// The reason a write to path failed. error is errno as it was right after the failing call;
// qtText what the file object said; needed how many bytes were to go to the disk (0 when not
// known), so that a disk without that much room reads as full even when errno was lost.
QString WriteFailure(const QString &path, int error, const QString &qtText, qint64 needed = 0);

}   // namespace FileErrors
