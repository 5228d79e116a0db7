#pragma once
// The ECU's own bytes beside a calibration file. A .zf2 keeps values rounded to the model's steps
// (five injection bytes share four steps, "INJ Start" keeps whole milliseconds), so a file alone
// cannot give an ECU back the bytes it held. A restore point therefore keeps the image it was made
// from in a file beside it (name.zf2.ecu), tied to that one .zf2 by its digest; the .zf2 layout
// stays as it is, and any other program reads the .zf2 alone.

#include "protocol/calibrationimage.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace EcuBytesFile {

QString PathBeside(const QString &zf2Path);
// The bytes of the file that keeps image beside the .zf2 whose bytes (as on disk) are zf2Bytes.
QByteArray Write(const SCalibrationImage &image, const QByteArray &zf2Bytes);
// The image, when bytes are a whole, undamaged file made for exactly that .zf2.
std::optional<SCalibrationImage> Read(const QByteArray &bytes, const QByteArray &zf2Bytes);
// The image kept beside the file at zf2Path; none when there is no such file or it belongs to
// another .zf2 (the .zf2 was saved again) or is damaged.
std::optional<SCalibrationImage> ReadBeside(const QString &zf2Path, const QByteArray &zf2Bytes);

}   // namespace EcuBytesFile
