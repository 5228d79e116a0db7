#include "serialwire.h"

#include <algorithm>
#include <cmath>

// Ten bits per byte (start, eight data, stop): at 9600 baud a byte takes about 1,041,667 ns; a
// baud of zero or less is treated as 1.
void TSerialWire::SetBaudRate(int baud) { ByteTimeNs = 10.0 * 1e9 / std::max(baud, 1); }

void TSerialWire::Put(const std::uint8_t *bytes, int n, std::int64_t nowNs)
{
  double at = std::max(double(nowNs), FreeAtNs);
  for (int k = 0; k < n; ++k) {
    at += ByteTimeNs;
    // Arrival is rounded up, so a byte is never handed over before its full time has passed.
    Bytes.push_back({std::int64_t(std::ceil(at)), bytes[k]});
  }
  FreeAtNs = at;
}

int TSerialWire::Take(std::int64_t nowNs, std::vector<std::uint8_t> &out)
{
  int taken = 0;
  for (; !Bytes.empty() && Bytes.front().AtNs <= nowNs; ++taken) {
    out.push_back(Bytes.front().Byte);
    Bytes.pop_front();
  }
  return taken;
}

int TSerialWire::Room(std::int64_t nowNs, std::int64_t aheadNs) const
{
  const double free = std::max(double(nowNs), FreeAtNs);
  return std::max(0, int(std::floor((double(nowNs + aheadNs) - free) / ByteTimeNs)));
}
