/*
 * Describes each named parameter by block, byte offset, size and sign, and converts between the
 * bytes of SParams or SParamsExt, the stored integer and the value a technician sees. A field is
 * found in ParamFields (FindParamField), its integer is read or written through Bytes (FieldValue,
 * SetFieldValue), and it is turned into shown units and back (ShownValue, StoredValue). The range
 * functions build on these: StoredRange comes from size and sign alone, HeldValue sends a shown
 * value through storage and back, and EditorRange and EditorAccepts use both to decide what the
 * parameter editor lets a technician enter.
 */
#include "model/paramfields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

// Place, size and sign come from the structs themselves, so the table cannot drift from them.
#define ZOLT_MAIN_FIELD(member)                                                                       \
  #member, EParamBlock::Main, offsetof(SParams, member), sizeof(SParams::member),                     \
      std::is_signed_v<decltype(SParams::member)>
// Same as the main-block macro, but offsets and sizes are taken from SParamsExt, so an offset
// counts from the start of the extra block, not of SParams.
#define ZOLT_EXTRA_FIELD(member)                                                                      \
  #member, EParamBlock::Extra, offsetof(SParamsExt, member), sizeof(SParamsExt::member),              \
      std::is_signed_v<decltype(SParamsExt::member)>

// Each entry fills SParamField in member order: the macro's five values, then unit, suffix and
// control, and, for fields with a spin edit, its Min, its Max and whether 0 switches it off.
// Entries with a nullptr control keep Min and Max at 0, and EditorAccepts checks them as lists or
// whole byte values instead. The 35 must equal the number of entries, because a shorter list still
// compiles and leaves the remaining entries default-filled.
const std::array<SParamField, 35> ParamFields{{
    {ZOLT_MAIN_FIELD(CylCount), EParamUnit::Count, "", nullptr},
    {ZOLT_MAIN_FIELD(ExtSwitch), EParamUnit::Count, "", nullptr},
    {ZOLT_MAIN_FIELD(Oktan), EParamUnit::HalfDegrees, " degrees", "V_Oktan", -16, 16},
    {ZOLT_MAIN_FIELD(MaxUOZHH), EParamUnit::HalfDegrees, " degrees", "V_MaxUOZHH", 20, 40},
    {ZOLT_MAIN_FIELD(RpmHH), EParamUnit::Rpm, " rpm", "V_RPMHH", 400, 2500},
    {ZOLT_MAIN_FIELD(MaxRpm), EParamUnit::Rpm, " rpm", "V_MaxRPM", 400, 13000},
    {ZOLT_MAIN_FIELD(EPHHDelay), EParamUnit::Tenths, " s", "V_EPHHDelay", 0, 2.5},
    {ZOLT_MAIN_FIELD(IgnOptions), EParamUnit::Count, "", nullptr},
    {ZOLT_MAIN_FIELD(DpkvTotal), EParamUnit::Count, "", "V_DPKV_TOTAL", 2, 254},
    {ZOLT_MAIN_FIELD(DpkvNo), EParamUnit::Count, "", "V_DPKV_NO", 1, 127},
    {ZOLT_MAIN_FIELD(StartAngle), EParamUnit::Count, " degrees", "V_StartAngle", -10, 10},
    {ZOLT_MAIN_FIELD(DHCorrection), EParamUnit::HalfDegrees, " degrees", "V_DHCorrection", -30, 30},
    {ZOLT_MAIN_FIELD(TempCorrHH), EParamUnit::Count, " degrees C", "V_DTHHon", -30, 125},
    {ZOLT_MAIN_FIELD(DTCold), EParamUnit::Volts, " V", "V_DTColdLevel", 0, 5},
    {ZOLT_MAIN_FIELD(DTHot), EParamUnit::Volts, " V", "V_DTHotLevel", 0, 5},
    {ZOLT_MAIN_FIELD(DadAtmo), EParamUnit::Volts, " V", "V_DAD_AtmoLevel", 0, 5},
    {ZOLT_MAIN_FIELD(DadFlow16), EParamUnit::Volts, " V", "V_DAD_Offset16", 0, 5},
    {ZOLT_MAIN_FIELD(DadFlow1), EParamUnit::Volts, " V", "V_DAD_Offset1", 0, 5},
    {ZOLT_MAIN_FIELD(CalibrVolt), EParamUnit::Tenths, " V", "V_CalibrVolt", -10, 10},
    {ZOLT_MAIN_FIELD(SensorOptions), EParamUnit::Count, "", nullptr},
    {ZOLT_MAIN_FIELD(TempSensorOptions), EParamUnit::Count, "", nullptr},
    {ZOLT_MAIN_FIELD(BuzzTemp), EParamUnit::Count, " degrees C", "V_BuzzTempValue", 0, 125, true},
    {ZOLT_MAIN_FIELD(BuzzRpm), EParamUnit::Rpm, " rpm", "V_BuzzRPMValue", 400, 20000, true},
    {ZOLT_MAIN_FIELD(BuzzVolt), EParamUnit::Tenths, " V", "V_BuzzNaprValue", 0, 15, true},
    {ZOLT_MAIN_FIELD(LaunchRpm), EParamUnit::Rpm, " rpm", "V_Launch", 0, 13000, true},
    {ZOLT_EXTRA_FIELD(KnockFreq), EParamUnit::Count, "", nullptr},
    {ZOLT_EXTRA_FIELD(KnockGain), EParamUnit::Count, "", nullptr},
    {ZOLT_EXTRA_FIELD(KnockFilter), EParamUnit::Count, "", nullptr},
    {ZOLT_EXTRA_FIELD(KnockMaxRetard), EParamUnit::HalfDegrees, " degrees", "V_DD_MaxRetard", 0, 15},
    {ZOLT_EXTRA_FIELD(KnockRetardStep), EParamUnit::HalfDegrees, " degrees", "V_DD_RetardStep", 0, 15},
    {ZOLT_EXTRA_FIELD(KnockRecovery), EParamUnit::Count, "", "V_DD_RecoveryTime", 0, 255},
    {ZOLT_EXTRA_FIELD(AELevel), EParamUnit::Count, "", "V_AE_Level", 0, 255},
    {ZOLT_EXTRA_FIELD(AEMax), EParamUnit::Count, "", "V_AE_Max", 0, 255},
    {ZOLT_EXTRA_FIELD(AETime), EParamUnit::Count, "", "V_AE_Time", 0, 255},
    {ZOLT_EXTRA_FIELD(InjVoltageCorr), EParamUnit::Tenths, " V", "V_InjVoltageCorr", -10, 10},
}};

#undef ZOLT_MAIN_FIELD
#undef ZOLT_EXTRA_FIELD

// The size of the whole struct, reserved bytes included, which is what a copy of the complete
// block needs.
std::size_t BlockSize(EParamBlock block) { return block == EParamBlock::Main ? sizeof(SParams) : sizeof(SParamsExt); }

const SParamField *FindParamField(EParamBlock block, std::string_view name)
{
  // A linear scan over the 35 entries that returns the first entry of that block with that name; a
  // name from the other block never matches, even when the text is equal.
  for (const SParamField &f : ParamFields)
    if (f.Block == block && name == f.Name)
      return &f;
  return nullptr;
}

namespace {

const std::uint8_t *Bytes(const SParams &params, const SParamsExt &paramsExt, const SParamField &field)
{
  // The offset counts from the start of the field's own block, so the block decides which struct's
  // bytes the offset is added to; the other struct is not touched.
  return field.Block == EParamBlock::Main ? reinterpret_cast<const std::uint8_t *>(&params) + field.Offset
                                          : reinterpret_cast<const std::uint8_t *>(&paramsExt) + field.Offset;
}

std::uint8_t *Bytes(SParams &params, SParamsExt &paramsExt, const SParamField &field)
{
  // Reuses the const overload; casting the constness away is allowed because the pointer leads
  // into params or paramsExt, which the caller passed as non-const.
  return const_cast<std::uint8_t *>(Bytes(std::as_const(params), std::as_const(paramsExt), field));
}

}   // namespace

int FieldValue(const SParams &params, const SParamsExt &paramsExt, const SParamField &field)
{
  const std::uint8_t *at = Bytes(params, paramsExt, field);
  // A single byte is widened according to its sign: 0xF0 reads as -16 when Signed and as 240
  // otherwise.
  if (field.Size == 1)
    return field.Signed ? int(std::int8_t(at[0])) : int(at[0]);
  // Two bytes are little-endian, low byte first. The bytes 0xFF, 0xFF give 65535 unsigned, and the
  // int16_t cast turns the same word into -1 when Signed.
  const int word = at[0] | (at[1] << 8);
  return field.Signed ? int(std::int16_t(word)) : word;
}

void SetFieldValue(SParams &params, SParamsExt &paramsExt, const SParamField &field, int stored)
{
  std::uint8_t *at = Bytes(params, paramsExt, field);
  if (field.Size == 1) {
    // The value is saturated rather than wrapped, so 300 written to an unsigned byte stores 255
    // and -5 stores 0.
    at[0] = field.Signed ? std::uint8_t(SaturateTo<std::int8_t>(stored)) : SaturateTo<std::uint8_t>(stored);
    return;
  }
  // The word is clamped to its 16-bit type first. A signed -1 then splits into 0xFF, 0xFF, the
  // same bytes that FieldValue reads back as -1.
  const int word = field.Signed ? SaturateTo<std::int16_t>(stored) : SaturateTo<std::uint16_t>(stored);
  at[0] = std::uint8_t(word & 0xFF);
  at[1] = std::uint8_t((word >> 8) & 0xFF);
}

double ShownValue(const SParamField &field, int stored)
{
  switch (field.Unit) {
  case EParamUnit::Count:
    return stored;
  case EParamUnit::Rpm:
    return RpmPeriod(stored);
  case EParamUnit::HalfDegrees:
    return HalfDegreesShown(stored);
  case EParamUnit::Tenths:
    return TenthsShown(stored);
  case EParamUnit::Volts:
    return VoltageCountsShown(stored);
  }
  // Reached only for a unit outside the enum; the stored value is then shown unchanged.
  return stored;
}

int StoredValue(const SParamField &field, double shown)
{
  switch (field.Unit) {
  case EParamUnit::Count:
    return TruncateScaled(shown, 1.0);
  case EParamUnit::Rpm:
    // The shown speed is cut to a whole rpm before PeriodField turns it into a period, so 6500.9
    // rpm is handled as 6500 rpm.
    return PeriodField(TruncateScaled(shown, 1.0));
  case EParamUnit::HalfDegrees:
    return HalfDegreesStored(shown);
  case EParamUnit::Tenths:
    return TenthsStored(shown);
  case EParamUnit::Volts:
    return VoltageCountsStored(shown);
  }
  return 0;
}

SValueRange StoredRange(const SParamField &field)
{
  // Derived from size and sign only, whatever the unit, so a signed byte gives -128 to 127 even
  // where its spin edit allows far less.
  if (field.Size == 1)
    return field.Signed ? SValueRange{-128, 127} : SValueRange{0, 255};
  return field.Signed ? SValueRange{-32768, 32767} : SValueRange{0, 65535};
}

SValueRange ShownRange(const SParamField &field)
{
  // Speed falls as the period grows, so the smallest speed comes from the largest period, 65535,
  // and the largest speed from period 1; the stored minimum 0 is not used as an end.
  if (field.Unit == EParamUnit::Rpm)
    return {ShownValue(field, 65535), ShownValue(field, 1)};
  const SValueRange stored = StoredRange(field);
  return {ShownValue(field, int(stored.Min)), ShownValue(field, int(stored.Max))};
}

double HeldValue(const SParamField &field, double shown)
{
  const SValueRange stored = StoredRange(field);
  // Clamping to the type's ends matches what SetFieldValue would store, so for an unsigned
  // one-byte count, 300 comes back as 255.
  return ShownValue(field, std::clamp(StoredValue(field, shown), int(stored.Min), int(stored.Max)));
}

SValueRange EditorRange(const SParamField &field)
{
  // min and max can only widen the spin edit's range, never narrow it; an end is kept unless its
  // held value lies beyond it.
  return {std::min(field.Min, HeldValue(field, field.Min)), std::max(field.Max, HeldValue(field, field.Max))};
}

void ApplyFixedDefaults(SParams &params)
{
  // Only a zero is replaced; any nonzero value, even one outside the spin edit's range, is kept as
  // it stands.
  if (params.CylCount == 0)
    params.CylCount = DefaultCylCount;
  if (params.MaxRpm == 0)
    params.MaxRpm = DefaultMaxRpmPeriod;
  if (params.DpkvTotal == 0)
    params.DpkvTotal = DefaultDpkvTotal;
  if (params.DpkvNo == 0)
    params.DpkvNo = DefaultDpkvNo;
}

namespace {

std::string Number(double value)
{
  // to_string always writes six decimals, so 12.7 becomes "12.700000". The trailing zeros are cut,
  // and a bare point left after them, as in "5.", is removed too. The point stops the cut, so 120
  // keeps its zero.
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.')
    text.pop_back();
  return text;
}

// The entries of the editor's lists, by the field they set.
int ListSize(const SParamField &field)
{
  const std::string_view name = field.Name;
  if (name == "KnockFreq")
    return int(KnockFrequencyItems.size());
  if (name == "KnockGain")
    return int(KnockGainItems.size());
  if (name == "KnockFilter")
    return int(KnockFilterItems.size());
  // Any other field has no list, which sends EditorAccepts on to its other checks.
  return 0;
}

}   // namespace

bool EditorAccepts(const SParamField &field, double shown, std::string *allowed)
{
  // Writes the allowed text only when the caller asked for it, and always returns false, so each
  // check below can end with a single return.
  auto refuse = [allowed](std::string text) {
    if (allowed)
      *allowed = std::move(text);
    return false;
  };
  // A whole-number test shared by the list, bit-set and count checks: 2.5 fails it and -3.0
  // passes.
  const bool whole = shown == std::trunc(shown);
  // The cylinder count is checked against its list alone, not against its stored type, so 7 is
  // refused even though a byte can hold it.
  if (std::string_view(field.Name) == "CylCount") {
    for (int count : CylinderCounts)
      if (shown == count)
        return true;
    return refuse("2, 3, 4, 5, 6 or 8");
  }
  // A list with 6 entries accepts only the whole positions 0 to 5, counted from 0.
  if (const int entries = ListSize(field); entries > 0) {
    if (whole && shown >= 0 && shown < entries)
      return true;
    return refuse("a list position from 0 to " + std::to_string(entries - 1));
  }
  if (!field.Control) {   // a bit set, written whole
    // Any whole value the field's type holds is accepted, so an unsigned one-byte bit set takes 0
    // to 255.
    const SValueRange range = StoredRange(field);
    if (whole && shown >= range.Min && shown <= range.Max)
      return true;
    return refuse("a whole number from " + Number(range.Min) + " to " + Number(range.Max));
  }
  // Checked before the range, because 0 lies below the lower end of fields such as BuzzRpm, whose
  // spin edit starts at 400.
  if (field.OffAtZero && shown == 0)
    return true;
  // The ends are products such as 127 * 0.1, which the 12.7 typed may miss in the last bit.
  const double slack = 1e-9 * std::max(1.0, std::abs(shown));
  // The widened range is used, so a value the ECU already holds beyond a spin edit's end can be
  // entered again.
  const SValueRange range = EditorRange(field);
  const bool inside = shown >= range.Min - slack && shown <= range.Max + slack;
  // Count fields must also get a whole number; the other units take fractions within the range.
  if (inside && (field.Unit != EParamUnit::Count || whole))
    return true;
  // The "0 (off) or " part appears only when 0 is otherwise outside the range, and the suffix,
  // such as " rpm", follows the upper end.
  return refuse(std::string(field.OffAtZero && range.Min > 0 ? "0 (off) or " : "") +
                (field.Unit == EParamUnit::Count ? "a whole number from " : "a value from ") + Number(range.Min) +
                " to " + Number(range.Max) + field.Suffix);
}
