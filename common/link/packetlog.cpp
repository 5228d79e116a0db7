/*
 * Reads the packet log as back-to-back SPacket records: counts the whole records in a file, reads
 * one by index, and checks and prints a record's payload.
 */
#include "link/packetlog.h"

#include "protocol/deviceread.h"

#include <QByteArray>
#include <algorithm>
#include <climits>

namespace PacketLog {

std::int32_t RecordCountForSize(qint64 size)
{
  if (size <= 0)
    return 0;
  // Example: 250 bytes of 104-byte records give 2; the 42 trailing bytes are dropped, and huge
  // sizes clamp to INT32_MAX.
  return std::int32_t(std::min<qint64>(size / RecordSize, INT32_MAX));
}

bool ReadRecord(QIODevice &device, std::int32_t index, SPacket &record)
{
  // Read into a local first, so a short or failed read leaves record as it was.
  SPacket read;
  // The offset is computed in 64 bits so a large index does not overflow.
  if (index < 0 || !ReadWholeRecord(device, qint64(index) * RecordSize, &read, RecordSize))
    return false;
  record = read;
  return true;
}

QString RecordFault(const SPacket &record)
{
  if (record.Status != SPacket::Waiting)
    return QStringLiteral("status %1 instead of %2").arg(record.Status).arg(SPacket::Waiting);
  if (record.Length < 0 || record.Length > SPacket::DataSize)
    return QStringLiteral("payload length %1 outside 0 .. %2").arg(record.Length).arg(SPacket::DataSize);
  return {};
}

QString PayloadHex(const SPacket &record)
{
  // A damaged Length is clamped so the hex never reads past Data.
  const int length = std::clamp<std::int32_t>(record.Length, 0, SPacket::DataSize);
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char *>(record.Data), length).toHex().toUpper());
}

}   // namespace PacketLog
