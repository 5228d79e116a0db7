/*
 * Places and paints one text label per point of a line series, as a graphics item on the chart.
 * The constructor ties the series' point and visibility changes and the chart's plot-area changes
 * to Update. Update rebuilds the label list and the item's bounds from the current points, and
 * paint only draws what Update stored. The destructor cuts those ties.
 */
#include "valuelabels.h"

#include <QChart>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QPainter>
#include <algorithm>

namespace {
constexpr qreal Gap = 2.0;   // between a point's marker and its label
}

TValueLabels::TValueLabels(QChart *chart, QLineSeries *series) : QGraphicsItem(chart), Chart(chart), Series(series)
{
  // Starts hidden; Update turns it on only when there is something to draw.
  setZValue(1000);
  setVisible(false);
  Followed << QObject::connect(series, &QXYSeries::pointsReplaced, chart, [this] { Update(); })
           << QObject::connect(series, &QXYSeries::pointReplaced, chart, [this] { Update(); })
           << QObject::connect(series, &QAbstractSeries::visibleChanged, chart, [this] { Update(); })
           // Queued: the chart lays its items out for the new plot area first.
           << QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { Update(); }, Qt::QueuedConnection);
}

TValueLabels::~TValueLabels()
{
  // The chart frees its items after its series: nothing they say may reach a freed item.
  for (const QMetaObject::Connection &connection : std::as_const(Followed))
    QObject::disconnect(connection);
}

void TValueLabels::SetShown(bool shown)
{
  Shown = shown;
  Update();
}

void TValueLabels::Update()
{
  // Labels need the series to still belong to this chart, because they are mapped through the
  // chart's coordinates.
  const bool drawn = Shown && Series->isVisible() && Series->chart() == Chart;
  // Must come before Bounds changes, so the scene repaints the area the old labels covered.
  prepareGeometryChange();
  Items.clear();
  Bounds = QRectF();
  setVisible(drawn);
  if (!drawn)
    return;
  const QFontMetricsF metrics(Series->pointLabelsFont());
  const QRectF area = Chart->rect();
  const qreal marker = Series->markerSize() / 2.0 + Gap;
  const QList<QPointF> points = Series->points();
  for (const QPointF &value : points) {
    SLabel label;
    label.Text = QString::number(value.y());
    label.Point = Chart->mapToPosition(value, Series);
    const QSizeF size(metrics.horizontalAdvance(label.Text) + 2.0, metrics.height());
    // Example: marker size 10 gives a margin of 5 + 2 = 7. A 12-high label for a point at y 15
    // would start at -4, above the chart's top of 0, so it moves below the point to 22.
    QPointF topLeft(label.Point.x() - size.width() / 2.0, label.Point.y() - marker - size.height());
    if (topLeft.y() < area.top())
      topLeft.setY(label.Point.y() + marker);
    // The max keeps clamp's upper bound at or above its lower one when a label is wider than the
    // chart; such a label is pinned to the left edge.
    topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    label.Rect = QRectF(topLeft, size);
    // With no points Bounds stays empty and nothing is painted.
    Bounds = Bounds.united(label.Rect);
    Items << label;
  }
  update();
}

void TValueLabels::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
  // Uses the same font that Update measured the labels with.
  painter->setFont(Series->pointLabelsFont());
  painter->setPen(Series->pointLabelsColor());
  for (const SLabel &label : std::as_const(Items))
    painter->drawText(label.Rect, Qt::AlignCenter, label.Text);
}
