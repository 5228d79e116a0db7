#pragma once
// Where the calibration set's values came from. The ECU's bytes at the last read or write let a
// write send every point nobody changed as the byte it was read as (the model rounds to its steps,
// and a re-encoded value would move the ECU); the set at the last load or save of a file tells,
// with the ECU's bytes, which edits would be lost.

#include "model/calibration.h"
#include "protocol/calibrationimage.h"

#include <optional>

class TCalibrationOrigin {
public:
  // After a complete read: the ECU holds exactly this image.
  void SetEcuRead(const SCalibrationImage &image);
  // After a checked write: the flows and tables the image holds are now the ECU's.
  void MergeEcuWritten(const SCalibrationImage &image);
  void ForgetEcu();
  const SCalibrationImage &Ecu() const { return EcuImage; }
  // What the last read brought and what the last write sent, to compare with.
  const std::optional<SCalibrationImage> &LastRead() const { return ReadImage; }
  const std::optional<SCalibrationImage> &LastWritten() const { return WrittenImage; }

  // After a load or a save: the set as the file holds it.
  void SetFileBaseline(const TAllCalibration &calibrations);
  // After a load: the ECU's own bytes that the loaded flows were made from (kept beside a restore
  // point), so that writing them gives the ECU exactly those bytes back. A read puts its own bytes
  // in their place; a load of a file without them forgets them for the flows it took.
  void SetLoadedBytes(const SCalibrationImage &image);
  const SCalibrationImage &LoadedBytes() const { return LoadedImage; }
  // The bytes a write sends for the set: points nobody changed as the loaded or the ECU's bytes.
  SCalibrationImage EncodeForWrite(const TAllCalibration &calibrations) const;

  // A flow's values differ from what the ECU held (always true for a flow the ECU's image does
  // not hold, and for the calibration that never travels).
  bool DiffersFromEcu(const TAllCalibration &calibrations, int group, int index, int flow) const;
  bool DiffersFromFile(const TAllCalibration &calibrations, int group, int index, int flow) const;
  // Points (and the flows they are in) that differ from what the last read brought; none before
  // a read.
  struct SDifferences {
    int Points = 0;
    int Flows = 0;
  };
  SDifferences DifferencesFromLastRead(const TAllCalibration &calibrations) const;
  // Holds data that neither the ECU nor a file has: closing, loading or reading over it loses it.
  bool IsModified(const TAllCalibration &calibrations, int group, int index) const;
  bool IsModified(const TAllCalibration &calibrations) const;

private:
  SCalibrationImage EcuImage;
  SCalibrationImage LoadedImage;
  std::optional<SCalibrationImage> ReadImage;
  std::optional<SCalibrationImage> WrittenImage;
  std::optional<SCalibrationSnapshot> FileBaseline;
};
