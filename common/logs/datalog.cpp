/*
 * Reads and writes the .zlf data log: a signature, then SInfo records laid end to end, so record k
 * sits at SignatureSize + k * RecordSize and the count comes from the file size alone. Reads go
 * through ReadRecord and writes through PrepareForWriting, and both zero the slots that are local
 * to a process. Summarize probes only the two ends of a file, ReadAll loads every whole record,
 * and TWriter appends one record per call to an unbuffered file it has opened and signed.
 */
#include "logs/datalog.h"

#include "protocol/deviceread.h"
#include "files/fileerrors.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>

namespace DataLog {

std::int32_t RecordCountForSize(qint64 size)
{
  if (size < SignatureSize)
    return 0;
  // Integer division drops a partial tail: 6 + 2 * 256 + 100 bytes gives 2 records. The min caps
  // the count for a file so large that it would overflow int32.
  return std::int32_t(std::min<qint64>((size - SignatureSize) / RecordSize, INT32_MAX));
}

// The index is widened to qint64 before the multiply, so a high index cannot overflow int.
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
  // The record is read into a temporary, so the caller's record stays untouched when the read
  // fails or the index is negative.
  SInfo read;
  if (index < 0 || !ReadWholeRecord(device, RecordOffset(index), &read, RecordSize))
    return false;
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

bool IsUsableTime(double days)
{
  // 1900-01-01 and 9999-12-31 as day counts.
  constexpr double First = 2.0;
  constexpr double Last = 2958466.0;
  return std::isfinite(days) && days >= First && days < Last;
}

double SSummary::DurationSeconds() const
{
  // Zero is the mark Summarize leaves when it found no stamp; stamps out of order give no span
  // either. Stamps 0.5 days apart give 43200 seconds.
  if (FirstTime == 0.0 || LastTime == 0.0 || LastTime < FirstTime)
    return -1.0;
  return (LastTime - FirstTime) * 86400.0;
}

SSummary Summarize(QIODevice &device)
{
  // A record or two without a stamp at either end (a damaged tail) should not hide the span.
  constexpr std::int32_t Look = 8;
  SSummary summary;
  summary.IsLog = ReadSignature(device);
  if (!summary.IsLog)
    return summary;
  summary.Records = RecordCountForSize(device.size());
  SInfo record;
  // The loop stops at the first usable stamp, because FirstTime is then no longer 0; with 3
  // records only indexes 0 to 2 are tried.
  for (std::int32_t k = 0; k < std::min(Look, summary.Records) && summary.FirstTime == 0.0; ++k)
    if (ReadRecord(device, k, record) && IsUsableTime(record.ReadTime))
      summary.FirstTime = record.ReadTime;
  // The loop runs back from the last record over at most Look records: for 100 records k runs from
  // 99 down to 92, and for 5 it runs down to 0.
  for (std::int32_t k = summary.Records - 1; k >= std::max(0, summary.Records - Look) && summary.LastTime == 0.0; --k)
    if (ReadRecord(device, k, record) && IsUsableTime(record.ReadTime))
      summary.LastTime = record.ReadTime;
  return summary;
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
  // The first record after the signature is number 1.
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
    return false;
  }
  // The number advances only after a whole record was written, so after a failed Append the next
  // call writes the same number.
  ++RecordNo;
  return true;
}

void TWriter::Close()
{
  if (File.isOpen())
    File.close();
}

}   // namespace DataLog

bool DataLog::ReadAll(const QString &path, std::vector<SInfo> &records, QString &error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return false;
  }
  if (!ReadSignature(file)) {
    error = QCoreApplication::translate("DataLog", "not a data log of this program (its signature is missing)");
    return false;
  }
  const std::int32_t count = RecordCountForSize(file.size());
  records.clear();
  records.reserve(std::size_t(std::max(count, 0)));
  for (std::int32_t k = 0; k < count; ++k) {
    SInfo record;
    // A short read ends the list with the records read so far, and the call still answers true.
    if (!ReadRecord(file, k, record))
      break;
    records.push_back(record);
  }
  return true;
}
