/*
 * Checks the simulated engine from its live packet outward. One test pins the byte layout that
 * Encode writes. Others run the model over time and check the decoded values stay plausible, read
 * ignition advance from the active map with interpolation and clamping, and compare the fuel a map
 * gives with what the engine needs. The last parses the fuel-error, warm, drive and time-scale
 * options. Decode is the shared reader, and it is kept apart from TEngineModel so that the model
 * is checked against an independent interpretation of the bytes.
 */
#include "ecu_testing.h"
#include "ecuoptions.h"
#include "enginemodel.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace EcuTesting;

namespace {

// The live packet read back the way the dashboard's record reads it.
struct SDecoded {
  int WorkMode, TestMode, ActiveTable;
  bool LimitRPM, Carb, EconomIdle, AuxOut;
  double Advance, Flow, MapVolts, LambdaVolts, InjTime;
  int Rpm, Temp, Voltage, TempAir;
};

// Multi-byte fields are little-endian words. Bytes 2, 3, 8, 9 and those from 16 to 18 and above 20
// are not read.
SDecoded Decode(const Bytes &p)
{
  auto word = [&](int n) { return p[n] | (p[n + 1] << 8); };
  SDecoded d{};
  d.WorkMode = p[0] & 0x0F;
  d.TestMode = p[0] >> 4;
  d.ActiveTable = p[1] & 3;
  d.LimitRPM = p[1] & 0x04;
  d.Carb = p[1] & 0x08;
  d.EconomIdle = p[1] & 0x10;
  d.AuxOut = p[1] & 0x20;
  d.Advance = p[4] * 0.5;
  d.Flow = p[5] * 0.0625;
  // The word holds a period, not a speed: 1000 rpm is stored as 10000. A zero word decodes to 0
  // rpm instead of dividing by zero.
  d.Rpm = word(6) ? 10'000'000 / word(6) : 0;
  d.MapVolts = word(10) * 5.0 / 1024;
  d.LambdaVolts = word(12) * 5.0 / 1024;
  // Read as a signed byte, so 0xF6 decodes to -10 and 0x7F to 127.
  d.Temp = static_cast<std::int8_t>(p[14]);
  // Integer division keeps whole volts only: 139 tenths decode as 13.
  d.Voltage = p[15] / 10;
  d.InjTime = p[19] * 0.02;
  d.TempAir = static_cast<std::int8_t>(p[20]);
  return d;
}

}   // namespace

TEST(EcuEngine, EncodesTheLivePacketLayout)
{
  SEngineState s;
  s.WorkMode = 2;
  s.TestMode = 5;
  s.ActiveTable = 1;
  s.LimitRPM = s.Carb = s.EconomIdle = s.AuxOut = true;
  s.Rpm = 1000;
  s.Advance = 12.5;
  s.Flow = 4.0;
  s.MapVolts = 2.5;
  s.LambdaVolts = 2.35;
  s.CoolantTemp = -10;
  s.AirTemp = 127;
  s.SupplyVolts = 13.9;
  s.InjTimeMs = 2.4;
  const Bytes p = TEngineModel::Encode(s);
  ASSERT_GE(p.size(), 23u);
  // TestMode 5 goes in the high nibble and WorkMode 2 in the low one, giving 0x52.
  EXPECT_EQ(p[0], 0x52);
  // ActiveTable 1 in the low two bits plus the four flag bits 0x04, 0x08, 0x10 and 0x20 make 0x3D.
  EXPECT_EQ(p[1], 0x3D);
  EXPECT_EQ(p[4], 25);
  EXPECT_EQ(p[5], 64);
  EXPECT_EQ(p[6] | (p[7] << 8), 10000);
  EXPECT_EQ(p[10] | (p[11] << 8), 512);
  // 2.35 V * 1024 / 5 = 481.28, so 481 is expected.
  EXPECT_EQ(p[12] | (p[13] << 8), 481);
  EXPECT_EQ(p[14], 0xF6);
  EXPECT_EQ(p[15], 139);
  EXPECT_EQ(p[19], 120);
  EXPECT_EQ(p[20], 0x7F);
}

// Drives the default model from 2 s to 240 s in 250 ms steps. Every packet must stay within the
// bounds below. Across the run it must also show idle (mode 2), running (mode 3) and the
// EconomIdle flag.
TEST(EcuEngine, DashboardMovesPlausibly)
{
  TEcuMemory memory;
  TEngineModel engine(memory);
  int lowest = 100000, highest = 0, previousTemp = -100;
  bool idle = false, run = false, cutOff = false;
  for (std::int64_t t = 2000; t < 240'000; t += 250) {
    SCOPED_TRACE(t);
    const SDecoded d = Decode(engine.LivePayload(t));
    lowest = std::min(lowest, d.Rpm);
    highest = std::max(highest, d.Rpm);
    idle |= d.WorkMode == 2;
    run |= d.WorkMode == 3;
    cutOff |= d.EconomIdle;
    EXPECT_TRUE(d.WorkMode == 2 || d.WorkMode == 3);
    EXPECT_EQ(d.TestMode, 0);
    EXPECT_EQ(d.ActiveTable, 0);
    EXPECT_GE(d.Flow, 1.0);
    EXPECT_LE(d.Flow, 16.0);
    EXPECT_GT(d.Advance, 0.0);
    EXPECT_LE(d.Advance, 60.0);
    // previousTemp starts at -100 so the first sample always passes.
    EXPECT_GE(d.Temp, previousTemp);   // warming up, never cooling
    previousTemp = d.Temp;
    EXPECT_EQ(d.Voltage, 13);
    // Twice the lambda voltage plus 10 must stay between 12 and 20; for example, 2.35 V gives
    // 14.7.
    EXPECT_GT(d.LambdaVolts * 2 + 10, 12.0);
    EXPECT_LT(d.LambdaVolts * 2 + 10, 20.0);
    EXPECT_LE(d.InjTime, 5.1);
    EXPECT_GT(d.TempAir, 15);
    EXPECT_LT(d.TempAir, 40);
    // The limiter flag follows the speed limit of the parameters (5000 rpm).
    EXPECT_EQ(d.LimitRPM, d.Rpm >= 5000);
  }
  EXPECT_LT(lowest, 900);
  EXPECT_GT(highest, 6300);
  EXPECT_TRUE(idle && run && cutOff);
  EXPECT_GE(previousTemp, 85);
  // Asked after the loop, time 0 must still report cranking, mode 1.
  EXPECT_EQ(Decode(engine.LivePayload(0)).WorkMode, 1);   // cranking right after power-on
}

TEST(EcuEngine, AdvanceComesFromTheActiveMap)
{
  // Map m starts at m * 512. Flows come in pairs in 64-byte blocks, with the odd flow 32 bytes in,
  // and there are 27 points per flow. For example, map 1, flow 3, point 4 is at byte 512 + 64 + 32
  // + 4 = 612.
  TEcuMemory memory;
  // Map 1 ("LPG 1") rises by one byte per point and by four per flow.
  for (int flow = 0; flow < 16; ++flow)
    for (int p = 0; p < 27; ++p)
      memory.Maps[1 * 512 + (flow / 2) * 64 + (flow % 2) * 32 + p] = static_cast<std::uint8_t>(10 + 4 * flow + p);
  memory.Params[1] = 0x13;   // switch 1 not used, fixed to LPG
  TEngineModel engine(memory);
  EXPECT_EQ(engine.ActiveTable(), 1);

  // Flow 1.0 is row 0 and 814 rpm is point 4, so the byte is 10 + 0 + 4 = 14 and the advance is
  // half of it, 7.
  EXPECT_DOUBLE_EQ(engine.MapValue(1, 814, 1.0), (10 + 4) / 2.0);        // on point 4, flow 1
  // Flow 2.5 lies halfway between rows 1 and 2, whose bytes are 18 and 22. Their mean, 20, halves
  // to 10.
  EXPECT_DOUBLE_EQ(engine.MapValue(1, 814, 2.5), (10 + 6 + 4) / 2.0);    // between flows 2 and 3
  EXPECT_NEAR(engine.MapValue(1, (751 + 814) / 2, 1.0), (10 + 3.5) / 2.0, 0.01);   // between points 3 and 4
  // 100 rpm is clamped to point 0, row 0: byte 10 gives 5.
  EXPECT_DOUBLE_EQ(engine.MapValue(1, 100, 1.0), 5.0);                   // below the axis: first point
  // Both axes are clamped to their last entries, point 26 and row 15: 10 + 60 + 26 = 96, which
  // halves to 48.
  EXPECT_DOUBLE_EQ(engine.MapValue(1, 30000, 16.0), (10 + 60 + 26) / 2.0);

  for (std::int64_t t = 2000; t < 22'000; t += 500) {
    const SEngineState s = engine.StateAt(t);
    const SDecoded d = Decode(TEngineModel::Encode(s));
    EXPECT_EQ(d.ActiveTable, 1);
    // The tolerance is the packet's half-degree resolution.
    EXPECT_NEAR(d.Advance, engine.MapValue(1, s.Rpm, s.Flow), 0.25);
  }
}

// The mixture follows the fuel the map gives against what the engine needs: lean by the fuel
// error where the map is a fresh ECU's, at 14.7 again once the map carries the correction.
TEST(EcuEngine, TheMixtureFollowsTheMapAgainstTheFuelNeed)
{
  SEngineSettings settings;
  settings.Warm = true;
  settings.Drive = SEngineSettings::EDrive::Steps;
  // The fields are, in order, percent, first flow, last flow, first point and last point, all
  // zero-based.
  settings.FuelErrors = {{10.0, 2, 4, 10, 14}};   // flows 3-5, points 11-15
  TEcuMemory memory;
  TEngineModel engine(memory, settings);
  auto afrAt = [&engine](int rpm, double flow) {
    const double needed = engine.NeedMs(4, rpm, flow), given = engine.MapValue(4, rpm, flow);
    // Needing 10% more fuel than given reads as 14.7 * 1.10 = 16.17, a lean mixture.
    return 14.7 * needed / given;
  };
  EXPECT_NEAR(afrAt(1953, 4.0), 14.7 * 1.10, 1e-9) << "point 12, flow 4: inside the error";
  EXPECT_NEAR(afrAt(4883, 8.0), 14.7, 1e-9) << "outside it";

  for (int f = 2; f <= 4; ++f)
    for (int p = 10; p <= 14; ++p) {
      // The pair block of flow f starts at BlockOffset(4, f & ~1), and an odd f is 32 bytes
      // further in. For example, f = 3 uses BlockOffset(4, 2) + 32.
      std::uint8_t *point = memory.Maps.data() + TEcuMemory::BlockOffset(4, f & ~1) + (f & 1) * 32 + p;
      *point = static_cast<std::uint8_t>(std::lround(*point * 1.10));
    }
  // Each byte was rounded after the 10% scaling, so the ratio only comes back within 0.15.
  EXPECT_NEAR(afrAt(1953, 4.0), 14.7, 0.15) << "corrected within a byte's rounding";

  // The steps drive holds each operating point warm and steady.
  const SEngineState a = engine.StateAt(TEngineModel::CrankingMs + 100);
  const SEngineState b = engine.StateAt(TEngineModel::CrankingMs + 1400);
  EXPECT_EQ(a.WorkMode, 3);
  EXPECT_GE(a.CoolantTemp, 60);
  // The two samples are 1.3 s apart.
  EXPECT_NEAR(a.Rpm, b.Rpm, 0.05 * a.Rpm);
  EXPECT_DOUBLE_EQ(a.Flow, b.Flow);
}

TEST(EcuEngine, FuelErrorAndDriveOptions)
{
  SEcuOptions o;
  QString error;
  // Flows 12-16 and points 8-20 are one-based on the command line. The lone -5 has no range and
  // covers the whole map.
  ASSERT_TRUE(ParseEcuOptions({"zolt-ecu", "--fuel-error", "10@12-16:8-20,-5", "--warm", "--drive", "steps",
                               "--time-scale", "4"},
                              o, &error))
      << qPrintable(error);
  const SEngineSettings &e = o.Device.Engine;
  ASSERT_EQ(e.FuelErrors.size(), 2u);
  EXPECT_EQ(e.FuelErrors[0].FirstFlow, 11);
  EXPECT_EQ(e.FuelErrors[0].LastFlow, 15);
  EXPECT_EQ(e.FuelErrors[0].FirstPoint, 7);
  EXPECT_EQ(e.FuelErrors[0].LastPoint, 19);
  EXPECT_DOUBLE_EQ(e.FuelErrors[1].Percent, -5.0);
  EXPECT_EQ(e.FuelErrors[1].LastPoint, 26);
  EXPECT_TRUE(e.Warm);
  EXPECT_EQ(e.Drive, SEngineSettings::EDrive::Steps);
  EXPECT_DOUBLE_EQ(e.TimeScale, 4.0);
  // The bad cases are not a number, a flow range starting at 0, point 28 (past the 27 points), an
  // unknown drive name and a time scale of 50.
  for (const QStringList &bad : std::vector<QStringList>{{"--fuel-error", "x"}, {"--fuel-error", "10@0-3:1-2"},
                                                         {"--fuel-error", "10@1-3:5-28"}, {"--drive", "race"},
                                                         {"--time-scale", "50"}}) {
    SEcuOptions ignored;
    EXPECT_FALSE(ParseEcuOptions(QStringList{"zolt-ecu"} + bad, ignored, &error)) << qPrintable(bad.join(' '));
  }
}
