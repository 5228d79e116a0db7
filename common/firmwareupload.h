#pragma once
// The watch over a running firmware upload, shared by the program and zolt-cli: follows the
// bootloader's progress and calls the upload failed when it stalls or the port goes away.

#include <functional>

class TCommunication;

// NoBlockAsked only where a first-block limit was given.
enum class EFirmwareResult { Loaded, Failed, NoBlockAsked };

// Polls the upload every 10 ms, dispatching events so the bootloader's bytes are handled.
// progress(position) is called on every poll. More than StallLimit polls without progress after
// the first block, or a closed port, end the upload as failed (bootloader mode ended). Before
// the first block the wait is unlimited (firstBlockLimitMs 0: the window, whose user ends it with
// Disconnect) or ends after firstBlockLimitMs as NoBlockAsked, bootloader mode ended too.
EFirmwareResult WatchFirmwareUpload(TCommunication &link, const std::function<void(int)> &progress,
                                    int firstBlockLimitMs = 0);

inline constexpr int FirmwarePollMs = 10;
inline constexpr int FirmwareStallLimit = 5;
