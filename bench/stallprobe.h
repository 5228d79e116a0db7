#pragma once
// How long the machine itself stood still while a timing ran. On a virtual machine the host now
// and then stops a virtual CPU for milliseconds (a bare spinning loop on this one sees 2 to 14 %
// of the wall time go in pauses over 1 ms), and a timing against the wall clock carries those
// pauses whatever the code under test does. The probe spins on a thread of the idle class, so it
// takes only CPU time nobody else wants, and adds up the gaps over 1 ms between its looks at the
// clock. A gap is also counted when both cores were busy for over 1 ms, which the light exchanges
// timed here do not do.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <pthread.h>
#include <sched.h>
#include <thread>

class TStallProbe {
public:
  TStallProbe() : Thread([this] { Spin(); }) {}
  ~TStallProbe() { Stop(); }
  TStallProbe(const TStallProbe &) = delete;
  TStallProbe &operator=(const TStallProbe &) = delete;

  // Stops the probe; the seconds it stood still in pauses over 1 ms.
  double Stop()
  {
    if (Thread.joinable()) {
      Stopped = true;
      Thread.join();
    }
    return double(LostNs) / 1e9;
  }

private:
  using Clock = std::chrono::steady_clock;

  void Spin()
  {
    const sched_param none{};
    ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &none);
    Clock::time_point previous = Clock::now();
    while (!Stopped.load(std::memory_order_relaxed)) {
      const Clock::time_point now = Clock::now();
      if (now - previous > std::chrono::milliseconds(1))
        LostNs += std::chrono::duration_cast<std::chrono::nanoseconds>(now - previous).count();
      previous = now;
    }
  }

  std::atomic<bool> Stopped{false};
  std::int64_t LostNs = 0;   // written by the probe's thread until it is joined
  std::thread Thread;
};
