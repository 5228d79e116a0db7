/*
 * Draws a round gauge in two layers. DrawFace renders the bezel, zones, ticks, labels, caption,
 * unit and the readout's well into FaceCache, and each Paint copies that pixmap before drawing the
 * value text, needle and hub over it. Paint rebuilds the cache, together with the readout's font
 * and rectangle, when the cache is empty, has another device size, or was drawn for the other
 * over-scale state. SetSettings, resizes, palette changes and font changes only empty the cache.
 * Lengths are design pixels at DesignSize multiplied by Geometry's Scale, and AngleOf maps values
 * onto the sweep.
 */
#include "analoggauge.h"

#include "contrast.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Degrees run counter-clockwise from 3 o'clock; y is subtracted because screen y grows downwards,
// so 90 degrees points straight up.
QPointF Polar(const QPointF &centre, double radius, double degrees)
{
  const double a = degrees * std::numbers::pi / 180.0;
  return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

QFont PixelFont(double pixels, bool bold)
{
  QFont font;
  // Never below 7 pixels, so text on a tiny gauge keeps a usable size.
  font.setPixelSize(std::max(7, int(std::lround(pixels))));
  font.setBold(bold);
  return font;
}

}   // namespace

TAnalogGauge::TAnalogGauge(QWidget *parent) : QWidget(parent)
{
  // Every pixel is painted from the face pixmap: nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TAnalogGauge::SetSettings(const SGaugeSettings &settings)
{
  Set = settings;
  // Emptying the cache makes the next Paint redraw the face with the new settings.
  FaceCache = QPixmap();
  update();
}

void TAnalogGauge::SetPosition(double value)
{
  // NaN never equals itself, so two NaNs are compared separately; otherwise each NaN update would
  // repaint.
  if (value == Value || (std::isnan(value) && std::isnan(Value)))
    return;
  Value = value;
  update();
}

QColor TAnalogGauge::FaceColor() const
{
  if (IsOverScale())
    return Set.OverScaleFace;
  // Over the scale end, the over-scale face wins over any face colour that was set.
  return Set.Face.isValid() ? Set.Face : palette().color(QPalette::Button);
}

QColor TAnalogGauge::InkOf(const QColor &set) const
{
  if (set.isValid())
    return set;
  const QColor face = FaceColor(), ink = palette().color(QPalette::ButtonText);
  // Keeps the palette's button text when it reaches the text contrast ratio on the face, as it may
  // not on the fuchsia over-scale face; otherwise Contrast::InkOn picks the ink.
  return Contrast::Ratio(ink, face) >= Contrast::Text ? ink : Contrast::InkOn(face);
}

QColor TAnalogGauge::ReadoutColor() const { return palette().color(QPalette::Base); }

QColor TAnalogGauge::ReadoutTextColor() const
{
  return Set.Values.isValid() ? Set.Values : palette().color(QPalette::Text);
}

QString TAnalogGauge::ValueText() const
{
  if (!std::isfinite(Value))
    return QStringLiteral("---");
  if (Value == 0.0)
    return QStringLiteral("0");
  // Whole values print with no decimals and others with one, so 42.0 gives "42" and 3.14 gives
  // "3.1"; negative zero compares equal to 0.0 and also prints "0".
  return QString::number(Value, 'f', Value == std::trunc(Value) ? 0 : 1);
}

double TAnalogGauge::NeedleValue() const
{
  // An unknown value parks the needle at the scale start, while infinities clamp to an end; min
  // and max let a reversed scale clamp too.
  if (std::isnan(Value))
    return Set.ScaleStart;
  return std::clamp(Value, std::min(Set.ScaleStart, Set.ScaleEnd), std::max(Set.ScaleStart, Set.ScaleEnd));
}

QStringList TAnalogGauge::TickLabels() const
{
  // Every label with the scale's decimals, whole numbers too ("0.0, 5.0 ..."): the scale reads
  // as the quantity's resolution.
  QStringList labels;
  // At least one interval, so a MainTicks of 0 or less still gives two labels and no division by
  // zero.
  const int n = std::max(1, Set.MainTicks);
  for (int i = 0; i <= n; ++i) {
    const double v = Set.ScaleStart + (Set.ScaleEnd - Set.ScaleStart) * i / n;
    // Values within 1e-9 of zero print as 0, so a rounding leftover such as -1e-17 does not show
    // as "-0.0".
    labels << QString::number(std::abs(v) < 1e-9 ? 0.0 : v, 'f', std::max(0, Set.TickDecimals));
  }
  return labels;
}

double TAnalogGauge::AngleOf(double value) const
{
  const double span = Set.ScaleEnd - Set.ScaleStart;
  // f is the value's share of the scale, and a zero span pins everything at the start angle. With
  // a 270 degree sweep, f 0 gives 225 (lower left), f 0.5 gives 90 (top) and f 1 gives -45 (lower
  // right).
  double f = span == 0.0 ? 0.0 : (value - Set.ScaleStart) / span;
  f = std::clamp(f, 0.0, 1.0);
  return 90.0 + Set.Sweep / 2.0 - f * Set.Sweep;
}

TAnalogGauge::SGeometry TAnalogGauge::Geometry() const
{
  SGeometry g;
  // The smaller side sets the scale, so the dial stays round and whole in a non-square widget: 380
  // by 300 gives a Scale of 300/190, about 1.58.
  const double side = std::min(width(), height());
  g.Scale = side / DesignSize;
  g.Centre = QPointF(width() / 2.0, height() / 2.0);
  // Outer edge of the bezel, less the bezel (6) and the margin.
  g.Radius = side / 2.0 - 1.0 - 6.0 * g.Scale - Set.Margin * g.Scale;
  return g;
}

void TAnalogGauge::BuildFace()
{
  const qreal ratio = devicePixelRatioF();
  // Sized in device pixels and tagged with the ratio, so the pixmap maps one to one onto a
  // high-DPI screen.
  FaceCache = QPixmap(size() * ratio);
  FaceCache.setDevicePixelRatio(ratio);
  FaceCache.fill(palette().color(QPalette::Window));
  // Recorded so Paint can tell when the value has crossed the scale end and the face colour must
  // change.
  FaceCacheOverScale = IsOverScale();
  QPainter painter(&FaceCache);
  DrawFace(painter, Geometry());
}

void TAnalogGauge::DrawFace(QPainter &painter, const SGeometry &g) const
{
  painter.setRenderHint(QPainter::Antialiasing, Set.AntiAliased);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const double k = g.Scale;
  const QPointF c = g.Centre;
  // Undoes Geometry: adding the margin back to the scale radius gives the face, and 6 further
  // design pixels give the bezel's outer edge.
  const double outer = g.Radius + Set.Margin * k + 6.0 * k;
  const double faceRadius = g.Radius + Set.Margin * k;

  // Bezel: lit from the top left, so the face sits in a shallow well.
  QLinearGradient bezel(c - QPointF(outer, outer), c + QPointF(outer, outer));
  bezel.setColorAt(0.0, QColor(250, 250, 250));
  bezel.setColorAt(1.0, QColor(90, 90, 90));
  painter.setPen(Qt::NoPen);
  painter.setBrush(bezel);
  painter.drawEllipse(c, outer, outer);
  QLinearGradient rim(c - QPointF(faceRadius, faceRadius), c + QPointF(faceRadius, faceRadius));
  rim.setColorAt(0.0, QColor(80, 80, 80));
  rim.setColorAt(1.0, QColor(235, 235, 235));
  painter.setBrush(rim);
  // The rim disc is 1.5 design pixels larger than the face and has the reversed gradient, so only
  // a thin ring of it shows around the face.
  painter.drawEllipse(c, faceRadius + 1.5 * k, faceRadius + 1.5 * k);
  painter.setBrush(FaceColor());
  painter.setPen(QPen(InkOf(Set.MarginColor), std::max(1.0, k)));
  painter.drawEllipse(c, faceRadius, faceRadius);

  // Zones along the scale's outer edge, under the ticks.
  const double bandWidth = std::max(3.0, 5.0 * k);
  // The band's centre line lies half a width inside the scale edge, so the band's outer edge meets
  // that edge.
  const double bandRadius = g.Radius - bandWidth / 2.0;
  const QRectF bandRect(c.x() - bandRadius, c.y() - bandRadius, 2 * bandRadius, 2 * bandRadius);
  auto zone = [&](double from, double to, const QColor &colour) {
    // Bounds outside the scale are clamped, and an empty range draws nothing: a GreenEnd above
    // ScaleEnd leaves no yellow or red zone.
    from = std::clamp(from, Set.ScaleStart, Set.ScaleEnd);
    to = std::clamp(to, Set.ScaleStart, Set.ScaleEnd);
    if (to <= from)
      return;
    const double a1 = AngleOf(to), a2 = AngleOf(from);
    painter.setPen(QPen(colour, bandWidth, Qt::SolidLine, Qt::FlatCap));
    // drawArc counts in sixteenths of a degree, counter-clockwise, so the arc starts at the higher
    // value's angle and spans back to the lower one's.
    painter.drawArc(bandRect, int(std::lround(a1 * 16)), int(std::lround((a2 - a1) * 16)));
  };
  zone(Set.ScaleStart, Set.GreenEnd, Set.ZoneGreen);
  zone(Set.GreenEnd, Set.YellowEnd, Set.ZoneYellow);
  zone(Set.YellowEnd, Set.ScaleEnd, Set.ZoneRed);

  // Ticks.
  const int mains = std::max(1, Set.MainTicks);
  const int subs = std::max(1, Set.SubTicks);
  const QColor ticks = InkOf(Set.Ticks);
  painter.setPen(QPen(ticks, std::max(1.0, 0.8 * k), Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < mains * subs; ++i) {
    // Positions on a main tick are skipped, because the main ticks are drawn next with a thicker
    // pen.
    if (i % subs == 0)
      continue;
    const double a = 90.0 + Set.Sweep / 2.0 - Set.Sweep * i / (mains * subs);
    painter.drawLine(Polar(c, g.Radius, a), Polar(c, g.Radius - Set.SubTickLength * k, a));
  }
  painter.setPen(QPen(ticks, std::max(1.5, 2.0 * k), Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i <= mains; ++i) {
    const double a = 90.0 + Set.Sweep / 2.0 - Set.Sweep * i / mains;
    painter.drawLine(Polar(c, g.Radius, a), Polar(c, g.Radius - Set.MainTickLength * k, a));
  }

  // Labels, centred on their tick, inside the tick ring.
  const QStringList labels = TickLabels();
  // Long labels on a crowded scale get a smaller font rather than touch each other.
  QFont labelFont = PixelFont(10.5 * k, false);
  {
    const QFontMetricsF metrics(labelFont);
    double widest = 0;
    for (const QString &label : labels)
      widest = std::max(widest, metrics.horizontalAdvance(label));
    // Labels sit roughly this far from the centre, and spacing is the chord between two
    // neighbouring main ticks on that circle.
    const double labelRadius = g.Radius - Set.MainTickLength * k - 3.0 * k - metrics.height();
    const double spacing = 2.0 * labelRadius * std::sin(Set.Sweep / mains / 2.0 * std::numbers::pi / 180.0);
    // The font shrinks in proportion until the widest label fills 85% of the chord, but never
    // below 8.5 design pixels. Widest 40, spacing 30 and size 11 give about 7, which is raised to
    // 8.5 at Scale 1.
    if (widest > 0.85 * spacing && widest > 0)
      labelFont = PixelFont(std::max(8.5 * k, labelFont.pixelSize() * 0.85 * spacing / widest), false);
  }
  painter.setFont(labelFont);
  painter.setPen(InkOf(Set.Values));
  const QFontMetricsF labelMetrics(labelFont);
  for (int i = 0; i <= mains; ++i) {
    const double a = 90.0 + Set.Sweep / 2.0 - Set.Sweep * i / mains;
    const double w = labelMetrics.horizontalAdvance(labels[i]);
    const double h = labelMetrics.height();
    // Push wide labels further in where they lie sideways.
    const double inset = Set.MainTickLength * k + 3.0 * k + h / 2.0 +
                         (w / 2.0 - h / 2.0) * std::abs(std::cos(a * std::numbers::pi / 180.0));
    const QPointF at = Polar(c, g.Radius - inset, a);
    // Two extra pixels on each side keep the rectangle's rounding from clipping the text.
    painter.drawText(QRectF(at.x() - w / 2.0 - 2, at.y() - h / 2.0, w + 4, h), Qt::AlignCenter, labels[i]);
  }

  // Caption above the hub, unit below it.
  painter.setPen(InkOf(Set.CaptionColor));
  const QFont captionFont = PixelFont(13.0 * k, true);
  painter.setFont(captionFont);
  const double captionHeight = QFontMetricsF(captionFont).height();
  // The caption is centred 0.36 radius above the hub, and the unit 0.24 radius below it.
  painter.drawText(QRectF(c.x() - g.Radius, c.y() - 0.36 * g.Radius - captionHeight / 2.0, 2 * g.Radius, captionHeight),
                   Qt::AlignCenter, Set.Caption);
  if (!Set.Unit.isEmpty()) {
    const QFont unitFont = PixelFont(11.0 * k, false);
    painter.setFont(unitFont);
    const double unitHeight = QFontMetricsF(unitFont).height();
    painter.drawText(QRectF(c.x() - g.Radius, c.y() + 0.24 * g.Radius - unitHeight / 2.0, 2 * g.Radius, unitHeight),
                     Qt::AlignCenter, Set.Unit);
  }

  // The readout's well in the gap at the bottom of the scale.
  const QRectF readout = ReadoutRect;
  painter.setPen(QPen(Contrast::Mix(ReadoutColor(), ReadoutTextColor(), 0.45), std::max(1.0, k)));
  painter.setBrush(ReadoutColor());
  painter.drawRoundedRect(readout, 3 * k, 3 * k);
}

void TAnalogGauge::Paint(QPainter &painter)
{
  const SGeometry g = Geometry();
  const double k = g.Scale;
  // The size is compared in device pixels, so a move to a screen with another pixel ratio also
  // rebuilds the face.
  if (FaceCache.isNull() || FaceCache.size() != size() * devicePixelRatioF() || FaceCacheOverScale != IsOverScale()) {
    ReadoutFont = PixelFont(15.0 * k, true);
    const double h = QFontMetricsF(ReadoutFont).height() + 2.0 * k;
    const double w = 0.78 * g.Radius;
    // The readout is centred 0.68 radius below the hub: 0.78 radius wide and one font line plus 2
    // design pixels high.
    ReadoutRect = QRectF(g.Centre.x() - w / 2.0, g.Centre.y() + 0.68 * g.Radius - h / 2.0, w, h);
    BuildFace();
  }
  painter.drawPixmap(0, 0, FaceCache);

  painter.setRenderHint(QPainter::Antialiasing, Set.AntiAliased);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setFont(ReadoutFont);
  painter.setPen(ReadoutTextColor());
  painter.drawText(ReadoutRect, Qt::AlignCenter, ValueText());

  // Needle with a short tail through the hub.
  const double a = AngleOf(NeedleValue());
  const QPointF c = g.Centre;
  painter.setPen(QPen(InkOf(Set.Arrow), std::max(1.5, Set.ArrowWidth * k), Qt::SolidLine, Qt::RoundCap));
  // The negative radius puts the tail on the far side of the hub, 0.16 radius long.
  painter.drawLine(Polar(c, -0.16 * g.Radius, a), Polar(c, g.Radius - 3.0 * k, a));
  painter.setPen(Qt::NoPen);
  // The hub is a disc with a smaller disc on it, drawn in the settings' colours as they are,
  // without the ink fallback.
  painter.setBrush(Set.Center);
  painter.drawEllipse(c, Set.CenterRadius * k, Set.CenterRadius * k);
  painter.setBrush(Set.Circle);
  painter.drawEllipse(c, Set.CircleRadius * k, Set.CircleRadius * k);
}

void TAnalogGauge::paintEvent(QPaintEvent *)
{
  QPainter painter(this);
  Paint(painter);
}

void TAnalogGauge::resizeEvent(QResizeEvent *event)
{
  // The next Paint rebuilds the face at the new size.
  FaceCache = QPixmap();
  QWidget::resizeEvent(event);
}

void TAnalogGauge::changeEvent(QEvent *event)
{
  // Palette and font changes alter the inks and fonts the face was drawn with.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
    FaceCache = QPixmap();
  QWidget::changeEvent(event);
}
