#pragma once
// TReadLog: the playback of a data log. It sends the recorded records, one every 100 ms, through
// the same broadcast as live data, then the end record (all zero), and ends.
//
// It pauses only between records and never waits for the UI thread. The window that started it
// owns it through a TThreadController, which joins it before anything it was given can go.

#include "link/cyclethread.h"
#include "protocol/records.h"

#include <QFile>
#include <QString>
#include <atomic>
#include <cstdint>

class TMessages;

class TReadLog : public TCycleThread {
  Q_OBJECT
public:
  static constexpr int IntervalMs = 100;

  // Opens the file and counts its records; start() begins the playback.
  TReadLog(const QString &fileName, TMessages *messages);

  std::int32_t GetRecordCount() const { return FRecordCount; }
  // Number 1 .. record count; others are ignored. While paused, exactly that record is sent and
  // the playback stays paused; while playing, playing goes on from that record.
  void SeekTo(std::int32_t number);

protected:
  bool Cycle() override;
  int CycleIntervalMs() const override { return IntervalMs; }
  void AfterLoop() override;

private:
  void ShowUnsupported();

  const QString FileName;
  TMessages *const Messages;
  QFile File;
  bool HasFile = false;
  bool SignatureChecked = false;
  std::int32_t FRecordCount = 0;
  std::atomic<std::int32_t> FPlayIndex{0};
};
