/*
 * Converts a value as a technician sees it into the integer the parameter blocks store, and holds
 * the texts of the three knock-sensor lists whose positions SParamsExt bytes 0 to 2 store.
 * HalfDegreesStored, TenthsStored and VoltageCountsStored all truncate through TruncateScaled, and
 * SaturateTo then fits the int into the narrower field.
 */
#include "protocol/params.h"

#include <cmath>
#include <limits>

int TruncateScaled(double shown, double factor)
{
  // Example: 2.3 * 10 gives 22.999999999999996, and the nudge makes it 23.000000000999996, which
  // truncates to 23; -2.3 * 10 is nudged down the same way to -23. Only a product within 1e-9
  // below a whole number is carried over it, so 22.5 still gives 22.
  const double product = shown * factor;
  const double truncated = std::trunc(product + (product < 0 ? -1e-9 : 1e-9));
  // A NaN fails both comparisons below, so without this check it would reach the int conversion.
  if (std::isnan(truncated))
    return 0;
  // Both ends are exact doubles, and a truncated value inside them converts exactly.
  if (truncated <= double(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  // Infinite or very large inputs end here or in the check above; for example, 1e12 tenths gives
  // INT_MAX.
  if (truncated >= double(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return int(truncated);
}

// Band-pass centre frequencies in kHz.
const std::array<const char *, 64> KnockFrequencyItems{{
    " 1.22 ", " 1.26 ", " 1.31 ", " 1.35 ", " 1.40 ", " 1.45 ", " 1.51 ", " 1.57 ",
    " 1.63 ", " 1.71 ", " 1.78 ", " 1.87 ", " 1.96 ", " 2.07 ", " 2.18 ", " 2.31 ",
    " 2.46 ", " 2.54 ", " 2.62 ", " 2.71 ", " 2.81 ", " 2.92 ", " 3.03 ", " 3.15 ",
    " 3.28 ", " 3.43 ", " 3.59 ", " 3.76 ", " 3.95 ", " 4.16 ", " 4.39 ", " 4.66 ",
    " 4.95 ", " 5.12 ", " 5.29 ", " 5.48 ", " 5.68 ", " 5.90 ", " 6.12 ", " 6.37 ",
    " 6.64 ", " 6.94 ", " 7.27 ", " 7.63 ", " 8.02 ", " 8.46 ", " 8.95 ", " 9.50 ",
    " 10.12 ", " 10.46 ", " 10.83 ", " 11.22 ", " 11.65 ", " 12.10 ", " 12.60 ", " 13.14 ",
    " 13.72 ", " 14.36 ", " 15.07 ", " 15.84 ", " 16.71 ", " 17.67 ", " 18.76 ", " 19.98 ",
}};

// Amplifier gains.
const std::array<const char *, 64> KnockGainItems{{
    " 2.000 ", " 1.882 ", " 1.778 ", " 1.684 ", " 1.600 ", " 1.523 ", " 1.455 ", " 1.391 ",
    " 1.333 ", " 1.280 ", " 1.231 ", " 1.185 ", " 1.143 ", " 1.063 ", " 1.000 ", " 0.944 ",
    " 0.895 ", " 0.850 ", " 0.810 ", " 0.773 ", " 0.739 ", " 0.708 ", " 0.680 ", " 0.654 ",
    " 0.630 ", " 0.607 ", " 0.586 ", " 0.567 ", " 0.548 ", " 0.500 ", " 0.471 ", " 0.444 ",
    " 0.421 ", " 0.400 ", " 0.381 ", " 0.364 ", " 0.348 ", " 0.333 ", " 0.320 ", " 0.308 ",
    " 0.296 ", " 0.286 ", " 0.276 ", " 0.267 ", " 0.258 ", " 0.250 ", " 0.236 ", " 0.222 ",
    " 0.211 ", " 0.200 ", " 0.190 ", " 0.182 ", " 0.174 ", " 0.167 ", " 0.160 ", " 0.154 ",
    " 0.148 ", " 0.143 ", " 0.138 ", " 0.133 ", " 0.129 ", " 0.125 ", " 0.118 ", " 0.111 ",
}};

// Integrator filter settings.
const std::array<const char *, 32> KnockFilterItems{{
    " 40 ", " 45 ", " 50 ", " 55 ", " 60 ", " 65 ", " 70 ", " 75 ",
    " 80 ", " 90 ", " 100 ", " 110 ", " 120 ", " 130 ", " 140 ", " 150 ",
    " 160 ", " 180 ", " 200 ", " 220 ", " 240 ", " 260 ", " 280 ", " 300 ",
    " 320 ", " 360 ", " 400 ", " 440 ", " 480 ", " 520 ", " 560 ", " 600 ",
}};
