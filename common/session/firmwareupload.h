#pragma once
// The watch over a running firmware upload, shared by the program and zolt-cli: follows the
// bootloader's progress and calls the upload failed when it stalls or the port goes away, and
// says why an upload failed.

#include <QString>
#include <functional>

class TCommunication;

// NoBlockAsked only where a first-block limit was given.
enum class EFirmwareResult { Loaded, Failed, NoBlockAsked };

// Why an upload failed.
enum class EFirmwareFailure {
  None,
  NoAnswer,        // the bootloader never asked for a block
  Stalled,         // it stopped asking for blocks
  ErrorReported,   // it said "E"
  FinishedEarly,   // it said "F" before the whole image: the image is longer than its flash
  ImageShorter,    // it asked for a block after the last one: the image is shorter than its flash
  LineLost,        // the device went away under the open port: a pulled cable
  Disconnected,    // the user ended it with Disconnect after the first block
};

struct SFirmwareOutcome {
  EFirmwareResult Result = EFirmwareResult::Failed;
  EFirmwareFailure Failure = EFirmwareFailure::None;
  int Blocks = 0;        // blocks of 64 bytes the bootloader took
  int ImageBlocks = 0;   // blocks of 64 bytes in the image

  bool Loaded() const { return Result == EFirmwareResult::Loaded; }
};

// Waits on the UI thread while the upload runs, handling events, so the bootloader's bytes are
// answered as they come (the link replies from its receive path) and waking on each of them.
// progress(position) is called whenever the position moved, and at least every FirmwarePollMs.
// No progress for more than FirmwareStallLimitMs after the first block, a closed port or a lost
// line end the upload as failed (bootloader mode ended). Before the first block the wait is
// unlimited (firstBlockLimitMs 0: the window, whose user ends it with Disconnect) or ends after
// firstBlockLimitMs as NoBlockAsked, bootloader mode ended too.
SFirmwareOutcome WatchFirmwareUpload(TCommunication &link, const std::function<void(int)> &progress,
                                     int firstBlockLimitMs = 0);

// The reason of a failed upload in one translated sentence; empty for a loaded firmware.
QString FirmwareFailureText(const SFirmwareOutcome &outcome);

inline constexpr int FirmwarePollMs = 10;
// Left to the implementer how long "no progress" must last. Six polls of 10 ms assume a
// bootloader whose every "K" arrives within 60 ms; a busy PC or a USB adapter holds a byte back
// longer now and then, and calling that a stall would leave the ECU with half a firmware. A
// second without a block is a stall by any measure and costs the user no more than a second.
inline constexpr int FirmwareStallLimitMs = 1000;
