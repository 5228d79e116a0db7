// The table editor's two hot paths: one live record (new operating cell, trail, repaint of the
// 16 x 27 grid) and the interpolation of a whole map from its corners.
// Run: QT_QPA_PLATFORM=offscreen bench_table
#include "model/calibration.h"
#include "figures.h"
#include "model/calibrationhistory.h"
#include "link/messages.h"
#include "table.h"
#include "model/tableedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void Print(const char *what, const SFigures &f, double goal)
{
  std::printf("%-48s median %.3f ms  p95 %.3f ms  max %.3f ms  (goal < %.0f ms)\n", what, f.Median, f.P95, f.Max, goal);
}

}   // namespace

int main(int argc, char **argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TAllCalibration calibrations;
  TMessages messages;
  TCalibration *inj = calibrations.GetCalibration(0, 4);
  inj->SetEnabled(true);
  for (int f = 0; f < 16; ++f)
    for (int i = 0; i < 27; ++i)
      inj->Flow(f)->SetValue(i, 1.0 + 0.1 * f + 0.05 * i);
  auto *window = new TTable(nullptr, &calibrations, nullptr, &messages);
  window->resize(1400, 600);
  window->show();
  window->ShowCalibration(0, 4);
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();

  // A drive across the map: every record a new cell, so the trail grows and fades as it would.
  std::vector<double> live, full;
  QElapsedTimer clock;
  SInfo record{};
  record.ActiveTable = 0;
  for (int k = 0; k < 400; ++k) {
    record.RPM = 700 + (k * 97) % 6000;
    record.FlowValue = 1.0 + (k * 7) % 15;
    clock.start();
    window->ShowOperatingPoint(record);
    // What the event loop paints: the cells that changed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    live.push_back(clock.nsecsElapsed() / 1e6);
  }
  Print("live record: cell, trail and their repaint", Figures(live), 2);
  for (int k = 0; k < 100; ++k) {
    clock.start();
    window->Grid()->viewport()->repaint();
    full.push_back(clock.nsecsElapsed() / 1e6);
  }
  Print("repaint of the whole grid (for comparison)", Figures(full), 2);

  std::vector<double> interpolate;
  const SCellBlock whole{0, 0, 15, 26};
  for (int k = 0; k < 200; ++k) {
    inj->Flow(0)->SetValue(26, 2.0 + 0.025 * (k % 10));
    clock.start();
    calibrations.History().Change(QStringLiteral("Interpolate"), [&] { TableEdit::InterpolateCorners(*inj, whole); });
    interpolate.push_back(clock.nsecsElapsed() / 1e6);
  }
  Print("interpolation of a whole map, as one undo step", Figures(interpolate), 5);
  delete window;
  return 0;
}
