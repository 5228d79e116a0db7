/*
 * Keeps a locked list of registered objects beside their class names, and turns each broadcast
 * into events for the windows whose class name matches a registered one. Broadcast runs the
 * delivery at once on the object's own thread, and from any other thread queues it there, blocking
 * the caller only for a send. Deliver takes its windows from the installed enumerator or, without
 * one, from the registered objects, matches names under the lock and delivers after releasing it.
 */
#include "link/messages.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <algorithm>

namespace {
// One enumerator at file scope, shared by every TMessages; SetWindowEnumerator replaces it.
TMessages::TWindowEnumerator windowEnumerator;
}

TMessages::TMessages(QObject *parent) : QObject(parent) {}

void TMessages::SetWindowEnumerator(TWindowEnumerator enumerator) { windowEnumerator = std::move(enumerator); }

void TMessages::Add(QObject *object)
{
  std::scoped_lock lock(Lock);
  Objects.push_back(object);
  // The name is read while the object is whole; Deliver compares against these strings and never
  // asks a registered object for its class.
  ClassNames.emplace_back(object->metaObject()->className());
}

void TMessages::Remove(QObject *object)
{
  std::scoped_lock lock(Lock);
  const auto at = std::find(Objects.begin(), Objects.end(), object);
  if (at == Objects.end())
    return;
  // The name goes at the same index, computed before erasing from Objects invalidates the
  // iterator; only the first entry of a duplicated object is removed.
  ClassNames.erase(ClassNames.begin() + (at - Objects.begin()));
  Objects.erase(at);
}

void TMessages::Clear()
{
  std::scoped_lock lock(Lock);
  Objects.clear();
  ClassNames.clear();
}

int TMessages::Count() const
{
  std::scoped_lock lock(Lock);
  return int(Objects.size());
}

void TMessages::BroadcastInfo(EDelivery delivery, const SInfo &info, const SVersionFirmware &identity,
                              const char *rootClassName)
{
  // The lambda holds its own copies of info and identity, so every event it makes later, on any
  // thread, carries them.
  Broadcast(delivery, [info, identity] { return new TReadInfoEvent(info, identity); }, rootClassName);
}

void TMessages::BroadcastCalibrationChanged(EDelivery delivery, const char *rootClassName)
{
  Broadcast(delivery, [] { return new TCalibrationChangedEvent; }, rootClassName);
}

void TMessages::Broadcast(EDelivery delivery, TMakeEvent makeEvent, const char *rootClassName)
{
  const QByteArray root(rootClassName);
  if (QThread::currentThread() == thread()) {
    Deliver(delivery, makeEvent, root);
    return;
  }
  // The window walk belongs to the UI thread. A posted broadcast is handed over and returns at
  // once; a sent one waits until every window has handled it.
  auto run = [this, delivery, makeEvent, root] { Deliver(EDelivery::Send, makeEvent, root); };
  // Once queued on the UI thread the walk always sends, so a posted broadcast from another thread
  // reaches all windows inside that one queued call.
  if (delivery == EDelivery::Post)
    QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
  else
    QMetaObject::invokeMethod(this, run, Qt::BlockingQueuedConnection);
}

void TMessages::Deliver(EDelivery delivery, const TMakeEvent &makeEvent, const QByteArray &rootClassName)
{
  QList<QObject *> windows;
  {
    std::scoped_lock lock(Lock);
    if (!windowEnumerator)
      windows = QList<QObject *>(Objects.begin(), Objects.end());
  }
  if (windowEnumerator)
    windows = windowEnumerator(rootClassName.constData());

  // Match under the lock, deliver after it: a window's handler may register or leave.
  std::vector<QPointer<QObject>> targets;
  {
    std::scoped_lock lock(Lock);
    for (QObject *window : windows) {
      const QByteArray name(window->metaObject()->className());
      for (const QByteArray &registered : ClassNames)
        if (registered == name)
          targets.emplace_back(window);
    }
  }
  for (const QPointer<QObject> &target : targets) {
    // A QPointer turns null when an earlier handler destroyed its window; such targets are
    // skipped.
    if (!target)
      continue;
    if (delivery == EDelivery::Post) {
      // Each target gets its own event: a posted one passes to Qt's queue, a sent one is deleted
      // here once the handler returns.
      QCoreApplication::postEvent(target, makeEvent());
    } else {
      std::unique_ptr<QEvent> event(makeEvent());
      QCoreApplication::sendEvent(target, event.get());
    }
  }
}
