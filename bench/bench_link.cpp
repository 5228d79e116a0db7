// End-to-end timing of the calibration transfer against zolt-ecu with line pacing at 9600 baud:
// a full read (48 blocks and 7 tables) and a full write with its read-back check, each as a ratio
// to the wire time of its request and answer bytes, one after the other (goals: 1.03 for the read,
// 1.05 for the write with its check), and the turnaround from the batch that completes an answer
// to the next request (goal: at most 1 ms).
//
// Twice: with the ECU pausing its live packets while it answers a transfer, as the ECU does, and
// with its live packets going on beside the answers (29 bytes every 100 ms, about 30 % of the
// line), which no manager can make up for.
// Run: build/bin/bench_link

#include "calibrationtransfer.h"
#include "communication.h"
#include "timedport.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr double BytesPerSecond = 960.0;   // 9600 baud, 8N1

// A frame is the marker, the length, the type, the payload and two check bytes.
int Frame(int payload) { return 4 + 1 + 1 + payload + 2; }

// Requests and answers of a full read: every block (address out, address and 64 bytes back) and
// every table (number out, number and table back).
int ReadBytes()
{
  int bytes = 48 * (Frame(2) + Frame(2 + 64));
  for (const auto &t : CalibrationTransfer::Tables)
    bytes += Frame(1) + Frame(1 + t.Size);
  return bytes;
}

// A full write (every block and table out, the address or number back), then the read of its check.
int WriteCheckedBytes()
{
  int bytes = 48 * (Frame(2 + 64) + Frame(2));
  for (const auto &t : CalibrationTransfer::Tables)
    bytes += Frame(1 + t.Size) + Frame(1);
  return bytes + ReadBytes();
}

bool Report(const char *what, TTimedPort &port, const std::function<bool()> &transfer, int wireBytes, double goal)
{
  port.Reset();
  QElapsedTimer clock;
  clock.start();
  const bool done = transfer();
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  const double wire = wireBytes / BytesPerSecond;
  std::printf("  %-38s %6.2f s | wire %5.2f s | ratio %5.3f (goal %.2f) | turnaround median %5.2f ms, max %5.2f ms "
              "(%zu)%s\n",
              what, seconds, wire, seconds / wire, goal, port.MedianMs(), port.MaxMs(), port.TurnaroundsMs.size(),
              done ? "" : " | FAILED");
  return done;
}

bool Run(const char *title, const QStringList &ecuArgs)
{
  std::printf("%s\n", title);
  QTemporaryDir dir;
  TVirtualEcu ecu;
  if (!ecu.Start(TVirtualEcu::StateArgs(dir.path()) + ecuArgs)) {
    std::fprintf(stderr, "bench_link: zolt-ecu did not start\n");
    return false;
  }
  auto *port = new TTimedPort;
  TCommunication link(nullptr, QString(), port);
  if (!link.OpenPort(ecu.PortName()) || !WaitFor([&] { return link.IsLinkAlive(); })) {
    std::fprintf(stderr, "bench_link: no link\n");
    return false;
  }
  SCalibrationImage image;
  TCalibrationTransfer transfer(link, [](int) {}, {});
  bool ok = Report("full calibration read", *port,
                   [&] { return transfer.Read(image) == TCalibrationTransfer::EResult::Done; }, ReadBytes(), 1.03);
  ok = Report("full calibration write with its check", *port,
              [&] { return transfer.WriteChecked(image).Result == TCalibrationTransfer::EResult::Done; },
              WriteCheckedBytes(), 1.05) &&
       ok;
  return ok;
}

}   // namespace

int main(int argc, char **argv)
{
  QCoreApplication app(argc, argv);
  bool ok = Run("ECU pausing its live packets while it answers a transfer:", {});
  ok = Run("ECU sending its live packets beside the answers (--live-during-transfers):", {"--live-during-transfers"}) &&
       ok;
  return ok ? 0 : 1;
}
