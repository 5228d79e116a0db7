// Throughput of the receive path: ScanWindow over a realistic stream of live packets, answers,
// the odd opaque packet and a little line noise, cut into batches as a port delivers them; and
// Feed, which cuts batches of any size so that no packet is lost, with the packets it finds.
// Run: build/bin/bench_receive

#include "protocol/framing.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

std::vector<std::uint8_t> RealisticStream(std::size_t bytes)
{
  std::mt19937 rng(7);
  std::vector<std::uint8_t> stream;
  while (stream.size() < bytes) {
    std::vector<std::uint8_t> payload(rng() % 4 == 0 ? 66 : 23);
    for (auto &b : payload)
      b = std::uint8_t(rng());
    const auto frame = Framing::BuildPacket(rng() % 4 == 0 ? 49 : 1, payload.data(), int(payload.size()));
    stream.insert(stream.end(), frame.begin(), frame.end());
    if (rng() % 10 == 0)
      for (int k = 0; k < 5; ++k)
        stream.push_back(std::uint8_t(rng()));
  }
  return stream;
}

// Feeds a realistic stream in batches of state.range(0) bytes through one of the window's
// entries (ScanWindow or Feed).
template <typename TEntry>
void Throughput(benchmark::State &state, TEntry entry)
{
  const auto stream = RealisticStream(1 << 20);
  const std::size_t batch = std::size_t(state.range(0));
  std::size_t packets = 0;
  for (auto _ : state) {
    TReceiveWindow window;
    for (std::size_t at = 0; at + batch <= stream.size(); at += batch)
      packets += std::size_t(entry(window, stream.data() + at, int(batch)));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
  state.counters["packets"] = benchmark::Counter(double(packets), benchmark::Counter::kIsRate);
}

void CountPacket(const TReceiveWindow::SFound &p) { benchmark::DoNotOptimize(p.Length); }

void ScanWindowThroughput(benchmark::State &state)
{
  Throughput(state, [](TReceiveWindow &w, const std::uint8_t *b, int n) { return w.ScanWindow(b, n, CountPacket); });
}

void FeedThroughput(benchmark::State &state)
{
  Throughput(state, [](TReceiveWindow &w, const std::uint8_t *b, int n) { return w.Feed(b, n, CountPacket); });
}

}   // namespace

BENCHMARK(FeedThroughput)->Arg(1)->Arg(32)->Arg(96)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanWindowThroughput)->Arg(1)->Arg(8)->Arg(32)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
