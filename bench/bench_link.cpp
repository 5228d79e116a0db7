// End-to-end timing of the calibration transfer against zolt-ecu with line pacing at 9600 baud:
// a full read (48 blocks and 7 tables) and a full write with its read-back check, each as a ratio
// to the wire time of its request and answer bytes, one after the other (goals: 1.03 for the read,
// 1.05 for the write with its check), and the turnaround from the batch that completes an answer
// to the next request (goal: at most 1 ms).
//
// Twice: with the ECU pausing its live packets while it answers a transfer, as the ECU does, and
// with its live packets going on beside the answers (29 bytes every 100 ms, about 30 % of the
// line), which no manager can make up for.
//
// Beside each ratio, how much of the runs the machine itself stood still (see stallprobe.h). It is
// not taken off the ratio: a pause of one core need not hold up the exchange on the other.
// Run: build/bin/bench_link [runs]

#include "model/imagecodec.h"
#include "session/calibrationtransfer.h"
#include "link/communication.h"
#include "figures.h"
#include "stallprobe.h"
#include "timedport.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr double BytesPerSecond = 960.0;   // 9600 baud, 8N1

// A frame is the marker, the length, the type, the payload and two check bytes.
int Frame(int payload) { return 4 + 1 + 1 + payload + 2; }

// Requests and answers of a full read: every block (address out, address and 64 bytes back) and
// every table (number out, number and table back).
int ReadBytes()
{
  int bytes = 48 * (Frame(2) + Frame(2 + 64));
  for (const auto &t : ImageCodec::Tables)
    bytes += Frame(1) + Frame(1 + t.Size);
  return bytes;
}

// A full write (every block and table out, the address or number back), then the read of its check.
int WriteCheckedBytes()
{
  int bytes = 48 * (Frame(2 + 64) + Frame(2));
  for (const auto &t : ImageCodec::Tables)
    bytes += Frame(1 + t.Size) + Frame(1);
  return bytes + ReadBytes();
}

struct STransferFigures {
  std::vector<double> Ratios;
  double Seconds = 0, StillSeconds = 0;
  std::vector<double> TurnaroundsMs;
  int Failed = 0;
};

void Measure(STransferFigures &figures, TTimedPort &port, const std::function<bool()> &transfer, int wireBytes)
{
  port.Reset();
  TStallProbe probe;
  QElapsedTimer clock;
  clock.start();
  if (!transfer())
    ++figures.Failed;
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  const double still = probe.Stop();
  figures.Ratios.push_back(seconds / (wireBytes / BytesPerSecond));
  figures.Seconds += seconds;
  figures.StillSeconds += still;
  figures.TurnaroundsMs.insert(figures.TurnaroundsMs.end(), port.TurnaroundsMs.begin(), port.TurnaroundsMs.end());
}

void Print(const char *what, const STransferFigures &f, int wireBytes, double goal)
{
  std::printf("  %-38s wire %5.2f s | ratio median %5.3f, best %5.3f (goal %.2f) | turnaround median %4.2f ms, max "
              "%5.2f ms | machine still %4.1f %%%s\n",
              what, wireBytes / BytesPerSecond, Quantile(f.Ratios, 0.5), Quantile(f.Ratios, 0.0), goal,
              Quantile(f.TurnaroundsMs, 0.5), Quantile(f.TurnaroundsMs, 1.0),
              f.Seconds > 0 ? 100.0 * f.StillSeconds / f.Seconds : 0.0,
              f.Failed ? " | FAILED" : "");
}

bool Run(const char *title, const QStringList &ecuArgs, int runs)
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
  STransferFigures read, write;
  for (int k = 0; k < runs; ++k) {
    Measure(read, *port, [&] { return transfer.Read(image) == TCalibrationTransfer::EResult::Done; }, ReadBytes());
    Measure(write, *port, [&] { return transfer.WriteChecked(image).Result == TCalibrationTransfer::EResult::Done; },
            WriteCheckedBytes());
  }
  Print("full calibration read", read, ReadBytes(), 1.03);
  Print("full calibration write with its check", write, WriteCheckedBytes(), 1.05);
  return read.Failed + write.Failed == 0;
}

}   // namespace

int main(int argc, char **argv)
{
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
  std::printf("%d runs of each transfer\n", runs);
  bool ok = Run("ECU pausing its live packets while it answers a transfer:", {}, runs);
  ok = Run("ECU sending its live packets beside the answers (--live-during-transfers):", {"--live-during-transfers"},
           runs) &&
       ok;
  return ok ? 0 : 1;
}
