#pragma once
// A data log read whole for viewing: its records, where each one sits on the time axis, and the
// channels a viewer draws from them. No window here: the log viewer, its tests and the
// benchmarks share it.

#include "protocol/records.h"

#include <QIODevice>
#include <QString>
#include <span>
#include <vector>

// One quantity of the live record that a viewer draws as a trace.
struct SLogChannel {
  enum EKind { Analog, Step };
  const char *Column;    // its column in LiveCsvHeader, for exports
  const char *Caption;   // untranslated, context "TLogViewer"
  const char *Unit;      // untranslated, context "TLogViewer"; may be empty
  EKind Kind;
  double Low, High;      // the scale a lane starts from: the dashboard's for analog values
  int Decimals;
  double (*Value)(const SInfo &record);
};

// The visible part of the time axis, in seconds from the log's first record.
struct STimeRange {
  double Start = 0.0;
  double End = 0.0;
  double Span() const { return End - Start; }
  bool operator==(const STimeRange &) const = default;
};

namespace LogTrace {

// A record without a usable stamp sits this far after the one before it: the playback's pace.
inline constexpr double FallbackStepSeconds = 0.1;
// A stamp further than this after the one before (or any earlier one) is a clock that was set or
// a damaged stamp, not a pause of the drive: the axis goes on by one fallback step from there.
inline constexpr double MaxGapSeconds = 60.0;

// The analog values first, then the modes and the flags, in the order a viewer lists them.
std::span<const SLogChannel> Channels();
// The channel of that CSV column, or -1.
int ChannelIndex(const QString &column);

// Each record's place in seconds from the first one, never decreasing: the distance between two
// usable stamps where the clock ran on plainly; otherwise one fallback step after the record
// before. A log without any usable stamp thus sits at its position x 100 ms.
std::vector<double> TimeAxis(const std::vector<SInfo> &records);
// The index of the record nearest to t (the earlier of two at the same distance); -1 when empty.
int NearestRecord(const std::vector<double> &seconds, double t);

// "1:02:03" from an hour on, "2:03" below it, "0:00.4" below ten seconds when tenths are asked
// for; empty for a negative or unknown span.
QString DurationText(double seconds, bool tenths = false);

// range scaled by factor (below 1 zooms in) about anchor, no narrower than minSpan, no wider than
// the log, and moved back inside [0, total] where it stuck out.
STimeRange Zoomed(const STimeRange &range, double factor, double anchor, double total, double minSpan);
// range moved by seconds, stopped at either end of [0, total].
STimeRange Panned(const STimeRange &range, double seconds, double total);

}   // namespace LogTrace

// A data log read whole, with its time axis and one column of values per channel.
class TLogTrace {
public:
  // False with the reason, for the user, when the file cannot be read, is not a data log or holds
  // no whole record; the trace is then empty.
  bool Load(const QString &path, QString &error);
  bool Read(QIODevice &device, QString &error);

  const QString &Path() const { return FPath; }
  int Count() const { return int(FRecords.size()); }
  const std::vector<SInfo> &Records() const { return FRecords; }
  const std::vector<double> &Seconds() const { return FSeconds; }
  const std::vector<double> &Values(int channel) const { return FValues[std::size_t(channel)]; }
  // Seconds from the first record to the last.
  double Duration() const { return FSeconds.empty() ? 0.0 : FSeconds.back(); }
  // The first usable stamp (days), or 0 when no record has one.
  double StartTime() const { return FStartTime; }
  // Bytes after the last whole record: a recording cut off in the middle of one.
  qint64 TrailingBytes() const { return FTrailingBytes; }

private:
  void Clear();

  QString FPath;
  std::vector<SInfo> FRecords;
  std::vector<double> FSeconds;
  std::vector<std::vector<double>> FValues;
  double FStartTime = 0.0;
  qint64 FTrailingBytes = 0;
};
