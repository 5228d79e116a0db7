#pragma once
// One direction of a serial line (8 data bits, no parity, one stop bit): bytes put on it go out
// one after the other and each arrives a byte's time (ten bits) after it started, the first as
// soon as the wire is free. A pseudo-terminal hands bytes over at once; the virtual ECU passes
// them through a wire each way, so that both ends see every byte when a real line would have
// delivered it. Times are nanoseconds on one steady clock.

#include "protocol/protocol.h"

#include <cstdint>
#include <deque>
#include <vector>

class TSerialWire {
public:
  explicit TSerialWire(int baud = Protocol::NormalBaud) { SetBaudRate(baud); }

  // Bytes already on their way keep their times.
  void SetBaudRate(int baud);
  double ByteNs() const { return ByteTimeNs; }

  void Put(const std::uint8_t *bytes, int n, std::int64_t nowNs);
  // Appends the bytes that have arrived by nowNs, in order; returns how many. lastAtNs, when
  // given and a byte was taken, receives when the last of them arrived.
  int Take(std::int64_t nowNs, std::vector<std::uint8_t> &out, std::int64_t *lastAtNs = nullptr);
  // How many more bytes put at nowNs would all have arrived by nowNs + aheadNs.
  int Room(std::int64_t nowNs, std::int64_t aheadNs) const;
  // When the last byte on the wire arrives; -1 when nothing is on its way.
  std::int64_t LastArrivalNs() const { return Bytes.empty() ? -1 : Bytes.back().AtNs; }
  bool Empty() const { return Bytes.empty(); }
  // What was on its way is lost (the other end changed the line's speed), and the wire is free.
  void Clear()
  {
    Bytes.clear();
    FreeAtNs = 0.0;
  }

private:
  struct SByte {
    std::int64_t AtNs;
    std::uint8_t Byte;
  };

  std::deque<SByte> Bytes;
  double ByteTimeNs = 0.0;
  // When the last byte put on the wire has arrived; kept unrounded so that a long stream does
  // not drift from the line rate.
  double FreeAtNs = 0.0;
};
