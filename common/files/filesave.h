#pragma once
// The one way this code replaces a file: the new bytes go to a temporary file in the same
// folder, which is written, flushed to the disk and only then renamed over the old one. Every
// step is checked, so a full disk, a folder that cannot be written or a kill at any moment
// leaves the old file as it was; a failure leaves no temporary file behind.

#include <QByteArray>
#include <QString>

// False with the reason in words (errorText) when the file could not be written whole.
bool WriteFileBytes(const QString &path, const QByteArray &data, QString &errorText);
// Whether a file could be saved at path now (its folder takes a new file), without touching an
// old one; errorText says why not, in words.
bool CanWriteFile(const QString &path, QString &errorText);
