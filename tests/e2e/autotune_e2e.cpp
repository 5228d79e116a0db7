// Fuel corrections proven against the virtual ECU running on fuel: an engine lean by 10 % over a
// region of "INJ 1" is driven, recorded, corrected with zolt-cli autotune and written, driven
// again; after at most two passes every cell with enough records runs within 2 % of the target,
// and no byte outside the corrected cells has moved.

#include "model/autotune.h"
#include "model/calibration.h"
#include "logs/datalog.h"
#include "ecumemory.h"
#include "ecustatefile.h"
#include "programrun.h"
#include "tempdir.h"
#include "virtualecu.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class AutotuneE2E : public TTempDirTest {
protected:
  // One pass over the steps drive: 18 operating points held 1.5 s each, at 4 times the clock.
  void Record(const QString &name)
  {
    const SProgramRun run = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("record"), Path(name),
                                    QStringLiteral("--count"), QStringLiteral("300")},
                                   60000);
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  }
  // The mean AFR of every cell of "INJ 1" with enough steady warm records of a log.
  std::vector<SAutotuneCell> Cells(const QString &log)
  {
    std::vector<SInfo> records;
    QString error;
    EXPECT_TRUE(DataLog::ReadAll(Path(log), records, error)) << error.toStdString();
    TAutotune tune;
    tune.Add(records);
    TAllCalibration model;
    std::vector<SAutotuneCell> cells;
    for (const SAutotuneCell &c : tune.Cells(model, 4))
      if (c.Records >= 10)
        cells.push_back(c);
    return cells;
  }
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

TEST_F(AutotuneE2E, TwoPassesBringEveryFilledCellWithinTwoPercent)
{
  const QStringList engine{QStringLiteral("--no-pacing"),       QStringLiteral("--warm"),
                           QStringLiteral("--drive"),           QStringLiteral("steps"),
                           QStringLiteral("--time-scale"),      QStringLiteral("4"),
                           QStringLiteral("--live-interval-ms"), QStringLiteral("25"),
                           QStringLiteral("--fuel-error"),      QStringLiteral("10@3-9:9-19"),
                           // the sensor's delay that autotune takes into account by default
                           QStringLiteral("--lambda-delay-ms"), QStringLiteral("150")};
  ASSERT_TRUE(Ecu.Start(TVirtualEcu::StateArgs(TempDir.path()) + engine));
  const TEcuMemory before = Memory();
  std::set<int> corrected;   // map byte offsets the passes changed

  Record(QStringLiteral("before.zlf"));
  const std::vector<SAutotuneCell> lean = Cells(QStringLiteral("before.zlf"));
  ASSERT_GE(lean.size(), 6u) << "the drive fills cells";
  EXPECT_TRUE(std::any_of(lean.begin(), lean.end(), [](const SAutotuneCell &c) { return c.MeanAfr > 14.7 * 1.08; }))
      << "the engine runs lean where the fuel error is";

  QString log = QStringLiteral("before.zlf");
  for (int pass = 1; pass <= 2; ++pass) {
    const QString in = Path(QStringLiteral("in%1.zf2").arg(pass)), out = Path(QStringLiteral("out%1.zf2").arg(pass));
    SProgramRun run = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("read-calibration"), in});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    run = RunCli({QStringLiteral("autotune"), Path(log), in, out, QStringLiteral("--map"), QStringLiteral("INJ 1")});
    if (run.Exit != 0 && pass == 2)
      break;   // nothing left to correct
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    for (const QString &line : run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1)) {
      const QStringList cells = line.split(QLatin1Char(','));
      const int flow = cells[1].toInt() - 1, point = cells[2].toInt() - 1;
      corrected.insert(TEcuMemory::BlockOffset(4, flow & ~1) + (flow & 1) * 32 + point);
    }
    run = RunCli({QStringLiteral("--port"), Ecu.PortName(), QStringLiteral("write-calibration"), out});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    log = QStringLiteral("after%1.zlf").arg(pass);
    Record(log);
  }

  const std::vector<SAutotuneCell> after = Cells(log);
  ASSERT_GE(after.size(), 6u);
  for (const SAutotuneCell &c : after)
    EXPECT_LT(std::abs(c.MeanAfr / 14.7 - 1.0), 0.02) << "flow " << c.Flow + 1 << ", point " << c.Point + 1 << ": AFR "
                                                      << c.MeanAfr;
  ASSERT_TRUE(Ecu.Stop());
  const TEcuMemory now = Memory();
  for (int k = 0; k < TEcuMemory::MapBytes; ++k) {
    if (!corrected.count(k)) {
      ASSERT_EQ(now.Maps[std::size_t(k)], before.Maps[std::size_t(k)]) << "byte " << k << " outside the corrections";
    }
  }
  EXPECT_EQ(now.Tables, before.Tables);
  EXPECT_EQ(now.Params, before.Params);
}
