/*
 * Builds a separate window holding a Qt Data Visualization surface for one calibration map. Each
 * flow of the map becomes one row of the surface, with its points placed by axis value on X, value
 * as height on Y and flow number on Z. The constructor styles the series, camera and axes once and
 * then hands the map to ShowMap, which sets the titles and calls Refresh to rebuild the data and
 * the axis ranges. ShowLiveCell only moves the series' selection, and Available is a static probe
 * for OpenGL.
 */
#include "mapsurface.h"

#include "model/calibration.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QVBoxLayout>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QValue3DAxis>

TMapSurface::TMapSurface(QWidget *owner, const TCalibration *map) : QWidget(owner, Qt::Window)
{
  setObjectName(QStringLiteral("TMapSurface"));
  setAttribute(Qt::WA_DeleteOnClose);
  Graph = new Q3DSurface;
  Series = new QSurface3DSeries;
  Series->setDrawMode(QSurface3DSeries::DrawSurfaceAndWireframe);
  Series->setFlatShadingEnabled(true);
  // Coloured by height on the table's heat scale, seen from above the low speeds.
  QLinearGradient heat;
  heat.setColorAt(0.0, QColor::fromHsl(240, 150, 150));
  heat.setColorAt(0.5, QColor::fromHsl(120, 150, 150));
  heat.setColorAt(1.0, QColor::fromHsl(0, 150, 150));
  Series->setBaseGradient(heat);
  Series->setWireframeColor(QColor(80, 80, 80));
  Series->setColorStyle(Q3DTheme::ColorStyleRangeGradient);
  // Speed and flow have nothing in common in scale: the floor is drawn 1.6 : 1 whatever the ranges.
  Graph->setHorizontalAspectRatio(1.6);
  Graph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetIsometricRightHigh);
  Graph->scene()->activeCamera()->setZoomLevel(85.0f);
  Graph->addSeries(Series);
  Graph->axisX()->setTitle(tr("RPM"));
  Graph->axisZ()->setTitle(tr("Flow"));
  Graph->axisX()->setLabelFormat(QStringLiteral("%.0f"));
  Graph->axisZ()->setLabelFormat(QStringLiteral("%.0f"));
  Graph->axisZ()->setSegmentCount(3);
  Graph->axisX()->setTitleVisible(true);
  Graph->axisY()->setTitleVisible(true);
  Graph->axisZ()->setTitleVisible(true);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(QWidget::createWindowContainer(Graph, this));
  resize(720, 540);
  ShowMap(map);
}

TMapSurface::~TMapSurface() = default;

bool TMapSurface::Available()
{
  // The probe creates a throwaway offscreen surface and context, and only whether the context
  // could be made current on that surface is kept.
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  return context.create() && context.makeCurrent(&surface);
}

// Renders the current scene at the widget's size with zero multisampling.
QImage TMapSurface::Picture() const { return Graph->renderToImage(0, size()); }

void TMapSurface::ShowMap(const TCalibration *map)
{
  Map = map;
  if (!Map)
    return;
  setWindowTitle(tr("%1 in 3D").arg(Map->Name()));
  Graph->axisY()->setTitle(Map->YTitle());
  Refresh();
}

void TMapSurface::Refresh()
{
  if (!Map)
    return;
  // resetArray takes ownership of the array and its rows, so a fresh array is built on every
  // refresh.
  auto *rows = new QSurfaceDataArray;
  for (int f = 0; f < Map->Count(); ++f) {
    const TFlow *flow = Map->Flow(f);
    auto *row = new QSurfaceDataRow(flow->Count());
    for (int i = 0; i < flow->Count(); ++i)
      (*row)[i].setPosition(QVector3D(float(flow->AxisValue(i)), float(flow->Value(i)), float(f + 1)));
    *rows << row;
  }
  Series->dataProxy()->resetArray(rows);
  Graph->axisY()->setRange(float(Map->GetMin()), float(Map->GetMax()));
  const TFlow *first = Map->Flow(0);
  // X spans the first flow's first to last axis value, so every row is drawn against the first
  // flow's axis range.
  Graph->axisX()->setRange(float(first->AxisValue(0)), float(first->AxisValue(first->Count() - 1)));
  Graph->axisZ()->setRange(1.0f, float(Map->Count()));
}

void TMapSurface::ShowLiveCell(int flow, int point)
{
  // The selection is (row, column), that is (flow, point), and a negative flow clears it.
  Series->setSelectedPoint(flow >= 0 ? QPoint(flow, point) : QSurface3DSeries::invalidSelectionPosition());
}
