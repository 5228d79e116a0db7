/*
 * Turns the two parameter blocks into a JSON object and back: "params" and "paramsExt" map each
 * field name to its shown value, and "raw" lists every byte of both blocks. Reading checks the
 * whole document first, then works on copies of the blocks, raw bytes before named fields. It
 * copies them back only when every field is accepted, so a failure leaves the caller's blocks as
 * they were.
 */
#include "files/paramsjson.h"

#include "model/paramfields.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

const char *BlockName(EParamBlock block) { return block == EParamBlock::Main ? "params" : "paramsExt"; }

// A period of 0 means "off" (buzzer, launch control) or "never set"; a document says 0 for it.
double Shown(const SParams &params, const SParamsExt &paramsExt, const SParamField &f)
{
  const int stored = FieldValue(params, paramsExt, f);
  // A speed field whose stored value is 0 shows 0 rather than what ShownValue would make of 0.
  return f.Unit == EParamUnit::Rpm && stored == 0 ? 0 : ShownValue(f, stored);
}

// The reverse rule: 0 given for a speed field stores 0.
int Stored(const SParamField &f, double shown) { return f.Unit == EParamUnit::Rpm && shown == 0 ? 0 : StoredValue(f, shown); }

// Twelve significant digits hide the last-bit error of a scaled product, so 127 * 0.1 prints as
// 12.7.
QString Number(double value) { return QString::number(value, 'g', 12); }

// A value is taken only when the field holds it: anything else would be saturated or wrapped
// into another value than the document asks for, and written without a word.
bool CheckValue(const SParamField &f, const QJsonValue &value, QString &error)
{
  const QString name = QStringLiteral("%1.%2").arg(QLatin1String(BlockName(f.Block)), QLatin1String(f.Name));
  const SValueRange range = ShownRange(f);
  const QString suffix = QLatin1String(f.Suffix);
  const bool speed = f.Unit == EParamUnit::Rpm;
  // For a speed field the hint starts with "0 (off) or ", since 0 is accepted there outside the
  // range.
  const QString allowed = QStringLiteral("%1a value from %2 to %3%4")
                              .arg(speed ? QStringLiteral("0 (off) or ") : QString(), Number(range.Min),
                                   Number(range.Max), suffix);
  // A string, boolean or null value fails here; isDouble holds for any JSON number.
  if (!value.isDouble() || !std::isfinite(value.toDouble())) {
    error = QStringLiteral("%1 must be a number; give %2").arg(name, allowed);
    return false;
  }
  const double v = value.toDouble();
  // The ends are products such as 127 * 0.1, which the 12.7 typed may miss in the last bit.
  const double slack = 1e-9 * std::max(1.0, std::abs(v));
  const bool off = speed && v == 0;
  // The slack grows with the value, 1.27e-8 for 12.7, but never falls below 1e-9, so 0.5 gets
  // 1e-9.
  if (!off && (v < range.Min - slack || v > range.Max + slack)) {
    error = QStringLiteral("%1 is %2%3; give %4").arg(name, Number(v), suffix, allowed);
    return false;
  }
  return true;
}

bool CheckFields(const QJsonObject &object, EParamBlock block, QString &error)
{
  for (auto it = object.begin(); it != object.end(); ++it) {
    // Keys are looked up in the block's field list; the first unknown key or bad value ends the
    // check with its message.
    const SParamField *field = FindParamField(block, it.key().toStdString());
    if (!field) {
      error = QStringLiteral("unknown field %1.%2").arg(QLatin1String(BlockName(block)), it.key());
      return false;
    }
    if (!CheckValue(*field, it.value(), error))
      return false;
  }
  return true;
}

bool CheckRaw(const QJsonValue &value, int size, const char *name, QString &error)
{
  const QJsonArray array = value.toArray();
  // A missing or non-array value reads as an empty array and fails here, as does a list of another
  // length.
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

QJsonObject Fields(const SParams &params, const SParamsExt &paramsExt, EParamBlock block)
{
  QJsonObject object;
  for (const SParamField &f : ParamFields)
    if (f.Block == block)
      object.insert(QLatin1String(f.Name), Shown(params, paramsExt, f));
  return object;
}

QJsonArray Raw(const void *block, int size)
{
  QJsonArray array;
  // All size bytes of the block in memory order, reserved ones included.
  for (int k = 0; k < size; ++k)
    array.append(int(static_cast<const std::uint8_t *>(block)[k]));
  return array;
}

void ReadRaw(const QJsonValue &value, void *block, int size)
{
  const QJsonArray array = value.toArray();
  // No check here: CheckRaw has already ensured exactly size whole numbers from 0 to 255.
  for (int k = 0; k < size; ++k)
    static_cast<std::uint8_t *>(block)[k] = std::uint8_t(array[k].toInt());
}

// The document has been checked: every field named is known and its value one the field holds.
// A value as the block already shows it is left alone: rounded for display (850 rpm for the
// period 11765), it would otherwise come back as another byte. Any other must be one the editor
// takes, or nothing is changed.
bool ReadFields(const QJsonObject &object, EParamBlock block, SParams &params, SParamsExt &paramsExt, QString &error,
                QStringList *notes)
{
  // Changes are gathered first and written only after every field of the block has passed, so a
  // rejected field means none of them is written.
  std::vector<std::pair<const SParamField *, double>> changes;
  for (const SParamField &f : ParamFields) {
    if (f.Block != block || !object.contains(QLatin1String(f.Name)))
      continue;
    const double value = object.value(QLatin1String(f.Name)).toDouble();
    // Only a value the document moves by more than 1e-9 from the shown one goes through
    // EditorAccepts and is written.
    if (std::abs(value - Shown(params, paramsExt, f)) <= 1e-9)
      continue;
    std::string allowed;
    if (!EditorAccepts(f, value, &allowed)) {
      error = QStringLiteral("%1.%2 is %3%4; give %5")
                  .arg(QLatin1String(BlockName(block)), QLatin1String(f.Name), Number(value), QLatin1String(f.Suffix),
                       QString::fromStdString(allowed));
      return false;
    }
    changes.emplace_back(&f, value);
    // held is what the ECU will keep for the value; when it differs from the value by more than
    // 1e-9, a note names both.
    const double held = f.Unit == EParamUnit::Rpm && value == 0 ? 0.0 : HeldValue(f, value);   // 0 rpm: off
    if (notes && std::abs(held - value) > 1e-9)
      notes->append(QStringLiteral("%1.%2 %3%4 is stored as %5%4, the nearest the ECU can hold")
                        .arg(QLatin1String(BlockName(block)), QLatin1String(f.Name), Number(value),
                             QLatin1String(f.Suffix), Number(held)));
  }
  for (const auto &[f, value] : changes)
    SetFieldValue(params, paramsExt, *f, Stored(*f, value));
  return true;
}

}   // namespace

QJsonObject ParamsToJson(const SParams &params, const SParamsExt &paramsExt)
{
  return QJsonObject{{QStringLiteral("params"), Fields(params, paramsExt, EParamBlock::Main)},
                     {QStringLiteral("paramsExt"), Fields(params, paramsExt, EParamBlock::Extra)},
                     {QStringLiteral("raw"), QJsonObject{{QStringLiteral("params"), Raw(&params, sizeof params)},
                                                        {QStringLiteral("paramsExt"), Raw(&paramsExt, sizeof paramsExt)}}}};
}

bool CheckParamsDocument(const QJsonObject &document, QString &error)
{
  const QString params = QStringLiteral("params"), paramsExt = QStringLiteral("paramsExt"), raw = QStringLiteral("raw");
  // One of the three parts is enough; the others may be absent.
  if (!document.contains(params) && !document.contains(paramsExt) && !document.contains(raw)) {
    error = QStringLiteral("not a parameter document: no \"params\", \"paramsExt\" or \"raw\"");
    return false;
  }
  for (const QString &key : {params, paramsExt, raw}) {
    if (document.contains(key) && !document.value(key).isObject()) {
      error = QStringLiteral("\"%1\" must be an object").arg(key);
      return false;
    }
  }
  if (document.contains(raw)) {
    const QJsonObject bytes = document.value(raw).toObject();
    // With "raw" present, both lists must be there, each of its block's exact size.
    if (!CheckRaw(bytes.value(params), sizeof(SParams), "params", error) ||
        !CheckRaw(bytes.value(paramsExt), sizeof(SParamsExt), "paramsExt", error))
      return false;
  }
  // An absent part reads as an empty object, which passes.
  return CheckFields(document.value(params).toObject(), EParamBlock::Main, error) &&
         CheckFields(document.value(paramsExt).toObject(), EParamBlock::Extra, error);
}

bool ParamsFromJson(const QJsonObject &document, SParams &params, SParamsExt &paramsExt, QString &error,
                    QStringList *notes)
{
  if (!CheckParamsDocument(document, error))
    return false;
  SParams main = params;
  SParamsExt extra = paramsExt;
  // Raw bytes are laid down first, so named fields are compared with, and applied over, what the
  // raw bytes show.
  if (document.contains(QStringLiteral("raw"))) {
    const QJsonObject raw = document.value(QStringLiteral("raw")).toObject();
    ReadRaw(raw.value(QStringLiteral("params")), &main, sizeof main);
    ReadRaw(raw.value(QStringLiteral("paramsExt")), &extra, sizeof extra);
  }
  QStringList held;
  if (!ReadFields(document.value(QStringLiteral("params")).toObject(), EParamBlock::Main, main, extra, error, &held) ||
      !ReadFields(document.value(QStringLiteral("paramsExt")).toObject(), EParamBlock::Extra, main, extra, error, &held))
    return false;
  // Notes reach the caller only when both blocks were read.
  if (notes)
    *notes += held;
  params = main;
  paramsExt = extra;
  return true;
}
