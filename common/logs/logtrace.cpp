/*
 * Turns a data log into lanes that can be drawn. The channel table ties each column name to a
 * reading of SInfo, TimeAxis gives each record a place in seconds, and TLogTrace::Read loads the
 * records and fills one value vector per channel, in table order. NearestRecord, Zoomed and Panned
 * serve the viewer's cursor and window over that time axis, and DurationText formats spans. Load
 * opens the file and hands it to Read, which clears the trace first, so a failed load leaves the
 * trace empty.
 */
#include "logs/logtrace.h"

#include "logs/datalog.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Reads any numeric member through the member pointer given as template argument, so a table row
// for a plain number needs no lambda of its own.
template <auto Field> double Number(const SInfo &r) { return double(r.*Field); }

// Ranges as the dashboard's gauges have them, so a lane looks like the gauge beside it.
const SLogChannel ChannelTable[] = {
    {"RPM", QT_TRANSLATE_NOOP("TLogViewer", "RPM"), "", SLogChannel::Analog, 0, 9000, 0, Number<&SInfo::RPM>},
    {"Advance", QT_TRANSLATE_NOOP("TLogViewer", "Angle"), QT_TRANSLATE_NOOP("TLogViewer", "deg"), SLogChannel::Analog,
     0, 60, 1, Number<&SInfo::Advance>},
    {"FlowValue", QT_TRANSLATE_NOOP("TLogViewer", "Flow"), "", SLogChannel::Analog, 0, 16, 2,
     Number<&SInfo::FlowValue>},
    {"AFR", QT_TRANSLATE_NOOP("TLogViewer", "AFR"), "", SLogChannel::Analog, 10, 20, 2, Number<&SInfo::AFR>},
    {"InjTime", QT_TRANSLATE_NOOP("TLogViewer", "Time inj"), QT_TRANSLATE_NOOP("TLogViewer", "ms"),
     SLogChannel::Analog, 0, 6, 2, Number<&SInfo::InjTime>},
    {"Temp", QT_TRANSLATE_NOOP("TLogViewer", "Temp"), QT_TRANSLATE_NOOP("TLogViewer", "C"), SLogChannel::Analog, -30,
     130, 0, Number<&SInfo::Temp>},
    {"TempAir", QT_TRANSLATE_NOOP("TLogViewer", "Temp air"), QT_TRANSLATE_NOOP("TLogViewer", "C"),
     SLogChannel::Analog, -30, 130, 0, Number<&SInfo::TempAir>},
    {"Voltage", QT_TRANSLATE_NOOP("TLogViewer", "Voltage"), QT_TRANSLATE_NOOP("TLogViewer", "V"),
     SLogChannel::Analog, 0, 16, 0, Number<&SInfo::Voltage>},
    {"WorkMode", QT_TRANSLATE_NOOP("TLogViewer", "Work mode"), "", SLogChannel::Step, 0, 3, 0,
     Number<&SInfo::WorkMode>},
    {"TestMode", QT_TRANSLATE_NOOP("TLogViewer", "Test mode"), "", SLogChannel::Step, 0, 7, 0,
     Number<&SInfo::TestMode>},
    {"ActiveTable", QT_TRANSLATE_NOOP("TLogViewer", "Table"), "", SLogChannel::Step, 0, 3, 0,
     Number<&SInfo::ActiveTable>},
    // Flags are bytes that a damaged log may fill with anything: anything but 0 is on.
    {"LimitRPM", QT_TRANSLATE_NOOP("TLogViewer", "Limit RPM"), "", SLogChannel::Step, 0, 1, 0,
     [](const SInfo &r) { return r.LimitRPM ? 1.0 : 0.0; }},
    {"Carb", QT_TRANSLATE_NOOP("TLogViewer", "Carb"), "", SLogChannel::Step, 0, 1, 0,
     [](const SInfo &r) { return r.Carb ? 1.0 : 0.0; }},
    {"EconomIdle", QT_TRANSLATE_NOOP("TLogViewer", "Econom idle"), "", SLogChannel::Step, 0, 1, 0,
     [](const SInfo &r) { return r.EconomIdle ? 1.0 : 0.0; }},
    {"AuxOut", QT_TRANSLATE_NOOP("TLogViewer", "Aux out"), "", SLogChannel::Step, 0, 1, 0,
     [](const SInfo &r) { return r.AuxOut ? 1.0 : 0.0; }},
    {"LimitAngle", QT_TRANSLATE_NOOP("TLogViewer", "Limit angle"), "", SLogChannel::Step, 0, 1, 0,
     [](const SInfo &r) { return r.LimitAngle ? 1.0 : 0.0; }},
    {"ErrMap", QT_TRANSLATE_NOOP("TLogViewer", "Error MAP"), "", SLogChannel::Step, 0, 1, 0,
     [](const SInfo &r) { return r.ErrMap ? 1.0 : 0.0; }},
    {"ErrSync", QT_TRANSLATE_NOOP("TLogViewer", "Error sync"), "", SLogChannel::Step, 0, 1, 0,
     [](const SInfo &r) { return r.ErrSync ? 1.0 : 0.0; }},
    {"ErrWdt", QT_TRANSLATE_NOOP("TLogViewer", "Error WDT"), "", SLogChannel::Step, 0, 1, 0,
     [](const SInfo &r) { return r.ErrWdt ? 1.0 : 0.0; }},
};

}   // namespace

namespace LogTrace {

std::span<const SLogChannel> Channels() { return ChannelTable; }

int ChannelIndex(const QString &column)
{
  // A linear search by column name; a name not in the table gives -1.
  for (std::size_t k = 0; k < std::size(ChannelTable); ++k)
    if (column == QLatin1String(ChannelTable[k].Column))
      return int(k);
  return -1;
}

std::vector<double> TimeAxis(const std::vector<SInfo> &records)
{
  std::vector<double> seconds(records.size());
  double previous = -FallbackStepSeconds;   // so that the first record sits at 0
  double lastStamp = 0.0, lastPlace = 0.0;
  bool stamped = false;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const double stamp = records[k].ReadTime;
    // By default a record sits one FallbackStepSeconds after the one before, so unstamped records
    // still move forward.
    double place = previous + FallbackStepSeconds;
    if (DataLog::IsUsableTime(stamp)) {
      // ReadTime counts days: stamps 0.00001 days apart give a gap of 0.864 s.
      const double gap = (stamp - lastStamp) * 86400.0;
      // Only a forward gap of at most MaxGapSeconds after an earlier stamp is trusted; a jump back
      // or a long pause falls back to the fixed step. The max with previous keeps the places from
      // ever decreasing, which NearestRecord's binary search needs.
      if (stamped && gap >= 0.0 && gap <= MaxGapSeconds)
        place = std::max(lastPlace + gap, previous);
      // Every usable stamp becomes the new anchor, even one whose gap was not trusted, so the next
      // gap is measured from it.
      lastStamp = stamp;
      lastPlace = place;
      stamped = true;
    }
    seconds[k] = place;
    previous = place;
  }
  return seconds;
}

int NearestRecord(const std::vector<double> &seconds, double t)
{
  if (seconds.empty())
    return -1;
  // seconds never decreases, so lower_bound finds the first place at or after t.
  const auto after = std::lower_bound(seconds.begin(), seconds.end(), t);
  if (after == seconds.begin())
    return 0;
  if (after == seconds.end())
    return int(seconds.size()) - 1;
  const auto before = after - 1;
  // Only a strictly nearer later record wins; at an equal distance the earlier side is taken. With
  // seconds 0, 1, 1, 2 and t = 1.2, after is index 3, before is index 2, and 0.2 is not more than
  // 0.8, so the search below gives index 1.
  if (t - *before > *after - t)
    return int(after - seconds.begin());
  // Records that share a stamp: the first of them.
  return int(std::lower_bound(seconds.begin(), after, *before) - seconds.begin());
}

QString DurationText(double seconds, bool tenths)
{
  // The negated test also catches NaN; an empty string is the answer for a span that does not
  // exist.
  if (!(seconds >= 0.0) || !std::isfinite(seconds))
    return {};
  // With tenths, the time is rounded to tenths once: 3.25 s gives 33 tenths and shows 0:03.3,
  // while 9.96 s gives 100 tenths and shows 0:10, since a tenth is shown only below 10 whole
  // seconds.
  const qint64 tenthsTotal = std::llround(seconds * 10.0);
  const qint64 whole = tenths ? tenthsTotal / 10 : std::llround(seconds);
  // From an hour on the text is h:mm:ss, below it m:ss: 3725 s gives 1:02:05.
  const qint64 h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
  QString text = h > 0 ? QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'))
                       : QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
  if (tenths && whole < 10)
    text += QLatin1Char('.') + QString::number(tenthsTotal % 10);
  return text;
}

STimeRange Zoomed(const STimeRange &range, double factor, double anchor, double total, double minSpan)
{
  // The span stays between minSpan and the whole log; with total 100, minSpan 1 and factor 0.5, a
  // window of 10 s becomes 5 s. When the log is shorter than minSpan, the bounds swap roles and
  // total is the least.
  const double span = std::clamp(range.Span() * factor, std::min(minSpan, total), std::max(total, minSpan));
  // The anchor keeps its place in the window: what was under the mouse stays under it.
  const double share = range.Span() > 0.0 ? std::clamp((anchor - range.Start) / range.Span(), 0.0, 1.0) : 0.5;
  // Example: a window from 10 to 30 with the anchor at 15 and factor 0.5 gives share 0.25 and span
  // 10, so the new window runs from 12.5 to 22.5.
  STimeRange zoomed{anchor - share * span, anchor - share * span + span};
  // Panning by zero only pulls the window back inside 0 to total.
  return Panned(zoomed, 0.0, total);
}

STimeRange Panned(const STimeRange &range, double seconds, double total)
{
  const double span = range.Span();
  double start = range.Start + seconds;
  // The start is kept within 0 to total - span, and a span longer than the log pins it at 0. A
  // window from 90 to 110 in a 100 s log, panned by 5, becomes 80 to 100.
  start = std::clamp(start, 0.0, std::max(0.0, total - span));
  return {start, start + span};
}

}   // namespace LogTrace

void TLogTrace::Clear()
{
  FPath.clear();
  FRecords.clear();
  FSeconds.clear();
  FValues.clear();
  FStartTime = 0.0;
  FTrailingBytes = 0;
}

bool TLogTrace::Load(const QString &path, QString &error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // The trace is cleared on an open failure too, so no failed load leaves an older log showing.
    Clear();
    error = file.errorString();
    return false;
  }
  if (!Read(file, error))
    return false;
  // FPath is set only after a successful read; Read has emptied it before.
  FPath = path;
  return true;
}

bool TLogTrace::Read(QIODevice &device, QString &error)
{
  Clear();
  if (!DataLog::ReadSignature(device)) {
    error = QCoreApplication::translate("TLogTrace", "not a data log (it does not start with %1)").arg(QLatin1String(DataLog::Signature));
    return false;
  }
  // readAll starts right after the signature, since ReadSignature leaves the position there.
  const QByteArray bytes = device.readAll();
  // Only whole records count: 600 bytes after the signature give 2 records of 256 bytes, and the
  // other 88 bytes become FTrailingBytes.
  const std::size_t count = std::size_t(bytes.size()) / DataLog::RecordSize;
  if (count == 0) {
    error = QCoreApplication::translate("TLogTrace", "holds no whole record");
    return false;
  }
  FRecords.resize(count);
  // The records are copied byte for byte from the file, then their local slots are zeroed, as
  // ReadRecord does for a single record.
  std::memcpy(static_cast<void *>(FRecords.data()), bytes.constData(), count * DataLog::RecordSize);
  for (SInfo &record : FRecords)
    DataLog::ClearLocalSlots(record);
  FTrailingBytes = bytes.size() - qint64(count) * DataLog::RecordSize;
  FSeconds = LogTrace::TimeAxis(FRecords);
  const auto stamped = std::find_if(FRecords.begin(), FRecords.end(),
                                    [](const SInfo &r) { return DataLog::IsUsableTime(r.ReadTime); });
  // FStartTime is the first usable stamp anywhere in the log, so unstamped leading records do not
  // decide it; it is 0 when no record has a usable stamp.
  FStartTime = stamped == FRecords.end() ? 0.0 : stamped->ReadTime;
  const std::span<const SLogChannel> channels = LogTrace::Channels();
  // FValues[c][k] holds channel c, in Channels() order, of record k, worked out once here for
  // every record.
  FValues.assign(channels.size(), std::vector<double>(count));
  for (std::size_t c = 0; c < channels.size(); ++c)
    for (std::size_t k = 0; k < count; ++k)
      FValues[c][k] = channels[c].Value(FRecords[k]);
  // On success the records, the time axis and the channel values all have count entries.
  return true;
}
