#pragma once
// A thread that repeats a cycle, pausing and stopping only between two cycles, never inside one.
// The polling thread and the playback of a data log are such threads; TThreadController starts,
// pauses, resumes and stops them. Whatever a cycle uses is the thread's own or outlives it (its
// controller joins it before anything it was given goes).

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>

class TCycleThread : public QThread {
  Q_OBJECT
public:
  ~TCycleThread() override;

  void RequestPause();
  void Resume();
  void RequestStop();
  bool IsPaused() const { return Paused; }
  // Parked in its pause, between two cycles.
  bool IsHeld() const { return Held; }
  bool IsStopRequested() const { return StopRequested; }
  // Waits until the thread has ended. After it, everything the thread did is seen by the caller,
  // ThreadSanitizer included (Qt's own join is out of its sight).
  void Join();

protected:
  // One cycle; false ends the loop.
  virtual bool Cycle() = 0;
  // The time between two cycles.
  virtual int CycleIntervalMs() const = 0;
  // On the thread, after the loop has ended, whatever ended it.
  virtual void AfterLoop() {}
  // Called on the requesting thread when a pause or a stop is asked for, so that a cycle waiting
  // on something (an answer of the ECU) can give up its wait and let the pause come at once.
  virtual void PauseRequested() {}
  // Lets one cycle run while paused (a seek shows its record and the pause goes on); the cycle
  // learns it from CycleWhilePaused().
  void WakeOnce();
  bool CycleWhilePaused() const { return WokenWhilePaused; }
  // Waits the interval (less when stopped); while paused, until resumed, woken or stopped.
  bool WaitForTurn(int intervalMs);

private:
  void run() final;

  mutable std::mutex StateLock;
  std::condition_variable StateChanged;
  std::atomic<bool> Paused{false};
  std::atomic<bool> Held{false};
  std::atomic<bool> StopRequested{false};
  bool WakeRequested = false;
  bool WokenWhilePaused = false;
};
