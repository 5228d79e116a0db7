// The closed loop of fuel corrections against the virtual ECU running on fuel, with an oxygen
// sensor that reports 200 ms late: zolt-cli autotune --live, started once with nothing else,
// brings every cell the drive fills within 2 % of the target; no point of "INJ 1" outside the
// lean region moves by more than 1 %, and nothing but "INJ 1" changes at all.

#include "model/autotune.h"
#include "model/calibration.h"
#include "logs/datalog.h"
#include "ecumemory.h"
#include "ecustatefile.h"
#include "programrun.h"
#include "tempdir.h"
#include "virtualecu.h"

#include <gtest/gtest.h>

namespace {

constexpr int Inj1 = 4;
// --fuel-error 10@3-9:9-19: flows 3 to 9 and points 9 to 19, counted from 1.
bool InRegion(int flow, int point) { return flow >= 2 && flow <= 8 && point >= 8 && point <= 18; }

class FuelLoopE2E : public TTempDirTest {
protected:
  TEcuMemory Memory()
  {
    TEcuMemory memory;
    QString error;
    EXPECT_TRUE(TEcuStateFile::Load(memory, Path(QStringLiteral("ecu.state")), &error)) << error.toStdString();
    return memory;
  }

  TVirtualEcu Ecu;
};

}   // namespace

TEST_F(FuelLoopE2E, DrivingAloneBringsTheLeanRegionToTheTargetAndNothingElse)
{
  const QStringList engine{QStringLiteral("--no-pacing"),       QStringLiteral("--warm"),
                           QStringLiteral("--drive"),           QStringLiteral("steps"),
                           QStringLiteral("--time-scale"),      QStringLiteral("4"),
                           QStringLiteral("--live-interval-ms"), QStringLiteral("25"),
                           QStringLiteral("--fuel-error"),      QStringLiteral("10@3-9:9-19"),
                           QStringLiteral("--lambda-delay-ms"), QStringLiteral("200")};
  ASSERT_TRUE(Ecu.Start(TVirtualEcu::StateArgs(TempDir.path()) + engine));
  const TEcuMemory before = Memory();

  SProgramRun run = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("autotune"),
                            QStringLiteral("--live"), QStringLiteral("--map"), QStringLiteral("INJ 1"),
                            QStringLiteral("--minutes"), QStringLiteral("0.75"), QStringLiteral("--period"),
                            QStringLiteral("4"), QStringLiteral("--delay-ms"), QStringLiteral("200")},
                           120000);
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  const QStringList lines = run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GT(lines.size(), 1) << "the loop changed cells";
  EXPECT_EQ(lines.first(), QStringLiteral("period,map,row,column,rpm,records,afr,spread,old,new,blended"));

  // Driven on after the loop: what the engine runs at now.
  run = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("record"), Path(QStringLiteral("after.zlf")),
                QStringLiteral("--count"), QStringLiteral("300")},
               60000);
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  std::vector<SInfo> records;
  QString error;
  ASSERT_TRUE(DataLog::ReadAll(Path(QStringLiteral("after.zlf")), records, error)) << error.toStdString();
  SAutotuneSettings settings;
  settings.LambdaDelayMs = 200;
  TAutotune tune(settings);
  tune.Add(records);
  const TAllCalibration model;
  int filled = 0;
  for (const SAutotuneCell &c : tune.Cells(model, Inj1)) {
    if (c.Records < settings.MinRecords)
      continue;
    ++filled;
    EXPECT_LT(std::abs(c.MeanAfr / 14.7 - 1.0), 0.02)
        << "row " << c.Flow + 1 << ", column " << c.Point + 1 << ": AFR " << c.MeanAfr;
  }
  EXPECT_GE(filled, 6) << "the drive fills cells";

  ASSERT_TRUE(Ecu.Stop());
  const TEcuMemory now = Memory();
  for (int f = 0; f < 16; ++f)
    for (int p = 0; p < 27; ++p) {
      const double was = before.MapPoint(Inj1, f, p), is = now.MapPoint(Inj1, f, p);
      if (!InRegion(f, p)) {
        EXPECT_LE(std::abs(is / was - 1.0), 0.01) << "row " << f + 1 << ", column " << p + 1 << " outside the region";
      }
    }
  const int inj1 = TEcuMemory::BlockOffset(Inj1, 0), inj1End = inj1 + TEcuMemory::MapSize;
  for (int k = 0; k < TEcuMemory::MapBytes; ++k)
    if (k < inj1 || k >= inj1End) {
      ASSERT_EQ(now.Maps[std::size_t(k)], before.Maps[std::size_t(k)]) << "byte " << k << " of another map";
    }
  EXPECT_EQ(now.Tables, before.Tables);
  EXPECT_EQ(now.Params, before.Params);
}
