#pragma once
// The closed loop of fuel corrections against the virtual ECU's engine model on a clock of its
// own, for tests and benchmarks: an engine lean by 10 % over a region of "INJ 1" (flows 3 to 9,
// points 9 to 19, as zolt-ecu --fuel-error 10@3-9:9-19), driven through steady operating points,
// a live record every 100 ms; every period's changes go straight into the
// ECU's memory, as online edits would. Flow 6 is locked.

#include "ecumemory.h"
#include "enginemodel.h"
#include "model/calibration.h"
#include "model/calibrationhistory.h"
#include "model/fuelloop.h"
#include "model/imagecodec.h"
#include "protocol/liverecord.h"
#include "protocol/protocol.h"

#include <array>
#include <cmath>
#include <optional>
#include <cstring>

class TSimulatedDrive {
public:
  static constexpr int Inj1 = 4;
  static constexpr int LockedFlow = 5;
  static bool InRegion(int flow, int point) { return flow >= 2 && flow <= 8 && point >= 8 && point <= 18; }

  struct SOutcome {
    int Visited = 0;            // cells with enough records at some period (the locked flow aside)
    int WithinTwoPercent = 0;   // of those, running within 2 % of the target
    double LargestOutsideChange = 0.0;   // percent, cells outside the region
    double LargestChange = 0.0;          // percent, any cell
    bool LockedMoved = false;
    bool Converged() const { return Visited > 0 && WithinTwoPercent == Visited; }
  };

  // timeScale 4: each operating point held 375 ms of the clock, as zolt-ecu --time-scale 4 holds
  // them, so the sensor's delay is a good part of a visit; 1: as a car is driven.
  TSimulatedDrive(int sensorDelayMs, double compensatedMs, const SFuelLoopSettings &loopSettings = {},
                  double timeScale = 4.0)
      : Engine(Memory, EngineSettings(sensorDelayMs, timeScale))
  {
    std::copy(Memory.Maps.begin(), Memory.Maps.end(), Image.Blocks.begin());
    for (int bit = 0; bit < SCalibrationImage::MapFlows; ++bit)
      Image.Held.set(std::size_t(bit));
    ImageCodec::Decode(Image, Model);
    Start = Model.Snapshot();
    TCalibration *inj = Model.GetCalibration(0, Inj1);
    for (int f = 0; f < 16; ++f)
      inj->Flow(f)->SetEnabled(f != LockedFlow);   // its values are the technician's
    Tune.Map = Inj1;
    Tune.LambdaDelayMs = compensatedMs;
    Loop.emplace(Model, Tune, loopSettings);
    Loop->Start();
  }
  TSimulatedDrive(const TSimulatedDrive &) = delete;   // the engine and the loop hold its members
  TSimulatedDrive &operator=(const TSimulatedDrive &) = delete;

  // Drives on for seconds of the clock, a period of the loop every PeriodS.
  void Drive(double seconds)
  {
    const std::int64_t periodMs = std::llround(Loop->Settings().PeriodS * 1000.0);
    for (const std::int64_t end = Ms + std::llround(seconds * 1000.0); Ms < end;) {
      Ms += 100;
      Loop->Add(Record(Ms));
      if (Ms % periodMs == 0)
        Period();
    }
  }
  double SimulatedS() const { return double(Ms) / 1000.0; }
  TAllCalibration &Calibrations() { return Model; }

  SOutcome Outcome() const
  {
    SOutcome outcome;
    const TCalibration *inj = Model.GetCalibration(0, Inj1);
    for (int f = 0; f < 16; ++f)
      for (int p = 0; p < 27; ++p) {
        const double now = inj->Flow(f)->Value(p);
        const double before = Start.Flows[std::size_t(TAllCalibration::FlowIndex(0, Inj1, f))].Values[std::size_t(p)];
        const double change = std::abs(now / before - 1.0) * 100.0;
        if (f == LockedFlow && now != before)
          outcome.LockedMoved = true;
        outcome.LargestChange = std::max(outcome.LargestChange, change);
        if (!InRegion(f, p))
          outcome.LargestOutsideChange = std::max(outcome.LargestOutsideChange, change);
        if (WasVisited(f, p)) {
          ++outcome.Visited;
          if (RunsWithinTwoPercent(f, p))
            ++outcome.WithinTwoPercent;
        }
      }
    return outcome;
  }

  // A cell with enough records at some period (the locked flow aside).
  bool WasVisited(int flow, int point) const
  {
    return flow != LockedFlow && Visited[std::size_t(flow)][std::size_t(point)];
  }
  // The mixture the engine runs at in the middle of the cell (14.7 x need / time) is within 2 %
  // of the target.
  bool RunsWithinTwoPercent(int flow, int point) const
  {
    const double afr = 14.7 * Engine.NeedMs(Inj1, int(RpmAxis27[std::size_t(point)]), flow + 1.0) /
                       (Memory.MapPoint(Inj1, flow, point) / 50.0);
    return std::abs(afr / 14.7 - 1.0) <= 0.02;
  }

private:
  static SEngineSettings EngineSettings(int sensorDelayMs, double timeScale)
  {
    SEngineSettings settings;
    settings.FuelErrors = {SFuelError{10.0, 2, 8, 8, 18}};
    settings.Warm = true;
    settings.Drive = SEngineSettings::EDrive::Steps;
    settings.LambdaDelayMs = sensorDelayMs;
    settings.TimeScale = timeScale;
    return settings;
  }

  SInfo Record(std::int64_t ms) const
  {
    SPacket packet = SPacket::MakeEmpty();
    const std::vector<std::uint8_t> payload = Engine.LivePayload(ms);
    std::memcpy(packet.Data, payload.data(), payload.size());
    packet.Length = int(payload.size());
    packet.Type = Protocol::LivePacket;
    packet.Status = SPacket::Waiting;
    SInfo record{};
    DecodeLivePacket(packet, 0.0, record);
    record.ReadTime = 46000.0 + double(ms) / 86'400'000.0;
    record.Valid = 1;
    return record;
  }

  void Period()
  {
    for (const SAutotuneCell &cell : Loop->Cells(Inj1))
      if (cell.Records >= Tune.MinRecords)
        Visited[std::size_t(cell.Flow)][std::size_t(cell.Point)] = true;
    Loop->Step();
    // Online, the changed blocks go to the ECU: its memory now holds the map's bytes.
    const SCalibrationImage sent = ImageCodec::Encode(Model, Image);
    std::copy(sent.Blocks.begin(), sent.Blocks.end(), Memory.Maps.begin());
  }

  TEcuMemory Memory;
  TEngineModel Engine;
  TAllCalibration Model;
  SCalibrationImage Image;
  SCalibrationSnapshot Start;
  SAutotuneSettings Tune;
  std::optional<TFuelLoop> Loop;
  std::int64_t Ms = 0;
  std::array<std::array<bool, 27>, 16> Visited{};
};
