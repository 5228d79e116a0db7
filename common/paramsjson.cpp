/*
 * Turns the two parameter blocks into a JSON document and back, using its own table of fields
 * given by fixed byte offset and integer type. ParamsToJson writes each named field in shown units
 * under "params" and "paramsExt", and every byte of both blocks under "raw". ParamsFromJson runs
 * CheckParamsDocument over the whole document before writing anything, then copies the raw bytes,
 * then lays the named fields over them, so a named field wins over its raw bytes. A speed of 0
 * stands for a period of 0, meaning "off", in both directions.
 */
#include "paramsjson.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Raw shows the stored integer unchanged; the other units go through the shared conversion
// functions.
enum class EUnit { Raw, Rpm, HalfDegrees, Tenths, Volts };
enum class EType { U8, I8, U16, I16 };

struct SField {
  const char *Name;
  // The offset from the start of the block: SParams for MainFields and SParamsExt for ExtFields.
  int Offset;
  EType Type;
  EUnit Unit;
  const char *Suffix;   // the unit after a value in a message; empty for counts, bits and indices
};

// One table for both directions, in block order.
constexpr SField MainFields[] = {
    {"CylCount", 0, EType::U8, EUnit::Raw, ""},
    {"ExtSwitch", 1, EType::U8, EUnit::Raw, ""},
    {"Oktan", 2, EType::I8, EUnit::HalfDegrees, " degrees"},
    {"MaxUOZHH", 3, EType::U8, EUnit::HalfDegrees, " degrees"},
    {"RpmHH", 4, EType::U16, EUnit::Rpm, " rpm"},
    {"MaxRpm", 6, EType::U16, EUnit::Rpm, " rpm"},
    {"EPHHDelay", 8, EType::U8, EUnit::Tenths, " s"},
    {"IgnOptions", 9, EType::U8, EUnit::Raw, ""},
    {"DpkvTotal", 11, EType::U8, EUnit::Raw, ""},
    {"DpkvNo", 12, EType::U8, EUnit::Raw, ""},
    {"StartAngle", 13, EType::I8, EUnit::Raw, " degrees"},
    {"DHCorrection", 14, EType::I8, EUnit::HalfDegrees, " degrees"},
    {"TempCorrHH", 15, EType::I8, EUnit::Raw, " degrees C"},
    {"DTCold", 16, EType::U16, EUnit::Volts, " V"},
    {"DTHot", 18, EType::U16, EUnit::Volts, " V"},
    {"DadAtmo", 20, EType::I16, EUnit::Volts, " V"},
    {"DadFlow16", 22, EType::I16, EUnit::Volts, " V"},
    {"DadFlow1", 24, EType::I16, EUnit::Volts, " V"},
    {"CalibrVolt", 29, EType::I8, EUnit::Tenths, " V"},
    {"SensorOptions", 30, EType::U8, EUnit::Raw, ""},
    {"TempSensorOptions", 31, EType::U8, EUnit::Raw, ""},
    {"BuzzTemp", 44, EType::I8, EUnit::Raw, " degrees C"},
    {"BuzzRpm", 45, EType::U16, EUnit::Rpm, " rpm"},
    {"BuzzVolt", 47, EType::U8, EUnit::Tenths, " V"},
    {"LaunchRpm", 48, EType::U16, EUnit::Rpm, " rpm"},
};
// Offsets here count from the start of SParamsExt, and only these ten names are accepted under
// "paramsExt".
constexpr SField ExtFields[] = {
    {"KnockFreq", 0, EType::U8, EUnit::Raw, ""},
    {"KnockGain", 1, EType::U8, EUnit::Raw, ""},
    {"KnockFilter", 2, EType::U8, EUnit::Raw, ""},
    {"KnockMaxRetard", 3, EType::U8, EUnit::HalfDegrees, " degrees"},
    {"KnockRetardStep", 4, EType::U8, EUnit::HalfDegrees, " degrees"},
    {"KnockRecovery", 5, EType::U8, EUnit::Raw, ""},
    {"AELevel", 6, EType::U8, EUnit::Raw, ""},
    {"AEMax", 7, EType::U8, EUnit::Raw, ""},
    {"AETime", 8, EType::U8, EUnit::Raw, ""},
    {"InjVoltageCorr", 9, EType::I8, EUnit::Tenths, " V"},
};

int Get(const std::uint8_t *block, const SField &f)
{
  switch (f.Type) {
  case EType::U8:
    return block[f.Offset];
  case EType::I8:
    return std::int8_t(block[f.Offset]);
  case EType::U16:
    // Little-endian, with the low byte first, so the bytes 0x34, 0x12 read as 0x1234.
    return block[f.Offset] | (block[f.Offset + 1] << 8);
  case EType::I16:
    // The same word cast to int16_t, so 0xFFFF reads as -1.
    return std::int16_t(block[f.Offset] | (block[f.Offset + 1] << 8));
  }
  return 0;
}

void Set(std::uint8_t *block, const SField &f, int value)
{
  switch (f.Type) {
  case EType::U8:
    // A value beyond the type is saturated to the type's ends, not wrapped.
    block[f.Offset] = SaturateTo<std::uint8_t>(value);
    break;
  case EType::I8:
    block[f.Offset] = std::uint8_t(SaturateTo<std::int8_t>(value));
    break;
  case EType::U16:
  case EType::I16: {
    // Clamped to its own 16-bit type before it is split into a low and a high byte.
    const int v = f.Type == EType::U16 ? SaturateTo<std::uint16_t>(value) : SaturateTo<std::int16_t>(value);
    block[f.Offset] = std::uint8_t(v & 0xFF);
    block[f.Offset + 1] = std::uint8_t((v >> 8) & 0xFF);
    break;
  }
  }
}

double Shown(int stored, EUnit unit)
{
  switch (unit) {
  case EUnit::Raw:
    return stored;
  case EUnit::Rpm:
    // A period of 0 means "off" (buzzer, launch control) or "never set".
    return stored == 0 ? 0 : RpmPeriod(stored);
  case EUnit::HalfDegrees:
    return HalfDegreesShown(stored);
  case EUnit::Tenths:
    return TenthsShown(stored);
  case EUnit::Volts:
    return VoltageCountsShown(stored);
  }
  return stored;
}

int Stored(double shown, EUnit unit)
{
  switch (unit) {
  case EUnit::Raw:
    return TruncateScaled(shown, 1.0);
  case EUnit::Rpm:
    // 0 stays 0, a period of 0, so "off" survives the round trip instead of becoming a speed.
    return shown == 0 ? 0 : PeriodField(TruncateScaled(shown, 1.0));
  case EUnit::HalfDegrees:
    return HalfDegreesStored(shown);
  case EUnit::Tenths:
    return TenthsStored(shown);
  case EUnit::Volts:
    return VoltageCountsStored(shown);
  }
  return 0;
}

struct SRange {
  double Min;
  double Max;
};

SRange StoredRange(EType type)
{
  switch (type) {
  case EType::U8:
    return {0, 255};
  case EType::I8:
    return {-128, 127};
  case EType::U16:
    return {0, 65535};
  case EType::I16:
    return {-32768, 32767};
  }
  return {0, 0};
}

// What a field can show, from its smallest stored value to its largest. A speed field shows
// 152 rpm (the period 65535) up to 10,000,000 rpm (the period 1), and 0 for "off" besides.
SRange ShownRange(const SField &f)
{
  if (f.Unit == EUnit::Rpm)
    return {double(RpmPeriod(65535)), double(RpmPeriod(1))};
  const SRange stored = StoredRange(f.Type);
  return {Shown(int(stored.Min), f.Unit), Shown(int(stored.Max), f.Unit)};
}

// Up to 12 significant digits, so values such as 12.7 or -128 print without trailing digits.
QString Number(double value) { return QString::number(value, 'g', 12); }

// A value is taken only when the field holds it: anything else would be saturated or wrapped
// into another value than the document asks for, and written without a word.
bool CheckValue(const char *block, const SField &f, const QJsonValue &value, QString &error)
{
  // Messages name the field as block.field, for example "params.MaxRpm".
  const QString name = QStringLiteral("%1.%2").arg(QLatin1String(block), QLatin1String(f.Name));
  const SRange range = ShownRange(f);
  const QString suffix = QLatin1String(f.Suffix);
  // "0 (off) or " is offered only for speeds, because 0 lies outside their shown range.
  const QString allowed = QStringLiteral("%1a value from %2 to %3%4")
                              .arg(f.Unit == EUnit::Rpm ? QStringLiteral("0 (off) or ") : QString(), Number(range.Min),
                                   Number(range.Max), suffix);
  // Strings, booleans, null and any non-finite double are refused, because QJsonValue holds every
  // JSON number as a double.
  if (!value.isDouble() || !std::isfinite(value.toDouble())) {
    error = QStringLiteral("%1 must be a number; give %2").arg(name, allowed);
    return false;
  }
  const double v = value.toDouble();
  // The ends are products such as 127 * 0.1, which the 12.7 typed may miss in the last bit.
  const double slack = 1e-9 * std::max(1.0, std::abs(v));
  // A speed of 0 passes even though it lies below the shown range, and a value between the ends
  // need not be whole; Stored decides which integer it becomes. For example, TempCorrHH, a signed
  // byte shown as it is, refuses 130 with "params.TempCorrHH is 130 degrees C; give a value from
  // -128 to 127 degrees C".
  const bool off = f.Unit == EUnit::Rpm && v == 0;
  if (!off && (v < range.Min - slack || v > range.Max + slack)) {
    error = QStringLiteral("%1 is %2%3; give %4").arg(name, Number(v), suffix, allowed);
    return false;
  }
  return true;
}

template <std::size_t N>
bool CheckFields(const QJsonObject &object, const char *block, const SField (&fields)[N], QString &error)
{
  // Checks each key the object has, not each field of the table. A field left out is allowed and
  // keeps its bytes, while a key the table lacks ends the check. An absent block arrives here as
  // an empty object and passes.
  for (auto it = object.begin(); it != object.end(); ++it) {
    const SField *field = nullptr;
    for (const SField &f : fields)
      if (it.key() == QLatin1String(f.Name))
        field = &f;
    if (!field) {
      error = QStringLiteral("unknown field %1.%2").arg(QLatin1String(block), it.key());
      return false;
    }
    if (!CheckValue(block, *field, it.value(), error))
      return false;
  }
  return true;
}

bool CheckRaw(const QJsonValue &value, int size, const char *name, QString &error)
{
  const QJsonArray array = value.toArray();
  // The list must have the block's exact size, so a document never writes part of a block or
  // beyond it. A missing list is not an array and fails too.
  if (!value.isArray() || array.size() != size) {
    error = QStringLiteral("raw.%1 must be a list of %2 bytes").arg(QLatin1String(name)).arg(size);
    return false;
  }
  for (int k = 0; k < size; ++k) {
    const double b = array[k].toDouble(-1);
    if (!array[k].isDouble() || b != std::trunc(b) || b < 0 || b > 255) {
      error = QStringLiteral("raw.%1[%2] must be a whole number from 0 to 255").arg(QLatin1String(name)).arg(k);
      return false;
    }
  }
  return true;
}

template <std::size_t N> QJsonObject Fields(const std::uint8_t *block, const SField (&fields)[N])
{
  QJsonObject object;
  for (const SField &f : fields)
    object.insert(QLatin1String(f.Name), Shown(Get(block, f), f.Unit));
  return object;
}

QJsonArray Raw(const std::uint8_t *block, int size)
{
  QJsonArray array;
  // The bytes are written as integers from 0 to 255, in block order, reserved bytes included.
  for (int k = 0; k < size; ++k)
    array.append(int(block[k]));
  return array;
}

void ReadRaw(const QJsonValue &value, std::uint8_t *block, int size)
{
  const QJsonArray array = value.toArray();
  // Nothing is checked here, because CheckRaw has already made sure there are exactly size whole
  // numbers from 0 to 255.
  for (int k = 0; k < size; ++k)
    block[k] = std::uint8_t(array[k].toInt());
}

// The document has been checked: every field named is known and its value one the field holds.
template <std::size_t N> void ReadFields(const QJsonObject &object, std::uint8_t *block, const SField (&fields)[N])
{
  for (const SField &f : fields) {
    // A field missing from the object leaves its bytes as they are, whether they came from raw or
    // were already there.
    if (!object.contains(QLatin1String(f.Name)))
      continue;
    // A value as the block already shows it is left alone: rounded for display (850 rpm for the
    // period 11765), it would otherwise come back as another byte.
    const double value = object.value(QLatin1String(f.Name)).toDouble();
    // Compared with what the block shows at this point, after any raw bytes were copied, so a
    // named value equal to the raw bytes' shown value keeps those bytes.
    if (std::abs(value - Shown(Get(block, f), f.Unit)) > 1e-9)
      Set(block, f, Stored(value, f.Unit));
  }
}

}   // namespace

QJsonObject ParamsToJson(const SParams &params, const SParamsExt &paramsExt)
{
  const auto *main = reinterpret_cast<const std::uint8_t *>(&params);
  const auto *ext = reinterpret_cast<const std::uint8_t *>(&paramsExt);
  // The raw copy covers the full structs, so bytes without a field name survive a round trip
  // through the document.
  return QJsonObject{{QStringLiteral("params"), Fields(main, MainFields)},
                     {QStringLiteral("paramsExt"), Fields(ext, ExtFields)},
                     {QStringLiteral("raw"), QJsonObject{{QStringLiteral("params"), Raw(main, sizeof params)},
                                                        {QStringLiteral("paramsExt"), Raw(ext, sizeof paramsExt)}}}};
}

bool CheckParamsDocument(const QJsonObject &document, QString &error)
{
  const QString params = QStringLiteral("params"), paramsExt = QStringLiteral("paramsExt"), raw = QStringLiteral("raw");
  // At least one of the three keys is needed; any other top-level key is ignored.
  if (!document.contains(params) && !document.contains(paramsExt) && !document.contains(raw)) {
    error = QStringLiteral("not a parameter document: no \"params\", \"paramsExt\" or \"raw\"");
    return false;
  }
  for (const QString &key : {params, paramsExt, raw}) {
    // A key that is present must hold an object; a missing key is read later as an empty object.
    if (document.contains(key) && !document.value(key).isObject()) {
      error = QStringLiteral("\"%1\" must be an object").arg(key);
      return false;
    }
  }
  // When "raw" is present, both of its lists must be there and complete.
  if (document.contains(raw)) {
    const QJsonObject bytes = document.value(raw).toObject();
    if (!CheckRaw(bytes.value(params), sizeof(SParams), "params", error) ||
        !CheckRaw(bytes.value(paramsExt), sizeof(SParamsExt), "paramsExt", error))
      return false;
  }
  // Fields are checked only after the raw lists, and the first error found is the one reported.
  return CheckFields(document.value(params).toObject(), "params", MainFields, error) &&
         CheckFields(document.value(paramsExt).toObject(), "paramsExt", ExtFields, error);
}

bool ParamsFromJson(const QJsonObject &document, SParams &params, SParamsExt &paramsExt, QString &error)
{
  // Nothing is written unless the whole document passes, so a failed read leaves params and
  // paramsExt as they were.
  if (!CheckParamsDocument(document, error))
    return false;
  auto *mainBytes = reinterpret_cast<std::uint8_t *>(&params);
  auto *extBytes = reinterpret_cast<std::uint8_t *>(&paramsExt);
  // The raw bytes go first so that the named fields below overwrite them where both are given.
  if (document.contains(QStringLiteral("raw"))) {
    const QJsonObject raw = document.value(QStringLiteral("raw")).toObject();
    ReadRaw(raw.value(QStringLiteral("params")), mainBytes, sizeof params);
    ReadRaw(raw.value(QStringLiteral("paramsExt")), extBytes, sizeof paramsExt);
  }
  ReadFields(document.value(QStringLiteral("params")).toObject(), mainBytes, MainFields);
  ReadFields(document.value(QStringLiteral("paramsExt")).toObject(), extBytes, ExtFields);
  return true;
}
