// zolt-cli's writes and their restore points: a restore point written back gives the ECU exactly
// the bytes it held, and no write goes out when the restore point of what the ECU holds cannot be
// kept, unless the technician says so.

#include "ecumemory.h"
#include "testpaths.h"
#include "ecustatefile.h"
#include "programrun.h"
#include "files/restorepoints.h"
#include "tempdir.h"
#include "virtualecu.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <random>

namespace {

// Fixture that runs the virtual ECU on a state file in the temporary folder. The test prepares the
// ECU's memory before starting it and reads what the ECU holds after stopping it. Cli runs
// zolt-cli against this ECU's port.
class RestorePointE2E : public TTempDirTest {
protected:
  // Injection maps and tables whose bytes fall between the model's steps: 5 injection bytes
  // share 4 steps, "INJ Start" keeps whole milliseconds of its tenths.
  static TEcuMemory OffTheStepGrid()
  {
    TEcuMemory memory;
    std::mt19937 random(23);
    for (std::uint8_t &b : memory.Maps)
      b = std::uint8_t(30 + random() % 200);
    for (int table : TEcuMemory::TableNumbers) {
      std::vector<std::uint8_t> bytes(std::size_t(TEcuMemory::DefaultTableSize(table)));
      for (std::uint8_t &b : bytes)
        b = std::uint8_t(20 + random() % 100);
      memory.WriteTable(table, bytes.data(), int(bytes.size()));
    }
    return memory;
  }
  // The memory is saved as the state file before the start, so the ECU begins with exactly these
  // bytes.
  void StartEcu(const TEcuMemory &memory)
  {
    QString error;
    ASSERT_TRUE(TEcuStateFile::Save(memory, StatePath(), &error)) << error.toStdString();
    ASSERT_TRUE(Ecu.Start({QStringLiteral("--state"), StatePath(), QStringLiteral("--no-pacing")}));
  }
  // The ECU is stopped before the state file is loaded, because what it held is read from that
  // file. EXPECT is used instead of ASSERT because gtest's fatal assertions cannot return from a
  // function that returns a value.
  TEcuMemory StopEcu()
  {
    EXPECT_TRUE(Ecu.Stop());
    TEcuMemory memory;
    QString error;
    EXPECT_TRUE(TEcuStateFile::Load(memory, StatePath(), &error)) << error.toStdString();
    return memory;
  }
  // Always passes --port for this fixture's ECU. A non-empty dataHome replaces XDG_DATA_HOME for
  // this run only.
  SProgramRun Cli(const QStringList &args, const QString &dataHome = {})
  {
    QProcess process;
    if (!dataHome.isEmpty()) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
      process.setProcessEnvironment(env);
    }
    process.start(TestPaths::BinDir() + QStringLiteral("/zolt-cli"), QStringList{QStringLiteral("--port"), Ecu.PortName()} + args);
    // After 60 s the process is killed, and the second wait collects it; a process that did not
    // exit normally reports exit code -1.
    if (!process.waitForFinished(60000))
      process.kill();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
  }
  QString StatePath() const { return Path(QStringLiteral("ecu.state")); }
  TVirtualEcu Ecu;
};

}   // namespace

TEST_F(RestorePointE2E, ARestorePointWrittenBackGivesTheEcuItsBytes)
{
  const TEcuMemory original = OffTheStepGrid();
  StartEcu(original);
  // Another car's file goes in; the write keeps what the ECU held as a restore point first.
  TEcuMemory other = original;
  std::fill(other.Maps.begin(), other.Maps.end(), 100);
  TEcuStateFile::Save(other, Path(QStringLiteral("other.state")), nullptr);
  const QString otherFile = Path(QStringLiteral("other.zf2"));
  {
    TVirtualEcu second;
    ASSERT_TRUE(second.Start({QStringLiteral("--state"), Path(QStringLiteral("other.state")), QStringLiteral("--no-pacing")}));
    const SProgramRun read = RunCli({QStringLiteral("--port"), second.PortName(), QStringLiteral("read-calibration"), otherFile});
    ASSERT_EQ(read.Exit, 0) << read.Err.toStdString();
  }
  // Points that already exist for this key are counted first, so only the points added by this
  // write are compared.
  const qsizetype kept = TRestorePoints().List(QStringLiteral("1234ABCD")).size();
  const SProgramRun write = Cli({QStringLiteral("write-calibration"), otherFile});
  ASSERT_EQ(write.Exit, 0) << write.Err.toStdString();
  const QList<TRestorePoints::SPoint> points = TRestorePoints().List(QStringLiteral("1234ABCD"));
  ASSERT_EQ(points.size(), kept + 2) << "what the ECU held, and what it was given";
  // Index 1 is checked to be of kind "read" before it is written back.
  const TRestorePoints::SPoint &held = points[1];
  ASSERT_EQ(held.Kind, QStringLiteral("read"));

  const SProgramRun back = Cli({QStringLiteral("write-calibration"), held.Path});
  ASSERT_EQ(back.Exit, 0) << back.Err.toStdString();
  const TEcuMemory restored = StopEcu();
  // The message turns byte index k into a map number and an offset, at 512 bytes a map: k = 1030
  // is map 3, byte 6.
  for (std::size_t k = 0; k < original.Maps.size(); ++k)
    ASSERT_EQ(int(restored.Maps[k]), int(original.Maps[k])) << "map " << k / 512 + 1 << ", byte " << k % 512;
  for (std::size_t t = 0; t < original.Tables.size(); ++t)
    EXPECT_EQ(restored.Tables[t], original.Tables[t]) << "table " << TEcuMemory::TableNumbers[t];
}

TEST_F(RestorePointE2E, NoWriteGoesOutWithoutARestorePointUnlessAsked)
{
  const TEcuMemory original = OffTheStepGrid();
  StartEcu(original);
  const QString file = Path(QStringLiteral("car.zf2"));
  // The calibration file is read from the ECU first, so the write below has a valid file to send.
  ASSERT_EQ(Cli({QStringLiteral("read-calibration"), file}).Exit, 0);
  QFile doc(Path(QStringLiteral("car.json")));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.write(R"({"params": {"Oktan": 3}})");
  doc.close();
  // A data folder where the history cannot be made: a file stands where its folder would go.
  const QString blocked = Path(QStringLiteral("blocked"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  QFile stone(QDir(blocked).filePath(QStringLiteral("Zolt")));
  ASSERT_TRUE(stone.open(QIODevice::WriteOnly));
  stone.close();

  // Each write runs with the blocked data home, and SCOPED_TRACE names the command that fails.
  for (const QStringList &args : {QStringList{QStringLiteral("write-params"), doc.fileName()},
                                  QStringList{QStringLiteral("write-calibration"), file}}) {
    SCOPED_TRACE(args.first().toStdString());
    const SProgramRun refused = Cli(args, blocked);
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_TRUE(refused.Err.contains(QStringLiteral("nothing was written"))) << refused.Err.toStdString();
    EXPECT_TRUE(refused.Err.contains(QStringLiteral("--no-restore-point"))) << "says how to go on";
    // "restore point" appears once in stderr, so the refusal is not repeated.
    EXPECT_EQ(refused.Err.count(QStringLiteral("restore point")), 1) << "told once: " << refused.Err.toStdString();
  }
  const TEcuMemory untouched = StopEcu();
  EXPECT_EQ(untouched.Params, original.Params);
  EXPECT_EQ(untouched.Maps, original.Maps);

  // The restart uses the same state file, which StopEcu left holding the unchanged memory.
  ASSERT_TRUE(Ecu.Start({QStringLiteral("--state"), StatePath(), QStringLiteral("--no-pacing")}));
  const SProgramRun asked = Cli({QStringLiteral("write-params"), doc.fileName(), QStringLiteral("--no-restore-point")}, blocked);
  EXPECT_EQ(asked.Exit, 0) << asked.Err.toStdString();
  EXPECT_TRUE(asked.Err.contains(QStringLiteral("written without one as asked"))) << asked.Err.toStdString();
  // The parameters now differ from the original, so the write went out without a restore point.
  EXPECT_NE(StopEcu().Params, original.Params);
}
