// Fuel corrections from the measured air-fuel ratio, on drives built in the test.

#include "model/autotune.h"
#include "model/calibration.h"

#include <gtest/gtest.h>

namespace {

// A warm engine running steadily at a cell of "INJ 1" (ignition table 0), with the AFR given.
SInfo Record(int rpm, double flow, double afr, int temp = 85, int table = 0)
{
  SInfo r{};
  r.WorkMode = 3;
  r.RPM = rpm;
  r.FlowValue = flow;
  r.AFR = afr;
  r.Temp = temp;
  r.ActiveTable = table;
  r.Valid = 1;
  return r;
}

std::vector<SInfo> Steady(int count, int rpm, double flow, double afr, int temp = 85)
{
  return std::vector<SInfo>(std::size_t(count), Record(rpm, flow, afr, temp));
}

// "INJ 1" and "INJ 2" holding 2.0 ms everywhere, unlocked.
void Maps(TAllCalibration &all)
{
  for (int map : {4, 5}) {
    TCalibration *c = all.GetCalibration(0, map);
    c->SetEnabled(true);
    c->SetAll(2.0);
  }
}

const SAutotuneCell *CellAt(const std::vector<SAutotuneCell> &cells, int flow, int point)
{
  for (const SAutotuneCell &c : cells)
    if (c.Flow == flow && c.Point == point)
      return &c;
  return nullptr;
}

}   // namespace

TEST(Autotune, ProposesTheTimeThatBringsACellToItsTarget)
{
  TAllCalibration all;
  Maps(all);
  all.GetCalibration(0, 4)->Flow(9)->SetEnabled(false);   // a locked flow stays
  TAutotune tune;
  tune.StartLog();
  tune.Add(Steady(31, 2441, 5.0, 14.7 * 1.10));    // 10 % lean: +10 %
  tune.Add(Steady(5, 3005, 5.0, 14.7 * 1.10));     // too few records
  tune.Add(Steady(30, 3906, 5.0, 14.7 * 0.64));    // 36 % rich: limited to -15 %
  tune.Add(Steady(30, 4883, 5.0, 16.0, 40));       // cold
  tune.Add(Steady(30, 2441, 10.0, 16.0));          // locked flow 10
  for (int k = 0; k < 30; ++k)                     // unsteady: the speed jumps every record
    tune.Add(Record(k % 2 ? 1628 : 1953, 3.0, 16.0));

  const std::vector<SAutotuneCell> cells = tune.Cells(all, 4);
  const SAutotuneCell *lean = CellAt(cells, 4, 12);
  ASSERT_NE(lean, nullptr);
  EXPECT_EQ(lean->Records, 30) << "the first record of a log is never used";
  EXPECT_TRUE(lean->Changes);
  EXPECT_DOUBLE_EQ(lean->Proposed, 2.2);
  EXPECT_NEAR(lean->ChangePercent(), 10.0, 1e-9);
  EXPECT_FALSE(CellAt(cells, 4, 15)->Changes) << "5 records";
  EXPECT_DOUBLE_EQ(CellAt(cells, 4, 18)->Proposed, 1.7) << "limited to 15 %";
  EXPECT_EQ(CellAt(cells, 4, 20), nullptr) << "cold records are not used";
  EXPECT_FALSE(CellAt(cells, 9, 12)->Changes) << "locked";
  EXPECT_EQ(CellAt(cells, 2, 10), nullptr);
  EXPECT_EQ(CellAt(cells, 2, 11), nullptr);

  EXPECT_EQ(tune.Accept(all, 4), 2);
  EXPECT_DOUBLE_EQ(all.GetCalibration(0, 4)->Flow(4)->Value(12), 2.2);
  EXPECT_DOUBLE_EQ(all.GetCalibration(0, 4)->Flow(4)->Value(15), 2.0);
  EXPECT_DOUBLE_EQ(all.GetCalibration(0, 5)->Flow(4)->Value(12), 2.0) << "INJ 2 was not in use";
}

TEST(Autotune, EachRecordCountsForTheInjectionMapInUseUnlessOneIsChosen)
{
  TAllCalibration all;
  Maps(all);
  TAutotune byTable;
  std::vector<SInfo> drive = Steady(21, 2441, 5.0, 16.17);
  for (SInfo &r : drive)
    r.ActiveTable = 3;
  byTable.Add(drive);
  EXPECT_EQ(byTable.UsedRecords(4), 0);
  EXPECT_EQ(byTable.UsedRecords(5), 20);

  SAutotuneSettings chosen;
  chosen.Map = 4;
  TAutotune override(chosen);
  override.Add(drive);
  EXPECT_EQ(override.UsedRecords(4), 20);
}

TEST(Autotune, AColdOrIdleDriveHasNoProposalAndBadSettingsAreRefused)
{
  TAllCalibration all;
  Maps(all);
  TAutotune cold;
  cold.Add(Steady(100, 2441, 5.0, 16.0, 30));
  std::vector<SInfo> idle = Steady(100, 850, 1.5, 16.0);
  for (SInfo &r : idle)
    r.WorkMode = 2;
  cold.StartLog();
  cold.Add(idle);
  EXPECT_FALSE(cold.HasProposal(all, 4));
  EXPECT_EQ(cold.Accept(all, 4), 0);

  SAutotuneSettings bad;
  bad.TargetAfr = 30;
  EXPECT_EQ(TAutotune::Check(bad), QStringLiteral("The target AFR 30 is outside 8 … 25."));
  bad.TargetAfr = 14.7;
  bad.TargetTable = std::vector<std::vector<double>>(16, std::vector<double>(26, 14.7));
  EXPECT_EQ(TAutotune::Check(bad), QStringLiteral("The target table must have 16 rows of 27 values, like an injection map."));
  bad.TargetTable = std::vector<std::vector<double>>(16, std::vector<double>(27, 14.7));
  EXPECT_TRUE(TAutotune::Check(bad).isEmpty());
}
