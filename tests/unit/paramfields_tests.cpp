#include "model/paramfields.h"
#include "files/paramsjson.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

bool Reserved(EParamBlock block, std::size_t byte)
{
  return block == EParamBlock::Main && (byte == 10 || (byte >= 26 && byte <= 28) || (byte >= 32 && byte <= 43));
}

std::string Describe(const SParamField &f) { return std::string(f.Name) + (f.Block == EParamBlock::Main ? " (main)" : " (extra)"); }

}   // namespace

// Every byte of both blocks belongs to exactly one field, except the reserved ones, which belong
// to none: a field left out, placed twice or reaching past its block shows here.
TEST(ParamFields, FieldsCoverEveryByteButTheReservedOnesOnce)
{
  for (const EParamBlock block : {EParamBlock::Main, EParamBlock::Extra}) {
    std::vector<int> owners(BlockSize(block), 0);
    for (const SParamField &f : ParamFields) {
      if (f.Block != block)
        continue;
      SCOPED_TRACE(Describe(f));
      ASSERT_TRUE(f.Size == 1 || f.Size == 2);
      ASSERT_LE(f.Offset + f.Size, BlockSize(block));
      for (std::size_t k = 0; k < f.Size; ++k)
        ++owners[f.Offset + k];
      EXPECT_EQ(FindParamField(block, f.Name), &f) << "names are unique within a block";
    }
    for (std::size_t byte = 0; byte < owners.size(); ++byte)
      EXPECT_EQ(owners[byte], Reserved(block, byte) ? 0 : 1) << "byte " << byte;
  }
  EXPECT_EQ(FindParamField(EParamBlock::Main, "KnockGain"), nullptr) << "a field of the other block";
  EXPECT_EQ(FindParamField(EParamBlock::Extra, "NoSuchField"), nullptr);
}

// The table reads and writes the same bytes as the struct members, with their sign, and writes
// only its own bytes.
TEST(ParamFields, ValuesGoThroughTheFieldsOwnBytesWithTheirSign)
{
  struct SCase {
    const char *Name;
    EParamBlock Block;
    int Written;
    int Read;   // what the table and the member read back
    int (*Member)(const SParams &, const SParamsExt &);
  };
  const SCase cases[] = {
      {"Oktan", EParamBlock::Main, -31, -31, [](const SParams &p, const SParamsExt &) { return int(p.Oktan); }},
      {"BuzzRpm", EParamBlock::Main, 0xABCD, 0xABCD, [](const SParams &p, const SParamsExt &) { return int(p.BuzzRpm); }},
      {"DadFlow1", EParamBlock::Main, -300, -300, [](const SParams &p, const SParamsExt &) { return int(p.DadFlow1); }},
      {"DadFlow1", EParamBlock::Main, 40000, 32767, [](const SParams &p, const SParamsExt &) { return int(p.DadFlow1); }},
      {"DTCold", EParamBlock::Main, -5, 0, [](const SParams &p, const SParamsExt &) { return int(p.DTCold); }},
      {"LaunchRpm", EParamBlock::Main, 70000, 65535, [](const SParams &p, const SParamsExt &) { return int(p.LaunchRpm); }},
      {"CylCount", EParamBlock::Main, 300, 255, [](const SParams &p, const SParamsExt &) { return int(p.CylCount); }},
      {"InjVoltageCorr", EParamBlock::Extra, -5, -5, [](const SParams &, const SParamsExt &x) { return int(x.InjVoltageCorr); }},
      {"InjVoltageCorr", EParamBlock::Extra, -200, -128,
       [](const SParams &, const SParamsExt &x) { return int(x.InjVoltageCorr); }},
      {"KnockRecovery", EParamBlock::Extra, 200, 200, [](const SParams &, const SParamsExt &x) { return int(x.KnockRecovery); }},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Written));
    const SParamField *f = FindParamField(c.Block, c.Name);
    ASSERT_NE(f, nullptr);
    SParams p;
    SParamsExt x;
    std::memset(&p, 0x5A, sizeof p);
    std::memset(&x, 0x5A, sizeof x);
    SetFieldValue(p, x, *f, c.Written);
    EXPECT_EQ(FieldValue(p, x, *f), c.Read);
    EXPECT_EQ(c.Member(p, x), c.Read);
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(f->Block == EParamBlock::Main ? static_cast<const void *>(&p)
                                                                                              : static_cast<const void *>(&x));
    for (std::size_t k = 0; k < BlockSize(f->Block); ++k) {
      if (k < f->Offset || k >= f->Offset + f->Size) {
        ASSERT_EQ(bytes[k], 0x5A) << "byte " << k << " is not the field's";
      }
    }
    const auto *other = reinterpret_cast<const std::uint8_t *>(f->Block == EParamBlock::Main ? static_cast<const void *>(&x)
                                                                                              : static_cast<const void *>(&p));
    EXPECT_EQ(other[0], 0x5A) << "the other block is untouched";
  }
}

// The editor's range of every field fits the field, and its ends survive store, show, crop and
// store again unchanged, so opening and closing the editor never moves a value at an end.
TEST(ParamFields, EditorRangeEndsFitTheirFieldsAndComeBackAsTheyWent)
{
  int withControl = 0;
  for (const SParamField &f : ParamFields) {
    if (!f.Control)
      continue;
    ++withControl;
    ASSERT_LT(f.Min, f.Max) << Describe(f);
    const SValueRange type = StoredRange(f);
    for (const double end : {f.Min, f.Max}) {
      SCOPED_TRACE(Describe(f) + " at " + std::to_string(end));
      const int stored = StoredValue(f, end);
      EXPECT_GE(stored, type.Min);
      EXPECT_LE(stored, type.Max);
      const double shown = ShownValue(f, stored);
      // A period shows a speed a little off the one typed (13000 rpm is the period 769, shown as
      // 13003); every other unit shows the end exactly.
      if (f.Unit != EParamUnit::Rpm) {
        EXPECT_DOUBLE_EQ(shown, end);
      }
      EXPECT_EQ(StoredValue(f, std::clamp(shown, f.Min, f.Max)), stored);
    }
  }
  EXPECT_EQ(withControl, 27);
}

// The largest and smallest value each field's type holds, given in shown units as a document
// gives them, are stored as exactly those values: the conversions lose no unit at the ends.
TEST(ParamFields, ShownRangeEndsStoreAsTheTypesEnds)
{
  for (const SParamField &f : ParamFields) {
    SCOPED_TRACE(Describe(f));
    const SValueRange shown = ShownRange(f);
    const SValueRange type = StoredRange(f);
    if (f.Unit == EParamUnit::Rpm) {
      // The lowest speed is the longest period; a period is never 0 (that is "off").
      EXPECT_EQ(StoredValue(f, shown.Min), 65535);
      EXPECT_EQ(StoredValue(f, shown.Max), 1);
      EXPECT_EQ(StoredValue(f, shown.Min - 1), 65535) << "slower still is clamped, not wrapped";
      continue;
    }
    EXPECT_EQ(StoredValue(f, shown.Min), type.Min);
    EXPECT_EQ(StoredValue(f, shown.Max), type.Max);
    EXPECT_DOUBLE_EQ(ShownValue(f, StoredValue(f, shown.Max)), shown.Max);
  }
}

TEST(ParamFields, FixedDefaultsReplaceOnlyZeros)
{
  SParams zero{};
  ApplyFixedDefaults(zero);
  EXPECT_EQ(zero.CylCount, 4);
  EXPECT_EQ(zero.MaxRpm, 2000);
  EXPECT_EQ(zero.DpkvTotal, 132);
  EXPECT_EQ(zero.DpkvNo, 20);
  SParams zeroAgain{};
  zeroAgain.CylCount = 4;
  zeroAgain.MaxRpm = 2000;
  zeroAgain.DpkvTotal = 132;
  zeroAgain.DpkvNo = 20;
  EXPECT_EQ(std::memcmp(&zero, &zeroAgain, sizeof zero), 0) << "no other field changes";

  SParams set{};
  set.CylCount = 6;
  set.MaxRpm = 1000;
  set.DpkvTotal = 60;
  set.DpkvNo = 2;
  const SParams before = set;
  ApplyFixedDefaults(set);
  EXPECT_EQ(std::memcmp(&set, &before, sizeof set), 0);
}

// A document names exactly the fields of the table, each with the value the table shows (a
// period of 0 as 0, "off").
TEST(ParamFields, DocumentsNameEveryFieldOfTheTable)
{
  SParams p;
  SParamsExt x;
  std::memset(&p, 0x37, sizeof p);
  std::memset(&x, 0x37, sizeof x);
  p.BuzzRpm = 0;
  const QJsonObject doc = ParamsToJson(p, x);
  const QJsonObject main = doc.value(QStringLiteral("params")).toObject();
  const QJsonObject extra = doc.value(QStringLiteral("paramsExt")).toObject();
  int named = 0;
  for (const SParamField &f : ParamFields) {
    SCOPED_TRACE(Describe(f));
    const QJsonObject &object = f.Block == EParamBlock::Main ? main : extra;
    ASSERT_TRUE(object.contains(QLatin1String(f.Name)));
    const int stored = FieldValue(p, x, f);
    const double expected = f.Unit == EParamUnit::Rpm && stored == 0 ? 0 : ShownValue(f, stored);
    EXPECT_DOUBLE_EQ(object.value(QLatin1String(f.Name)).toDouble(), expected);
    ++named;
  }
  EXPECT_EQ(main.size() + extra.size(), named);
}
