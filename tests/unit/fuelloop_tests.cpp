// The closed loop of fuel corrections against the engine model on a clock of its own: a lean
// region converges by itself; nothing outside it moves by more than 1 %; a locked flow never
// moves; the sensor's delay, unaccounted for, spoils it; one undo takes everything back.

#include "simulateddrive.h"

#include <gtest/gtest.h>

TEST(FuelLoop, ALeanRegionConvergesByItselfAndNothingElseMoves)
{
  struct SCase {
    const char *Name;
    int SensorDelayMs;
    double CompensatedMs;
  };
  for (const SCase &c : {SCase{"no delay", 0, 0.0}, SCase{"a 200 ms sensor, compensated", 200, 200.0}}) {
    SCOPED_TRACE(c.Name);
    TSimulatedDrive drive(c.SensorDelayMs, c.CompensatedMs);
    drive.Drive(300.0);
    const TSimulatedDrive::SOutcome outcome = drive.Outcome();
    EXPECT_GE(outcome.Visited, 8) << "the drive visits cells of the region";
    EXPECT_EQ(outcome.WithinTwoPercent, outcome.Visited);
    EXPECT_LE(outcome.LargestOutsideChange, 1.0);
    EXPECT_FALSE(outcome.LockedMoved);
  }
}

// The mixture measured a moment after a change of operating point belongs to the point before:
// attributed to the new one, it corrects cells that need nothing and leaves the lean ones short.
TEST(FuelLoop, ASensorDelayNotAccountedForSpoilsTheCorrections)
{
  TSimulatedDrive drive(200, 0.0);
  drive.Drive(300.0);
  const TSimulatedDrive::SOutcome outcome = drive.Outcome();
  EXPECT_TRUE(outcome.LargestOutsideChange > 1.0 || outcome.WithinTwoPercent < outcome.Visited)
      << "outside change " << outcome.LargestOutsideChange << " %, " << outcome.WithinTwoPercent << " of "
      << outcome.Visited << " within 2 %";
}

TEST(FuelLoop, OneUndoTakesBackEverythingTheLoopChanged)
{
  TSimulatedDrive drive(0, 0.0);
  drive.Drive(120.0);
  ASSERT_GT(drive.Outcome().LargestChange, 1.0) << "the loop changed the map";
  drive.Calibrations().History().Undo();
  EXPECT_FALSE(drive.Calibrations().History().CanUndo()) << "the loop's changes are one step";
  EXPECT_EQ(drive.Outcome().LargestChange, 0.0);
}
