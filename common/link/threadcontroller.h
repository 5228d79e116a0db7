#pragma once
// Owns one cycle thread at a time (the polling thread of a connection, the playback of a log) and
// is the only way to start, pause, resume and stop it. Stopping joins the thread, so nothing it
// was given can go before it has ended; the destructor stops it.

#include "link/cyclethread.h"

#include <functional>
#include <memory>

class TThreadController {
public:
  TThreadController() = default;
  TThreadController(const TThreadController &) = delete;
  TThreadController &operator=(const TThreadController &) = delete;
  ~TThreadController();

  // Stops a thread still running, then starts this one. afterStop runs on the caller's thread
  // once the thread has been joined, whoever stops it.
  void Start(std::unique_ptr<TCycleThread> thread, std::function<void()> afterStop = {});
  // Started and its loop not yet ended.
  bool IsRunning() const;
  TCycleThread *Thread() const { return Worker.get(); }
  // Asks for a pause and waits (the event loop running) until the thread is parked between two
  // cycles. After the deadline it resumes the thread and answers false.
  bool Pause(int timeoutMs);
  void Resume();
  enum class EJoin { Blocking, DispatchEvents };
  // Asks the thread to end, joins it and frees it. A polling cycle may need received bytes to end
  // quickly, so its owner lets the event loop run meanwhile (DispatchEvents); a thread that never
  // waits for the UI thread is joined without dispatching, so no handler runs in between.
  void Stop(EJoin join = EJoin::Blocking);

private:
  std::unique_ptr<TCycleThread> Worker;
  std::function<void()> AfterStop;
};
