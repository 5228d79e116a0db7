// zolt-cli against an ECU that answers wrongly: short answers are failures and keep nothing, late
// live data ends the watch within its bound.

#include "ecumemory.h"
#include "ecustatefile.h"
#include "programrun.h"
#include "tempdir.h"
#include "virtualecu.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class FaultedEcuE2E : public TTempDirTest {
protected:
  TEcuMemory EcuMemory()
  {
    EXPECT_TRUE(Ecu.Stop());
    TEcuMemory memory;
    QString error;
    EXPECT_TRUE(TEcuStateFile::Load(memory, Path(QStringLiteral("ecu.state")), &error)) << error.toStdString();
    return memory;
  }
  TVirtualEcu Ecu;
};

}   // namespace

// A block answered with 20 of its 64 bytes, or the parameters with 40 of 50, would have been kept
// with zeros for what the ECU did not say.
TEST_F(FaultedEcuE2E, ShortAnswersFailAndKeepNothing)
{
  TEcuMemory before;
  QString error;
  ASSERT_TRUE(TEcuStateFile::Save(before, Path(QStringLiteral("ecu.state")), &error)) << error.toStdString();
  ASSERT_TRUE(Ecu.Start(TVirtualEcu::StateArgs(TempDir.path()) +
                        QStringList{QStringLiteral("--no-pacing"), QStringLiteral("--short-answers"), QStringLiteral("40")}));
  const QString port = Ecu.PortName();

  const QString file = Path(QStringLiteral("car.zf2"));
  const SProgramRun read = RunCli({QStringLiteral("--port"), port, QStringLiteral("read-calibration"), file});
  EXPECT_EQ(read.Exit, 1);
  EXPECT_TRUE(read.Err.contains(QStringLiteral("no answer for map 1, flows 1 and 2"))) << read.Err.toStdString();
  EXPECT_FALSE(QFile::exists(file)) << "nothing of a short read is saved";

  const SProgramRun params = RunCli({QStringLiteral("--port"), port, QStringLiteral("read-params")});
  EXPECT_EQ(params.Exit, 1);
  EXPECT_TRUE(params.Out.isEmpty()) << params.Out.toStdString();

  QFile doc(Path(QStringLiteral("car.json")));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.write(R"({"params": {"Oktan": 3}})");
  doc.close();
  const SProgramRun write = RunCli({QStringLiteral("--port"), port, QStringLiteral("write-params"), doc.fileName()});
  EXPECT_EQ(write.Exit, 1);
  EXPECT_TRUE(write.Err.contains(QStringLiteral("nothing was written"))) << write.Err.toStdString();
  const TEcuMemory after = EcuMemory();
  EXPECT_EQ(after.Params, before.Params) << "bytes 40-49 are not zeroed by a write of what a short read gave";
  EXPECT_EQ(after.ParamsExt, before.ParamsExt);
}

// Answers 1.5 s late: every live record comes after the line has fallen silent. Such records are
// no rows, and the command ends within its bound of 5 s instead of trickling on (RunCli gives up
// on it after 30 s).
TEST_F(FaultedEcuE2E, LateLiveDataEndsLiveAndRecordWithinTheirBound)
{
  ASSERT_TRUE(Ecu.Start({QStringLiteral("--live-interval-ms"), QStringLiteral("0"), QStringLiteral("--answer-delay-ms"),
                         QStringLiteral("1500")}));
  for (const QStringList &command : {QStringList{QStringLiteral("live")},
                                     QStringList{QStringLiteral("record"), Path(QStringLiteral("drive.zlf"))}}) {
    SCOPED_TRACE(command.first().toStdString());
    const SProgramRun run =
        RunCli(QStringList{QStringLiteral("--port"), Ecu.PortName()} + command + QStringList{QStringLiteral("--count"), QStringLiteral("30")});
    EXPECT_EQ(run.Exit, 1) << run.Out.toStdString();
    // Which bound ends it depends on whether one answer came in time for the first record.
    EXPECT_TRUE(run.Err.contains(QStringLiteral("answers late")) || run.Err.contains(QStringLiteral("no live data")))
        << run.Err.toStdString();
    EXPECT_LE(run.Out.count(QLatin1Char('\n')), 2) << "the header and at most the first record";
  }
}
