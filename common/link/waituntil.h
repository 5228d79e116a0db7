#pragma once
// Waiting on the UI thread for something another thread or the receive path brings: the event
// loop keeps running (received bytes are stored, posted records delivered) until the condition
// holds or the deadline passes.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// True when pred() held before the deadline.
template <typename Pred> bool WaitUntil(Pred &&pred, int timeoutMs)
{
  const QDeadlineTimer deadline(timeoutMs);
  while (!pred()) {
    if (deadline.hasExpired())
      return pred();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // A short nap keeps a core free while nothing is pending.
    QThread::usleep(200);
  }
  return true;
}
