/*
 * Works out a simulated engine state from the time since power-on, the settings and the ECU's
 * memory, and encodes it as the live packet payload. StateAt takes StateNow's state and swaps in
 * the lambda voltage of an earlier moment. StateNow first chooses a phase (cranking, the steps
 * walk or the sweep) to get speed and flow. From those it derives the limiter flag, the advance
 * from the active ignition map, the MAP voltage from calibration words, the injection time from
 * injection map 4 + ActiveTable / 2, and an air-fuel ratio. That ratio compares the injection time
 * with NeedMs, which reads a default memory with the fuel errors applied. Both lookups share
 * Interpolated.
 */
#include "enginemodel.h"

#include "model/calibration.h"
#include "ecumemory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int IdleRpm = 850;
constexpr int TopRpm = 6500;
constexpr int IdleMs = 3'000;
// Each ramp takes (20000 - 3000) / 2 = 8500 ms: idle fills 0..3000, the pull 3000..11500, and the
// run-down 11500..20000.
constexpr int RampMs = (TEngineModel::CycleMs - IdleMs) / 2;

// A cosine curve from 0 to 1 that is flat at both ends; s is clamped, and s = 0.5 gives 0.5.
double Ease(double s) { return (1.0 - std::cos(std::numbers::pi * std::clamp(s, 0.0, 1.0))) / 2.0; }

// Little-endian 16-bit word from the parameter block.
int Word(const std::array<std::uint8_t, TEcuMemory::ParamsSize> &p, int at) { return p[at] | (p[at + 1] << 8); }

void Put16(std::vector<std::uint8_t> &out, int at, int value)
{
  value = std::clamp(value, 0, 0xFFFF);
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint8_t Byte(double value) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(value)), 0, 255)); }
// The value is clamped to -128..127 and sent as its two's-complement byte, so -5 becomes 0xFB.
std::uint8_t SignedByte(int value) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(value, -128, 127))); }

}   // namespace

int TEngineModel::ActiveTable() const
{
  const std::uint8_t switches = Memory.Params[1];
  // A switch counts only when both its bits are set. For example, 0x33 gives table 3, 0x11 gives
  // 1, and 0x01 alone gives 0.
  const bool lpg = (switches & 0x01) && (switches & 0x10);
  const bool curve2 = (switches & 0x02) && (switches & 0x20);
  return (lpg ? 1 : 0) + (curve2 ? 2 : 0);
}

template <typename TNode> double TEngineModel::Interpolated(int rpm, double flow, TNode &&node)
{
  const double *axis = RpmAxis27;
  const int last = TEcuMemory::PointsPerFlow - 1;
  int p = 0;
  // Stops at last - 1 so that p + 1 stays on the axis. Speeds beyond either end are clamped by
  // along to the edge value.
  while (p < last - 1 && rpm > axis[p + 1])
    ++p;
  const double along = std::clamp((rpm - axis[p]) / (axis[p + 1] - axis[p]), 0.0, 1.0);
  // Flow 1 maps to row 0. For example, flow 4.5 gives row 3.5, so f0 = 3, f1 = 4 and across = 0.5.
  const double row = std::clamp(flow - 1.0, 0.0, TEcuMemory::FlowsPerMap - 1.0);
  const int f0 = static_cast<int>(row);
  const int f1 = std::min(f0 + 1, TEcuMemory::FlowsPerMap - 1);
  const double across = row - f0;
  auto at = [&](int f) { return node(f, p) * (1.0 - along) + node(f, p + 1) * along; };
  return at(f0) * (1.0 - across) + at(f1) * across;
}

double TEngineModel::MapByte(int calibration, int rpm, double flow) const
{
  return Interpolated(rpm, flow, [&](int f, int p) { return double(Memory.MapPoint(calibration, f, p)); });
}

double TEngineModel::ErrorAt(int flow, int point) const
{
  double factor = 1.0;
  for (const SFuelError &e : Settings.FuelErrors)
    if (flow >= e.FirstFlow && flow <= e.LastFlow && point >= e.FirstPoint && point <= e.LastPoint)
      factor *= 1.0 + e.Percent / 100.0;
  return factor;
}

double TEngineModel::NeedMs(int calibration, int rpm, double flow) const
{
  // A default-constructed memory, so the need stays tied to the initial maps. Writing a corrected
  // map changes InjTimeMs while the need stays put.
  static const TEcuMemory fresh;
  return Interpolated(rpm, flow, [&](int f, int p) { return fresh.MapPoint(calibration, f, p) * ErrorAt(f, p); }) / 50.0;
}

double TEngineModel::MapValue(int calibration, int rpm, double flow) const
{
  // Maps 0..3 are ignition in half degrees. The others are injection in steps of 1/50 ms.
  return MapByte(calibration, rpm, flow) / (calibration < 4 ? 2.0 : 50.0);
}

SEngineState TEngineModel::StateAt(std::int64_t clockMs) const
{
  SEngineState s = StateNow(clockMs);
  // The sensor sits down the exhaust: what it reports came about where the engine was a moment ago.
  if (Settings.LambdaDelayMs > 0)
    s.LambdaVolts = StateNow(std::max<std::int64_t>(clockMs - Settings.LambdaDelayMs, 0)).LambdaVolts;
  return s;
}

SEngineState TEngineModel::StateNow(std::int64_t clockMs) const
{
  SEngineState s;
  // A negative clock is treated as 0 before TimeScale stretches it.
  const std::int64_t ms = static_cast<std::int64_t>(double(std::max<std::int64_t>(clockMs, 0)) * Settings.TimeScale);
  const double t = static_cast<double>(ms);
  s.ActiveTable = ActiveTable();
  // Starts at 20 C and approaches 90 C with a 60 s time constant, reaching about 64 C at one
  // minute. The fan threshold of 88 C is reached only after roughly 213 s.
  s.CoolantTemp = Settings.Warm ? 88 : static_cast<int>(std::lround(20.0 + 70.0 * (1.0 - std::exp(-t / 60'000.0))));
  s.AirTemp = static_cast<int>(std::lround(22.0 + 0.12 * (s.CoolantTemp - 20)));
  s.AuxOut = s.CoolantTemp >= 88;

  if (ms < CrankingMs) {
    s.WorkMode = 1;
    s.Rpm = 220 + static_cast<int>(30.0 * std::sin(t / 40.0));
    s.Flow = 1.0;
    s.Carb = true;
    s.SupplyVolts = 10.4;
  } else if (Settings.Drive == SEngineSettings::EDrive::Steps) {
    // Steady operating points one after the other, as on a dynamometer: speeds across the map at
    // three loads, each held long enough for a cell to fill.
    static constexpr int Speeds[] = {1221, 1628, 2441, 3005, 3906, 4883};
    static constexpr double Flows[] = {4.0, 8.0, 12.0};
    // Speeds change every step and flows every six, over 18 points. For example, step 7 runs at
    // 1628 rpm with flow 8.0.
    const std::int64_t step = (ms - CrankingMs) / StepHoldMs % (std::size(Speeds) * std::size(Flows));
    s.Rpm = Speeds[step % std::size(Speeds)] + static_cast<int>(8.0 * std::sin(t / 90.0));
    s.Flow = Flows[step / std::size(Speeds)];
    s.WorkMode = 3;
    s.SupplyVolts = 13.8;
  } else {
    const std::int64_t u = (ms - CrankingMs) % CycleMs;
    if (u < IdleMs) {
      s.Rpm = IdleRpm + static_cast<int>(25.0 * std::sin(t / 270.0));
      s.Flow = 1.5;
      s.Carb = true;
    } else if (u < IdleMs + RampMs) {
      const double share = double(u - IdleMs) / RampMs;
      s.Rpm = IdleRpm + static_cast<int>((TopRpm - IdleRpm) * Ease(share));
      // Ease reaches 1 at a quarter of the ramp, so flow reaches 15.9 about 2125 ms into the pull.
      s.Flow = 1.5 + 14.4 * Ease(share * 4.0);   // throttle opens in the first quarter of the pull
    } else {
      const double share = double(u - IdleMs - RampMs) / RampMs;
      s.Rpm = TopRpm - static_cast<int>((TopRpm - IdleRpm) * Ease(share));
      s.Flow = 1.2;
      s.Carb = true;
      s.EconomIdle = s.Rpm > 1500;
    }
    s.WorkMode = (s.Carb && s.Rpm < 1000) ? 2 : 3;
    s.SupplyVolts = 13.8 + 0.1 * std::sin(t / 1300.0);
  }

  // The flag shows the limiter speed being passed; the model does not hold the speed there, so
  // the sweep stays the same whatever the parameters say.
  const int limitPeriod = Word(Memory.Params, 6);
  // Parameter word 6 is a period; the limiter speed is 10,000,000 / period, so 1600 gives 6250
  // rpm. A zero period disables the flag.
  s.LimitRPM = limitPeriod > 0 && s.Rpm >= 10'000'000 / limitPeriod;

  // Rounding the interpolated byte before halving keeps the advance in half-degree steps, as the
  // map stores it.
  s.Advance = std::round(MapByte(s.ActiveTable, s.Rpm, s.Flow)) / 2.0;
  s.LimitAngle = s.Advance >= 50.0;

  // Words 24 and 22 are the sensor voltages at flow 1 and flow 16, in units of 1/204.8 V; the
  // voltage is linear between them.
  const double v1 = Word(Memory.Params, 24) / 204.8, v16 = Word(Memory.Params, 22) / 204.8;
  s.MapVolts = v1 + (s.Flow - 1.0) / 15.0 * (v16 - v1);

  // Ignition tables 0 and 1 use injection map 4; tables 2 and 3 use map 5.
  const int injectionMap = 4 + s.ActiveTable / 2;
  s.InjTimeMs = s.EconomIdle ? 0.0 : MapValue(injectionMap, s.Rpm, s.Flow);

  // The mixture follows the fuel the map gives against what the engine needs: a fresh ECU's map
  // runs it at 14.7 where the engine has no fuel error; the overrun cut-off runs it lean.
  double afr = 19.5;
  if (!s.EconomIdle && s.InjTimeMs > 0.0)
    afr = std::clamp(14.7 * NeedMs(injectionMap, s.Rpm, s.Flow) / s.InjTimeMs, 10.0, 20.0);
  if (!s.EconomIdle)
    afr += 0.1 * std::sin(t / 150.0);
  s.LambdaVolts = (afr - 10.0) / 2.0;
  return s;
}

std::vector<std::uint8_t> TEngineModel::Encode(const SEngineState &s)
{
  // Bytes not set below stay zero.
  std::vector<std::uint8_t> out(PayloadSize, 0);
  out[0] = static_cast<std::uint8_t>((s.WorkMode & 0x0F) | ((s.TestMode & 0x07) << 4));
  out[1] = static_cast<std::uint8_t>((s.ActiveTable & 0x03) | (s.LimitRPM << 2) | (s.Carb << 3) |
                                     (s.EconomIdle << 4) | (s.AuxOut << 5));
  out[2] = static_cast<std::uint8_t>(s.LimitAngle ? 0x01 : 0x00);
  out[4] = Byte(s.Advance * 2.0);
  out[5] = Byte(s.Flow * 16.0);
  // Speed is sent as a period, so 850 rpm becomes 11764; zero speed gives 0.
  Put16(out, 6, s.Rpm > 0 ? 10'000'000 / s.Rpm : 0);
  Put16(out, 10, static_cast<int>(std::lround(s.MapVolts * 204.8)));
  Put16(out, 12, static_cast<int>(std::lround(s.LambdaVolts * 204.8)));
  out[14] = SignedByte(s.CoolantTemp);
  out[15] = Byte(s.SupplyVolts * 10.0);
  // Steps of 0.02 ms, capped at 255, which is 5.1 ms.
  out[19] = Byte(s.InjTimeMs / 0.02);
  out[20] = SignedByte(s.AirTemp);
  return out;
}

std::vector<std::uint8_t> TEngineModel::LivePayload(std::int64_t ms) const { return Encode(StateAt(ms)); }
