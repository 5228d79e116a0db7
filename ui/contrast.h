#pragma once
// Colours that read on a background, for windows that follow the desktop's palette, light or
// dark: the contrast ratio of two colours as WCAG 2 defines it, black or white ink for a designed
// colour, and a designed colour moved in lightness until it stands out of a background.

#include <QColor>
#include <QPalette>

namespace Contrast {

// What text needs against its background; lines and marks need less.
constexpr double Text = 4.5;
constexpr double Graphics = 3.0;

// 0 for black … 1 for white, from the linear sRGB channels.
double RelativeLuminance(const QColor &colour);
// 1:1 for equal colours … 21:1 for black on white; the order does not matter.
double Ratio(const QColor &a, const QColor &b);
// Black or white, whichever stands out more of the background.
QColor InkOn(const QColor &background);
// The colour itself when it reaches the ratio against the background, otherwise the same hue made
// darker (on a light background) or lighter (on a dark one) just enough; black or white at worst.
QColor Readable(const QColor &colour, const QColor &background, double ratio);
// from, moved by share (0 … 1) toward to, channel by channel.
QColor Mix(const QColor &from, const QColor &to, double share);
// A palette whose base (the background of lists, grids and plots) is darker than its text.
bool IsDark(const QPalette &palette);

}   // namespace Contrast
