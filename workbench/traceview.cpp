/*
 * Draws the channels of a data log as stacked lanes under one shared time axis, with a cursor on
 * one record and that record's values beside each lane. SetTrace fits a scale for every channel
 * from its values and then shows the whole log. SetChannels, SetOverlay and resizing rebuild the
 * lanes through LayOutLanes. Every change of the visible time range goes through SetRange, which
 * keeps a minimum span and a range inside the log and emits RangeChanged only on a real change.
 * Painting reduces each trace to the minimum and maximum per pixel column. Dragging pans, a click
 * moves the cursor, the wheel zooms or pans, and keys step the cursor, pan or zoom.
 */
#include "traceview.h"

#include "logs/decimation.h"
#include "contrast.h"
#include "protocol/liverecord.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Width of the left column that holds channel names, values and scale edges; the plot starts at
// this x.
constexpr int LabelWidth = 132;
constexpr int RightMargin = 10;
constexpr int TopMargin = 4;
constexpr int AxisHeight = 24;
constexpr int LaneGap = 3;
// Flag and mode lanes have fixed heights; analog lanes share whatever height is left over.
constexpr int FlagLaneHeight = 17;
constexpr int ModeLaneHeight = 30;
constexpr int MinAnalogLaneHeight = 28;
// Manhattan distance in pixels the mouse must move with the button down before a press counts as a
// drag instead of a click.
constexpr int DragThreshold = 4;

// One colour per channel of LogTrace::Channels(), as on a white plot; ChannelColor adapts them to
// the palette's base.
const QColor ChannelColors[] = {
    QColor(0, 70, 180),  QColor(200, 30, 30),  QColor(0, 130, 60),  QColor(150, 0, 150), QColor(200, 110, 0),
    QColor(120, 70, 20), QColor(0, 140, 150), QColor(90, 90, 90),  QColor(40, 40, 40),  QColor(80, 40, 140),
    QColor(0, 100, 100), QColor(180, 0, 60),  QColor(60, 110, 0),  QColor(0, 90, 160),  QColor(140, 100, 0),
    QColor(190, 60, 0),  QColor(200, 0, 0),   QColor(170, 0, 100), QColor(120, 0, 0)};

// Wraps by modulo, so with 19 colours channel 20 gets the colour of channel 1.
QColor ColorOf(int channel) { return ChannelColors[std::size_t(channel) % std::size(ChannelColors)]; }

// The index must lie inside LogTrace::Channels(); SetChannels keeps only such indices.
const SLogChannel &Channel(int channel) { return LogTrace::Channels()[std::size_t(channel)]; }

QString Tr(const char *text) { return QCoreApplication::translate("TLogViewer", text); }

// A flag is a step channel whose range tops out at 1 (off/on); step channels with a larger range
// are modes.
bool IsFlag(int channel) { return Channel(channel).Kind == SLogChannel::Step && Channel(channel).High <= 1.0; }

int LaneHeightOf(int channel)
{
  // 0 marks an analog lane, whose height LayOutLanes takes from the space the fixed lanes leave.
  return Channel(channel).Kind == SLogChannel::Analog ? 0 : IsFlag(channel) ? FlagLaneHeight : ModeLaneHeight;
}

// Tick spacing of the time axis: the first that leaves room for a label.
double TickStep(double pixelsPerSecond)
{
  // Returns the first step at least 80 px wide. At 40 px per second, 0.1 to 1 s are too narrow and
  // 2 s gives 80 px, so 2 is returned. Past the last step, 14400 is returned even if narrower.
  static const double steps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 14400};
  for (double step : steps)
    if (step * pixelsPerSecond >= 80)
      return step;
  return steps[std::size(steps) - 1];
}

// A lane's edge value with the channel's decimals, never "-0".
QString ScaleText(int channel, double value)
{
  const int decimals = Channel(channel).Decimals;
  // Rounding to the shown decimals first turns -0.004 with 2 decimals into -0.0, which compares
  // equal to 0.0 and is printed as "0.00".
  const double rounded = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
  return QLocale::system().toString(rounded == 0.0 ? 0.0 : rounded, 'f', decimals);
}

}   // namespace

TTraceView::TTraceView(QWidget *parent) : QWidget(parent)
{
  // Strong focus lets a click or Tab give the view the keyboard for keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(320, 200);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  // One scale per catalogue channel, indexed by channel number, shown or not.
  FScales.resize(LogTrace::Channels().size());
}

// ------------------------------------------------------------------ what is shown

void TTraceView::SetTrace(const TLogTrace *trace)
{
  FTrace = trace;
  // The cursor starts on the first record, or is -1 when there is no trace or it has no records.
  FCursor = trace && trace->Count() > 0 ? 0 : -1;
  FitScales();
  ShowAll();
  // CursorChanged is emitted even when the cursor index did not change, since the trace did.
  Q_EMIT CursorChanged(FCursor);
}

void TTraceView::SetChannels(const QList<int> &channels)
{
  FChannels.clear();
  // Indices outside the catalogue are dropped, so later Channel() and FScales lookups stay in
  // range.
  for (int channel : channels)
    if (channel >= 0 && channel < int(LogTrace::Channels().size()))
      FChannels << channel;
  LayOutLanes();
  update();
}

void TTraceView::SetOverlay(bool overlay)
{
  FOverlay = overlay;
  LayOutLanes();
  update();
}

void TTraceView::FitScales()
{
  const std::span<const SLogChannel> channels = LogTrace::Channels();
  for (std::size_t c = 0; c < channels.size(); ++c) {
    // Inverted start values: the first finite value sets both ends; with none, low stays above
    // high.
    double low = INFINITY, high = -INFINITY;
    if (FTrace)
      for (double v : FTrace->Values(int(c)))
        if (std::isfinite(v)) {
          low = std::min(low, v);
          high = std::max(high, v);
        }
    SScale &scale = FScales[c];
    // !(low <= high) is true exactly when the channel had no finite value.
    if (channels[c].Kind == SLogChannel::Step || !(low <= high)) {
      // Modes and flags on their whole range, so that "on" always sits at the same height.
      low = std::isfinite(low) ? std::min(low, channels[c].Low) : channels[c].Low;
      high = std::isfinite(high) ? std::max(high, channels[c].High) : channels[c].High;
    } else if (high - low < 1e-9) {
      // A value that never moved sits in the middle of its lane.
      low -= 1.0;
      high += 1.0;
    }
    // Steps get 15% headroom, analog 6%. An analog channel from 0 to 100 gets pad 6, so High 106
    // and Low max(0, -6) = 0.
    const double pad = (high - low) * (channels[c].Kind == SLogChannel::Step ? 0.15 : 0.06);
    // A quantity that never goes below zero gets no negative edge: "-188 rpm" reads as a fault.
    scale.Low = low >= 0.0 ? std::max(0.0, low - pad) : low - pad;
    scale.High = high + pad;
  }
}

void TTraceView::LayOutLanes()
{
  FLanes.clear();
  // Read fresh because resizeEvent calls this after the size changed.
  const QRect plot = PlotRect();
  QList<int> analog, steps;
  for (int channel : FChannels)
    (Channel(channel).Kind == SLogChannel::Analog ? analog : steps) << channel;
  QList<QList<int>> lanes;
  // Overlay puts every analog channel into one lane; each step channel always gets its own lane,
  // after the analog ones.
  if (FOverlay && !analog.isEmpty())
    lanes << analog;
  else
    for (int channel : analog)
      lanes << QList<int>{channel};
  for (int channel : steps)
    lanes << QList<int>{channel};
  if (lanes.isEmpty())
    return;

  int fixed = 0, analogLanes = 0;
  for (const QList<int> &lane : lanes) {
    // The first channel decides a lane's kind; an overlay lane holds only analog channels.
    fixed += LaneHeightOf(lane.first());
    analogLanes += LaneHeightOf(lane.first()) == 0;
  }
  const int spare = plot.height() - fixed - LaneGap * int(lanes.size() - 1);
  // For example, a 400 px plot with two analog lanes and one flag: fixed 17, gaps 6, spare 377, so
  // each analog lane gets 188. With the 28 px minimum, lanes can reach below the plot when it is
  // short.
  const int analogHeight = analogLanes ? std::max(MinAnalogLaneHeight, spare / analogLanes) : 0;
  int y = plot.top();
  for (const QList<int> &lane : lanes) {
    const int h = LaneHeightOf(lane.first()) ? LaneHeightOf(lane.first()) : analogHeight;
    FLanes << SLane{QRect(plot.left(), y, plot.width(), h), lane};
    y += h + LaneGap;
  }
}

// ------------------------------------------------------------------ range and cursor

void TTraceView::SetRange(const STimeRange &range)
{
  const double total = FTrace ? FTrace->Duration() : 0.0;
  STimeRange limited = range;
  // A span below MinSpanSeconds is widened by moving End, keeping Start.
  if (limited.Span() < MinSpanSeconds)
    limited.End = limited.Start + MinSpanSeconds;
  // Bounds run from 0 to the longer of the log and the span, so a span longer than the log still
  // fits.
  limited = LogTrace::Panned(limited, 0.0, std::max(total, limited.Span()));
  // Nothing is repainted or emitted when the limited range equals the current one.
  if (limited == FRange)
    return;
  FRange = limited;
  update();
  Q_EMIT RangeChanged();
}

void TTraceView::ShowAll()
{
  const double total = FTrace ? FTrace->Duration() : 0.0;
  // An empty or absent trace still shows a range of MinSpanSeconds.
  SetRange({0.0, std::max(total, MinSpanSeconds)});
}

void TTraceView::ZoomBy(double factor, double anchorSeconds)
{
  const double total = FTrace ? FTrace->Duration() : 0.0;
  // The upper bound is at least MinSpanSeconds, matching what ShowAll allows.
  SetRange(LogTrace::Zoomed(FRange, factor, anchorSeconds, std::max(total, MinSpanSeconds), MinSpanSeconds));
}

void TTraceView::PanBy(double seconds)
{
  SetRange({FRange.Start + seconds, FRange.End + seconds});
}

void TTraceView::SetCursor(int index)
{
  // Set from outside: invalid or unchanged indices are ignored, and CursorMovedByUser is not
  // emitted.
  if (!FTrace || index < 0 || index >= FTrace->Count() || index == FCursor)
    return;
  FCursor = index;
  KeepCursorInView();
  update();
  Q_EMIT CursorChanged(FCursor);
}

void TTraceView::MoveCursorByUser(int index)
{
  if (!FTrace || FTrace->Count() == 0)
    return;
  // Clamped, so stepping past either end lands on the first or last record.
  index = std::clamp(index, 0, FTrace->Count() - 1);
  if (index != FCursor) {
    FCursor = index;
    KeepCursorInView();
    update();
    Q_EMIT CursorChanged(FCursor);
  }
  // Said again when it stays: the window seeks the playback there all the same.
  Q_EMIT CursorMovedByUser(FCursor);
}

void TTraceView::KeepCursorInView()
{
  if (FCursor < 0)
    return;
  // FCursor is -1 whenever FTrace is null (see SetTrace), so the trace exists here.
  const double t = FTrace->Seconds()[std::size_t(FCursor)];
  const double span = FRange.Span();
  // Ahead of a playing cursor most of the window stays free, so the view moves seldom.
  if (t > FRange.End)
    SetRange({t - span * 0.1, t + span * 0.9});
  else if (t < FRange.Start)
    SetRange({t - span * 0.1, t + span * 0.9});
}

std::pair<int, int> TTraceView::VisibleRecords() const
{
  if (!FTrace)
    return {0, -1};
  const std::vector<double> &s = FTrace->Seconds();
  // Binary search assumes Seconds() is ascending. first is the first record at or after Start,
  // last the last at or before End; first > last means none is visible.
  const int first = int(std::lower_bound(s.begin(), s.end(), FRange.Start) - s.begin());
  const int last = int(std::upper_bound(s.begin(), s.end(), FRange.End) - s.begin()) - 1;
  return {first, last};
}

// ------------------------------------------------------------------ geometry

QRect TTraceView::PlotRect() const
{
  // Width and height are at least 1, so XOf, SecondsAt and TickStep never divide by a zero width.
  return QRect(LabelWidth, TopMargin, std::max(1, width() - LabelWidth - RightMargin),
               std::max(1, height() - TopMargin - AxisHeight));
}

QRect TTraceView::LaneRect(int channel) const
{
  for (const SLane &lane : FLanes)
    if (lane.Channels.contains(channel))
      return lane.Rect;
  return {};
}

int TTraceView::XOf(double seconds) const
{
  const QRect plot = PlotRect();
  // floor, not truncation, so times before Start land left of the plot consistently.
  return plot.left() + int(std::floor((seconds - FRange.Start) / FRange.Span() * plot.width()));
}

double TTraceView::SecondsAt(int x) const
{
  const QRect plot = PlotRect();
  // The inverse of XOf, taken at the centre of pixel x.
  return FRange.Start + (x - plot.left() + 0.5) / plot.width() * FRange.Span();
}

double TTraceView::YOf(int channel, double value, const QRect &rect) const
{
  const SScale &scale = FScales[std::size_t(channel)];
  const double share = (value - scale.Low) / (scale.High - scale.Low);
  // Low maps to the bottom pixel's centre and High to the top's: for a rect from y 10 with height
  // 21, bottom is 30, so share 0 gives 30.5 and share 1 gives 10.5.
  return rect.bottom() + 0.5 - share * (rect.height() - 1);
}

void TTraceView::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  // Lane heights depend on the widget height.
  LayOutLanes();
}

// ------------------------------------------------------------------ painting

QColor TTraceView::ChannelColor(int channel) const
{
  // Colours are adjusted against the palette's base so they stay readable on light and dark
  // backgrounds.
  return Contrast::Readable(ColorOf(channel), palette().color(QPalette::Base), Contrast::Text);
}

void TTraceView::paintEvent(QPaintEvent *)
{
  QPainter painter(this);
  if (!FTrace || FChannels.isEmpty()) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter,
                     FTrace ? tr("Choose the channels to draw.") : tr("Open a data log (Ctrl+O) to see its traces."));
    return;
  }
  DrawTimeAxis(painter);
  for (const SLane &lane : FLanes)
    DrawLane(painter, lane);
  if (FCursor >= 0) {
    const double t = FTrace->Seconds()[std::size_t(FCursor)];
    // The cursor line and dots are drawn only when the cursor's time lies in the visible range.
    if (t >= FRange.Start && t <= FRange.End) {
      const QRect plot = PlotRect();
      const int x = XOf(t);
      painter.setPen(QPen(Contrast::Readable(QColor(200, 0, 0), palette().color(QPalette::Base), Contrast::Graphics), 1));
      painter.drawLine(x, plot.top(), x, plot.bottom() + 4);
      painter.setRenderHint(QPainter::Antialiasing);
      for (const SLane &lane : FLanes)
        for (int channel : lane.Channels) {
          const double v = FTrace->Values(channel)[std::size_t(FCursor)];
          // A record without a number gets no dot on that channel.
          if (!std::isfinite(v))
            continue;
          painter.setBrush(ChannelColor(channel));
          painter.setPen(palette().color(QPalette::Base));
          painter.drawEllipse(QPointF(x + 0.5, YOf(channel, v, lane.Rect)), 3.5, 3.5);
        }
      painter.setRenderHint(QPainter::Antialiasing, false);
    }
  }
  for (const SLane &lane : FLanes)
    DrawLabels(painter, lane);
}

void TTraceView::DrawTimeAxis(QPainter &painter) const
{
  const QRect plot = PlotRect();
  // Pixels per second pick the tick spacing.
  const double step = TickStep(plot.width() / FRange.Span());
  const QFontMetrics metrics = fontMetrics();
  const int baseline = plot.bottom() + 6 + metrics.ascent();
  // The first tick is the first multiple of step at or after Start: Start 7.3 with step 2 gives 8.
  for (double t = std::ceil(FRange.Start / step) * step; t <= FRange.End; t += step) {
    const int x = XOf(t);
    // Grid line: 9% of the text colour mixed into the base.
    painter.setPen(Contrast::Mix(palette().color(QPalette::Base), palette().color(QPalette::Text), 0.09));
    painter.drawLine(x, plot.top(), x, plot.bottom());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
    const QString text = LogTrace::DurationText(t, step < 1.0);
    const int w = metrics.horizontalAdvance(text);
    // Labels are kept from running past the plot's left edge or the right margin.
    painter.drawText(std::clamp(x - w / 2, plot.left() - 4, plot.right() - w + RightMargin), baseline, text);
  }
}

void TTraceView::DrawLane(QPainter &painter, const SLane &lane) const
{
  painter.setPen(Contrast::Mix(palette().color(QPalette::Base), palette().color(QPalette::Text), 0.22));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(lane.Rect.adjusted(0, 0, -1, -1));
  painter.save();
  // The clip keeps traces inside the frame; the traces' rect is 2 px shorter at top and bottom so
  // extreme values clear the border.
  painter.setClipRect(lane.Rect.adjusted(1, 1, -1, -1));
  for (int channel : lane.Channels)
    DrawTrace(painter, channel, lane.Rect.adjusted(0, 2, 0, -2));
  painter.restore();
}

void TTraceView::DrawTrace(QPainter &painter, int channel, const QRect &rect) const
{
  const std::vector<double> &xs = FTrace->Seconds();
  const std::vector<double> &ys = FTrace->Values(channel);
  // Reduces the records between Start and End to one min/max span per pixel column, plus the
  // nearest points just outside the range.
  const SDecimated d = Decimation::MinMaxColumns(xs.data(), ys.data(), xs.size(), FRange.Start, FRange.End, rect.width());
  const bool step = Channel(channel).Kind == SLogChannel::Step;
  // Edges one pixel beyond the plot, where lines to off-screen points are cut.
  const double left = rect.left() - 1.0, right = rect.right() + 2.0;
  const double pxPerSecond = rect.width() / FRange.Span();
  auto px = [&](double seconds) { return rect.left() + (seconds - FRange.Start) * pxPerSecond; };
  auto py = [&](double value) { return YOf(channel, value, rect); };

  QVector<QLineF> lines;
  lines.reserve(qsizetype(d.Columns.size()) * 2 + 4);
  // From one drawn point to the next; a point outside the plot is brought to its edge first.
  auto join = [&](double x0, double y0, double x1, double y1) {
    // A step holds its old value up to the new x, then jumps vertically.
    if (step) {
      lines << QLineF(std::max(x0, left), y0, std::min(x1, right), y0);
      if (x1 <= right)
        lines << QLineF(x1, y0, x1, y1);
      return;
    }
    if (x0 < left && x1 > x0) {
      // Linear interpolation to the edge: from (-50, 0) to (50, 100) with left 0 gives y0 = 50.
      y0 += (y1 - y0) * (left - x0) / (x1 - x0);
      x0 = left;
    }
    if (x1 > right && x1 > x0) {
      y1 = y0 + (y1 - y0) * (right - x0) / (x1 - x0);
      x1 = right;
    }
    lines << QLineF(x0, y0, x1, y1);
  };

  // Starting from the point before the range makes the trace enter from the left edge.
  bool have = d.HasBefore;
  double lastX = have ? px(d.BeforeX) : 0.0, lastY = have ? py(d.BeforeY) : 0.0;
  for (std::size_t c = 0; c < d.Columns.size(); ++c) {
    const SColumnSpan &span = d.Columns[c];
    if (span.Count == 0)
      continue;
    const double x = rect.left() + double(c) + 0.5;
    if (have)
      join(lastX, lastY, x, py(span.First));
    // Several values in a column make a vertical min-max bar; a lone first value becomes a 1 px
    // dash so it is still visible.
    if (span.Min != span.Max)
      lines << QLineF(x, py(span.Min), x, py(span.Max));
    else if (!have)
      lines << QLineF(x - 0.5, py(span.First), x + 0.5, py(span.First));
    have = true;
    lastX = x;
    // The next join starts from the column's last value, not its minimum or maximum.
    lastY = py(span.Last);
  }
  // The point after the range carries the line out to the right edge.
  if (have && d.HasAfter)
    join(lastX, lastY, px(d.AfterX), py(d.AfterY));
  painter.setPen(QPen(ChannelColor(channel), 1));
  painter.drawLines(lines);
}

QString TTraceView::ValueText(int channel, int record) const
{
  // -1 (no cursor) gives an empty text.
  if (record < 0)
    return {};
  const SLogChannel &c = Channel(channel);
  const double v = FTrace->Values(channel)[std::size_t(record)];
  if (!std::isfinite(v))
    return tr("no number");
  if (IsFlag(channel))
    return v != 0.0 ? tr("on") : tr("off");
  const QString column = QLatin1String(c.Column);
  // These two columns are shown as mode names rather than numbers.
  if (column == QLatin1String("WorkMode"))
    return WorkModeText(int(v));
  if (column == QLatin1String("TestMode"))
    return TestModeText(int(v));
  QString text = QLocale::system().toString(v, 'f', c.Decimals);
  // Unit is a C string; an empty one adds nothing.
  if (*c.Unit)
    text += QLatin1Char(' ') + Tr(c.Unit);
  return text;
}

void TTraceView::DrawLabels(QPainter &painter, const SLane &lane) const
{
  const QFontMetrics metrics = fontMetrics();
  const int lineHeight = metrics.height();
  const QRect area(4, lane.Rect.top(), LabelWidth - 10, lane.Rect.height());
  QFont bold = font();
  bold.setBold(true);
  // A single-channel lane shorter than two text lines (flag or mode lanes) puts name and value on
  // one line.
  if (lane.Channels.size() == 1 && lane.Rect.height() < 2 * lineHeight) {
    // A flag or mode lane: name and value on one line.
    const int channel = lane.Channels.first();
    painter.setFont(font());
    painter.setPen(ChannelColor(channel));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, Tr(Channel(channel).Caption));
    painter.setFont(bold);
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, ValueText(channel, FCursor));
    painter.setFont(font());
    return;
  }
  int y = area.top() + 1;
  for (int channel : lane.Channels) {
    // Names that would fall below the lane (2 px allowed) are left out, so a crowded overlay lane
    // shows only those that fit.
    if (y + lineHeight > area.bottom() + 2)
      break;
    const QRect line(area.left(), y, area.width(), lineHeight);
    painter.setPen(ChannelColor(channel));
    painter.setFont(font());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, Tr(Channel(channel).Caption));
    painter.setFont(bold);
    if (lane.Channels.size() == 1) {
      // Value under the name, the lane's scale at its top and bottom edges.
      if (y + 2 * lineHeight <= area.bottom() + 2)
        painter.drawText(line.translated(0, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, ValueText(channel, FCursor));
      painter.setFont(font());
      if (Channel(channel).Kind == SLogChannel::Analog) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        const SScale &scale = FScales[std::size_t(channel)];
        painter.drawText(area, Qt::AlignRight | Qt::AlignTop, ScaleText(channel, scale.High));
        painter.drawText(area, Qt::AlignRight | Qt::AlignBottom, ScaleText(channel, scale.Low));
      }
    } else {
      painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, ValueText(channel, FCursor));
    }
    // A lane's single channel used two lines: name, then value.
    y += lane.Channels.size() == 1 ? 2 * lineHeight : lineHeight;
  }
  painter.setFont(font());
}

// ------------------------------------------------------------------ mouse and keys

void TTraceView::mousePressEvent(QMouseEvent *event)
{
  if (event->button() != Qt::LeftButton || !FTrace) {
    QWidget::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  // The press only records state; mouseMoveEvent decides whether it becomes a drag.
  Pressed = true;
  Dragging = false;
  PressedAt = event->position().toPoint();
  RangeAtPress = FRange;
}

void TTraceView::mouseMoveEvent(QMouseEvent *event)
{
  if (!Pressed)
    return;
  const QPoint delta = event->position().toPoint() - PressedAt;
  if (!Dragging && delta.manhattanLength() < DragThreshold)
    return;
  Dragging = true;
  setCursor(Qt::ClosedHandCursor);
  // Offset from the range at press, not the last move, so the view follows the mouse without
  // drift; dragging right shows earlier times.
  const double seconds = -delta.x() * RangeAtPress.Span() / PlotRect().width();
  SetRange({RangeAtPress.Start + seconds, RangeAtPress.End + seconds});
}

void TTraceView::mouseReleaseEvent(QMouseEvent *event)
{
  if (!Pressed || event->button() != Qt::LeftButton)
    return;
  Pressed = false;
  unsetCursor();
  const int x = event->position().toPoint().x();
  const QRect plot = PlotRect();
  // Only a press released without dragging, inside the plot, moves the cursor, to the record
  // nearest that time.
  if (!Dragging && x >= plot.left() && x <= plot.right())
    MoveCursorByUser(LogTrace::NearestRecord(FTrace->Seconds(), SecondsAt(x)));
  Dragging = false;
}

void TTraceView::wheelEvent(QWheelEvent *event)
{
  if (!FTrace) {
    event->ignore();
    return;
  }
  const QPoint angle = event->angleDelta();
  // 120 units per notch: one notch up gives steps 1, zoom factor 0.8 (a narrower range). Shift, or
  // a horizontal-only wheel, pans by a tenth of the span per notch.
  const double steps = (angle.y() != 0 ? angle.y() : angle.x()) / 120.0;
  if ((event->modifiers() & Qt::ShiftModifier) || angle.y() == 0)
    PanBy(-steps * FRange.Span() / 10.0);
  else
    ZoomBy(std::pow(0.8, steps), SecondsAt(int(event->position().x())));
  event->accept();
}

void TTraceView::keyPressEvent(QKeyEvent *event)
{
  if (!FTrace || FTrace->Count() == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const double span = FRange.Span();
  // Zooming by key keeps the cursor's time in place, or the middle of the view without a cursor.
  const double anchor = FCursor >= 0 ? FTrace->Seconds()[std::size_t(FCursor)] : FRange.Start + span / 2;
  switch (event->key()) {
  case Qt::Key_Left:
    if (shift)
      PanBy(-span / 10.0);
    else
      MoveCursorByUser(FCursor - (ctrl ? 10 : 1));
    break;
  case Qt::Key_Right:
    if (shift)
      PanBy(span / 10.0);
    else
      MoveCursorByUser(FCursor + (ctrl ? 10 : 1));
    break;
  case Qt::Key_Home:
    MoveCursorByUser(0);
    break;
  case Qt::Key_End:
    MoveCursorByUser(FTrace->Count() - 1);
    break;
  case Qt::Key_PageUp:
    // A page overlaps the previous view by a tenth of the span.
    PanBy(-span * 0.9);
    break;
  case Qt::Key_PageDown:
    PanBy(span * 0.9);
    break;
  case Qt::Key_Plus:
  // = zooms in like +, which needs Shift on many keyboards.
  case Qt::Key_Equal:
    ZoomBy(0.5, anchor);
    break;
  case Qt::Key_Minus:
    ZoomBy(2.0, anchor);
    break;
  case Qt::Key_0:
    ShowAll();
    break;
  default:
    // Other keys go on to QWidget so they can reach the parent.
    QWidget::keyPressEvent(event);
  }
}
