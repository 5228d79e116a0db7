// CPU time of the program while connected to zolt-ecu and polling, as a share of one core:
// the main window, the link's receive path and the polling thread, no plug-in windows.
// Goal: below 2 % of one core. Run: build/bin/bench_polling [--seconds N]

#include "link/communication.h"
#include "mainwindow.h"
#include "link/messages.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Sums the user and system CPU time of the whole process, so the polling thread and the link's
// receive path count along with the main thread. For example, 1 s 200000 µs of user time plus 0 s
// 50000 µs of system time gives 1.25.
double CpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Counts the WM_READINFO events posted to it once it is added to the window's messages; other
// events are ignored.
class TCounter : public QWidget {
public:
  int Records = 0;

protected:
  void customEvent(QEvent *event) override
  {
    if (event->type() == WM_READINFO)
      ++Records;
  }
};

}   // namespace

int main(int argc, char **argv)
{
  // With no platform chosen and no display, the offscreen platform lets the benchmark run
  // headless.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int seconds = 10;
  // The test k + 1 < argc means a trailing --seconds with no value leaves the default of 10.
  for (int k = 1; k + 1 < argc; ++k)
    if (qstrcmp(argv[k], "--seconds") == 0)
      seconds = std::atoi(argv[k + 1]);
  QTemporaryDir dir;
  TVirtualEcu ecu;
  if (!ecu.Start(TVirtualEcu::StateArgs(dir.path()))) {
    std::fprintf(stderr, "bench_polling: zolt-ecu did not start\n");
    return 1;
  }
  TMain window(dir.path(), {});
  window.Communication()->SetPortName(ecu.PortName());
  TCounter counter;
  window.Messages()->Add(&counter);
  window.show();
  window.A_ConnectExecute();
  // Text in panel 1 marks the ECU as identified; connecting gets at most 5 s before the run fails.
  if (!WaitFor([&] { return !window.PanelText(1).isEmpty(); }, 5000)) {
    std::fprintf(stderr, "bench_polling: the ECU was not identified\n");
    return 1;
  }
  // Records and CPU spent on connecting and identifying are kept out of the measurement.
  counter.Records = 0;
  const double cpuStart = CpuSeconds();
  QElapsedTimer clock;
  clock.start();
  // The loop processes events for the time asked, so the window and the receive path work as in
  // normal use.
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  const double wall = clock.elapsed() / 1000.0;
  const double cpu = CpuSeconds() - cpuStart;
  // For example, 0.15 s of CPU over 10 s of wall time prints 1.50 %.
  std::printf("connected and polling for %.1f s: CPU %.3f s = %.2f %% of one core (goal below 2 %%), %d records "
              "(%.1f a second)\n",
              wall, cpu, 100.0 * cpu / wall, counter.Records, counter.Records / wall);
  // The counter is declared after the window, so it is destroyed first; removing it here stops the
  // messages from reaching it after that.
  window.Messages()->Remove(&counter);
  window.A_DisconnectExecute();
  return 0;
}
