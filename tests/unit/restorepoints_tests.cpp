// A restore point gives the ECU back the bytes it held: the .zf2 keeps the model's rounded values,
// the file beside it the bytes, and a load followed by a write sends exactly those. The folders
// hold the user's own files too, which pruning never touches.

#include "model/calibration.h"
#include "files/calibrationfiles.h"
#include "model/calibrationorigin.h"
#include "model/imagecodec.h"
#include "files/ecubytesfile.h"
#include "files/restorepoints.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>

using namespace ImageCodec;

namespace {

// Every byte random: most injection bytes fall between the model's steps, "INJ Start" between its
// whole milliseconds, and some beyond the limits of a flow.
SCalibrationImage OddImage(unsigned seed)
{
  SCalibrationImage image;
  std::mt19937 random(seed);
  for (std::uint8_t &b : image.Blocks)
    b = std::uint8_t(random());
  for (auto &slot : image.Tables)
    for (std::uint8_t &b : slot)
      b = std::uint8_t(random());
  for (std::uint8_t &b : image.Table4)
    b = std::uint8_t(random());
  image.Held.set();
  return image;
}

SLoadSelection Everything()
{
  SLoadSelection all;
  all.Start = all.Idle = all.Temperature = all.CoilCharge = all.Parameters = true;
  return all;
}

void EnableAll(TAllCalibration &all)
{
  for (int g = 0; g < 2; ++g)
    for (int k = 0; TCalibration *c = all.GetCalibration(g, k); ++k)
      c->SetEnabled(true);
}

// The bytes the ECU keeps of an image: points and spare bytes of every block, the table bytes sent.
void ExpectSameTravellingBytes(const SCalibrationImage &sent, const SCalibrationImage &held)
{
  for (std::size_t k = 0; k < held.Blocks.size(); ++k)
    ASSERT_EQ(int(sent.Blocks[k]), int(held.Blocks[k])) << "map " << k / 512 + 1 << ", byte " << k % 512;
  for (int t = 0; t < SCalibrationImage::TableCount; ++t)
    for (int i = 0; i < Tables[std::size_t(t)].Size; ++i)
      ASSERT_EQ(int(TableSlot(sent, t)[i]), int(TableSlot(held, t)[i])) << "table " << int(Tables[std::size_t(t)].Number);
}

class RestorePointsTest : public TTempDirTest {
protected:
  QString Root() const { return Path(QStringLiteral("history")); }
};

}   // namespace

TEST_F(RestorePointsTest, APointLoadedAndWrittenOverOtherEcuBytesSendsTheBytesItWasMadeFrom)
{
  const SCalibrationImage car = OddImage(7);
  TRestorePoints points(Root());
  QString error;
  const QString path = points.KeepCalibrations(QStringLiteral("1234ABCD"), QStringLiteral("read"), car, &error);
  ASSERT_FALSE(path.isEmpty()) << error.toStdString();

  // Since then the ECU was given other maps: what it holds now is no guide to the old bytes.
  TAllCalibration model;
  EnableAll(model);
  model.Origin().SetEcuRead(OddImage(8));
  ASSERT_TRUE(LoadCalibrationFile(path, model, nullptr, Everything()).IsOk());
  ExpectSameTravellingBytes(model.Origin().EncodeForWrite(model), car);

  // A point nobody kept the bytes of is a plain file: its values are sent encoded anew, and the
  // injection bytes between two steps do not come back as they were.
  QFile::remove(EcuBytesFile::PathBeside(path));
  TAllCalibration plain;
  EnableAll(plain);
  ASSERT_TRUE(LoadCalibrationFile(path, plain, nullptr, Everything()).IsOk());
  EXPECT_NE(plain.Origin().EncodeForWrite(plain).Blocks, car.Blocks);
}

TEST_F(RestorePointsTest, TheBytesBesideAFileCountOnlyForThatFileAndForTheFlowsTakenFromIt)
{
  const SCalibrationImage car = OddImage(11);
  const QString path = TRestorePoints(Root()).KeepCalibrations(QStringLiteral("1234ABCD"), QStringLiteral("read"), car, nullptr);
  ASSERT_FALSE(path.isEmpty());
  const QString beside = EcuBytesFile::PathBeside(path);
  QByteArray zf2, ecu;
  QString error;
  ASSERT_TRUE(ReadFileBytes(path, zf2, error) && ReadFileBytes(beside, ecu, error));
  EXPECT_TRUE(EcuBytesFile::Read(ecu, zf2).has_value());

  struct SCase {
    const char *Name;
    QByteArray Zf2, Ecu;
  };
  QByteArray damaged = ecu;
  damaged[100] = char(damaged[100] ^ 1);
  QByteArray otherZf2 = zf2;
  otherZf2[600] = char(otherZf2[600] ^ 1);   // the .zf2 saved again with another value
  for (const SCase &c : {SCase{"a byte of the image changed", zf2, damaged}, SCase{"another .zf2", otherZf2, ecu},
                         SCase{"cut short", zf2, ecu.left(ecu.size() - 1)}, SCase{"empty", zf2, QByteArray()}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(EcuBytesFile::Read(c.Ecu, c.Zf2).has_value());
  }

  // A load of "UOZ Petrol 1" alone puts bytes behind that map only; in copy mode the bytes follow
  // the flows to the map they were copied into.
  TAllCalibration model;
  for (int f = 0; f < 16; ++f)
    model.GetCalibration(0, 0)->Flow(f)->SetEnabled(true);
  ASSERT_TRUE(LoadCalibrationFile(path, model, nullptr, SLoadSelection{}).IsOk());
  EXPECT_EQ(model.Origin().LoadedBytes().Held.count(), 16u);
  EXPECT_TRUE(model.Origin().LoadedBytes().HoldsFlow(0, 15));
  SLoadSelection copy;
  copy.CopyMode = true;
  copy.Source = 0;
  copy.Target = 2;
  TAllCalibration copied;
  for (int f = 0; f < 16; ++f)
    for (int map : {0, 2})
      copied.GetCalibration(0, map)->Flow(f)->SetEnabled(true);
  ASSERT_TRUE(LoadCalibrationFile(path, copied, nullptr, copy).IsOk());
  ASSERT_TRUE(copied.Origin().LoadedBytes().HoldsFlow(2, 3));
  EXPECT_FALSE(copied.Origin().LoadedBytes().HoldsFlow(0, 3));
  EXPECT_TRUE(std::equal(car.Block(0, 2), car.Block(0, 2) + 64, copied.Origin().LoadedBytes().Block(2, 2)));

  // A read makes the ECU's bytes the ones behind the values.
  model.Origin().SetEcuRead(OddImage(12));
  EXPECT_EQ(model.Origin().LoadedBytes().Blocks, OddImage(12).Blocks);
}

// Online edits move the ECU on; taken back, the values go out as the bytes they were read as, not
// re-encoded a step off (an injection byte between two of the model's steps).
TEST(CalibrationOrigin, AValueTakenBackAfterTheEcuMovedOnGoesOutAsTheByteItWasReadAs)
{
  const SCalibrationImage read = OddImage(21);
  TAllCalibration model;
  EnableAll(model);
  Decode(read, model);
  model.Origin().SetEcuRead(read);
  const SCalibrationSnapshot asRead = model.Snapshot();
  TFlow *inj = model.GetCalibration(0, 4)->Flow(3);
  for (int p = 0; p < inj->Count(); ++p)
    inj->SetValue(p, inj->Value(p) + 0.5);
  model.Origin().MergeEcuWritten(model.Origin().EncodeForWrite(model));
  ASSERT_NE(model.Origin().Ecu().Blocks, read.Blocks) << "the ECU holds the edit";

  model.Restore(asRead);
  ExpectSameTravellingBytes(model.Origin().EncodeForWrite(model), read);
}

TEST_F(RestorePointsTest, PruningRemovesOnlyItsOwnOldestPointsAndLeftovers)
{
  TRestorePoints points(Root());
  const SCalibrationImage car = OddImage(3);
  ASSERT_FALSE(points.KeepCalibrations(QStringLiteral("1234ABCD"), QStringLiteral("read"), car, nullptr).isEmpty());
  const QDir folder(QDir(Root()).filePath(QStringLiteral("1234ABCD")));
  const QString own = folder.filePath(QStringLiteral("00-my-own-copy.zf2"));
  const QString leftover = folder.filePath(QStringLiteral("20200101-000000-000-read.zf2.Ab12Cd"));
  for (const QString &file : {own, leftover}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
  }
  for (int k = 0; k < TRestorePoints::MaxKept; ++k)
    ASSERT_FALSE(points.KeepParams(QStringLiteral("1234ABCD"), QStringLiteral("read-params"), SParamBlocks{}, nullptr).isEmpty());

  EXPECT_TRUE(QFile::exists(own)) << "a file the user put there is never pruned";
  EXPECT_FALSE(QFile::exists(leftover)) << "a keep killed long ago left this";
  const QList<TRestorePoints::SPoint> listed = points.List(QStringLiteral("1234ABCD"));
  EXPECT_EQ(listed.size(), TRestorePoints::MaxKept);
  EXPECT_EQ(folder.entryList({QStringLiteral("*.ecu")}, QDir::Files).size(), 0) << "the oldest point went with its bytes";
}
