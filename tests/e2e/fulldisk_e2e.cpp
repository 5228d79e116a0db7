// A full disk never empties a file: the programs run against a small tmpfs that is full to the
// last byte (mounted in a mount namespace of their own, so no privilege is needed), and every file
// they fail to save is the old one afterwards, with no temporary file beside it.

#include "model/calibration.h"
#include "testpaths.h"
#include "files/calibrationfiles.h"
#include "programrun.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class FullDiskE2E : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
      GTEST_SKIP() << "unshare is not installed";
    ASSERT_TRUE(QDir(TempDir.path()).mkdir(QStringLiteral("disk")));
    ASSERT_TRUE(QDir(TempDir.path()).mkdir(QStringLiteral("out")));
  }

  // Runs the shell script with a 256 KiB tmpfs at $DISK. $SETUP runs first on the empty disk, then
  // the disk is filled, then the script; $OUT outlives the mount. Tools: $CLI, $ECU.
  SProgramRun OnAFullDisk(const QString &setup, const QString &script)
  {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISK"), Path(QStringLiteral("disk")));
    env.insert(QStringLiteral("OUT"), Path(QStringLiteral("out")));
    env.insert(QStringLiteral("CLI"), TestPaths::BinDir() + QStringLiteral("/zolt-cli"));
    env.insert(QStringLiteral("ECU"), TestPaths::BinDir() + QStringLiteral("/zolt-ecu"));
    process.setProcessEnvironment(env);
    const QString whole = QStringLiteral("set -u\n"
                                         "mount -t tmpfs -o size=256k tmpfs \"$DISK\" || exit 99\n") +
                          setup +
                          QStringLiteral("\ncat /dev/zero > \"$DISK/fill\" 2>/dev/null\n"
                                         "[ \"$(df --output=avail \"$DISK\" | tail -1)\" -eq 0 ] || exit 98\n") +
                          script + QStringLiteral("\nls -A \"$DISK\" > \"$OUT/listing\"\n");
    process.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("--map-root-user"),
                                              QStringLiteral("sh"), QStringLiteral("-c"), whole});
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  QByteArray Out(const QString &name) const
  {
    QFile file(QDir(Path(QStringLiteral("out"))).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }
  // Names on the disk besides the filler and the files the case keeps there.
  QStringList Leftovers(const QStringList &kept) const
  {
    QStringList names = QString::fromUtf8(Out(QStringLiteral("listing"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    names.removeAll(QStringLiteral("fill"));
    for (const QString &k : kept)
      names.removeAll(k);
    return names;
  }
  void Skipped(const SProgramRun &run)
  {
    if (run.Exit == 99)
      GTEST_SKIP() << "no tmpfs can be mounted here: " << run.Err.toStdString();
  }
};

}   // namespace

TEST_F(FullDiskE2E, SetPortKeepsTheSettingsFileAndSaysTheDiskIsFull)
{
  const QByteArray settings = "[Main]\nVersion=ZFS001\n[Setting]\nComPort=/dev/ttyS0\nPlugIns=plugins\n";
  QFile file(Path(QStringLiteral("out/Setting.ini")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(settings);
  file.close();
  const SProgramRun run = OnAFullDisk(QStringLiteral("cp \"$OUT/Setting.ini\" \"$DISK/\""),
                                      QStringLiteral("\"$CLI\" set-port \"$DISK/Setting.ini\" /dev/ttyUSB0 2> \"$OUT/err\"\n"
                                                     "echo $? > \"$OUT/exit\"\n"
                                                     "cp \"$DISK/Setting.ini\" \"$OUT/after.ini\""));
  Skipped(run);
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_EQ(Out(QStringLiteral("exit")).trimmed(), "1");
  EXPECT_TRUE(Out(QStringLiteral("err")).contains("full")) << Out(QStringLiteral("err")).toStdString();
  EXPECT_EQ(Out(QStringLiteral("after.ini")), settings);
  EXPECT_EQ(Leftovers({QStringLiteral("Setting.ini")}), QStringList{});
}

TEST_F(FullDiskE2E, AFailedSaveOfACalibrationFileKeepsTheOldFile)
{
  TAllCalibration model;
  model.GetCalibration(0, 0)->Flow(0)->SetAll(10.0);
  QString error;
  ASSERT_TRUE(SaveZf2File(Path(QStringLiteral("out/in.zf2")), model, nullptr, error)) << error.toStdString();
  const SProgramRun run = OnAFullDisk(QStringLiteral("head -c 23170 /dev/urandom > \"$DISK/car.zf2\"\n"
                                                     "cp \"$DISK/car.zf2\" \"$OUT/before.zf2\""),
                                      QStringLiteral("\"$CLI\" convert \"$OUT/in.zf2\" \"$DISK/car.zf2\" 2> \"$OUT/err\"\n"
                                                     "echo $? > \"$OUT/exit\"\n"
                                                     "cp \"$DISK/car.zf2\" \"$OUT/after.zf2\""));
  Skipped(run);
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_EQ(Out(QStringLiteral("exit")).trimmed(), "1");
  EXPECT_TRUE(Out(QStringLiteral("err")).contains("full")) << Out(QStringLiteral("err")).toStdString();
  EXPECT_EQ(Out(QStringLiteral("after.zf2")), Out(QStringLiteral("before.zf2")));
  EXPECT_EQ(Leftovers({QStringLiteral("car.zf2")}), QStringList{});
}

TEST_F(FullDiskE2E, TheVirtualEcuKeepsItsLastStateWhenItCannotSaveTheNext)
{
  // The ECU makes its state file on the empty disk; full, a write of parameters and its stop
  // must leave that file as it was.
  const SProgramRun run = OnAFullDisk(
      QStringLiteral("\"$ECU\" --state \"$DISK/ecu.state\" --no-pacing > \"$OUT/ecu.out\" &\n"
                     "ecu=$!\n"
                     "for i in $(seq 100); do grep -q '^port: ' \"$OUT/ecu.out\" && break; sleep 0.1; done\n"
                     "cp \"$DISK/ecu.state\" \"$OUT/before.state\""),
      QStringLiteral("port=$(sed -n 's/^port: //p' \"$OUT/ecu.out\")\n"
                     "printf '{\"params\": {\"Oktan\": 3}}' > \"$OUT/doc.json\"\n"
                     "XDG_DATA_HOME=\"$OUT/data\" \"$CLI\" --port \"$port\" write-params \"$OUT/doc.json\" 2> \"$OUT/err\"\n"
                     "kill -TERM $ecu; wait $ecu\n"
                     "echo $? > \"$OUT/ecu-exit\"\n"
                     "cp \"$DISK/ecu.state\" \"$OUT/after.state\""));
  Skipped(run);
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  ASSERT_GT(Out(QStringLiteral("before.state")).size(), 100) << "the state file was made on the empty disk";
  EXPECT_EQ(Out(QStringLiteral("after.state")), Out(QStringLiteral("before.state")));
  EXPECT_NE(Out(QStringLiteral("ecu-exit")).trimmed(), "0") << "a state that could not be saved is an error";
  EXPECT_EQ(Leftovers({QStringLiteral("ecu.state")}), QStringList{});
}
