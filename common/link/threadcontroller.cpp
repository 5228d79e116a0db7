/*
 * Starts, pauses and stops the one cycle thread held in Worker. Stop is the single path that ends
 * a thread, and Start and the destructor both go through it, so afterStop runs there each time,
 * once the join is done.
 */
#include "link/threadcontroller.h"

#include "link/waituntil.h"

namespace {
// A cycle ends within the waits of one request; this is only the bound of a broken one.
constexpr int StopTimeoutMs = 10000;
}   // namespace

TThreadController::~TThreadController() { Stop(); }

void TThreadController::Start(std::unique_ptr<TCycleThread> thread, std::function<void()> afterStop)
{
  Stop();
  Worker = std::move(thread);
  AfterStop = std::move(afterStop);
  if (Worker)
    Worker->start();
}

bool TThreadController::IsRunning() const { return Worker && !Worker->isFinished(); }

bool TThreadController::Pause(int timeoutMs)
{
  if (!IsRunning())
    return true;
  Worker->RequestPause();
  if (WaitUntil([this] { return Worker->IsHeld() || Worker->isFinished(); }, timeoutMs))
    return true;
  Worker->Resume();
  return false;
}

void TThreadController::Resume()
{
  if (Worker)
    Worker->Resume();
}

void TThreadController::Stop(EJoin join)
{
  if (!Worker)
    return;
  Worker->RequestStop();
  // Resume after RequestStop: a thread parked by an earlier Pause has to wake to see the stop
  // request, or Join would wait on it.
  Worker->Resume();
  if (join == EJoin::DispatchEvents)
    WaitUntil([this] { return Worker->isFinished(); }, StopTimeoutMs);
  Worker->Join();
  Worker.reset();
  // AfterStop is moved out and emptied before it runs, so a callback that calls Start again keeps
  // the new thread's callback and does not run itself twice.
  std::function<void()> afterStop = std::move(AfterStop);
  AfterStop = {};
  if (afterStop)
    afterStop();
}
