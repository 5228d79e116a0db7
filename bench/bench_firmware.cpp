// Upload time of a 32 KiB firmware image against zolt-ecu with line pacing at 57600 baud, as a
// ratio to the wire time of the same bytes: every byte of the exchange, both ways, at 5760 bytes/s
// (the exchange is strictly one after the other, so the two directions add up). Goal: 1.03. And
// the time from the batch that brings the bootloader's "K" to the write of the next block (goal:
// at most 1 ms).
//
// Three managers: the upload watch of the program and zolt-cli (woken by each bootloader byte,
// the block sent from the receive path); a Qt loop that handles every received byte as it comes;
// and a bare blocking loop on the pseudo-terminal without Qt, which shows what the ECU side costs
// by itself. zolt-ecu models no flash write time: a block is stored the moment its last byte
// arrives, so the wire time is the whole of what an upload should take.
//
// Besides the whole upload, the block cycle (from one "K" to the next, as the manager sees it):
// its median against the wire time of a block and its "K" (66 bytes) leaves out the rare wake-up
// that a busy machine delays by milliseconds, which the whole upload's time adds up.
//
// And how much of the uploads the machine itself stood still (see stallprobe.h). It is not taken
// off the ratio (a pause of one core need not hold up the exchange on the other); the block
// cycle's median is the figure that such pauses leave alone.
// Run: build/bin/bench_firmware [runs]

#include "link/communication.h"
#include "figures.h"
#include "session/firmwareupload.h"
#include "stallprobe.h"
#include "timedport.h"
#include "virtualecu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <functional>
#include <numeric>
#include <vector>

namespace {

constexpr int ImageSize = 32768;
constexpr int Blocks = ImageSize / 64;
constexpr double BytesPerSecond = 5760.0;   // 57600 baud, 8N1

// Manager to ECU: the blocks and five "Q"; ECU to manager: "B", four id bytes, a "K" per block, "F".
constexpr int ToEcu = Blocks * 65 + 5;
constexpr int FromEcu = 1 + 4 + Blocks + 1;

using TWatch = std::function<bool(TCommunication &)>;

bool WatchOfTheProgram(TCommunication &link)
{
  const SFirmwareOutcome outcome = WatchFirmwareUpload(link, [](int) {});
  if (!outcome.Loaded())
    std::printf("  (the upload failed: %s)\n", qPrintable(FirmwareFailureText(outcome)));
  return outcome.Loaded();
}

bool EventDriven(TCommunication &link)
{
  SFW state;
  link.GetFirmwareState(state);
  while (state.LoaderMode && link.IsPortOpen()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    link.GetFirmwareState(state);
  }
  return state.Last == 'F';
}

struct SUpload {
  double Seconds = -1.0;   // negative when it failed
  double StillSeconds = 0.0;
  std::vector<double> TurnaroundsMs;
  std::vector<double> KAtMs;   // when each "K" came in
};

// Blocking reads and writes on the line, each reply sent the moment its command byte is read.
SUpload BareUpload(const QString &port, const QByteArray &image)
{
  SUpload upload;
  const int fd = ::open(port.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  if (fd < 0)
    return upload;
  termios tio{};
  ::tcgetattr(fd, &tio);
  ::cfmakeraw(&tio);
  ::cfsetspeed(&tio, B57600);
  ::tcsetattr(fd, TCSANOW, &tio);
  QElapsedTimer timer;
  timer.start();
  int idBytes = 0;
  qsizetype pos = 0;
  bool loaded = false;
  for (unsigned char b = 0; ::read(fd, &b, 1) == 1;) {
    if (idBytes > 0 || b == 'B') {
      idBytes = idBytes > 0 ? idBytes - 1 : 4;
      if (::write(fd, "Q", 1) != 1)
        break;
    } else if (b == 'K' && pos + 65 <= image.size()) {
      upload.KAtMs.push_back(double(timer.nsecsElapsed()) / 1e6);
      if (::write(fd, image.constData() + pos, 65) != 65)
        break;
      pos += 65;
    } else if (b == 'F' || b == 'E' || b == 'K') {
      loaded = b == 'F';
      break;
    }
  }
  const double seconds = timer.nsecsElapsed() / 1e9;
  ::close(fd);
  upload.Seconds = loaded ? seconds : -1.0;
  return upload;
}

// One upload, and how long the machine stood still meanwhile.
SUpload Upload(const QString &file, const TWatch &watch)
{
  if (!watch) {
    TVirtualEcu ecu;
    QFile in(file);
    QByteArray image;
    if (!ecu.Start({"--flash-size", QString::number(ImageSize)}) || !in.open(QIODevice::ReadOnly) ||
        !BuildFirmwareImage(in.readAll(), image))
      return {};
    TStallProbe probe;
    SUpload upload = BareUpload(ecu.PortName(), image);
    upload.StillSeconds = probe.Stop();
    return upload;
  }
  TVirtualEcu ecu;
  if (!ecu.Start({"--flash-size", QString::number(ImageSize), "--live-interval-ms", "100"}))
    return {};
  auto *port = new TTimedPort;
  port->Starts = [](const QByteArray &batch) { return batch.startsWith('K'); };
  TCommunication link(nullptr, QString(), port);
  TStallProbe probe;
  QElapsedTimer timer;
  timer.start();
  if (link.StartFirmwareUpload(file, ecu.PortName()) <= 0)
    return {};
  const bool loaded = watch(link);
  const double seconds = timer.nsecsElapsed() / 1e9;
  const double still = probe.Stop();
  link.ClosePort();
  return {loaded ? seconds : -1.0, still, port->TurnaroundsMs, port->StartsAtMs};
}

void Report(const char *what, const QString &file, int runs, const TWatch &watch)
{
  const double wire = (ToEcu + FromEcu) / BytesPerSecond;
  std::vector<double> times;
  double still = 0.0;
  std::vector<double> turnarounds;
  std::vector<double> cycles;
  for (int k = 0; k < runs; ++k) {
    const SUpload u = Upload(file, watch);
    if (u.Seconds < 0) {
      std::printf("  %-36s upload %d failed\n", what, k + 1);
      return;
    }
    times.push_back(u.Seconds);
    still += u.StillSeconds;
    turnarounds.insert(turnarounds.end(), u.TurnaroundsMs.begin(), u.TurnaroundsMs.end());
    for (std::size_t k = 1; k < u.KAtMs.size(); ++k)
      cycles.push_back(u.KAtMs[k] - u.KAtMs[k - 1]);
  }
  const double median = Quantile(times, 0.5);
  std::printf("  %-36s median %6.2f s (best %6.2f, %d runs) | ratio %5.3f (goal 1.03) | %5.2f ms a block", what,
              median, Quantile(times, 0.0), runs, median / wire, 1000.0 * median / Blocks);
  if (!turnarounds.empty())
    std::printf(" | K to block median %4.2f ms, max %5.2f ms", Quantile(turnarounds, 0.5), Quantile(turnarounds, 1.0));
  const double blockWireMs = 1000.0 * 66 / BytesPerSecond;
  if (!cycles.empty()) {
    // The cycles a late wake-up stretched beyond twice the wire's time, and what they added.
    int slow = 0;
    double slowExcessMs = 0.0;
    for (double c : cycles)
      if (c > 2 * blockWireMs) {
        ++slow;
        slowExcessMs += c - blockWireMs;
      }
    std::printf(" | block cycle median %5.2f ms, ratio %5.3f; %d of %zu cycles over twice the wire's, adding %.2f s a run",
                Quantile(cycles, 0.5), Quantile(cycles, 0.5) / blockWireMs, slow, cycles.size(),
                slowExcessMs / 1000.0 / runs);
  }
  std::printf(" | machine still %4.1f %%\n", 100.0 * still / std::accumulate(times.begin(), times.end(), 0.0));
}

}   // namespace

int main(int argc, char **argv)
{
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.zbf"));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly))
    return 1;
  QByteArray image(ImageSize, '\0');
  for (int k = 0; k < ImageSize; ++k)
    image[k] = char(k * 13 + (k >> 8));
  f.write(image);
  f.close();

  std::printf("firmware upload of %d bytes (%d blocks) at 57600 baud: %d bytes to the ECU, %d from it, wire time %.2f s\n",
              ImageSize, Blocks, ToEcu, FromEcu, (ToEcu + FromEcu) / BytesPerSecond);
  Report("upload watch (program, zolt-cli)", file, runs, WatchOfTheProgram);
  Report("event-driven manager loop", file, runs, EventDriven);
  Report("bare loop, no Qt (ECU side alone)", file, runs, TWatch());
  return 0;
}
