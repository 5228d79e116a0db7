#include "ptyserver.h"

#include "ecudevice.h"
#include "serialwire.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int LoopMs = 5;
// How far ahead the device's bytes go onto the wire. Well beyond the loop's stride, so that a
// pass that comes late (a busy machine wakes a sleeper tens of milliseconds late now and then)
// leaves no gap in what the ECU sends; short enough that the device still knows its packets are
// on their way until shortly before they have gone.
constexpr int LeadMs = 30;
constexpr int LineCheckMs = 20;
constexpr int ReadChunk = 256;
constexpr std::int64_t Million = 1000000;   // nanoseconds in a millisecond

}   // namespace

int BaudOfSpeed(unsigned speed)
{
  switch (speed) {
  case B1200: return 1200;
  case B2400: return 2400;
  case B4800: return 4800;
  case B9600: return 9600;
  case B19200: return 19200;
  case B38400: return 38400;
  case B57600: return 57600;
  case B115200: return 115200;
  case B230400: return 230400;
  default: return 0;
  }
}

TPtyServer::~TPtyServer()
{
  if (Master >= 0)
    ::close(Master);
  if (Slave >= 0)
    ::close(Slave);
}

bool TPtyServer::Open(std::string *error)
{
  char name[128] = {};
  if (::openpty(&Master, &Slave, name, nullptr, nullptr) != 0) {
    *error = std::string("openpty failed: ") + std::strerror(errno);
    return false;
  }
  termios tio{};
  if (::tcgetattr(Slave, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B9600);
    ::tcsetattr(Slave, TCSANOW, &tio);
  }
  const int flags = ::fcntl(Master, F_GETFL);
  if (flags < 0 || ::fcntl(Master, F_SETFL, flags | O_NONBLOCK) != 0) {
    *error = std::string("cannot make the pty non-blocking: ") + std::strerror(errno);
    return false;
  }
  Name = name;
  return true;
}

int TPtyServer::LineBaudRate() const
{
  termios tio{};
  if (Slave < 0 || ::tcgetattr(Slave, &tio) != 0)
    return 0;
  return BaudOfSpeed(::cfgetospeed(&tio));
}

void TPtyServer::Write(const std::vector<std::uint8_t> &bytes)
{
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(Master, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return;   // EAGAIN: the buffer is full, nobody reads the line
    done += static_cast<std::size_t>(written);
  }
}

void TPtyServer::Run(TEcuDevice &device, const volatile std::sig_atomic_t &stop)
{
  using Clock = std::chrono::steady_clock;
  const Clock::time_point powerOn = Clock::now();
  auto nowNs = [&] { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - powerOn).count(); };
  // The line's timing is what the ECU is there for: wake when asked, not up to 50 µs later.
  ::prctl(PR_SET_TIMERSLACK, 1000UL);

  // The manager's bytes reach the device, and the device's bytes reach the manager, when a line
  // would have delivered them; the pseudo-terminal itself hands them over at once.
  TSerialWire toDevice;
  TSerialWire toManager;
  int baud = LineBaudRate();
  if (baud > 0) {
    toDevice.SetBaudRate(baud);
    toManager.SetBaudRate(baud);
  }
  device.SetLineRate(baud, 0);
  std::int64_t nextLineCheckNs = LineCheckMs * Million;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[ReadChunk];

  while (!stop) {
    // Wake at the arrival of the last byte on either wire: the end of a request, of a block or of
    // an answer, on which the other side acts at once. Bytes before it go in the loop's stride.
    std::int64_t t = nowNs();
    std::int64_t wake = t + LoopMs * Million;
    for (const TSerialWire *wire : {&toDevice, &toManager})
      if (!wire->Empty())
        wake = std::min(wake, wire->LastArrivalNs());
    const std::int64_t timeoutNs = std::max<std::int64_t>(wake - t, 0);
    const timespec timeout{time_t(timeoutNs / 1000000000), long(timeoutNs % 1000000000)};
    pollfd pfd{Master, POLLIN, 0};
    ::ppoll(&pfd, 1, &timeout, nullptr);
    t = nowNs();
    const std::int64_t tMs = t / Million;

    if (pfd.revents & POLLIN) {
      const ssize_t n = ::read(Master, buffer, sizeof buffer);
      if (n > 0) {
        if (Pacing)
          toDevice.Put(buffer, int(n), t);
        else
          device.Received(buffer, static_cast<int>(n), tMs);
      }
    } else if (pfd.revents & (POLLHUP | POLLERR)) {
      ::usleep(LoopMs * 1000);   // keep a broken line from spinning the loop
    }
    if (t >= nextLineCheckNs) {
      nextLineCheckNs = t + LineCheckMs * Million;
      const int current = LineBaudRate();
      if (current > 0 && current != baud) {
        baud = current;
        // What was on its way at the old speed arrives as noise at best; the device drops its own.
        for (TSerialWire *wire : {&toDevice, &toManager}) {
          wire->Clear();
          wire->SetBaudRate(baud);
        }
        device.SetLineRate(baud, tMs);
      }
    }
    bytes.clear();
    if (toDevice.Take(t, bytes) > 0)
      device.Received(bytes.data(), static_cast<int>(bytes.size()), tMs);
    device.Tick(tMs);
    // The device gives up its bytes only as the line takes them, so it knows which of its packets
    // are still on their way.
    bytes.clear();
    device.TakeOutput(tMs, bytes, Pacing ? toManager.Room(t, LeadMs * Million) : TOutputQueue::Unlimited);
    if (Pacing) {
      toManager.Put(bytes.data(), static_cast<int>(bytes.size()), t);
      bytes.clear();
      toManager.Take(t, bytes);
    }
    Write(bytes);
  }
}
