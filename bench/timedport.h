#pragma once
// A serial port that notes when each received batch came in and each write went out, so that a
// benchmark can tell the turnaround: the time from the batch that completed an answer (or a
// bootloader command) to the write that follows it.

#include "link/bcomport.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

class TTimedPort : public TBComPort {
public:
  TTimedPort()
  {
    Clock.start();
    // Connected before the link connects its receive path: the time is taken before the batch
    // is handled, so the turnaround includes all of the manager's work.
    connect(this, &TSerialLine::BytesReceived, this, [this](const QByteArray &batch) {
      LastBatchNs = Clock.nsecsElapsed();
      LastBatch = batch;
      if (!Starts || Starts(batch))
        StartsAtMs.push_back(double(LastBatchNs) / 1e6);
      ReceivedBytes += batch.size();
    });
  }

  bool Write(const QByteArray &bytes) override
  {
    if (LastBatchNs >= 0 && (!Starts || Starts(LastBatch)))
      TurnaroundsMs.push_back(double(Clock.nsecsElapsed() - LastBatchNs) / 1e6);
    // A write that follows no batch (the first request, a resend) has no turnaround.
    LastBatchNs = -1;
    WrittenBytes += bytes.size();
    return TBComPort::Write(bytes);
  }

  void Reset()
  {
    TurnaroundsMs.clear();
    StartsAtMs.clear();
    LastBatchNs = -1;
    ReceivedBytes = 0;
    WrittenBytes = 0;
  }

  double MedianMs() const { return Quantile(0.5); }
  double MaxMs() const { return Quantile(1.0); }

  // Which received batch starts a turnaround; every batch when unset.
  std::function<bool(const QByteArray &)> Starts;
  std::vector<double> TurnaroundsMs;
  std::vector<double> StartsAtMs;   // when each batch that starts a turnaround came in
  qint64 ReceivedBytes = 0;
  qint64 WrittenBytes = 0;

private:
  double Quantile(double q) const
  {
    if (TurnaroundsMs.empty())
      return 0.0;
    std::vector<double> sorted = TurnaroundsMs;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::size_t(q * double(sorted.size() - 1))];
  }

  QElapsedTimer Clock;
  qint64 LastBatchNs = -1;
  QByteArray LastBatch;
};
