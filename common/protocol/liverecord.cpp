/*
 * Decodes ECU answer packets into SVersionFirmware and SInfo. It converts between QDateTime and a
 * fractional day count from 1899-12-30, and turns SInfo into CSV text and mode names. The decoders
 * read fixed offsets of SPacket::Data, and multi-byte words are little-endian. The CSV header and
 * the cell list are written in the same 30-column order, and LiveCsvColumns and LiveCsvRow are
 * derived from them so that columns and cells stay aligned.
 */
#include "protocol/liverecord.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <iterator>

namespace {

// Little-endian: Data[n] = 0x34 and Data[n+1] = 0x12 give 0x1234.
unsigned Word(const SPacket &p, int n) { return p.Data[n] | (unsigned(p.Data[n + 1]) << 8); }
std::uint8_t Bit(std::uint8_t byte, int bit) { return (byte >> bit) & 1u; }

// Day zero of the count: 1899-12-31 at noon is 1.5.
const QDate DayZero(1899, 12, 30);

}   // namespace

QString SVersionFirmware::FlagLetters() const
{
  QString letters;
  if (Flags & 1u)
    letters += QLatin1Char('F');
  if (Flags & 2u)
    letters += QLatin1Char('I');
  return letters;
}

SVersionFirmware DecodeVersionAnswer(const SPacket &answer)
{
  SVersionFirmware identity;
  int n = 0;
  // The version text ends at the first zero byte or after 12 bytes, whichever comes first.
  while (n < 12 && answer.Data[n] != 0)
    ++n;
  identity.Version = QString::fromLatin1(reinterpret_cast<const char *>(answer.Data), n);
  // Bytes 15 down to 12, so Data[12..15] = 01 02 03 04 reads "04030201".
  for (int k = 15; k >= 12; --k)
    identity.Id += QStringLiteral("%1").arg(answer.Data[k], 2, 16, QLatin1Char('0')).toUpper();
  identity.Flags = answer.Data[16];
  return identity;
}

void DecodeLivePacket(const SPacket &p, double lambdaCorrection, SInfo &info)
{
  const std::uint8_t *d = p.Data;
  // The first byte packs two modes: the low nibble is the work mode and the high nibble the test
  // mode.
  info.WorkMode = d[0] & 0x0F;
  info.TestMode = d[0] >> 4;
  info.ActiveTable = d[1] & 3;
  info.LimitRPM = Bit(d[1], 2);
  info.Carb = Bit(d[1], 3);
  info.EconomIdle = Bit(d[1], 4);
  info.AuxOut = Bit(d[1], 5);
  info.LimitAngle = Bit(d[2], 0);
  info.ErrMap = Bit(d[2], 1);
  info.ErrSync = Bit(d[2], 2);
  info.ErrWdt = Bit(d[2], 7);
  info.Half3 = d[3] * 0.5;
  info.Advance = d[4] * 0.5;
  info.FlowValue = d[5] * 0.0625;
  // Scaled so that a word of 1024 gives 5.0.
  info.Volts10 = Word(p, 10) * 0.0048828125;
  info.LambdaVolts = Word(p, 12) * 0.0048828125;
  info.Half16 = double(d[16] / 2);
  info.InjTime = d[19] * 0.02;
  info.Word21 = Word(p, 21);
  // For example, 1.0 lambda volts with no correction gives 12.0.
  info.AFR = info.LambdaVolts * 2 + 10 + lambdaCorrection;
  const unsigned period = Word(p, 6);
  // A zero period gives 0 instead of a division by zero; a period of 5000 gives 2000.
  info.RPM = period == 0 ? 0 : std::int32_t(10000000u / period);
  info.Byte8 = d[8];
  info.Byte9 = d[9];
  // The byte is read as signed, so 0xF6 gives -10.
  info.Temp = static_cast<std::int8_t>(d[14]);
  info.Voltage = d[15] / 10;
  info.Byte17 = d[17];
  info.Byte18 = d[18];
  info.TempAir = static_cast<std::int8_t>(d[20]);
}

double ToDayCount(const QDateTime &local)
{
  // The fraction comes from milliseconds since midnight, so 18:00 adds 0.75.
  const double days = DayZero.daysTo(local.date());
  return days + local.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime FromDayCount(double days)
{
  // A damaged log holds any bytes in its time stamps: a count far beyond any date (or NaN) is no
  // time at all, and converting it to whole days would overflow.
  constexpr double MaxDays = 1e9;
  // The negated test also rejects NaN, since every comparison with NaN is false.
  if (!(std::abs(days) <= MaxDays))
    return {};
  // Flooring keeps the fraction positive for negative counts: -0.25 gives whole -1 and 0.75 of a
  // day, which is 1899-12-29 18:00.
  const double whole = std::floor(days);
  const qint64 ms = std::llround((days - whole) * 86400000.0);
  return QDateTime(DayZero.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(0)).addMSecs(ms);
}

// The column names come from the header itself, so their count and order match the cells.
QStringList LiveCsvColumns() { return LiveCsvHeader().split(QLatin1Char(',')); }

QString LiveCsvRow(const SInfo &info) { return LiveCsvCells(info).join(QLatin1Char(',')); }

QString LiveCsvHeader()
{
  return QStringLiteral("WorkMode,TestMode,ActiveTable,LimitRPM,Carb,EconomIdle,AuxOut,LimitAngle,"
                        "ErrMap,ErrSync,ErrWdt,Half3,Advance,FlowValue,Volts10,LambdaVolts,Half16,"
                        "InjTime,Word21,AFR,RPM,Byte8,Byte9,Temp,Voltage,Byte17,Byte18,TempAir,"
                        "Valid,ReadTime");
}

QStringList LiveCsvCells(const SInfo &i)
{
  const QLocale c = QLocale::c();
  // The C locale always writes a decimal point, whatever the user's locale, with up to 12
  // significant digits.
  auto num = [&c](double v) { return c.toString(v, 'g', 12); };
  auto flag = [](std::uint8_t v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
  // This order must match LiveCsvHeader column for column, 30 cells in all.
  return {
      QString::number(i.WorkMode), QString::number(i.TestMode), QString::number(i.ActiveTable),
      flag(i.LimitRPM), flag(i.Carb), flag(i.EconomIdle), flag(i.AuxOut), flag(i.LimitAngle),
      flag(i.ErrMap), flag(i.ErrSync), flag(i.ErrWdt), num(i.Half3), num(i.Advance), num(i.FlowValue),
      num(i.Volts10), num(i.LambdaVolts), num(i.Half16), num(i.InjTime), num(i.Word21), num(i.AFR),
      QString::number(i.RPM), QString::number(i.Byte8), QString::number(i.Byte9), QString::number(i.Temp),
      QString::number(i.Voltage), QString::number(i.Byte17), QString::number(i.Byte18),
      QString::number(i.TempAir), QString::number(i.Valid), num(i.ReadTime)};
}

namespace {

// Their words belong to the dashboard, which showed them first: the catalogues keep them there.
const char *const WorkModes[] = {QT_TRANSLATE_NOOP("TOnline", "Stop"), QT_TRANSLATE_NOOP("TOnline", "Start"),
                                 QT_TRANSLATE_NOOP("TOnline", "Iddle"), QT_TRANSLATE_NOOP("TOnline", "Work")};
const char *const TestModes[] = {
    QT_TRANSLATE_NOOP("TOnline", "Off"),          QT_TRANSLATE_NOOP("TOnline", "Start angle"),
    QT_TRANSLATE_NOOP("TOnline", "Forced angle"), QT_TRANSLATE_NOOP("TOnline", "Test cylinders"),
    QT_TRANSLATE_NOOP("TOnline", "Auto oscillations"), QT_TRANSLATE_NOOP("TOnline", "Spark dryer"),
    QT_TRANSLATE_NOOP("TOnline", "Analyzer"),     QT_TRANSLATE_NOOP("TOnline", "Generator info")};

}   // namespace

QString WorkModeText(int mode)
{
  // Modes outside the table fall back to the first entry: mode 5 of the four work modes gives
  // "Stop".
  return QCoreApplication::translate("TOnline", WorkModes[mode >= 0 && mode < int(std::size(WorkModes)) ? mode : 0]);
}

QString TestModeText(int mode)
{
  // Eight test modes; the high nibble can reach 15, and anything past 7 shows as "Off".
  return QCoreApplication::translate("TOnline", TestModes[mode >= 0 && mode < int(std::size(TestModes)) ? mode : 0]);
}
