#pragma once
// A running engine as the ECU would measure it, so that the dashboard has something to show:
// a speed sweep from idle to high revs and back every 20 s, the throttle opening on the way up
// (or, for tuning, a walk over steady operating points), the advance angle looked up in the active
// ignition map, the coolant warming up, and an air-fuel ratio that follows the injection time the
// map gives against what the engine needs.
// The state is a pure function of the time since power-on, the settings and the ECU's memory.

#include <cstdint>
#include <vector>

class TEcuMemory;

// Where the engine needs other fuel than a freshly programmed ECU's injection maps give: a
// percentage over a block of cells (flows and points from 0), the engine running lean there by
// that much until the map is corrected.
struct SFuelError {
  double Percent = 0.0;
  int FirstFlow = 0, LastFlow = 15;
  int FirstPoint = 0, LastPoint = 26;
};

struct SEngineSettings {
  enum class EDrive { Sweep, Steps };
  std::vector<SFuelError> FuelErrors;
  bool Warm = false;           // coolant at running temperature from the start
  EDrive Drive = EDrive::Sweep;
  double TimeScale = 1.0;      // engine time runs this many times faster than the clock
  int LambdaDelayMs = 0;       // the oxygen sensor reports the mixture of this long before (clock ms)
};

struct SEngineState {
  int WorkMode = 0;       // 0 stop, 1 start, 2 idle, 3 run
  int TestMode = 0;
  int ActiveTable = 0;    // ignition map 0..3
  bool LimitRPM = false;
  bool Carb = false;      // throttle switch closed
  bool EconomIdle = false;// fuel cut-off on the overrun
  bool AuxOut = false;    // cooling fan
  bool LimitAngle = false;
  int Rpm = 0;
  double Flow = 0.0;      // 1 .. 16
  double Advance = 0.0;   // degrees
  double MapVolts = 0.0;
  double LambdaVolts = 0.0;
  int CoolantTemp = 0;    // C
  int AirTemp = 0;        // C
  double SupplyVolts = 0.0;
  double InjTimeMs = 0.0;
};

class TEngineModel {
public:
  static constexpr int CycleMs = 20'000;
  static constexpr int CrankingMs = 1'500;
  static constexpr int PayloadSize = 24;

  static constexpr int StepHoldMs = 1'500;   // each operating point of the steps drive

  explicit TEngineModel(const TEcuMemory &memory, const SEngineSettings &settings = {})
      : Memory(memory), Settings(settings)
  {
  }

  SEngineState StateAt(std::int64_t msSincePowerOn) const;
  // The state without the sensor's delay.
  SEngineState StateNow(std::int64_t msSincePowerOn) const;
  std::vector<std::uint8_t> LivePayload(std::int64_t msSincePowerOn) const;

  // The live packet's payload for a state.
  static std::vector<std::uint8_t> Encode(const SEngineState &state);

  // Value of map c at an engine speed and flow, interpolated between points and flows, in the
  // map's own units (degrees or milliseconds).
  double MapValue(int calibration, int rpm, double flow) const;

  // Ignition map in use: fixed by the parameter block when the external switches are not used,
  // otherwise the switches' resting position (petrol, curve 1).
  int ActiveTable() const;

  // The injection time the engine needs at an operating point of injection map c: the fresh
  // ECU's map with the fuel errors applied, interpolated like the map itself.
  double NeedMs(int calibration, int rpm, double flow) const;

private:
  template <typename TNode> static double Interpolated(int rpm, double flow, TNode &&node);
  double MapByte(int calibration, int rpm, double flow) const;
  double ErrorAt(int flow, int point) const;

  const TEcuMemory &Memory;
  SEngineSettings Settings;
};
