#pragma once
// The manager's side of the bootloader exchange (unframed, 57600 baud), without a port: bytes
// from the bootloader go in, the reply and the new state come out. TCommunication puts it on
// the line; tests drive it directly.
//
//   bootloader "B"           reply "Q"             (identification follows)
//   bootloader id byte x 4   reply "Q" each        (collected as hexadecimal)
//   bootloader "K"           reply the next block  (64 bytes and their sum modulo 256)
//   bootloader "R"           reply the same block again
//   bootloader "F" or "E"    no reply; the exchange is over

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>

// The firmware upload state as the window sees it.
struct SFW {
  std::int32_t Last = -1;     // the last command byte of the bootloader, -1 before any
  std::int32_t Position = 0;  // offset of the next block in the image: the progress in bytes
  bool IdMode = false;        // the bootloader's identification bytes are being collected
  bool LoaderMode = false;    // the upload is running
  QString Id;                 // the identification as upper-case hexadecimal
};

// The largest firmware file taken. Decision: 1 MiB, the largest flash of the ECUs served (the
// Zolt ECU has 32 KiB); anything larger is no firmware of theirs, and reading it whole could
// exhaust the memory.
inline constexpr qint64 MaxFirmwareFileBytes = 1 << 20;
// Reads a firmware file whole: only a regular file of at most MaxFirmwareFileBytes (a device such
// as /dev/zero never ends, a FIFO may never give a byte). False with the reason in error.
bool ReadFirmwareFile(const QString &path, QByteArray &bytes, QString *error);

// The image sent to the bootloader: the file's bytes in groups of 64, each followed by the sum
// of its bytes modulo 256. An empty file or one that is not whole groups of 64 bytes is refused
// (a partial group would leave the bootloader asking for bytes from outside the file).
bool BuildFirmwareImage(const QByteArray &file, QByteArray &image, QString *error = nullptr);

// How the last exchange ended, for the reason a failed upload gives.
enum class ELoaderEnd {
  Running,         // not over (or never started)
  Finished,        // "F" after the whole image
  ErrorReported,   // "E" from the bootloader
  FinishedEarly,   // "F" before the whole image: the image is longer than the flash
  BeyondImage,     // asked for a block after the last one: the image is shorter than the flash
  Aborted,         // ended by the caller (stall, closed port, lost line)
};

class TBootloaderExchange {
public:
  static constexpr int BlockSize = 65;   // 64 bytes and their sum

  // What one batch from the bootloader asks of the line.
  struct SStep {
    QByteArray Reply;          // bytes for the bootloader; empty for none
    bool NormalRate = false;   // the exchange is over: the line goes back to 9600 baud
  };

  // Begins an exchange over an image made by BuildFirmwareImage; nothing of an earlier one is kept.
  void Start(const QByteArray &image);
  // No exchange, every state cleared.
  void Reset();
  // Ends the exchange after a failure seen by the caller (stall, closed port); the last byte
  // then reads "E".
  void Abort();

  bool Running() const { return State.LoaderMode; }
  const SFW &FirmwareState() const { return State; }
  ELoaderEnd End() const { return Ending; }
  // Blocks the bootloader took ("K" answered), kept when "F" sets the position back to 0.
  int BlocksTaken() const { return Taken; }
  int ImageBlocks() const { return int(Image.size() / BlockSize); }

  // One batch received from the bootloader while the exchange runs.
  SStep Received(const QByteArray &batch);

private:
  SStep Block(std::uint8_t command);

  QByteArray Image;
  SFW State;
  ELoaderEnd Ending = ELoaderEnd::Running;
  int Taken = 0;
};
