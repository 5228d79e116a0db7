/*
 * Tests the packet format and the receive window that finds packets in a byte stream. Per the
 * expected bytes, a frame is the marker 0x55 0x00 0xAA 0x00, then a length L, the type and the
 * payload. A 16-bit check follows, low byte first, equal to the sum of L, the type and the
 * payload, with L counting the type, payload and check bytes. TReceiveWindow takes bytes in
 * batches through ScanWindow or Feed, and calls back once for each packet whose length and check
 * hold. The random tests check three things: nothing false comes out, order is kept, and with
 * small enough batches nothing is lost.
 */
#include "protocol/framing.h"
#include "protocol/protocol.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct SSeen {
  std::uint8_t Type;
  Bytes Payload;
  bool operator==(const SSeen &) const = default;
};

// Copies each found payload out inside the callback, so the result does not depend on the window's
// storage after the scan.
std::vector<SSeen> Scan(TReceiveWindow &w, const Bytes &batch)
{
  std::vector<SSeen> seen;
  w.ScanWindow(batch.data(), int(batch.size()), [&](const TReceiveWindow::SFound &p) {
    seen.push_back({p.Type, Bytes(p.Payload, p.Payload + p.Length)});
  });
  return seen;
}

Bytes Packet(std::uint8_t type, const Bytes &payload)
{
  return Framing::BuildPacket(type, payload.data(), int(payload.size()));
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
  Bytes all;
  for (const Bytes &p : parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}

}   // namespace

TEST(Framing, BuildsTheDocumentedFrames)
{
  // Empty payload: L = 3 (type and two check bytes), and check = 3 + 1 = 4, sent as 0x04 0x00.
  EXPECT_EQ(Packet(1, {}), (Bytes{0x55, 0x00, 0xAA, 0x00, 0x03, 0x01, 0x04, 0x00}));
  // A request: type 48, block 2, part 4 -> L = 5, check = 5 + 48 + 2 + 4.
  const Bytes request{Protocol::RequestBlock, 2, 4};
  EXPECT_EQ(Framing::BuildFrame(request.data(), 3), (Bytes{0x55, 0x00, 0xAA, 0x00, 5, 48, 2, 4, 59, 0}));
}

TEST(ReceiveWindow, FindsPacketsInTheByteStream)
{
  const Bytes payload{1, 2, 3, 250};
  struct SCase {
    const char *Name;
    std::vector<Bytes> Batches;
    std::vector<SSeen> Expected;
  };
  const Bytes p = Packet(Protocol::ParametersPacket, payload);
  const Bytes empty = {0x55, 0x00, 0xAA, 0x00, 0x03, 0x01, 0x04, 0x00};
  Bytes highFirst = empty;
  // Puts the check bytes in the wrong order (0x00 0x04), which the window must reject.
  std::swap(highFirst[6], highFirst[7]);
  // The noise case ends in a partial marker and a lone 0x55 just before the real marker, so a
  // false start must not swallow it. A length of 2 cannot hold a type and a check, so the scan
  // must skip it and still find p.
  const std::vector<SCase> cases{
      {"empty payload", {empty}, {{1, {}}}},
      {"split over two batches", {Bytes(p.begin(), p.begin() + 5), Bytes(p.begin() + 5, p.end())}, {{17, payload}}},
      {"noise before the marker", {Concat({{0x13, 0x55, 0x00, 0xAA, 0x77, 0x55}, p})}, {{17, payload}}},
      {"check sent high byte first", {highFirst}, {}},
      {"two packets in one batch, front first", {Concat({p, empty})}, {{17, payload}, {1, {}}}},
      {"marker with a length below 3 does not block",
       {Concat({{0x55, 0x00, 0xAA, 0x00, 0x02, 0x02, 0x00}, p})}, {{17, payload}}},
      {"wrong check", {Concat({Bytes(p.begin(), p.end() - 1), {Bytes::value_type(p.back() + 1)}})}, {}},
  };
  for (const SCase &c : cases) {
    TReceiveWindow w;
    std::vector<SSeen> seen;
    for (const Bytes &batch : c.Batches)
      for (SSeen &s : Scan(w, batch))
        seen.push_back(s);
    EXPECT_EQ(seen, c.Expected) << c.Name;
  }
}

// The packet's bytes stay in the window while zeros arrive behind it, yet it must not be reported
// again.
TEST(ReceiveWindow, NeverFindsAPacketTwice)
{
  TReceiveWindow w;
  EXPECT_EQ(Scan(w, Packet(1, {9, 9})).size(), 1u);
  for (int k = 0; k < 20; ++k)
    EXPECT_TRUE(Scan(w, {0x00}).empty());
}

TEST(ReceiveWindow, LargestPacketFitsTheWindow)
{
  const Bytes payload(Framing::MaxPayload, 0xAB);
  TReceiveWindow w;
  const auto seen = Scan(w, Packet(Protocol::TablePacket, payload));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Payload, payload);
}

// Noise, truncated packets and wrong checks around real packets: nothing false is ever taken,
// order is kept, and with batches small enough that no packet scrolls out, nothing is lost.
TEST(ReceiveWindow, RandomStreamsGiveExactlyTheSentPackets)
{
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    auto byte = [&rng] { return std::uint8_t(rng() & 0xFF); };
    Bytes stream;
    std::vector<SSeen> sent;
    for (int k = 0; k < 40; ++k) {
      const int noise = int(rng() % 12);
      for (int n = 0; n < noise; ++n)
        stream.push_back(rng() % 4 == 0 ? Framing::SyncMarker[rng() % 4] : byte());
      Bytes payload(rng() % 30);
      for (auto &b : payload)
        b = byte();
      // The type is 5 about a third of the time, so many packets share a type and only matching
      // payloads tell them apart.
      Bytes frame = Packet(std::uint8_t(rng() % 3 == 0 ? 5 : 1 + rng() % 200), payload);
      switch (rng() % 5) {
      case 0: {   // truncated; the next byte is never the one that was cut off
        // cut is between 1 and size - 1, so at least the first marker byte stays and at least one
        // byte is lost.
        const std::size_t cut = 1 + rng() % (frame.size() - 1);
        const std::uint8_t lost = frame[cut];
        frame.resize(cut);
        frame.push_back(lost ^ 0xFF);
        break;
      }
      case 1:   // damaged check
        // XOR with 1 to 255 always changes the check's high byte, so the frame can never pass.
        frame.back() ^= std::uint8_t(1 + rng() % 255);
        break;
      default:
        // Only the three untouched cases out of five count as sent. frame[5] is the type byte,
        // after the four marker bytes and L.
        sent.push_back({frame[5], payload});
      }
      stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // Odd seeds use batches of up to 32 bytes and even seeds up to 96. Only the smaller size must
    // give every packet.
    const int maxBatch = seed % 2 ? 32 : 96;
    TReceiveWindow w;
    std::vector<SSeen> seen;
    for (std::size_t at = 0; at < stream.size();) {
      const std::size_t n = std::min<std::size_t>(1 + rng() % maxBatch, stream.size() - at);
      for (SSeen &s : Scan(w, Bytes(stream.begin() + long(at), stream.begin() + long(at + n))))
        seen.push_back(s);
      at += n;
    }
    // Every packet seen was sent, in order.
    std::size_t next = 0;
    // seen must be an ordered subsequence of sent: next skips sent packets that were not seen, and
    // running past the end means a packet that was never sent.
    for (const SSeen &s : seen) {
      while (next < sent.size() && !(sent[next] == s))
        ++next;
      ASSERT_LT(next, sent.size()) << "seed " << seed << ": a packet that was never sent, type " << int(s.Type)
                                   << " length " << s.Payload.size();
      ++next;
    }
    if (maxBatch == 32) {
      EXPECT_EQ(seen.size(), sent.size()) << "seed " << seed;
    }
  }
}

// Packets of every length the window holds, of any type, with noise and pieces of the marker
// between them, fed in batches of every size from a single byte to far more than the window:
// each packet comes out once, in order, and nothing else does.
TEST(ReceiveWindow, NoBatchSizeLosesAPacket)
{
  struct SSent {
    std::uint8_t Type;
    std::size_t At;   // of the payload in the stream
    int Length;
  };
  std::mt19937 rng(96);
  Bytes stream;
  std::vector<SSent> sent;
  for (int k = 0; k < 10000; ++k) {
    const int noise = int(rng() % 12);
    for (int n = 0; n < noise; ++n)
      stream.push_back(rng() % 4 == 0 ? Framing::SyncMarker[rng() % 4] : std::uint8_t(rng()));
    // Payloads run from empty up to MaxPayload bytes, so every length the window holds appears.
    Bytes payload(rng() % (Framing::MaxPayload + 1));
    for (auto &b : payload)
      b = std::uint8_t(rng());
    const std::uint8_t type = std::uint8_t(rng());
    const Bytes frame = Packet(type, payload);
    // The payload starts 6 bytes into the frame, after the marker, L and the type. At is kept so
    // the check can compare against the stream itself.
    sent.push_back({type, stream.size() + 6, int(payload.size())});
    stream.insert(stream.end(), frame.begin(), frame.end());
  }

  std::vector<int> failed;
  // Every batch size from 1 to 4096 gets a new window and the whole stream. A size counts as
  // failed on a wrong type, length or payload, on an extra packet, or on a missing one.
  for (int batch = 1; batch <= 4096; ++batch) {
    TReceiveWindow w;
    std::size_t next = 0;
    bool exact = true;
    for (std::size_t at = 0; at < stream.size(); at += std::size_t(batch)) {
      const int n = int(std::min<std::size_t>(std::size_t(batch), stream.size() - at));
      w.Feed(stream.data() + at, n, [&](const TReceiveWindow::SFound &p) {
        exact = exact && next < sent.size() && p.Type == sent[next].Type && p.Length == sent[next].Length &&
                std::equal(p.Payload, p.Payload + p.Length, stream.begin() + long(sent[next].At));
        ++next;
      });
    }
    if (!exact || next != sent.size())
      failed.push_back(batch);
  }
  EXPECT_TRUE(failed.empty()) << failed.size() << " batch sizes lose, gain or reorder packets, the first "
                              << failed.front();
}
