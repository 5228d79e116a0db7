// Online tuning against zolt-ecu with line pacing at 9600 baud, polling running as in the program:
//   - from an edit to its block written and read back, over edits a technician makes one after
//     the other, as a ratio to the wire time of one block written and read back (goal: median at
//     most 1.10);
//   - a burst of 20 edits to one block within a second: from the last edit to its value in the
//     ECU, checked (goal: at most 0.4 s);
//   - the largest gap between two live records meanwhile (a recording's records; goal: 0.5 s).
// Beside them, how much of the run the machine itself stood still (see stallprobe.h).
// Run: build/bin/bench_online [edits]

#include "figures.h"
#include "link/communication.h"
#include "link/messages.h"
#include "model/calibration.h"
#include "model/calibrationhistory.h"
#include "session/ecusession.h"
#include "session/onlinewriter.h"
#include "stallprobe.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr double BytesPerSecond = 960.0;   // 9600 baud, 8N1
int Frame(int payload) { return 4 + 1 + 1 + payload + 2; }
// One block out with its echo back, then read back: its address out, the block back.
const double BlockWireSeconds = (Frame(2 + 64) + Frame(2) + Frame(2) + Frame(2 + 64)) / BytesPerSecond;

// The times of the live records the windows receive.
class TRecordClock : public QObject {
public:
  QElapsedTimer Clock;
  std::vector<double> Times;
  double LargestGapS(double from) const
  {
    double gap = 0, previous = from;
    for (double t : Times)
      if (t >= from) {
        gap = std::max(gap, t - previous);
        previous = t;
      }
    return gap;
  }

protected:
  void customEvent(QEvent *event) override
  {
    if (event->type() == WM_READINFO && static_cast<TReadInfoEvent *>(event)->Info.Valid)
      Times.push_back(double(Clock.nsecsElapsed()) / 1e9);
  }
};

}   // namespace

int main(int argc, char **argv)
{
  QCoreApplication app(argc, argv);
  const int edits = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 50;
  QTemporaryDir dir;
  TVirtualEcu ecu;
  if (!ecu.Start(TVirtualEcu::StateArgs(dir.path()))) {
    std::fprintf(stderr, "bench_online: zolt-ecu did not start\n");
    return 1;
  }
  TEcuSession session;
  session.SetRestorePointsRoot(dir.filePath(QStringLiteral("history")));
  TRecordClock records;
  records.Clock.start();
  session.Messages().Add(&records);
  if (!session.Connect(ecu.PortName()) || !WaitFor([&] { return session.Link().IsLinkAlive() && session.Link().IsIdentified(); }, 5000) ||
      !session.ReadCalibrations({}).Ok()) {
    std::fprintf(stderr, "bench_online: no link or no read\n");
    return 1;
  }
  TCalibration *inj1 = session.Calibrations().GetCalibration(0, 4);
  inj1->SetEnabled(true);
  TOnlineWriter &online = session.Online();
  online.SetOn(true);
  auto edit = [&](int flow, int point, double value) {
    session.Calibrations().History().Change(QStringLiteral("edit"), [&] { inj1->Flow(flow)->SetValue(point, value); });
  };
  auto inEcu = [&](int flow, int point) {
    return !online.IsSending() && online.Unsent().none() && online.State(0, 4, flow, point) == TOnlineWriter::EState::InEcu;
  };

  TStallProbe probe;
  QElapsedTimer clock;
  clock.start();
  const double spacedFrom = double(records.Clock.nsecsElapsed()) / 1e9;
  std::vector<double> ratios;
  int failed = 0;
  for (int k = 0; k < edits; ++k) {
    const int flow = k % 16, point = (k * 7) % 27;
    // A technician looks at the engine between two edits.
    WaitUntil([] { return false; }, 300);
    QElapsedTimer edited;
    edited.start();
    edit(flow, point, 1.0 + 0.025 * (k % 40));
    if (!WaitFor([&] { return inEcu(flow, point); }, 5000)) {
      ++failed;
      continue;
    }
    ratios.push_back(double(edited.nsecsElapsed()) / 1e9 / BlockWireSeconds);
  }
  const double spacedGap = records.LargestGapS(spacedFrom);

  std::vector<double> burstMs;
  const double burstFrom = double(records.Clock.nsecsElapsed()) / 1e9;
  for (int burst = 0; burst < 5; ++burst) {
    WaitUntil([] { return false; }, 500);
    QElapsedTimer sinceLast;
    for (int k = 0; k < 20; ++k) {
      edit(8, 13, 1.5 + 0.025 * k + 0.5 * (burst % 2));
      sinceLast.start();
      WaitUntil([] { return false; }, 50);
    }
    if (!WaitFor([&] { return inEcu(8, 13); }, 5000)) {
      ++failed;
      continue;
    }
    burstMs.push_back(double(sinceLast.nsecsElapsed()) / 1e6);
  }
  const double burstGap = records.LargestGapS(burstFrom);
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  const double still = probe.Stop();

  std::printf("online edits against zolt-ecu at 9600 baud, polling on; one block written and read back is %.0f ms "
              "on the wire\n",
              BlockWireSeconds * 1000);
  std::printf("  %d edits one after the other: edit to checked in the ECU, ratio to the wire median %.3f, max %.3f "
              "(goal: median at most 1.10); largest gap between live records %.0f ms (goal 500)\n",
              edits, Quantile(ratios, 0.5), Quantile(ratios, 1.0), spacedGap * 1000);
  std::printf("  5 bursts of 20 edits to one block within 1 s: last edit to its value checked in the ECU median %.0f ms, "
              "max %.0f ms (goal 400); largest gap between live records %.0f ms\n",
              Quantile(burstMs, 0.5), Quantile(burstMs, 1.0), burstGap * 1000);
  std::printf("  machine still %.1f %% of %.1f s%s\n", seconds > 0 ? 100 * still / seconds : 0.0, seconds,
              failed ? " | FAILED" : "");
  session.Messages().Remove(&records);
  session.Disconnect();
  return failed ? 1 : 0;
}
