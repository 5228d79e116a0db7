/*
 * Converts a TEcuMemory to bytes and back, and saves or loads it as a file. Encode lays out the
 * body in a fixed order: the map image, then each table as a length byte followed by a zero-padded
 * slot of MaxTableSize bytes, then both parameter blocks, then a 4-byte firmware length and the
 * firmware. The body is wrapped in a signature, a 2-byte version, a 4-byte body length and a
 * trailing 2-byte qChecksum of the body. Decode checks this envelope before it reads any field,
 * and reads the fields in the same order Encode wrote them.
 */
#include "ecustatefile.h"

#include "ecumemory.h"
#include "files/filesave.h"

#include <QFile>

#include <cstring>

namespace {

constexpr char Signature[8] = {'Z', 'O', 'L', 'T', 'E', 'C', 'U', '\0'};
constexpr int FormatVersion = 1;
// Signature 8, version 2 and body length 4 make 14 bytes; the checksum after the body adds 2 more,
// so the smallest file Decode accepts is 16 bytes.
constexpr int HeaderSize = 8 + 2 + 4;
constexpr int MaxFirmware = 1 << 20;

void PutLE(QByteArray &out, quint32 value, int width)
{
  for (int k = 0; k < width; ++k)
    out.append(static_cast<char>((value >> (8 * k)) & 0xFF));
}

quint32 GetLE(const char *at, int width)
{
  quint32 value = 0;
  for (int k = 0; k < width; ++k)
    value |= quint32(static_cast<quint8>(at[k])) << (8 * k);
  return value;
}

bool Fail(QString *error, const QString &text)
{
  if (error)
    *error = text;
  return false;
}

// Reads forward through the body and refuses to pass its end.
class TReader {
public:
  explicit TReader(const QByteArray &body) : Body(body) {}
  bool Take(int n, const char **at)
  {
    if (n < 0 || Pos + n > Body.size())
      return false;
    *at = Body.constData() + Pos;
    Pos += n;
    return true;
  }
  bool AtEnd() const { return Pos == Body.size(); }

private:
  const QByteArray &Body;
  qsizetype Pos = 0;
};

}   // namespace

QByteArray TEcuStateFile::Encode(const TEcuMemory &memory)
{
  QByteArray body;
  body.append(reinterpret_cast<const char *>(memory.Maps.data()), TEcuMemory::MapBytes);
  for (const auto &table : memory.Tables) {
    // Every table takes the same 1 + MaxTableSize bytes whatever its length, with zeros after its
    // data. Decode relies on this fixed stride to step from table to table.
    char slot[TEcuMemory::MaxTableSize] = {};
    std::memcpy(slot, table.data(), table.size());
    body.append(static_cast<char>(table.size()));
    body.append(slot, sizeof slot);
  }
  body.append(reinterpret_cast<const char *>(memory.Params.data()), TEcuMemory::ParamsSize);
  body.append(reinterpret_cast<const char *>(memory.ParamsExt.data()), TEcuMemory::ParamsExtSize);
  PutLE(body, quint32(memory.Firmware.size()), 4);
  body.append(memory.Firmware);

  QByteArray out(Signature, sizeof Signature);
  PutLE(out, FormatVersion, 2);
  PutLE(out, quint32(body.size()), 4);
  out.append(body);
  // The checksum covers only the body; the header is checked field by field in Decode instead.
  PutLE(out, qChecksum(body), 2);
  return out;
}

bool TEcuStateFile::Decode(const QByteArray &bytes, TEcuMemory &memory, QString *error)
{
  if (bytes.size() < HeaderSize + 2 || std::memcmp(bytes.constData(), Signature, sizeof Signature) != 0)
    return Fail(error, QStringLiteral("not a zolt-ecu state file"));
  if (GetLE(bytes.constData() + 8, 2) != FormatVersion)
    return Fail(error, QStringLiteral("unknown state file version %1").arg(GetLE(bytes.constData() + 8, 2)));
  const quint32 bodyLength = GetLE(bytes.constData() + 10, 4);
  // The stored length must match the file exactly. For example, a 100-byte body means a 116-byte
  // file, and any other size is refused before parsing.
  if (qint64(bodyLength) != bytes.size() - HeaderSize - 2)
    return Fail(error, QStringLiteral("length %1 does not match the file (truncated or padded)").arg(bodyLength));
  const QByteArray body = bytes.mid(HeaderSize, bodyLength);
  if (qChecksum(body) != GetLE(bytes.constData() + HeaderSize + bodyLength, 2))
    return Fail(error, QStringLiteral("check sum mismatch"));

  // Fields are parsed into a fresh memory, and the caller's memory is assigned only once
  // everything has passed. A file that fails partway therefore changes nothing.
  TEcuMemory loaded;
  TReader in(body);
  const char *at = nullptr;
  if (!in.Take(TEcuMemory::MapBytes, &at))
    return Fail(error, QStringLiteral("map image cut short"));
  std::memcpy(loaded.Maps.data(), at, TEcuMemory::MapBytes);
  for (auto &table : loaded.Tables) {
    if (!in.Take(1 + TEcuMemory::MaxTableSize, &at))
      return Fail(error, QStringLiteral("tables cut short"));
    const int n = static_cast<quint8>(at[0]);
    // A length byte of 0, or one beyond the slot, is refused rather than clamped.
    if (n < 1 || n > TEcuMemory::MaxTableSize)
      return Fail(error, QStringLiteral("table length %1 out of range").arg(n));
    table.assign(reinterpret_cast<const std::uint8_t *>(at + 1), reinterpret_cast<const std::uint8_t *>(at + 1 + n));
  }
  if (!in.Take(TEcuMemory::ParamsSize, &at))
    return Fail(error, QStringLiteral("parameters cut short"));
  std::memcpy(loaded.Params.data(), at, TEcuMemory::ParamsSize);
  if (!in.Take(TEcuMemory::ParamsExtSize, &at))
    return Fail(error, QStringLiteral("extra parameters cut short"));
  std::memcpy(loaded.ParamsExt.data(), at, TEcuMemory::ParamsExtSize);
  if (!in.Take(4, &at))
    return Fail(error, QStringLiteral("firmware length missing"));
  const quint32 firmwareLength = GetLE(at, 4);
  // MaxFirmware is checked before the cast to int. AtEnd refuses any bytes left over after the
  // firmware.
  if (firmwareLength > MaxFirmware || !in.Take(int(firmwareLength), &at) || !in.AtEnd())
    return Fail(error, QStringLiteral("firmware length %1 does not match the file").arg(firmwareLength));
  loaded.Firmware = QByteArray(at, firmwareLength);

  memory = loaded;
  return true;
}

bool TEcuStateFile::Save(const TEcuMemory &memory, const QString &path, QString *error)
{
  // A full disk must leave the last good state, never an empty file.
  QString why;
  // Because of short-circuiting, Fail runs only when the write fails, and it returns false in that
  // case.
  return WriteFileBytes(path, Encode(memory), why) || Fail(error, why);
}

bool TEcuStateFile::Load(TEcuMemory &memory, const QString &path, QString *error)
{
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly))
    return Fail(error, in.errorString());
  // Far more than any sound state file, so a wrong file given by mistake is not read whole.
  const QByteArray bytes = in.read(HeaderSize + 2 + TEcuMemory::MapBytes + 4096 + MaxFirmware);
  // If the capped read did not reach the end of the file, the file is refused rather than decoded
  // from a prefix.
  if (!in.atEnd())
    return Fail(error, QStringLiteral("file too large for a state file"));
  return Decode(bytes, memory, error);
}
