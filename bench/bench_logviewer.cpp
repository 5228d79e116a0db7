// The log viewer on a one-hour drive (36,000 records, about 9 MB): reading the log, opening it in
// the window until its traces are drawn, redrawing them, and one pan step with its redraw, with
// the whole log and with five minutes in view.
// Run: QT_QPA_PLATFORM=offscreen bench_logviewer
#include "model/calibration.h"
#include "logs/datalog.h"
#include "protocol/liverecord.h"
#include "logs/logtrace.h"
#include "logviewer.h"
#include "link/messages.h"
#include "traceview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// An hour of driving: the speed wandering between idle and 5000 rpm, the rest following it.
QString WriteHourLog(const QString &path)
{
  DataLog::TWriter writer;
  writer.Open(path);
  const double start = ToDayCount(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
  for (int k = 0; k < 36000; ++k) {
    const double t = k * 0.1;
    SInfo r = MakeZeroInfo();
    r.Valid = 1;
    r.RPM = int(2400 + 1600 * std::sin(t / 37.0) + 700 * std::sin(t / 5.3) + 60 * std::sin(t * 3.1));
    r.FlowValue = std::clamp(1.0 + r.RPM / 400.0 + 2 * std::sin(t / 11.0), 1.0, 16.0);
    r.Advance = 10 + r.RPM / 200.0;
    r.AFR = 14.7 + 0.8 * std::sin(t * 1.7) + 0.3 * std::sin(t * 7.0);
    r.InjTime = 1.5 + r.FlowValue / 6.0;
    r.Temp = int(std::min(90.0, 20 + t / 20));
    r.TempAir = 25;
    r.Voltage = 14;
    r.WorkMode = r.RPM > 900 ? 3 : 2;
    r.ReadTime = start + t / 86400.0;
    writer.Append(r);
  }
  writer.Close();
  return path;
}

struct SFigures {
  double Median = 0, P95 = 0, Max = 0;
};

SFigures Figures(std::vector<double> times)
{
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[times.size() * 95 / 100], times.back()};
}

double Ms(const QElapsedTimer &timer) { return timer.nsecsElapsed() / 1e6; }

}   // namespace

int main(int argc, char **argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = WriteHourLog(dir.filePath(QStringLiteral("hour.zlf")));
  const qint64 bytes = QFile(path).size();

  QElapsedTimer timer;
  timer.start();
  TLogTrace trace;
  QString error;
  trace.Load(path, error);
  const double readMs = Ms(timer);

  TAllCalibration calibrations;
  TMessages messages;
  auto *viewer = new TLogViewer(&calibrations, nullptr, &messages);
  viewer->resize(1200, 760);
  viewer->show();
  QCoreApplication::processEvents();
  TTraceView *traces = viewer->Traces();

  // Opening as the user does: the file read, the statistics of every map, the traces drawn.
  timer.start();
  viewer->OpenFiles({path});
  traces->repaint();
  const double openMs = Ms(timer);

  std::vector<double> draws;
  for (int k = 0; k < 50; ++k) {
    timer.start();
    traces->repaint();
    draws.push_back(Ms(timer));
  }
  auto panSteps = [&](double viewSeconds) {
    traces->SetRange({600.0, 600.0 + viewSeconds});
    std::vector<double> steps;
    for (int k = 0; k < 200; ++k) {
      timer.start();
      traces->PanBy((k / 50 % 2 ? -1 : 1) * viewSeconds / 20.0);
      traces->repaint();
      steps.push_back(Ms(timer));
    }
    return Figures(steps);
  };
  const SFigures draw = Figures(draws);
  const SFigures panWhole = panSteps(trace.Duration() - 600.0);
  const SFigures panFive = panSteps(300.0);

  std::printf("log viewer, one-hour log: %d records, %.1f MB, traces %d x %d px, %d channels drawn\n", trace.Count(),
              bytes / 1e6, traces->PlotRect().width(), traces->PlotRect().height(), int(traces->Channels().size()));
  std::printf("  read the log (records, time axis, channels): %8.1f ms\n", readMs);
  std::printf("  open in the window until drawn (with stats): %8.1f ms   goal: under 500 ms\n", openMs);
  std::printf("  redraw, whole log in view:   median %6.2f ms  p95 %6.2f ms  max %6.2f ms\n", draw.Median, draw.P95,
              draw.Max);
  std::printf("  pan step + redraw, 50 min:   median %6.2f ms  p95 %6.2f ms  max %6.2f ms\n", panWhole.Median,
              panWhole.P95, panWhole.Max);
  std::printf("  pan step + redraw, 5 min:    median %6.2f ms  p95 %6.2f ms  max %6.2f ms   goal: under 16 ms\n",
              panFive.Median, panFive.P95, panFive.Max);
  delete viewer;
  return 0;
}
