/*
 * Prepares a firmware file for the bootloader and answers the bootloader one command at a time.
 * ReadFirmwareFile loads a size-bounded file and BuildFirmwareImage turns it into 65-byte blocks.
 * Start arms TBootloaderExchange with that image. Each Received batch then yields a reply and
 * whether the line returns to normal rate, with Block serving "K" and "R" from State.Position.
 * Ending and Taken record how the exchange ended and how far it got, and they outlast the exchange
 * until the next Start or Reset.
 */
#include "protocol/bootloaderexchange.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

bool BuildFirmwareImage(const QByteArray &file, QByteArray &image, QString *error)
{
  constexpr int group = 64;
  if (file.isEmpty() || file.size() % group != 0) {
    if (error)
      *error = file.isEmpty()
                   ? QCoreApplication::translate("TFirmwareUpload", "the firmware file is empty")
                   : QCoreApplication::translate("TFirmwareUpload",
                                                 "the firmware file is %1 bytes, not whole blocks of 64 bytes")
                         .arg(file.size());
    return false;
  }
  image.clear();
  // One sum byte per 64-byte group, e.g. a 128-byte file gives a 130-byte image.
  image.reserve(file.size() + file.size() / group);
  for (qsizetype at = 0; at < file.size(); at += group) {
    unsigned sum = 0;
    for (qsizetype k = at; k < at + group; ++k)
      sum += std::uint8_t(file[k]);
    image.append(file.constData() + at, group);
    // Only the low byte of the sum is kept: 64 bytes of 0x10 add up to 1024, so the sum byte is
    // 0x00.
    image.append(char(sum & 0xFF));
  }
  return true;
}

void TBootloaderExchange::Start(const QByteArray &image)
{
  // Reset runs before the image is stored so the previous run's Ending and Taken cannot leak into
  // this one.
  Reset();
  Image = image;
  State.LoaderMode = true;
}

void TBootloaderExchange::Reset()
{
  Image.clear();
  State = SFW{};
  Ending = ELoaderEnd::Running;
  Taken = 0;
}

void TBootloaderExchange::Abort()
{
  // Aborted is set only while running, so an abort after "F" or "E" keeps the ending the
  // bootloader gave.
  if (State.LoaderMode)
    Ending = ELoaderEnd::Aborted;
  State.LoaderMode = false;
  State.IdMode = false;
  State.Last = 'E';
}

TBootloaderExchange::SStep TBootloaderExchange::Received(const QByteArray &batch)
{
  if (!State.LoaderMode || batch.isEmpty())
    return {};
  // Only the first byte of a batch is a command; the bootloader waits for the reply before it
  // sends the next one.
  const auto b = std::uint8_t(batch[0]);
  const QByteArray reply("Q");
  if (State.IdMode) {
    // Each identification byte becomes two upper-case hex digits (0x0A gives "0A"); four bytes
    // make 8 characters and end id mode.
    State.Id += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    if (State.Id.size() >= 8)
      State.IdMode = false;
    return {reply};
  }
  State.Last = b;
  switch (b) {
  case 'B':
    State.IdMode = true;
    return {reply};
  case 'K':
  case 'R':
    // Both commands go to Block; only "K" moves the position on, and "R" resends the block at the
    // current position.
    return Block(b);
  case 'F':
    // A bootloader that says it has finished before it had the whole image holds a partial
    // firmware: that is a failure, whatever it says.
    Ending = State.Position == Image.size() ? ELoaderEnd::Finished : ELoaderEnd::FinishedEarly;
    if (Ending != ELoaderEnd::Finished)
      State.Last = 'E';
    State.LoaderMode = false;
    // The position goes back to 0 for the window, while Taken keeps the count of blocks taken.
    State.Position = 0;
    return {{}, true};
  case 'E':
    Ending = ELoaderEnd::ErrorReported;
    State.LoaderMode = false;
    return {};
  default:
    return {};
  }
}

TBootloaderExchange::SStep TBootloaderExchange::Block(std::uint8_t command)
{
  // With a 130-byte image and Position 130, 130 + 65 > 130, so the request is refused rather than
  // read past the end.
  if (State.Position < 0 || State.Position + BlockSize > Image.size()) {
    // Asked for more than the image holds: never send bytes from outside it.
    Abort();
    // This is set after Abort, which would otherwise leave Aborted as the ending.
    Ending = ELoaderEnd::BeyondImage;
    return {};
  }
  SStep step{Image.mid(State.Position, BlockSize)};
  if (command == 'K') {
    State.Position += BlockSize;
    // After the first "K", Position is 65 and Taken is 1.
    Taken = State.Position / BlockSize;
  }
  return step;
}

bool ReadFirmwareFile(const QString &path, QByteArray &bytes, QString *error)
{
  auto fail = [error](const QString &why) {
    if (error)
      *error = why;
    return false;
  };
  const QFileInfo info(path);
  if (!info.exists())
    return fail(QCoreApplication::translate("TFirmwareUpload", "the firmware file %1 does not exist").arg(path));
  if (!info.isFile())
    return fail(QCoreApplication::translate("TFirmwareUpload", "%1 is not a firmware file but a folder or a device").arg(path));
  if (info.size() > MaxFirmwareFileBytes)
    return fail(QCoreApplication::translate("TFirmwareUpload", "the firmware file is %1 bytes, more than the %2 bytes "
                                                               "of the largest flash")
                    .arg(info.size())
                    .arg(MaxFirmwareFileBytes));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return fail(file.errorString());
  // One byte more than allowed tells a file that grew since it was looked at.
  bytes = file.read(MaxFirmwareFileBytes + 1);
  if (bytes.size() > MaxFirmwareFileBytes)
    return fail(QCoreApplication::translate("TFirmwareUpload", "the firmware file is more than the %1 bytes of the "
                                                               "largest flash")
                    .arg(MaxFirmwareFileBytes));
  return true;
}
