/*
 * Checks, case by case, the conversions between the values the editor shows and the integers the
 * ECU parameter fields store: speeds and their periods, half degrees, tenths, voltage counts,
 * saturation into narrow field types and the knock choice lists. Each one-argument wrapper below
 * turns one conversion into a double-to-double function, so one table drives the Table test. The
 * remaining tests sweep ranges and pin down, at compile time, which argument types the speed
 * conversions accept.
 */
#include "protocol/params.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct SConversionCase {
  const char *What;
  double (*Convert)(double);
  double Input;
  double Expected;
};

// Speed and period convert through the same function: 5000 gives 2000 and 2000 gives 5000, so the
// cases read as 10,000,000 divided by the input and truncated (850 gives 11764, 13000 gives 769).
double Period(double x) { return RpmPeriod(int(x)); }
// The 16-bit field form clamps at 65535: 153 rpm gives 65359, while 152 rpm would give 65789 and
// so stores 65535, as 0 does.
double Field(double rpm) { return PeriodField(int(rpm)); }
// A speed held in a double, as a document or an edit box has it, goes in through TruncateScaled.
double FieldOfTyped(double rpm) { return PeriodField(TruncateScaled(rpm, 1.0)); }
double Truncated(double x) { return TruncateScaled(x, 1.0); }
// Stored half degrees are the shown value times two, truncated toward zero: -0.75 gives -1.5 and
// stores -1, and 20.3 gives 40.6 and stores 40.
double HalfShown(double stored) { return HalfDegreesShown(int(stored)); }
double HalfStored(double shown) { return HalfDegreesStored(shown); }
double TenthShown(double stored) { return TenthsShown(int(stored)); }
double TenthStored(double shown) { return TenthsStored(shown); }
// The cases use 204.8 counts per volt: 1 V stores 204, 2.5 V stores 512, and one count shows as
// 5/1024 V.
double VoltShown(double stored) { return VoltageCountsShown(int(stored)); }
double VoltStored(double volts) { return VoltageCountsStored(volts); }
// A signed tenths value as the byte that goes into an int8 field, read back as unsigned.
double Int8Byte(double shown)
{
  // -0.5 V is -5 tenths, and copying that int8 out as a uint8 gives its two's complement byte, 251
  // or 0xFB.
  const std::int8_t v = SaturateTo<std::int8_t>(TenthsStored(shown));
  std::uint8_t byte;
  std::memcpy(&byte, &v, 1);
  return byte;
}

// A typed 1e12 first saturates to the largest int, whose period would truncate to 0, yet the table
// expects 1, leaving 0 to mean off.
const SConversionCase ConversionCases[] = {
    {"5000 rpm to its period", Period, 5000, 2000},
    {"period 2000 back to rpm", Period, 2000, 5000},
    {"850 rpm to its period", Period, 850, 11764},
    {"period 11764 back to rpm", Period, 11764, 850},
    {"2500 rpm to its period", Period, 2500, 4000},
    {"13000 rpm to its period", Period, 13000, 769},
    {"period of 0 counts 0 as 1", Period, 0, 10'000'000},
    {"period of a negative counts it as 1", Period, -7, 10'000'000},
    {"16-bit field of 5000 rpm", Field, 5000, 2000},
    {"16-bit field of 153 rpm still fits", Field, 153, 65359},
    {"16-bit field of 152 rpm is clamped", Field, 152, 65535},
    {"16-bit field of 0 rpm is clamped", Field, 0, 65535},
    {"16-bit field of 1e12 rpm typed is the period 1, not the 0 of off", FieldOfTyped, 1e12, 1},
    {"16-bit field of -7000 rpm typed is clamped", FieldOfTyped, -7000, 65535},
    {"a huge value truncates to the largest int", Truncated, 1e12, std::numeric_limits<int>::max()},
    {"a huge negative value truncates to the smallest int", Truncated, -1e300, std::numeric_limits<int>::min()},
    {"infinity truncates to the largest int", Truncated, std::numeric_limits<double>::infinity(),
     std::numeric_limits<int>::max()},
    {"NaN truncates to 0", Truncated, std::numeric_limits<double>::quiet_NaN(), 0},
    {"a product beyond the double range saturates", VoltStored, 1e308, std::numeric_limits<int>::max()},
    {"the int ends themselves stay", Truncated, -2147483648.0, std::numeric_limits<int>::min()},
    {"Hall correction 2.5 stored", HalfStored, 2.5, 5},
    {"Hall correction -0.5 stored", HalfStored, -0.5, -1},
    {"half degrees truncate toward zero", HalfStored, -0.75, -1},
    {"half degrees truncate down", HalfStored, 20.3, 40},
    {"Hall correction 5 shown", HalfShown, 5, 2.5},
    {"Hall correction -1 shown", HalfShown, -1, -0.5},
    {"tenths stored", TenthStored, 2.3, 23},
    {"tenths truncate toward zero", TenthStored, -0.55, -5},
    {"tenths shown", TenthShown, 25, 2.5},
    {"volts stored", VoltStored, 1.0, 204},
    {"volts stored at 2.5", VoltStored, 2.5, 512},
    {"volts stored at full scale", VoltStored, 5.0, 1024},
    {"volts at 1.25 are exactly 256 counts", VoltStored, 1.25, 256},
    {"counts shown", VoltShown, 1024, 5.0},
    {"counts shown at one count", VoltShown, 1, 0.0048828125},
    {"voltage correction -0.5 V", Int8Byte, -0.5, 0xFB},
    {"voltage correction -0.5 V shown again", TenthShown, -5, -0.5},
};

// A speed in a double must not reach the int conversions unchecked: such a call does not compile.
template <typename T> constexpr bool TakesASpeed = requires(T speed) { RpmPeriod(speed); };
// Each requires-expression is true only when the call compiles for T, so the asserts below break
// the build if a double argument is ever accepted.
template <typename T> constexpr bool FillsAPeriodField = requires(T speed) { PeriodField(speed); };
static_assert(TakesASpeed<int> && TakesASpeed<std::uint16_t> && !TakesASpeed<double>);
static_assert(FillsAPeriodField<int> && !FillsAPeriodField<double>);

}   // namespace

TEST(ParamsConversions, Table)
{
  for (const SConversionCase &c : ConversionCases)
    EXPECT_DOUBLE_EQ(c.Convert(c.Input), c.Expected) << c.What;
}

TEST(ParamsConversions, ValuesTypedInTenthsAndHundredthsTruncateToTheirOwnDigits)
{
  // Binary fractions must not cost a unit: k / 10 typed is k tenths, n / 100 V is trunc(n * 2.048).
  for (int k = -150; k <= 150; ++k)
    EXPECT_EQ(TenthsStored(k / 10.0), k) << k;
  // The integer product n * 2048 / 1000 truncates like the conversion must: n = 250 gives 512,
  // matching the 2.5 V table case.
  for (int n = 0; n <= 500; ++n)
    EXPECT_EQ(VoltageCountsStored(n / 100.0), n * 2048 / 1000) << n;
}

TEST(ParamsConversions, SaturationToFieldTypes)
{
  // Values beyond the target type stop at its nearest end instead of wrapping: 200 becomes 127 in
  // int8 and -1 becomes 0 in uint8.
  EXPECT_EQ(SaturateTo<std::int8_t>(200), 127);
  EXPECT_EQ(SaturateTo<std::int8_t>(-200), -128);
  EXPECT_EQ(SaturateTo<std::uint8_t>(-1), 0);
  EXPECT_EQ(SaturateTo<std::uint16_t>(70000), 65535);
  EXPECT_EQ(SaturateTo<std::int16_t>(1024), 1024);
}

TEST(ParamsConversions, KnockListsAreOrderedNumbersWithBlanksAround)
{
  // Each item must be a number with a blank on both sides and must move strictly one way; a failed
  // ASSERT_GE returns from this call of the lambda only.
  auto check = [](const auto &items, bool ascending, const char *what) {
    // The start of 0 makes an ascending list begin above zero; 1e9 is the ceiling for the first
    // item of a descending one.
    double previous = ascending ? 0.0 : 1e9;
    for (const char *item : items) {
      const std::string text(item);
      ASSERT_GE(text.size(), 3u) << what;
      EXPECT_EQ(text.front(), ' ') << what << " '" << text << "'";
      EXPECT_EQ(text.back(), ' ') << what << " '" << text << "'";
      const double value = std::stod(text);
      EXPECT_TRUE(ascending ? value > previous : value < previous) << what << " '" << text << "'";
      previous = value;
    }
  };
  check(KnockFrequencyItems, true, "frequency");
  check(KnockGainItems, false, "gain");
  check(KnockFilterItems, true, "filter");
  EXPECT_STREQ(KnockFrequencyItems.front(), " 1.22 ");
  EXPECT_STREQ(KnockFrequencyItems.back(), " 19.98 ");
  EXPECT_STREQ(KnockGainItems.back(), " 0.111 ");
  EXPECT_STREQ(KnockFilterItems.back(), " 600 ");
}
