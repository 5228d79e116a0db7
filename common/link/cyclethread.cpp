#include "link/cyclethread.h"

#include <chrono>

TCycleThread::~TCycleThread()
{
  RequestStop();
  Join();
}

void TCycleThread::Join()
{
  wait();
  // The lock the thread lets go of last: taking it orders its last steps before ours in a way the
  // sanitizer sees, as the join already does.
  std::scoped_lock lock(StateLock);
}

void TCycleThread::RequestPause()
{
  {
    std::scoped_lock lock(StateLock);
    Paused = true;
  }
  StateChanged.notify_all();
  PauseRequested();
}

void TCycleThread::Resume()
{
  {
    std::scoped_lock lock(StateLock);
    Paused = false;
  }
  StateChanged.notify_all();
}

void TCycleThread::RequestStop()
{
  {
    std::scoped_lock lock(StateLock);
    StopRequested = true;
  }
  StateChanged.notify_all();
  PauseRequested();
}

void TCycleThread::WakeOnce()
{
  {
    std::scoped_lock lock(StateLock);
    WakeRequested = true;
  }
  StateChanged.notify_all();
}

bool TCycleThread::WaitForTurn(int intervalMs)
{
  std::unique_lock lock(StateLock);
  // The interval ends early on a stop or a pause, so neither waits for the rest of a cycle (a
  // transfer, an online edit above all, waits for the pause).
  StateChanged.wait_for(lock, std::chrono::milliseconds(intervalMs), [this] { return StopRequested || Paused; });
  WokenWhilePaused = false;
  if (Paused && !StopRequested) {
    Held = true;
    StateChanged.wait(lock, [this] { return !Paused || StopRequested || WakeRequested; });
    Held = false;
    WokenWhilePaused = Paused && WakeRequested;
  }
  WakeRequested = false;
  return !StopRequested;
}

void TCycleThread::run()
{
  do {
    if (!Cycle())
      break;
  } while (WaitForTurn(CycleIntervalMs()));
  AfterLoop();
  std::scoped_lock lock(StateLock);   // last, for Join
}
