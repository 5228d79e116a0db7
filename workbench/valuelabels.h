#pragma once
// TValueLabels: the values of one curve of the graphic editor written beside its points. Drawn
// by an item of its own rather than by the chart's point labels: those lie outside the area the
// chart repaints (stale labels stay behind at the chart's edges) and are cut at the plot area.
// Each label sits just above its point, below it where there is no room above, and is moved
// inside the chart where it would be cut at a side, so every label is whole and next to its own
// point.

#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QMetaObject>
#include <QRectF>
#include <QString>

class QChart;
class QLineSeries;

class TValueLabels : public QGraphicsItem {
public:
  struct SLabel {
    QString Text;
    QRectF Rect;     // in the chart's coordinates
    QPointF Point;   // the point it belongs to, in the chart's coordinates
  };

  // A child of the chart, drawn above the curves; it follows the curve's points and visibility
  // and the chart's plot area by itself.
  TValueLabels(QChart *chart, QLineSeries *series);
  ~TValueLabels() override;

  // Whether the values are asked for; they show while the curve itself is drawn.
  void SetShown(bool shown);
  bool IsShown() const { return Shown; }
  // Places the labels again from the curve's points and the chart's geometry.
  void Update();

  const QList<SLabel> &Labels() const { return Items; }
  QRectF boundingRect() const override { return Bounds; }
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
  QChart *const Chart;
  QLineSeries *const Series;
  QList<QMetaObject::Connection> Followed;
  QList<SLabel> Items;
  QRectF Bounds;
  bool Shown = false;
};
