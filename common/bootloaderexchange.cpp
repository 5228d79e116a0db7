#include "bootloaderexchange.h"

bool BuildFirmwareImage(const QByteArray &file, QByteArray &image, QString *error)
{
  constexpr int group = 64;
  if (file.isEmpty() || file.size() % group != 0) {
    if (error)
      *error = file.isEmpty() ? QStringLiteral("the firmware file is empty")
                              : QStringLiteral("the firmware file is %1 bytes, not whole blocks of 64 bytes").arg(file.size());
    return false;
  }
  image.clear();
  image.reserve(file.size() + file.size() / group);
  for (qsizetype at = 0; at < file.size(); at += group) {
    unsigned sum = 0;
    for (qsizetype k = at; k < at + group; ++k)
      sum += std::uint8_t(file[k]);
    image.append(file.constData() + at, group);
    image.append(char(sum & 0xFF));
  }
  return true;
}

void TBootloaderExchange::Start(const QByteArray &image)
{
  Reset();
  Image = image;
  State.LoaderMode = true;
}

void TBootloaderExchange::Reset()
{
  Image.clear();
  State = SFW{};
}

void TBootloaderExchange::Abort()
{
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
    return Block(b);
  case 'F':
    // A bootloader that says it has finished before it had the whole image holds a partial
    // firmware: that is a failure, whatever it says.
    if (State.Position != Image.size())
      State.Last = 'E';
    State.LoaderMode = false;
    State.Position = 0;
    return {{}, true};
  case 'E':
    State.LoaderMode = false;
    return {};
  default:
    return {};
  }
}

TBootloaderExchange::SStep TBootloaderExchange::Block(std::uint8_t command)
{
  if (State.Position < 0 || State.Position + BlockSize > Image.size()) {
    // Asked for more than the image holds: never send bytes from outside it.
    Abort();
    return {};
  }
  SStep step{Image.mid(State.Position, BlockSize)};
  if (command == 'K')
    State.Position += BlockSize;
  return step;
}
