#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

double Linear(double channel)
{
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}   // namespace

double RelativeLuminance(const QColor &colour)
{
  const QColor c = colour.toRgb();
  return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double Ratio(const QColor &a, const QColor &b)
{
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor InkOn(const QColor &background)
{
  const QColor black(Qt::black), white(Qt::white);
  return Ratio(black, background) >= Ratio(white, background) ? black : white;
}

QColor Readable(const QColor &colour, const QColor &background, double ratio)
{
  if (Ratio(colour, background) >= ratio)
    return colour;
  // Lightness alone moves the colour toward the ink that reads best there: the hue, which is
  // what tells one trace or one zone from the other, stays.
  const bool lighter = InkOn(background) == QColor(Qt::white);
  const QColor hsl = colour.toHsl();
  for (int step = 1; step <= 100; ++step) {
    const float lightness = float(std::clamp(hsl.lightnessF() + (lighter ? 0.01 : -0.01) * step, 0.0, 1.0));
    // Judged as it will be drawn, in 8 bits a channel.
    const QColor rgb = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, hsl.alphaF()).toRgb();
    const QColor moved(rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
    if (Ratio(moved, background) >= ratio)
      return moved;
  }
  return InkOn(background);
}

QColor Mix(const QColor &from, const QColor &to, double share)
{
  const QColor a = from.toRgb(), b = to.toRgb();
  auto mix = [share](int x, int y) { return int(std::lround(x + (y - x) * share)); };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

bool IsDark(const QPalette &palette)
{
  return RelativeLuminance(palette.color(QPalette::Base)) < RelativeLuminance(palette.color(QPalette::Text));
}

}   // namespace Contrast
