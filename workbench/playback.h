#pragma once
// TPlayback: the one playback of a data log that the logging window and the log viewer share.
// It owns the TReadLog through a TThreadController; whichever window starts, pauses, seeks or
// stops it, both hear of it through the signals, and every registered window follows the records
// it broadcasts as it always has. The plug-in's data module owns the shared one; a logging window
// made without one makes its own.

#include "link/threadcontroller.h"

#include <QObject>
#include <QString>
#include <cstdint>

class TMessages;
class TReadLog;

class TPlayback : public QObject {
  Q_OBJECT
public:
  explicit TPlayback(TMessages *messages, QObject *parent = nullptr);
  ~TPlayback() override;

  // Stops a playback still running, then plays fileName from record number `from` (1-based), or
  // shows that record and holds there when paused. starter is the window that asked: closing it
  // ends the playback (IsStartedBy).
  void Start(const QString &fileName, std::int32_t from, bool paused, const QObject *starter);
  // Joins the playback; its end record still goes out. Nothing happens without one.
  void Stop();

  // A playback exists (it may have reached its end and not yet been stopped).
  bool IsPlaying() const { return Controller.Thread() != nullptr; }
  // It exists and has not reached its end.
  bool IsAlive() const { return Controller.IsRunning(); }
  bool IsPaused() const;
  // Parked in its pause between two records.
  bool IsHeld() const;
  bool IsStartedBy(const QObject *window) const { return IsPlaying() && Starter == window; }
  // Pauses or resumes a live playback; false when there is none.
  bool SetPaused(bool paused);
  // Number 1 .. RecordCount(): while paused that record is shown and the pause goes on; while
  // playing, playing goes on from there. False without a live playback or outside the log.
  bool SeekTo(std::int32_t number);
  std::int32_t RecordCount() const { return Count; }
  const QString &FileName() const { return File; }

Q_SIGNALS:
  void Started();
  void Stopped();
  void PausedChanged(bool paused);

private:
  TReadLog *Player() const;

  TMessages *const Messages;
  TThreadController Controller;
  QString File;
  std::int32_t Count = 0;
  const QObject *Starter = nullptr;
  // Tells the end of this playback from that of one stopped and replaced meanwhile.
  quint64 Generation = 0;
};
