// zolt-cli commands over recorded logs: log (a data log's records as rows), log-stats (cell
// statistics of data logs over a map) and packets (a packet log, one line per packet).

#include "cli.h"
#include "model/calibration.h"
#include "logs/datalog.h"
#include "protocol/liverecord.h"
#include "logs/logstats.h"
#include "link/packetlog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>
#include <cmath>

namespace {

bool OpenForReading(QFile &file, const QString &path)
{
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return false;
  }
  return true;
}

const QString TimeColumn = QStringLiteral("Time");

// The record's time stamp as ISO 8601 local time, to the millisecond; empty when the stamp is no
// time (a damaged record).
QString TimeCell(const SInfo &record)
{
  const QDateTime time = FromDayCount(record.ReadTime);
  return time.isValid() ? time.toString(Qt::ISODateWithMs) : QString();
}

// One record as a JSON object with the CSV columns as keys; a number that is not finite (a
// damaged record) becomes null, which JSON can carry; the time stays text.
QJsonObject JsonRow(const QStringList &names, const QString &row)
{
  const QStringList cells = row.split(QLatin1Char(','));
  QJsonObject object;
  for (qsizetype k = 0; k < names.size() && k < cells.size(); ++k) {
    if (names[k] == TimeColumn) {
      object.insert(names[k], cells[k].isEmpty() ? QJsonValue() : QJsonValue(cells[k]));
      continue;
    }
    bool ok = false;
    const double value = cells[k].toDouble(&ok);
    object.insert(names[k], ok && std::isfinite(value) ? QJsonValue(value) : QJsonValue());
  }
  return object;
}

// Opens a data log and gives its number of whole records, or says why not.
bool OpenDataLog(QFile &file, const QString &path, std::int32_t &count)
{
  if (!OpenForReading(file, path))
    return false;
  if (!DataLog::ReadSignature(file)) {
    Fail(QStringLiteral("%1: not a data log (it does not start with %2)").arg(path, QLatin1String(DataLog::Signature)));
    return false;
  }
  count = DataLog::RecordCountForSize(file.size());
  return true;
}

void NoteTrailingBytes(const QString &path, qint64 bytes)
{
  if (bytes > 0)
    Err() << "zolt-cli: " << path << ": " << bytes << " trailing bytes of a partial record ignored" << Qt::endl;
}

const TCalibration *FindMap(const TAllCalibration &calibrations, const QString &name)
{
  for (int k = 0; k < calibrations.WorkCount(); ++k) {
    const TCalibration *map = calibrations.GetCalibration(0, k);
    if (map->Name().compare(name, Qt::CaseInsensitive) == 0)
      return map;
  }
  return nullptr;
}

QString MapNames(const TAllCalibration &calibrations)
{
  QStringList names;
  for (int k = 0; k < calibrations.WorkCount(); ++k)
    names << QLatin1Char('"') + calibrations.GetCalibration(0, k)->Name() + QLatin1Char('"');
  return names.join(QStringLiteral(", "));
}

// Means with three decimals: finer than any sensor gives, short enough to read; a mean there is
// none of (every value of the cell damaged) is left empty.
QString Mean(double value) { return std::isfinite(value) ? QLocale::c().toString(value, 'f', 3) : QString(); }
QJsonValue JsonMean(double value) { return std::isfinite(value) ? QJsonValue(value) : QJsonValue(); }

}   // namespace

bool ForEachLogRecord(const QString &path, const std::function<void(const SInfo &)> &take)
{
  QFile file;
  std::int32_t count = 0;
  if (!OpenDataLog(file, path, count))
    return false;
  for (std::int32_t k = 0; k < count; ++k) {
    SInfo record;
    if (!DataLog::ReadRecord(file, k, record)) {
      Fail(QStringLiteral("%1: record %2 could not be read").arg(path).arg(k + 1));
      return false;
    }
    take(record);
  }
  NoteTrailingBytes(path, file.size() - DataLog::RecordOffset(count));
  return true;
}

int CmdLog(const SCliArgs &args)
{
  if (args.Operands.size() != 1)
    return Fail(QStringLiteral("log needs FILE.zlf"));
  const QString format = args.Format.isEmpty() ? QStringLiteral("csv") : args.Format;
  if (format != QLatin1String("csv") && format != QLatin1String("json"))
    return Fail(QStringLiteral("log prints csv or json, not \"%1\"").arg(format));
  const QString &path = args.Operands.constFirst();
  QFile file;
  std::int32_t count = 0;
  if (!OpenDataLog(file, path, count))
    return 1;
  // The day count of ReadTime is kept as it is; the time a person reads comes last.
  const QString header = QStringLiteral("RecordNo,") + LiveCsvHeader() + QLatin1Char(',') + TimeColumn;
  const QStringList names = header.split(QLatin1Char(','));
  const bool json = format == QLatin1String("json");
  if (json)
    Out() << "{\"records\": [";
  else
    Out() << header << '\n';
  const std::int32_t rows = args.Count >= 0 ? std::min<std::int32_t>(count, args.Count) : count;
  for (std::int32_t k = 0; k < rows; ++k) {
    SInfo record;
    if (!DataLog::ReadRecord(file, k, record))
      return Fail(QStringLiteral("%1: record %2 could not be read").arg(path).arg(k + 1));
    const QString row =
        QString::number(record.RecordNo) + QLatin1Char(',') + LiveCsvRow(record) + QLatin1Char(',') + TimeCell(record);
    if (json)
      Out() << (k ? ",\n  " : "\n  ") << QJsonDocument(JsonRow(names, row)).toJson(QJsonDocument::Compact);
    else
      Out() << row << '\n';
  }
  if (json)
    Out() << (rows ? "\n" : "") << "]}\n";
  NoteTrailingBytes(path, file.size() - DataLog::RecordOffset(count));
  return 0;
}

int CmdLogStats(const SCliArgs &args)
{
  if (args.Operands.isEmpty())
    return Fail(QStringLiteral("log-stats needs LOG.zlf"));
  TAllCalibration calibrations;
  if (args.Options.value(QStringLiteral("map")).isEmpty())
    return Fail(QStringLiteral("log-stats needs --map NAME, one of %1").arg(MapNames(calibrations)));
  const QString format = args.Format.isEmpty() ? QStringLiteral("csv") : args.Format;
  if (format != QLatin1String("csv") && format != QLatin1String("json"))
    return Fail(QStringLiteral("log-stats prints csv or json, not \"%1\"").arg(format));
  const TCalibration *map = FindMap(calibrations, args.Options.value(QStringLiteral("map")));
  if (!map)
    return Fail(QStringLiteral("no map \"%1\"; the maps are %2").arg(args.Options.value(QStringLiteral("map")), MapNames(calibrations)));

  TLogStatsAccumulator accumulator(*map);
  for (const QString &path : args.Operands)
    if (!ForEachLogRecord(path, [&accumulator](const SInfo &record) { accumulator.Add(record); }))
      return 1;

  const SMapStatistics stats = accumulator.Result();
  const bool json = format == QLatin1String("json");
  QJsonArray cells;
  if (!json)
    Out() << "row,column,rpm,flow,records,afr,advance\n";
  for (int r = 0; r < stats.Rows; ++r)
    for (int c = 0; c < stats.Columns; ++c) {
      const SCellStatistics &cell = stats.At(r, c);
      if (cell.Records == 0)
        continue;
      // Rows and columns count from 1 as the table editor shows them; flow n is FlowValue n.
      const int row = r + 1, column = c + 1, rpm = stats.Rpm[std::size_t(c)];
      if (json)
        cells.append(QJsonObject{{QStringLiteral("row"), row},
                                 {QStringLiteral("column"), column},
                                 {QStringLiteral("rpm"), rpm},
                                 {QStringLiteral("flow"), row},
                                 {QStringLiteral("records"), cell.Records},
                                 {QStringLiteral("afr"), JsonMean(cell.MeanAfr)},
                                 {QStringLiteral("advance"), JsonMean(cell.MeanAdvance)}});
      else
        Out() << row << ',' << column << ',' << rpm << ',' << row << ',' << cell.Records << ','
              << Mean(cell.MeanAfr) << ',' << Mean(cell.MeanAdvance) << '\n';
    }
  if (json)
    Out() << QJsonDocument(QJsonObject{{QStringLiteral("map"), stats.MapName},
                                       {QStringLiteral("records"), stats.Records},
                                       {QStringLiteral("cells"), cells}})
                 .toJson(QJsonDocument::Indented);
  return 0;
}

int CmdPackets(const SCliArgs &args)
{
  if (args.Operands.size() != 1)
    return Fail(QStringLiteral("packets needs FILE.zlp"));
  const QString &path = args.Operands.constFirst();
  QFile file;
  if (!OpenForReading(file, path))
    return 1;
  const std::int32_t count = PacketLog::RecordCountForSize(file.size());
  // A file that is not a packet log is refused whole before a line is printed, as the virtual
  // ECU's replay refuses it, rather than listed as packets of garbage.
  for (std::int32_t k = 0; k < count; ++k) {
    SPacket record;
    if (!PacketLog::ReadRecord(file, k, record))
      return Fail(QStringLiteral("%1: packet %2 could not be read").arg(path).arg(k));
    if (const QString fault = PacketLog::RecordFault(record); !fault.isEmpty())
      return Fail(QStringLiteral("%1: record %2 (offset %3) is not a packet log record: %4")
                      .arg(path)
                      .arg(k)
                      .arg(qint64(k) * PacketLog::RecordSize)
                      .arg(fault));
  }
  const std::int32_t rows = args.Count >= 0 ? std::min<std::int32_t>(count, args.Count) : count;
  for (std::int32_t k = 0; k < rows; ++k) {
    SPacket record;
    if (!PacketLog::ReadRecord(file, k, record))
      return Fail(QStringLiteral("%1: packet %2 could not be read").arg(path).arg(k));
    const QString payload = PacketLog::PayloadHex(record);
    Out() << k << ' ' << record.Type << ' ' << record.Length << ' '
          << (payload.isEmpty() ? QStringLiteral("-") : payload) << '\n';
  }
  NoteTrailingBytes(path, file.size() - qint64(count) * PacketLog::RecordSize);
  return 0;
}
