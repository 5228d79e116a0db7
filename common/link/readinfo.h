#pragma once
// TReadInfo: the polling thread. While connected it turns the ECU's live packet into a live
// record every 25 ms and broadcasts it; while the line is silent it broadcasts zero records.
// It pauses only between two cycles, never inside a request; a pause asked for while it waits for
// the next live packet ends the wait at once. A TThreadController owns it.

#include "link/cyclethread.h"
#include "protocol/liverecord.h"
#include "protocol/records.h"

class TCommunication;
class TMessages;

class TReadInfo : public TCycleThread {
  Q_OBJECT
public:
  static constexpr int PeriodMs = 25;

  // The list and the link must outlive the thread (its controller joins it first).
  TReadInfo(TMessages *messages, TCommunication *link);

protected:
  bool Cycle() override;
  void PauseRequested() override;
  int CycleIntervalMs() const override { return PeriodMs; }

private:
  TMessages *const Messages;
  TCommunication *const Link;
  SInfo Record;
  SVersionFirmware Identity;
};
