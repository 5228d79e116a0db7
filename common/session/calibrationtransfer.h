#pragma once
// Calibration transfer between the model and the ECU: the order of the requests for the 48 map
// blocks and 7 tables, bounded repetitions, cancel, and the read-back check after a write. The
// bytes themselves are the codec's (model/imagecodec.h).

#include "model/imagecodec.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class TAllCalibration;
class TFlow;
class TCommunication;


class TCalibrationTransfer {
public:
  // Each request is made this many times before the transfer gives up; every call already
  // resends four times within itself.
  static constexpr int MaxAttempts = 3;
  // Exchanges of a whole read: 48 blocks and 7 tables.
  static constexpr int Steps = 48 + 7;

  enum class EResult { Done, Cancelled, NoAnswer, Differs };
  enum class EPhase { Writing, Checking };

  struct SWriteResult {
    EResult Result = EResult::Done;
    EPhase Phase = EPhase::Writing;
    QString FailedAt;     // the block or table, after NoAnswer
    QString Difference;   // the first difference, after Differs
  };

  // progress(step) after each exchange (a write counts Steps for writing and Steps for checking);
  // cancelled() is asked before each request.
  TCalibrationTransfer(TCommunication &link, std::function<void(int)> progress, std::function<bool()> cancelled);

  // Reads all 48 blocks and 7 tables; the image then holds every flow and table.
  EResult Read(SCalibrationImage &image);
  // Reads the blocks with a flow in which (both flows) and the tables in which, in the order of a
  // whole read, into image; progress counts one step each. The image's other bytes stay.
  EResult ReadParts(SCalibrationImage &image, const decltype(SCalibrationImage::Held) &which);
  // The requests ReadParts makes for which.
  static int PartsToRead(const decltype(SCalibrationImage::Held) &which);
  // Writes what the image holds and reads it back to compare, block by block as the answers
  // come, up to the first difference. A block of which only one flow is held is read first and
  // goes out with the ECU's own bytes for the other. On return the image is what was sent.
  SWriteResult WriteChecked(SCalibrationImage &image);
  // Which block or table failed, in words, after NoAnswer.
  const QString &FailedAt() const { return Failed; }

private:
  template <typename F> EResult Repeat(F &&request, const QString &what);
  EResult ReadBlock(int calibration, int firstFlow, std::uint8_t *buffer);
  EResult ReadTableSlot(int table, std::uint8_t *buffer);
  EResult WriteParts(SCalibrationImage &image);
  // Reads back what was written, comparing as it goes; stops at the first difference.
  EResult Check(const SCalibrationImage &written, QString &difference);

  TCommunication &Link;
  std::function<void(int)> Progress;
  std::function<bool()> Cancelled;
  QString Failed;
};
