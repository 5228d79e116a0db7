#include "protocol/framing.h"

#include <algorithm>
#include <cstring>

namespace Framing {

std::vector<std::uint8_t> BuildFrame(const std::uint8_t *data, int length)
{
  std::vector<std::uint8_t> frame(SyncMarker.begin(), SyncMarker.end());
  const auto l = static_cast<std::uint8_t>(length + 2);
  frame.push_back(l);
  unsigned check = l;
  for (int k = 0; k < length; ++k) {
    frame.push_back(data[k]);
    check += data[k];
  }
  frame.push_back(static_cast<std::uint8_t>(check & 0xFF));
  frame.push_back(static_cast<std::uint8_t>((check >> 8) & 0xFF));
  return frame;
}

std::vector<std::uint8_t> BuildPacket(std::uint8_t type, const std::uint8_t *payload, int length)
{
  std::vector<std::uint8_t> data;
  data.reserve(length + 1);
  data.push_back(type);
  data.insert(data.end(), payload, payload + length);
  return BuildFrame(data.data(), static_cast<int>(data.size()));
}

}   // namespace Framing

void TReceiveWindow::Shift(const std::uint8_t *bytes, int n)
{
  n = std::min(n, Framing::WindowSize);
  std::copy(Window.begin() + n, Window.end(), Window.begin());
  std::copy(bytes, bytes + n, Window.end() - n);
}

int TReceiveWindow::PacketAt(int i) const
{
  using Framing::SyncMarker;
  if (!std::equal(SyncMarker.begin(), SyncMarker.end(), Window.begin() + i))
    return -1;
  const int l = Window[i + 4];
  if (l >= Framing::WindowSize - 4 - i)   // not complete in the window yet
    return -1;
  // A marker-like run with a length below 3 is not a packet; the scan goes on past it
  // instead of ending, so such a run inside a payload cannot block the window.
  if (l < 3)
    return -1;
  unsigned sum = 0;
  for (int k = i + 4; k <= i + l + 2; ++k)
    sum += Window[k];
  const unsigned check = Window[i + l + 3] + 256u * Window[i + l + 4];
  if ((sum & 0xFFFF) != check)
    return -1;
  return l;
}

int TReceiveWindow::SafePiece(const std::uint8_t *next, int n) const
{
  using Framing::SyncMarker;
  using Framing::WindowSize;
  int piece = std::min(n, WindowSize);
  // Positions count on from the window into the bytes still to come. Only a packet that begins
  // in the first piece bytes of the window leaves it with this piece; one that is not whole
  // within the n bytes at hand begins beyond them (a packet is at most the window long), so it
  // stays in.
  auto byteAt = [&](int p) { return p < WindowSize ? Window[std::size_t(p)] : next[p - WindowSize]; };
  for (int s = 0; s < piece; ++s) {
    const void *marker = std::memchr(Window.data() + s, SyncMarker[0], std::size_t(piece - s));
    if (!marker)
      break;
    s = int(static_cast<const std::uint8_t *>(marker) - Window.data());
    if (byteAt(s + 1) != SyncMarker[1] || byteAt(s + 2) != SyncMarker[2] || byteAt(s + 3) != SyncMarker[3])
      continue;
    const int l = byteAt(s + 4);
    const int last = s + l + 4;   // position of the packet's last byte
    // A length the window cannot hold is no packet; one whole in the window was looked at.
    if (l < 3 || l + 5 > WindowSize || last < WindowSize)
      continue;
    piece = std::min(piece, last - WindowSize + 1);
  }
  return piece;
}
