// The time the graphic editor takes for one drag move: the handler alone, and the handler with
// the repaint of the chart it causes, with every curve of the map on the chart.
// Run: QT_QPA_PLATFORM=offscreen bench_graphdrag
#include "model/calibration.h"
#include "figures.h"
#include "graphcurve.h"
#include "link/messages.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A move with the left button held and none changing, which the chart reads as a drag. sendEvent
// returns only after the handler has run, so the time taken around it covers the handler.
void Move(QWidget *viewport, QPoint at)
{
  QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &move);
}

} // namespace

int main(int argc, char **argv)
{
  // An explicit QT_QPA_PLATFORM is kept; only an unset one becomes offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TAllCalibration calibrations;
  TMessages messages;
  // The first four maps of group 0 are enabled, made visible and filled. Flow k gets points 10 + i
  // − 0.5k; for example, flow 7 at point 13 is 19.5.
  for (int index = 0; index < 4; ++index) {
    TCalibration *map = calibrations.GetCalibration(0, index);
    map->SetEnabled(true);
    for (int k = 0; k < map->Count(); ++k)
      for (int i = 0; i < 27; ++i)
        map->Flow(k)->SetPoint(i, 10 + i - 0.5 * k);
    map->SetVisibleData(true);
  }
  auto *window = new TGraphCurve(nullptr, &calibrations, nullptr, &messages);
  window->resize(1000, 700);
  window->show();
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();
  // Selecting flow 7 in the tree makes its curve the one the press below picks up.
  TFlow *flow = calibrations.GetCalibration(0, 0)->Flow(7);
  window->Tree()->setCurrentItem(window->NodeOf(flow));
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();

  QLineSeries *series = window->SeriesOf(flow);
  QWidget *viewport = window->ChartView()->viewport();
  // Pixel positions of point 13 at its own value, at 15 and at 45, all on the same x.
  const QPoint start = window->PositionOf(series, series->at(13).x(), series->at(13).y());
  const QPoint low = window->PositionOf(series, series->at(13).x(), 15.0);
  const QPoint high = window->PositionOf(series, series->at(13).x(), 45.0);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), viewport->mapToGlobal(QPointF(start)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &press);

  const int moves = 2000;
  std::vector<double> handler, withPaint;
  QElapsedTimer timer;
  for (int n = 0; n < moves; ++n) {
    // Integer steps sweep y from the low pixel to the high one over 100 moves: n = 0 is at low, n
    // = 99 at high, and n = 100 is back at low.
    const QPoint at(start.x(), low.y() + (high.y() - low.y()) * (n % 100) / 99);
    timer.start();
    Move(viewport, at);
    handler.push_back(timer.nsecsElapsed() / 1e6);
  }
  // A quarter as many moves, each followed by a synchronous repaint of the viewport, so the paint
  // is timed too.
  for (int n = 0; n < moves / 4; ++n) {
    const QPoint at(start.x(), low.y() + (high.y() - low.y()) * (n % 100) / 99);
    timer.start();
    Move(viewport, at);
    viewport->repaint();
    withPaint.push_back(timer.nsecsElapsed() / 1e6);
  }
  // The last move was n = 499, and 499 % 100 = 99, so the drag ends at the pixel for 45 before
  // this release.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(start), viewport->mapToGlobal(QPointF(start)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &release);

  const SFigures h = Figures(handler);
  const SFigures p = Figures(withPaint);
  std::printf("graph drag move, %d curves on the chart, 1000 x 700 window\n", 64);
  std::printf("  handler only:        median %.3f ms  p95 %.3f ms  max %.3f ms  (%d moves)\n", h.Median, h.P95, h.Max,
              moves);
  std::printf("  handler + repaint:   median %.3f ms  p95 %.3f ms  max %.3f ms  (%d moves)\n", p.Median, p.P95, p.Max,
              moves / 4);
  std::printf("  goal: under 5 ms per move; stored value after release %.1f\n", flow->Value(13));
  // The window has no parent, so it is deleted here explicitly.
  delete window;
  return 0;
}
