#pragma once
// Restore points: after every successful read and every write, a calibration file of what the ECU
// held or was given, kept per ECU identifier in the user's data folder
// (history/<identifier>/<date-time>-<kind>.zf2), the newest MaxKept of each ECU. Whatever a later
// edit, load or write does, a technician can go back to what the car had.

#include "protocol/calibrationimage.h"
#include "model/paramblocks.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TAllCalibration;

class TRestorePoints {
public:
  static constexpr int MaxKept = 200;

  struct SPoint {
    QString Path;
    QString Identifier;
    QString Kind;        // "read", "write", "read-params", "write-params"
    QDateTime Time;
  };

  // root: the folder that holds one folder per ECU; by default history/ in the user's data folder.
  explicit TRestorePoints(const QString &root = DefaultRoot());
  static QString DefaultRoot();
  const QString &Root() const { return RootDir; }

  // Each returns the new file's path, or an empty text with the reason in error. The calibration
  // image becomes the file's flows (what it holds; the rest hold no data), the blocks its
  // parameters; the image itself is kept beside the file (EcuBytesFile), so that a write of the
  // point gives the ECU exactly its bytes back.
  QString KeepCalibrations(const QString &identifier, const QString &kind, const SCalibrationImage &image,
                           QString *error);
  QString KeepParams(const QString &identifier, const QString &kind, const SParamBlocks &blocks, QString *error);

  // Newest first; all ECUs when identifier is empty.
  QList<SPoint> List(const QString &identifier = {}) const;

private:
  QString Keep(const QString &identifier, const QString &kind, const TAllCalibration &calibrations,
               const SParamBlocks &blocks, const SCalibrationImage *image, QString *error);
  void Prune(const QString &folder) const;

  QString RootDir;
};
