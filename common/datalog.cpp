/*
 * Reads and writes a log file made of a fixed signature followed by fixed-size SInfo records.
 * RecordCountForSize and RecordOffset turn file sizes and record indexes into each other.
 * ReadRecord and PrepareForWriting both blank the same slots through ClearLocalSlots, so a record
 * read back looks like one that was written. TWriter writes the signature in Open, then appends
 * records numbered from 1; Append refuses until Open has succeeded.
 */
#include "datalog.h"

#include "deviceread.h"
#include "fileerrors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace DataLog {

std::int32_t RecordCountForSize(qint64 size)
{
  if (size < SignatureSize)
    return 0;
  // A trailing partial record is not counted: a file of SignatureSize + 2.5 records gives 2. The
  // min caps the count at INT32_MAX so the narrowing cast cannot wrap.
  return std::int32_t(std::min<qint64>((size - SignatureSize) / RecordSize, INT32_MAX));
}

// Widening to qint64 before the multiply keeps a large index from overflowing 32 bits.
qint64 RecordOffset(std::int32_t index) { return SignatureSize + qint64(index) * RecordSize; }

bool ReadSignature(QIODevice &device)
{
  char head[SignatureSize];
  if (!device.seek(0) || device.read(head, SignatureSize) != SignatureSize)
    return false;
  return std::memcmp(head, Signature, SignatureSize) == 0;
}

void ClearLocalSlots(SInfo &record)
{
  record.Reserved2[0] = record.Reserved2[1] = 0;
  record.EcuIdentity.VersionTextRef = 0;
  record.EcuIdentity.IdTextRef = 0;
  std::memset(record.EcuIdentity.Reserved, 0, sizeof record.EcuIdentity.Reserved);
  std::memset(record.Reserved241, 0, sizeof record.Reserved241);
}

bool ReadRecord(QIODevice &device, std::int32_t index, SInfo &record)
{
  SInfo read;
  // The read goes into a temporary, so on a negative index or a short read the caller's record is
  // left untouched.
  if (index < 0 || !ReadWholeRecord(device, RecordOffset(index), &read, RecordSize))
    return false;
  // Cleared on reading as well as on writing, so whatever a file holds in these slots never
  // reaches the caller.
  ClearLocalSlots(read);
  record = read;
  return true;
}

SInfo PrepareForWriting(const SInfo &live, std::int32_t recordNo)
{
  SInfo record = live;
  ClearLocalSlots(record);
  record.RecordNo = recordNo;
  return record;
}

QString AutoFileName(const QDateTime &local)
{
  return local.toString(QStringLiteral("dd_MM_yy_HH_mm_ss")) + QStringLiteral(".zlf");
}

bool TWriter::Open(const QString &path)
{
  Close();
  Error.clear();
  File.setFileName(path);
  // errno right after each call: a full disk shows as a short write, which QFile does not call
  // an error.
  errno = 0;
  if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    Error = FileErrors::WriteFailure(path, errno, File.errorString());
    return false;
  }
  errno = 0;
  if (File.write(Signature, SignatureSize) != SignatureSize) {
    Error = FileErrors::WriteFailure(path, errno, File.errorString(), SignatureSize);
    File.close();
    return false;
  }
  // Each opened file numbers its records from 1. Append stamps the current number, then advances
  // it.
  RecordNo = 1;
  return true;
}

bool TWriter::Append(const SInfo &live)
{
  if (!File.isOpen())
    return false;
  const SInfo record = PrepareForWriting(live, RecordNo);
  errno = 0;
  if (File.write(reinterpret_cast<const char *>(&record), RecordSize) != RecordSize) {
    Error = FileErrors::WriteFailure(File.fileName(), errno, File.errorString(), RecordSize);
    // On a short write the number is not advanced and the file stays open, so a later Append
    // reuses the same number.
    return false;
  }
  ++RecordNo;
  return true;
}

void TWriter::Close()
{
  if (File.isOpen())
    File.close();
}

}   // namespace DataLog
