/*
 * Follows a firmware upload by polling the link's firmware state until bootloader mode ends,
 * reporting the position through progress on every pass. On a closed port, a lost line, a stall
 * after the first block or an expired first-block limit, the watch ends the upload itself through
 * AbortFirmwareUpload. When the loader leaves on its own, a final state byte other than 'E' counts
 * as loaded, and 'E' takes its reason from how the exchange ended. FirmwareFailureText then turns
 * the outcome's reason and block counts into one translated sentence.
 */
#include "session/firmwareupload.h"

#include "link/communication.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Any end not listed here gives None, so a failed outcome can carry no reason and an empty text.
EFirmwareFailure FailureOfEnd(ELoaderEnd end)
{
  switch (end) {
  case ELoaderEnd::ErrorReported: return EFirmwareFailure::ErrorReported;
  case ELoaderEnd::FinishedEarly: return EFirmwareFailure::FinishedEarly;
  case ELoaderEnd::BeyondImage: return EFirmwareFailure::ImageShorter;
  default: return EFirmwareFailure::None;
  }
}

}   // namespace

SFirmwareOutcome WatchFirmwareUpload(TCommunication &link, const std::function<void(int)> &progress,
                                     int firstBlockLimitMs)
{
  QElapsedTimer waited;
  waited.start();
  QElapsedTimer sinceProgress;
  sinceProgress.start();
  SFirmwareOutcome outcome;
  // Every early exit goes through here, so bootloader mode is ended and the blocks taken so far
  // are recorded with the reason.
  auto fail = [&](EFirmwareResult result, EFirmwareFailure why) {
    link.AbortFirmwareUpload();
    outcome.Result = result;
    outcome.Failure = why;
    outcome.Blocks = link.FirmwareExchange().BlocksTaken();
    return outcome;
  };
  outcome.ImageBlocks = link.FirmwareExchange().ImageBlocks();
  SFW state;
  link.GetFirmwareState(state);
  // Starting at -1 makes the first state count as movement, so sinceProgress restarts and progress
  // reports it at once.
  int shown = -1;
  while (state.LoaderMode) {
    if (state.Position != shown) {
      shown = state.Position;
      sinceProgress.restart();
    }
    // Called on every pass, not only when the position moved, so the caller hears from the watch
    // about every FirmwarePollMs.
    progress(shown);
    // A closed port is the user's Disconnect: before the first block, because nothing answered.
    if (!link.IsPortOpen())
      return fail(EFirmwareResult::Failed, shown > 0 ? EFirmwareFailure::Disconnected : EFirmwareFailure::NoAnswer);
    // The port can still be open while the device behind it is gone, so this is checked apart from
    // the closed port.
    if (link.IsLineLost())
      return fail(EFirmwareResult::Failed, EFirmwareFailure::LineLost);
    // While nothing was sent yet the bootloader may not have started: the wait goes on until the
    // caller's limit, if it gave one.
    if (shown > 0 && sinceProgress.hasExpired(FirmwareStallLimitMs))
      return fail(EFirmwareResult::Failed, EFirmwareFailure::Stalled);
    // Only while the position is exactly 0: with a limit of 5000 and no block ever asked, the
    // watch ends after about 5000 ms as NoBlockAsked.
    if (firstBlockLimitMs > 0 && shown == 0 && waited.hasExpired(firstBlockLimitMs))
      return fail(EFirmwareResult::NoBlockAsked, EFirmwareFailure::NoAnswer);
    link.WaitForLoader(FirmwarePollMs);
    link.GetFirmwareState(state);
  }
  const TBootloaderExchange &exchange = link.FirmwareExchange();
  outcome.Blocks = exchange.BlocksTaken();
  // When the state byte is 'E', Result keeps its default of Failed.
  if (state.Last != 'E') {
    outcome.Result = EFirmwareResult::Loaded;
    // The larger value is reported so that a position reached on the last poll still reaches the
    // caller.
    progress(std::max(shown, state.Position));
    return outcome;
  }
  outcome.Failure = FailureOfEnd(exchange.End());
  return outcome;
}

QString FirmwareFailureText(const SFirmwareOutcome &outcome)
{
  // Blocks hold 64 bytes each, so an image of 512 blocks shows as 32768 bytes in the byte
  // messages.
  const int n = outcome.Blocks, m = outcome.ImageBlocks;
  switch (outcome.Failure) {
  case EFirmwareFailure::None: return {};
  case EFirmwareFailure::NoAnswer: return QCoreApplication::translate("TFirmwareUpload", "No answer from the bootloader: it never asked for a block.");
  case EFirmwareFailure::Stalled:
    return QCoreApplication::translate("TFirmwareUpload", "The bootloader stopped asking for blocks after block %1 of %2.").arg(n).arg(m);
  case EFirmwareFailure::ErrorReported:
    return QCoreApplication::translate("TFirmwareUpload", "The bootloader reported an error (\"E\") at block %1 of %2.").arg(n).arg(m);
  case EFirmwareFailure::FinishedEarly:
    return QCoreApplication::translate("TFirmwareUpload", "The bootloader finished (\"F\") before the whole image: the image is longer than its flash "
              "(%1 of %2 bytes taken).")
        .arg(n * 64)
        .arg(m * 64);
  case EFirmwareFailure::ImageShorter:
    return QCoreApplication::translate("TFirmwareUpload", "The bootloader asked for more blocks than the image holds: the image (%1 bytes) is shorter than "
              "its flash.")
        .arg(m * 64);
  case EFirmwareFailure::LineLost:
    return QCoreApplication::translate("TFirmwareUpload", "The line to the ECU was lost after block %1 of %2: the cable was pulled or the adapter is gone.")
        .arg(n)
        .arg(m);
  case EFirmwareFailure::Disconnected: return QCoreApplication::translate("TFirmwareUpload", "Disconnect ended the upload after block %1 of %2.").arg(n).arg(m);
  }
  // Reached only for a value outside the listed reasons.
  return {};
}
