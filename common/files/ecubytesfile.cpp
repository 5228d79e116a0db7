/*
 * Packs a calibration image into a file tied to one .zf2 and unpacks it again. Write puts down the
 * magic, the SHA-256 digest of the .zf2 bytes, the held bits, the blocks, the six table slots and
 * table 4. It closes with a digest over all of that. Read takes an image only from bytes of
 * exactly FileSize whose magic, closing digest and .zf2 digest all match, then takes the fields
 * back in the same order. ReadBeside opens the file named from the .zf2 path and hands its bytes
 * to Read.
 */
#include "files/ecubytesfile.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// "ZECU", a format version, three spare bytes; the digest of the .zf2; the held flows and tables
// as bits; the blocks, the six 18-byte table slots and table 4; the digest of all before it.
constexpr char Magic[] = "ZECU\x01\0\0\0";
constexpr int MagicSize = 8;
constexpr int DigestSize = 32;
constexpr int HeldSize = 16;
constexpr int ImageSize = SCalibrationImage::Maps * SCalibrationImage::MapSize + 6 * SCalibrationImage::TableSlot + 16;
constexpr int FileSize = MagicSize + DigestSize + HeldSize + ImageSize + DigestSize;
// Every held flow and table needs its own bit in the 16 held bytes, 128 bits in all.
static_assert(SCalibrationImage::MapFlows + SCalibrationImage::TableCount <= HeldSize * 8);

QByteArray Digest(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

template <typename TArray> void Append(QByteArray &out, const TArray &bytes)
{
  out.append(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

template <typename TArray> void Take(const char *&at, TArray &bytes)
{
  std::copy_n(reinterpret_cast<const std::uint8_t *>(at), bytes.size(), bytes.data());
  at += bytes.size();
}

}   // namespace

namespace EcuBytesFile {

QString PathBeside(const QString &zf2Path) { return zf2Path + QStringLiteral(".ecu"); }

QByteArray Write(const SCalibrationImage &image, const QByteArray &zf2Bytes)
{
  QByteArray out(Magic, MagicSize);
  out += Digest(zf2Bytes);
  QByteArray held(HeldSize, '\0');
  for (std::size_t bit = 0; bit < image.Held.size(); ++bit)
    if (image.Held[bit])
      held[qsizetype(bit / 8)] = char(held[qsizetype(bit / 8)] | (1 << (bit % 8)));
  out += held;
  Append(out, image.Blocks);
  for (const auto &slot : image.Tables)
    Append(out, slot);
  Append(out, image.Table4);
  // The closing digest covers every byte appended before it, so Read rejects a file with any
  // changed byte.
  out += Digest(out);
  return out;
}

std::optional<SCalibrationImage> Read(const QByteArray &bytes, const QByteArray &zf2Bytes)
{
  const qsizetype body = FileSize - DigestSize;
  if (bytes.size() != FileSize || !bytes.startsWith(QByteArrayView(Magic, MagicSize)) ||
      Digest(QByteArrayView(bytes).first(body)) != bytes.sliced(body) ||
      bytes.sliced(MagicSize, DigestSize) != Digest(zf2Bytes))
    return std::nullopt;
  SCalibrationImage image;
  const char *at = bytes.constData() + MagicSize + DigestSize;
  for (std::size_t bit = 0; bit < image.Held.size(); ++bit)
    image.Held[bit] = (at[bit / 8] >> (bit % 8)) & 1;
  at += HeldSize;
  Take(at, image.Blocks);
  for (auto &slot : image.Tables)
    Take(at, slot);
  Take(at, image.Table4);
  return image;
}

std::optional<SCalibrationImage> ReadBeside(const QString &zf2Path, const QByteArray &zf2Bytes)
{
  QFile file(PathBeside(zf2Path));
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  // Reading one byte more than FileSize lets a longer file fail the exact size check instead of
  // being cut down to a size that passes.
  return Read(file.read(FileSize + 1), zf2Bytes);
}

}   // namespace EcuBytesFile
