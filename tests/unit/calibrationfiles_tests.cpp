/*
 * Checks the reading, writing, checking and saving of four calibration file layouts (zf2, zfd, z5u
 * and kvd) against a TAllCalibration model and the program's two parameter blocks. The builders
 * lay out each file byte by byte from a value function made by Pattern. A test then compares what
 * the reader put into the model, or what the writer produced, with that separate layout. Prefill
 * puts each calibration's maximum into every point first, and State takes a snapshot of all
 * values, enabled flags and both blocks, so a refused load can be shown to change nothing. The
 * later tests feed damaged input through ReadCalibrationData and run the save helpers under a
 * limit on the process's file size.
 */
#include "files/calibrationfiles.h"
#include "files/cipher.h"
#include "files/fileerrors.h"
#include "files/foreignmaps.h"

#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <vector>

// The fixtures below are put together byte by byte from the file layouts, never by the writer
// under test, so a writer and a reader that agree on a wrong layout still fail.

namespace {

using TValueFn = std::function<double(int group, int index, int flow, int point)>;

// Writes u in little-endian order, low byte first, whatever the host's byte order; 0x01020304 at
// offset 0 gives the bytes 04 03 02 01.
void PutU32(QByteArray &b, qsizetype at, quint32 u) {
  for (int k = 0; k < 4; ++k)
    b[at + k] = char((u >> (8 * k)) & 0xFF);
}

// bit_cast keeps the IEEE bit pattern of v, and the shifts store it low byte first, the same byte
// order that PutU32 uses.
void PutDouble(QByteArray &b, qsizetype at, double v) {
  const quint64 u = std::bit_cast<quint64>(v);
  for (int k = 0; k < 8; ++k)
    b[at + k] = char((u >> (8 * k)) & 0xFF);
}

// A float goes through its 32-bit pattern, so z5u floats are little-endian like the other fields.
void PutFloat(QByteArray &b, qsizetype at, float v) { PutU32(b, at, std::bit_cast<quint32>(v)); }

// Adds 13 to each byte modulo 256, so 0xF5 becomes 0x02. This is the shift the cipher test expects
// from CalibrationCipherKey, which lets fixtures be enciphered without calling TCipher.
QByteArray Shift13(QByteArray b) {
  for (char &c : b)
    c = char(static_cast<unsigned char>(c) + 13);
  return b;
}

// A value on the flow's step grid and within its limits, different for every point.
double GridValue(const TAllCalibration &all, int group, int index, int seed) {
  // Only flow 0 of the calibration gives the limits and the step.
  const TFlow *f = all.GetCalibration(group, index)->Flow(0);
  // Limits become whole step counts, and the seed is folded into that range. For a flow with min
  // 0, max 60 and step 0.5, kMin is 0 and kMax is 120, so seed 250 gives 250 % 121 = 8 and the
  // value 4.0.
  const int kMin = int(std::lround(f->GetMin() / f->GetStep()));
  const int kMax = int(std::lround(f->GetMax() / f->GetStep()));
  return (kMin + seed % (kMax - kMin + 1)) * f->GetStep();
}

// The lambda captures the model by reference, so the model must outlive the returned function. The
// salt keeps patterns apart between tests.
TValueFn Pattern(const TAllCalibration &all, int salt) {
  return [&all, salt](int group, int index, int flow, int point) {
    return GridValue(all, group, index, salt + group * 101 + index * 37 + flow * 11 + point * 3);
  };
}

// Values wrap as uint8_t: Bytes(10, 200) gives 200, 207, …, 255 and then 6, 7 wraps past 256 (263
// becomes 7).
std::vector<std::uint8_t> Bytes(int n, int first) {
  std::vector<std::uint8_t> b(n);
  for (int k = 0; k < n; ++k)
    b[k] = std::uint8_t(first + 7 * k);
  return b;
}

// withContents: the mark the writer puts into the first reserved area, every flow and both blocks
// holding data (104 + 2 bits).
QByteArray Zf2Plain(const TAllCalibration &all, const TValueFn &value,
                    const std::vector<std::uint8_t> &params,
                    const std::vector<std::uint8_t> &paramsExt, bool withContents = false) {
  // The plain (not yet enciphered) zf2 layout, 23170 bytes, with zeros wherever nothing is
  // written.
  QByteArray b(23170, '\0');
  // The six signature bytes sit at offset 0, and byte 6 is set to 0xFF.
  std::memcpy(b.data(), "ZFD201", 6);
  b[6] = char(0xFF);
  // The mark is "HOLD" at 7–10, 13 bytes of 0xFF at 11–23 (104 bits) and 0x03 at byte 24 (2 bits).
  if (withContents) {
    std::memcpy(b.data() + 7, "HOLD", 4);
    for (int k = 0; k < 13; ++k)
      b[11 + k] = char(0xFF);
    b[24] = char(0x03);
  }
  // Each point of map i, flow j is a double at 518 + ((16i + j)·27 + k)·8. Map 1, flow 0, point 0
  // lands at 518 + 432·8 = 3974. The six maps end at 518 + 20736 = 21254, where the curves begin.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 16; ++j)
      for (int k = 0; k < 27; ++k)
        PutDouble(b, 518 + ((16 * i + j) * 27 + k) * 8, value(0, i, j, k));
  // Each of the eight curves has 27 slots from 21254 on. Slots past the model curve's point count
  // stay 0.0. The curves end at 21254 + 1728 = 22982.
  for (int i = 0; i < 8; ++i) {
    const int points = all.GetCalibration(1, i)->Flow(0)->Count();
    for (int k = 0; k < 27; ++k)
      PutDouble(b, 21254 + (i * 27 + k) * 8, k < points ? value(1, i, 0, k) : 0.0);
  }
  // Byte 22982 sits directly after the last curve slot.
  b[22982] = char(0xFF);
  // The main block fills 23110–23159 and the extra block fills 23160–23169, so the layout ends
  // exactly at its size.
  std::memcpy(b.data() + 23110, params.data(), 50);
  std::memcpy(b.data() + 23160, paramsExt.data(), 10);
  return b;
}

// Only the four first work maps and four curves are in a zfd file, together with the main
// parameter block.
QByteArray ZfdFile(const TAllCalibration &all, const TValueFn &value,
                   const std::vector<std::uint8_t> &params) {
  QByteArray b(15680, '\x5A');   // the areas the reader skips hold something
  // The same record arithmetic as zf2, starting from 720. The four maps end at 720 + 13824 =
  // 14544, where the curves start.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 16; ++j)
      for (int k = 0; k < 27; ++k)
        PutDouble(b, 720 + ((16 * i + j) * 27 + k) * 8, value(0, i, j, k));
  // The file orders its curves differently from the model, so file curve c is filled from model
  // curve curveOther[c].
  const int curveOther[4] = {0, 1, 3, 2};   // start, idle, temperature, coil charge
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 27; ++k)
      PutDouble(b, 14544 + (c * 27 + k) * 8,
                k < all.GetCalibration(1, curveOther[c])->Flow(0)->Count()
                    ? value(1, curveOther[c], 0, k)
                    : 1e6);
  // The main block sits at 15624–15673, and the last six bytes stay 0x5A.
  std::memcpy(b.data() + 15624, params.data(), 50);
  return b;
}

// The z5u layout is 6576 bytes: a leading integer (the readers accept 4, and the tests show 5
// refused), a second word, two 21-float curves and four maps of 16 × 25 floats.
QByteArray Z5uFile(const TValueFn &value, qint32 first = 4) {
  QByteArray b(6576, '\0');
  PutU32(b, 0, quint32(first));
  PutU32(b, 4, 0xDEADBEEF);
  for (int k = 0; k < 21; ++k) {
    // The start curve (model curve 0) sits at 8 and the idle curve (model curve 1) at 92, each 84
    // bytes, so the maps begin at 176.
    PutFloat(b, 8 + 4 * k, float(value(1, 0, 0, k)));
    PutFloat(b, 92 + 4 * k, float(value(1, 1, 0, k)));
  }
  for (int m = 0; m < 4; ++m)
    for (int f = 0; f < 16; ++f)
      for (int p = 0; p < 25; ++p)
        PutFloat(b, 176 + ((m * 16 + f) * 25 + p) * 4, float(value(0, m, f, p)));
  return b;
}

// value() gives the byte at a position: flow j of the map (group 0, flow j, point k), the start
// curve (group 1, 0) and the idle curve (group 1, 1).
QByteArray KvdFile(const std::function<std::uint8_t(int group, int curve, int point)> &byte) {
  // Sixteen flows of 16 bytes fill 0–255. The start curve is at 256–271 and the idle curve at
  // 288–303. Bytes 272–287 keep the 0x77 filler.
  QByteArray b(304, '\x77');
  for (int j = 0; j < 16; ++j)
    for (int k = 0; k < 16; ++k)
      b[16 * j + k] = char(byte(0, j, k));
  for (int k = 0; k < 16; ++k) {
    b[256 + k] = char(byte(1, 0, k));
    b[288 + k] = char(byte(1, 1, k));
  }
  return b;
}

// Everything a load may change, to compare before and after.
struct SState {
  // Values and Enabled run in parallel, one entry per point, so a flow's enabled flag is repeated
  // once for each of its points.
  std::vector<double> Values;
  std::vector<bool> Enabled;
  std::vector<std::uint8_t> Params, ParamsExt;
  // The defaulted comparison compares all four vectors, so one changed point, flag or block byte
  // makes two states unequal.
  bool operator==(const SState &) const = default;
};

SState State(const TAllCalibration &all, const std::vector<std::uint8_t> &params,
             const std::vector<std::uint8_t> &paramsExt) {
  // The blocks are taken as given, so callers pass the bytes the load may have changed.
  SState s{{}, {}, params, paramsExt};
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < (g ? all.OtherCount() : all.WorkCount()); ++i) {
      const TCalibration *c = all.GetCalibration(g, i);
      for (int j = 0; j < c->Count(); ++j)
        for (int k = 0; k < c->Flow(j)->Count(); ++k) {
          s.Values.push_back(c->Flow(j)->Value(k));
          s.Enabled.push_back(c->Flow(j)->IsEnabled());
        }
    }
  return s;
}

// Flattens one work map flow by flow, so whole maps can be compared before and after a copy.
std::vector<double> MapValues(const TAllCalibration &all, int map) {
  std::vector<double> v;
  const TCalibration *c = all.GetCalibration(0, map);
  for (int j = 0; j < c->Count(); ++j)
    for (int k = 0; k < c->Flow(j)->Count(); ++k)
      v.push_back(c->Flow(j)->Value(k));
  return v;
}

void EnableAll(TAllCalibration &all) {
  for (int i = 0; i < all.WorkCount(); ++i)
    all.GetCalibration(0, i)->SetEnabled(true);
  for (int i = 0; i < all.OtherCount(); ++i)
    all.GetCalibration(1, i)->SetEnabled(true);
}

// Puts a recognisable value everywhere, so that "unchanged" means something.
void Prefill(TAllCalibration &all) {
  // Enables everything first, then puts each calibration's maximum into every point. The values
  // later tests expect to stay (60.0 in map 1, 6.0 in map 4, 30.0, 35.0 and 50.0 in curves) are
  // these maxima.
  EnableAll(all);
  for (int i = 0; i < all.WorkCount(); ++i)
    all.GetCalibration(0, i)->SetAll(all.GetCalibration(0, i)->GetMax());
  for (int i = 0; i < all.OtherCount(); ++i)
    all.GetCalibration(1, i)->SetAll(all.GetCalibration(1, i)->GetMax());
}

// CopyMode keeps its default. Only the curve and parameter choices are switched on.
SLoadSelection Everything() {
  SLoadSelection s;
  s.Start = s.Idle = s.Temperature = s.CoilCharge = s.Parameters = true;
  return s;
}

// Every stored value within its limits and on its step grid: nothing a file holds may break it.
::testing::AssertionResult ModelIsSound(const TAllCalibration &all) {
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < (g ? all.OtherCount() : all.WorkCount()); ++i) {
      const TCalibration *c = all.GetCalibration(g, i);
      for (int j = 0; j < c->Count(); ++j)
        for (int k = 0; k < c->Flow(j)->Count(); ++k) {
          const TFlow *f = c->Flow(j);
          const double v = f->Value(k);
          // The negated range test also fails NaN, since every comparison with NaN is false. A
          // point may lie at most 1e-6 of a step off the grid.
          const double steps = v / f->GetStep();
          if (!(v >= f->GetMin() && v <= f->GetMax()) ||
              std::fabs(steps - std::round(steps)) > 1e-6)
            return ::testing::AssertionFailure()
                   << c->Name().toStdString() << " flow " << j << " point " << k << " = " << v;
        }
    }
  return ::testing::AssertionSuccess();
}

SParamBlocks BlocksOf(const std::vector<std::uint8_t> &main, const std::vector<std::uint8_t> &extra) {
  // Copies exactly 50 and 10 bytes, so both vectors must be at least that long. Both Holds flags
  // are set, so the blocks count as filled.
  SParamBlocks blocks;
  std::memcpy(&blocks.Main, main.data(), 50);
  std::memcpy(&blocks.Extra, extra.data(), 10);
  blocks.HoldsMain = blocks.HoldsExtra = true;
  return blocks;
}

std::vector<std::uint8_t> MainBytes(const SParamBlocks &blocks) {
  // Byte views of the two blocks, of the same 50 and 10 bytes that BlocksOf copies in.
  const auto *b = reinterpret_cast<const std::uint8_t *>(&blocks.Main);
  return {b, b + 50};
}

std::vector<std::uint8_t> ExtraBytes(const SParamBlocks &blocks) {
  const auto *b = reinterpret_cast<const std::uint8_t *>(&blocks.Extra);
  return {b, b + 10};
}

// Each test starts with blocks of 0xA5 and 0x5A, so a load that skips parameters leaves visible
// bytes. Params() and ParamsExt() read the current bytes after a load.
class CalibrationFiles : public TTempDirTest {
protected:
  // The program's blocks before a load: recognisable bytes.
  SParamBlocks Blocks = BlocksOf(std::vector<std::uint8_t>(50, 0xA5), std::vector<std::uint8_t>(10, 0x5A));
  std::vector<std::uint8_t> Params() const { return MainBytes(Blocks); }
  std::vector<std::uint8_t> ParamsExt() const { return ExtraBytes(Blocks); }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Types and cipher

TEST(CalibrationFileTypes, TypeComesFromTheLastThreeCharactersInAnyCase) {
  // The type comes from the last three characters in any case, with no dot needed ("xzf2" is zf2).
  // A name with fewer than three matching characters is Unknown.
  const std::pair<const char *, ECalibrationFileType> cases[] = {
      {"a.zf2", ECalibrationFileType::Zf2},   {"/x/y.zfd", ECalibrationFileType::Zfd},
      {"m.z5u", ECalibrationFileType::Z5u},   {"m.kvd", ECalibrationFileType::Kvd},
      {"CAR.ZF2", ECalibrationFileType::Zf2}, {"/X/OLD.ZFD", ECalibrationFileType::Zfd},
      {"m.Z5U", ECalibrationFileType::Z5u},   {"m.KvD", ECalibrationFileType::Kvd},
      {"a.zf", ECalibrationFileType::Unknown}, {"a.ZF3", ECalibrationFileType::Unknown},
      {"xzf2", ECalibrationFileType::Zf2},    {"", ECalibrationFileType::Unknown},
  };
  for (const auto &[name, type] : cases)
    EXPECT_EQ(CalibrationFileType(QString::fromLatin1(name)), type) << name;
}

TEST(CalibrationFileCipher, ShiftsEveryByteModulo256) {
  EXPECT_EQ(TCipher(CalibrationCipherKey).Shift(), 13);
  // A key that is zero, 256 or more, negative, empty or not all digits falls back to the shift of
  // 13.
  const std::pair<const char *, int> keys[] = {{"7", 7}, {"255", 255}, {"0", 13}, {"256", 13},
                                               {"-4", 13}, {"", 13},    {"12a", 13}};
  for (const auto &[key, shift] : keys)
    EXPECT_EQ(TCipher::ShiftFromKey(QString::fromLatin1(key)), shift) << key;

  // All 256 byte values make sure the shift wraps: 0xF5 + 13 = 0x102, which keeps 0x02.
  QByteArray all(256, '\0');
  for (int k = 0; k < 256; ++k)
    all[k] = char(k);
  const TCipher cipher(CalibrationCipherKey);
  const QByteArray enciphered = cipher.Encipher(all);
  EXPECT_EQ(enciphered, Shift13(all));
  EXPECT_EQ(static_cast<unsigned char>(enciphered[0xF5]), 0x02);
  EXPECT_EQ(cipher.Decipher(enciphered), all);
}

// ---------------------------------------------------------------------------------------------
// *.zf2

TEST_F(CalibrationFiles, Zf2WriterLaysOutEveryFlowAndBothBlocks) {
  TAllCalibration all;
  const TValueFn value = Pattern(all, 5);
  EnableAll(all);
  // Sets every point of the six maps and eight curves, so the writer has a distinct value
  // everywhere.
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < (g ? 8 : 6); ++i) {
      TCalibration *c = all.GetCalibration(g, i);
      for (int j = 0; j < c->Count(); ++j)
        for (int k = 0; k < c->Flow(j)->Count(); ++k)
          c->Flow(j)->SetPoint(k, value(g, i, j, k));
    }
  all.GetCalibration(0, 3)->SetEnabled(false);   // written whatever the enabled flag
  const std::vector<std::uint8_t> params = Bytes(50, 1), paramsExt = Bytes(10, 200);

  const SParamBlocks blocks = BlocksOf(params, paramsExt);
  // The writer's output is already enciphered, so the first byte is 'Z' shifted by 13. The whole
  // result must match the separate layout, including the contents mark.
  const QByteArray written = WriteZf2(all, &blocks);
  ASSERT_EQ(written.size(), 23170);
  EXPECT_EQ(static_cast<unsigned char>(written[0]), 'Z' + 13);
  EXPECT_EQ(written, Shift13(Zf2Plain(all, value, params, paramsExt, true)));
}

TEST_F(CalibrationFiles, Zf2ReaderTakesEveryValueAndBothBlocks) {
  TAllCalibration all;
  // Prefill first, so a point the reader skips keeps its maximum and fails the comparison.
  Prefill(all);
  const TValueFn value = Pattern(all, 11);
  const std::vector<std::uint8_t> params = Bytes(50, 3), paramsExt = Bytes(10, 90);
  const QByteArray file = Shift13(Zf2Plain(all, value, params, paramsExt));

  // Everything() chooses Parameters, so both file blocks land in the fixture's Blocks.
  const SLoadResult r = ReadZf2(file, all, &Blocks, Everything());
  ASSERT_TRUE(r.IsOk()) << r.Message.toStdString();
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < (g ? 8 : 6); ++i) {
      const TCalibration *c = all.GetCalibration(g, i);
      for (int j = 0; j < c->Count(); ++j)
        for (int k = 0; k < c->Flow(j)->Count(); ++k)
          ASSERT_EQ(c->Flow(j)->Value(k), value(g, i, j, k))
              << c->Name().toStdString() << " flow " << j << " point " << k;
    }
  EXPECT_EQ(Params(), params);
  EXPECT_EQ(ParamsExt(), paramsExt);
}

TEST_F(CalibrationFiles, Zf2SaveAndLoadRoundTripOnDiskWithoutTouchingTheFile) {
  TAllCalibration saved;
  Prefill(saved);
  const TValueFn value = Pattern(saved, 23);
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < (g ? 8 : 6); ++i) {
      TCalibration *c = saved.GetCalibration(g, i);
      for (int j = 0; j < c->Count(); ++j)
        for (int k = 0; k < c->Flow(j)->Count(); ++k)
          c->Flow(j)->SetPoint(k, value(g, i, j, k));
    }
  const std::vector<std::uint8_t> params = Bytes(50, 9), paramsExt = Bytes(10, 33);
  // Path() is inside the test's temporary folder, whose file list is checked at the end.
  const QString path = Path("set.zf2");
  QString error;
  const SParamBlocks blocks = BlocksOf(params, paramsExt);
  ASSERT_TRUE(SaveZf2File(path, saved, &blocks, error))
      << error.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray onDisk = file.readAll();
  file.close();
  EXPECT_EQ(onDisk.size(), 23170);
  EXPECT_EQ(static_cast<unsigned char>(onDisk[0]), 'Z' + 13);
  const QDateTime modified = QFileInfo(path).lastModified();

  TAllCalibration loaded;
  // The saved model is fully enabled after Prefill. Enabling the fresh model makes the reader take
  // every flow and makes the flags in both snapshots match.
  EnableAll(loaded);
  const SLoadResult r = LoadCalibrationFile(path, loaded, &Blocks,
                                            Everything());
  ASSERT_TRUE(r.IsOk()) << r.Message.toStdString();
  EXPECT_EQ(State(loaded, Params(), ParamsExt()), State(saved, params, paramsExt));

  // Loading must neither rewrite the file nor change its time, and no temporary file may stay
  // beside it.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), onDisk);
  EXPECT_EQ(QFileInfo(path).lastModified(), modified);
  EXPECT_EQ(QDir(TempDir.path()).entryList(QDir::Files), QStringList{"set.zf2"});
}

TEST_F(CalibrationFiles, Zf2WithAnotherSignatureOrTooShortIsRefused) {
  TAllCalibration all;
  Prefill(all);
  const QByteArray good = Shift13(Zf2Plain(all, Pattern(all, 1), Bytes(50, 0), Bytes(10, 0)));
  QByteArray otherSignature = good;
  // Changes the sixth signature byte in its enciphered form.
  otherSignature[5] = char(static_cast<unsigned char>('2') + 13);   // "ZFD202"
  // An unenciphered file is refused as well, because deciphering shifts its signature away.
  QByteArray plainOnDisk = Zf2Plain(all, Pattern(all, 1), Bytes(50, 0), Bytes(10, 0));
  const QByteArray cases[] = {otherSignature, good.left(23169), good.left(6), QByteArray(),
                              plainOnDisk};
  EXPECT_TRUE(CheckZf2(good).IsOk());
  const SState before = State(all, Params(), ParamsExt());
  for (const QByteArray &bytes : cases) {
    const SLoadResult check = CheckZf2(bytes);
    EXPECT_EQ(check.Status, ELoadStatus::WrongVersion) << bytes.size();
    const SLoadResult r = ReadZf2(bytes, all, &Blocks, Everything());
    EXPECT_EQ(r.Status, ELoadStatus::WrongVersion) << bytes.size();
    EXPECT_EQ(r.Message, "Wrong version file.");
    // A file cut off behind a right signature says so; another file has nothing more to say.
    const bool cutOff = bytes.size() >= 6 && bytes == good.left(bytes.size());
    EXPECT_EQ(check.Detail, cutOff ? QStringLiteral("The file was cut off: it holds %1 of the %2 bytes of a calibration file.")
                                         .arg(bytes.size())
                                         .arg(good.size())
                                   : QString())
        << bytes.size();
    // A refusal, whether from CheckZf2 or from ReadZf2, leaves every point and both blocks as they
    // were.
    EXPECT_EQ(State(all, Params(), ParamsExt()), before) << bytes.size();
  }
}

TEST_F(CalibrationFiles, Zf2LeavesDisabledFlowsAndUnchosenParameters) {
  TAllCalibration all;
  Prefill(all);
  all.GetCalibration(0, 1)->Flow(2)->SetEnabled(false);   // "Flow №3" of "UOZ LPG 1" unchecked
  all.GetCalibration(1, 3)->SetEnabled(false);            // "UOZ Temperature" not chosen
  const TValueFn value = Pattern(all, 2);
  const QByteArray file = Shift13(Zf2Plain(all, value, Bytes(50, 1), Bytes(10, 1)));
  SLoadSelection selection;   // "Parameters" not chosen
  ASSERT_TRUE(ReadZf2(file, all, &Blocks, selection).IsOk());
  // The unchecked flow and the unchosen curve keep their Prefill maxima of 60.0 and 30.0.
  EXPECT_EQ(all.GetCalibration(0, 1)->Flow(2)->Value(0), 60.0);
  EXPECT_EQ(all.GetCalibration(0, 1)->Flow(3)->Value(0), value(0, 1, 3, 0));
  EXPECT_EQ(all.GetCalibration(1, 3)->Flow(0)->Value(4), 30.0);
  // Curve 2 stays enabled and is taken even though the default selection chooses no curve, so zf2
  // curves follow their enabled flag here.
  EXPECT_EQ(all.GetCalibration(1, 2)->Flow(0)->Value(4), value(1, 2, 0, 4));
  EXPECT_EQ(Params(), std::vector<std::uint8_t>(50, 0xA5));
  EXPECT_EQ(ParamsExt(), std::vector<std::uint8_t>(10, 0x5A));
}

// ---------------------------------------------------------------------------------------------
// Copy mode, every type: only the target map changes, from the source map of the file.

TEST_F(CalibrationFiles, CopyModeChangesOnlyTheTarget) {
  struct SCase {
    const char *Name;
    ECalibrationFileType Type;
    // Source and Target are indices of work maps: 0 and 2 are petrol maps, 1 and 3 are LPG maps, 4
    // and 5 are injection maps.
    int Source, Target;
  };
  const SCase cases[] = {
      {"zf2 LPG 1 into Petrol 2", ECalibrationFileType::Zf2, 1, 2},
      {"zf2 INJ 1 into INJ 2", ECalibrationFileType::Zf2, 4, 5},
      {"zfd LPG 1 into LPG 2", ECalibrationFileType::Zfd, 1, 3},
      {"z5u Petrol 2 into Petrol 1", ECalibrationFileType::Z5u, 2, 0},
      {"kvd into Petrol 2", ECalibrationFileType::Kvd, 0, 2},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TAllCalibration all;
    Prefill(all);
    const TValueFn value = Pattern(all, 7);
    QByteArray file;
    switch (c.Type) {
    case ECalibrationFileType::Zf2:
      file = Shift13(Zf2Plain(all, value, Bytes(50, 0), Bytes(10, 0)));
      break;
    case ECalibrationFileType::Zfd:
      file = ZfdFile(all, value, Bytes(50, 0));
      break;
    case ECalibrationFileType::Z5u:
      file = Z5uFile(value);
      break;
    default:
      // Every byte of flow j is 20 + j, so flow 5 holds 25, which at 0.5 per byte gives the 12.5
      // expected below.
      file = KvdFile([](int, int j, int) { return std::uint8_t(20 + j); });
      break;
    }
    // The flow is disabled after the file is built, and the target keeps its maximum there, so a
    // disabled source flow is not copied.
    all.GetCalibration(0, c.Source)->Flow(6)->SetEnabled(false);   // not taken into the target
    std::vector<std::vector<double>> before;
    for (int m = 0; m < 6; ++m)
      before.push_back(MapValues(all, m));

    SLoadSelection selection;
    selection.CopyMode = true;
    selection.Source = c.Source;
    selection.Target = c.Target;
    selection.Start = true;
    // ReadCalibrationData picks the reader by type.
    ASSERT_TRUE(
        ReadCalibrationData(c.Type, file, all, &Blocks, selection).IsOk());

    for (int m = 0; m < 6; ++m)
      if (m != c.Target) {
        EXPECT_EQ(MapValues(all, m), before[m]) << "map " << m;
      }
    const TCalibration *target = all.GetCalibration(0, c.Target);
    EXPECT_EQ(target->Flow(6)->Value(0), target->GetMax()) << "flow 7 is unchecked";
    // File types holding doubles must put the file's value of the source map at flow 5, point 0
    // into the target.
    const double expect = c.Type == ECalibrationFileType::Kvd ? 12.5 : value(0, c.Source, 5, 0);
    EXPECT_EQ(target->Flow(5)->Value(0), expect);
    // The single curves are still taken in copy mode.
    EXPECT_NE(all.GetCalibration(1, 0)->Flow(0)->Value(3), 60.0);
  }
}

// ---------------------------------------------------------------------------------------------
// *.zfd

TEST_F(CalibrationFiles, ZfdTakesTheIgnitionMapsChosenCurvesAndSParamsOnly) {
  TAllCalibration all;
  Prefill(all);
  const TValueFn value = Pattern(all, 4);
  const std::vector<std::uint8_t> params = Bytes(50, 77);
  SLoadSelection selection;
  selection.Start = selection.Temperature = selection.Parameters = true;   // no idle, no coil
  const SLoadResult r = ReadCalibrationData(ECalibrationFileType::Zfd, ZfdFile(all, value, params),
                                            all, &Blocks, selection);
  ASSERT_TRUE(r.IsOk());
  for (int m = 0; m < 4; ++m)
    for (int j = 0; j < 16; ++j)
      for (int k = 0; k < 27; ++k)
        ASSERT_EQ(all.GetCalibration(0, m)->Flow(j)->Value(k), value(0, m, j, k));
  // Map 4 keeps its Prefill maximum of 6.0 at every point.
  EXPECT_EQ(MapValues(all, 4), std::vector<double>(16 * 27, 6.0));   // no injection maps in it
  // Only the first 18 points of the start curve and the first 16 of the temperature curve are
  // compared.
  for (int k = 0; k < 18; ++k)
    EXPECT_EQ(all.GetCalibration(1, 0)->Flow(0)->Value(k), value(1, 0, 0, k));
  for (int k = 0; k < 16; ++k)
    EXPECT_EQ(all.GetCalibration(1, 3)->Flow(0)->Value(k), value(1, 3, 0, k));
  // The idle and coil curves were not chosen, so they keep their maxima of 35.0 and 50.0.
  EXPECT_EQ(all.GetCalibration(1, 1)->Flow(0)->Value(0), 35.0);
  EXPECT_EQ(all.GetCalibration(1, 2)->Flow(0)->Value(0), 50.0);
  EXPECT_EQ(Params(), params);
  // A zfd file holds only the main block, so the extra block keeps its 0x5A bytes.
  EXPECT_EQ(ParamsExt(), std::vector<std::uint8_t>(10, 0x5A));
}

TEST_F(CalibrationFiles, ShortZfdIsRefusedWhole) {
  TAllCalibration all;
  Prefill(all);
  const SState before = State(all, Params(), ParamsExt());
  const TValueFn value = Pattern(all, 8);
  const QByteArray full = ZfdFile(all, value, Bytes(50, 1));
  // Cut inside a map record, after the last curve, and one byte short of the parameters' end.
  for (const qsizetype size : {qsizetype(720 + 5 * 216 + 100), qsizetype(ZfdParamsOffset), full.size() - 1}) {
    // For each size the load must change nothing at all, not just the parts after the cut.
    const SLoadResult r = ReadZfd(full.left(size), all, &Blocks, Everything());
    EXPECT_EQ(r.Status, ELoadStatus::WrongFile) << size;
    EXPECT_EQ(r.Message, "Wrong file.");
    EXPECT_EQ(State(all, Params(), ParamsExt()), before) << size;
  }
}

TEST_F(CalibrationFiles, Z5uTakesTwentyFivePointsAndEighteenOfTheCurves) {
  TAllCalibration all;
  Prefill(all);
  const TValueFn value = Pattern(all, 6);
  SLoadSelection selection;
  selection.Idle = true;
  // Only Idle is chosen, so the start curve must stay as it was.
  ASSERT_TRUE(ReadZ5u(Z5uFile(value), all, selection).IsOk());
  for (int m = 0; m < 4; ++m)
    for (int j = 0; j < 16; ++j) {
      const TFlow *f = all.GetCalibration(0, m)->Flow(j);
      for (int p = 0; p < 25; ++p)
        ASSERT_EQ(f->Value(p), value(0, m, j, p));
      // The two points the file has no place for become 0.0 instead of keeping the Prefill
      // maximum.
      EXPECT_EQ(f->Value(25), 0.0);
      EXPECT_EQ(f->Value(26), 0.0);
    }
  // The idle curve takes 18 of the 21 floats stored in the file.
  for (int k = 0; k < 18; ++k)
    EXPECT_EQ(all.GetCalibration(1, 1)->Flow(0)->Value(k), value(1, 1, 0, k));
  EXPECT_EQ(all.GetCalibration(1, 0)->Flow(0)->Value(0), 60.0);   // start not chosen
  EXPECT_EQ(MapValues(all, 5), std::vector<double>(16 * 27, 6.0));
}

TEST_F(CalibrationFiles, Z5uWithAnotherFirstIntegerOrTooShortIsAWrongFile) {
  TAllCalibration all;
  Prefill(all);
  const TValueFn value = Pattern(all, 6);
  // The cases are a first integer of 5, a file one byte short, and three bytes of 4.
  const QByteArray cases[] = {Z5uFile(value, 5), Z5uFile(value).left(6575), QByteArray(3, '\4')};
  const SState before = State(all, Params(), ParamsExt());
  for (const QByteArray &bytes : cases) {
    const SLoadResult r = ReadZ5u(bytes, all, Everything());
    EXPECT_EQ(r.Status, ELoadStatus::WrongFile);
    EXPECT_EQ(r.Message, "Wrong file.");
    EXPECT_EQ(State(all, Params(), ParamsExt()), before);
  }
}

// ---------------------------------------------------------------------------------------------
// *.kvd

TEST_F(CalibrationFiles, KvdIsInterpolatedOntoTheModelsAxes) {
  TAllCalibration all;
  Prefill(all);
  // Flow 1: 40 at 600 rpm, 60 at 720 rpm, then 100 (50 degrees) up to 7500 rpm except the last
  // node, 90. Start curve: byte k = 10 + 2k. Idle curve: 30 at 600 rpm, rising by 2 per node.
  const QByteArray file = KvdFile([](int group, int curve, int k) -> std::uint8_t {
    if (group == 0)
      return curve == 0 ? std::uint8_t(k == 0 ? 40 : k == 1 ? 60 : k == 15 ? 90 : 100) : 8;
    return curve == 0 ? std::uint8_t(10 + 2 * k) : std::uint8_t(30 + 2 * k);
  });
  SLoadSelection selection;
  selection.CopyMode = true;
  selection.Target = 1;
  selection.Start = selection.Idle = true;
  // In copy mode with Target 1, the kvd map lands in work map 1.
  ASSERT_TRUE(ReadKvd(file, all, selection).IsOk());

  const TFlow *flow = all.GetCalibration(0, 1)->Flow(0);
  EXPECT_EQ(flow->Value(0), 21.0);   // 610 rpm: 20.83
  EXPECT_EQ(flow->Value(1), 24.5);   // 651 rpm: 24.25, halves upward
  for (int p = 23; p < 27; ++p)      // 7813 rpm and above: the value at 7500
    EXPECT_EQ(flow->Value(p), 45.0) << p;
  // The constant byte 8 of flow 9 gives 8 × 0.5 = 4.0 at every point.
  EXPECT_EQ(all.GetCalibration(0, 1)->Flow(9)->Value(5), 4.0);

  const TFlow *start = all.GetCalibration(1, 0)->Flow(0);
  // The expected values go through Normalize, so they use the model's own rounding onto the step
  // grid.
  EXPECT_EQ(start->Value(0), start->Normalize((10 + 2 * 6.9) * 0.5));   // 476 rpm, 440..480
  EXPECT_EQ(start->Value(9), 20.0);                                       // 833 rpm: beyond 800
  EXPECT_EQ(start->Value(17), 20.0);

  const TFlow *idle = all.GetCalibration(1, 1)->Flow(0);
  for (int p = 0; p < 5; ++p)   // 476 .. 588 rpm, below the first node: its value, not 0
    EXPECT_EQ(idle->Value(p), 15.0) << p;
  EXPECT_EQ(idle->Value(5), idle->Normalize(15 + 25.0 / 120));   // 625 rpm

  const SState before = State(all, Params(), ParamsExt());
  // 303 bytes, one short of a kvd file, is refused and leaves the snapshot unchanged.
  const SLoadResult r = ReadKvd(file.left(303), all, selection);
  EXPECT_EQ(r.Status, ELoadStatus::WrongFile);
  EXPECT_EQ(r.Message, "Wrong file.");
  EXPECT_EQ(State(all, Params(), ParamsExt()), before);
}

// ---------------------------------------------------------------------------------------------
// Damaged input of every type

TEST_F(CalibrationFiles, TruncatedAndRandomFilesNeverBreakTheModel) {
  TAllCalibration reference;
  // The reference model only supplies limits and point counts to the builders.
  const TValueFn value = Pattern(reference, 3);
  struct SType {
    ECalibrationFileType Type;
    QByteArray Good;
    int Full;
  };
  const SType types[] = {
      {ECalibrationFileType::Zf2, Shift13(Zf2Plain(reference, value, Bytes(50, 0), Bytes(10, 0))),
       23170},
      {ECalibrationFileType::Zfd, ZfdFile(reference, value, Bytes(50, 0)), 15680},
      {ECalibrationFileType::Z5u, Z5uFile(value), 6576},
      {ECalibrationFileType::Kvd, KvdFile([](int, int, int k) { return std::uint8_t(k * 9); }), 304},
  };
  // A fixed seed makes any failing input repeat from run to run.
  std::mt19937 random(20240611);
  for (const SType &t : types) {
    std::vector<QByteArray> inputs;
    // The large layouts are cut every 53 bytes and kvd at every length. The cut one byte short is
    // always added.
    const int stride = t.Full > 1000 ? 53 : 1;
    for (int n = 0; n < t.Full; n += stride)
      inputs.push_back(t.Good.left(n));
    inputs.push_back(t.Good.left(t.Full - 1));
    for (int r = 0; r < 40; ++r) {
      // Noise of random length, from 0 to Full + 63 bytes.
      QByteArray noise(int(random() % (t.Full + 64)), '\0');
      for (char &c : noise)
        c = char(random());
      inputs.push_back(noise);
      // Random bytes behind a valid header reach the value paths.
      QByteArray headed = t.Good;
      for (int k = 8; k < headed.size(); ++k)
        headed[k] = char(random());
      inputs.push_back(headed.left(int(random() % (t.Full + 1)) + (r % 2 ? t.Full : 0)));
    }
    for (const QByteArray &input : inputs) {
      TAllCalibration all;
      Prefill(all);
      SParamBlocks blocks = BlocksOf(std::vector<std::uint8_t>(50, 0xA5), std::vector<std::uint8_t>(10, 0x5A));
      const SState before = State(all, MainBytes(blocks), ExtraBytes(blocks));
      SLoadSelection selection = Everything();
      // kvd is read in copy mode here, as in the other kvd tests.
      selection.CopyMode = t.Type == ECalibrationFileType::Kvd;
      const SLoadResult r = ReadCalibrationData(t.Type, input, all, &blocks, selection);
      // Whatever the input, every point must stay within its limits and on its grid.
      ASSERT_TRUE(ModelIsSound(all)) << int(t.Type) << " size " << input.size();
      if (r.Status == ELoadStatus::WrongFile || r.Status == ELoadStatus::WrongVersion) {
        // A refusal must change no point, flag or block byte.
        ASSERT_EQ(State(all, MainBytes(blocks), ExtraBytes(blocks)), before) << int(t.Type) << " size " << input.size();
      }
      // Every type refuses a short file whole.
      if (input.size() < t.Full) {
        ASSERT_TRUE(r.Status == ELoadStatus::WrongFile || r.Status == ELoadStatus::WrongVersion)
            << int(t.Type) << " size " << input.size();
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// File helpers

TEST_F(CalibrationFiles, AFailedSaveLeavesTheOldFile) {
  TAllCalibration all;
  const QString path = Path("old.zf2");
  QString error;
  // A first, successful save leaves the file that the failing save must keep.
  ASSERT_TRUE(SaveZf2File(path, all, &Blocks, error));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray old = file.readAll();
  file.close();

  // A full disk, as the process sees it: writes beyond 1000 bytes fail.
  Prefill(all);
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // 1000 bytes is far below the 23170 the writer needs.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = SaveZf2File(path, all, &Blocks, error);
  // The limit is restored before the checks, so the test's own reads and later tests run without
  // it.
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(ok);
  EXPECT_EQ(error, FileErrors::ForErrno(EFBIG)) << "the reason in words, never \"Unknown error\"";
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), old);
  // The failed save leaves no temporary file beside the old one.
  EXPECT_EQ(QDir(TempDir.path()).entryList(QDir::Files), QStringList{"old.zf2"});
}

TEST(FileErrors, TheReasonIsSaidInWords) {
  const std::pair<int, const char *> words[] = {
      {ENOSPC, "the disk is full"}, {EDQUOT, "the disk is full"},
      {EACCES, "permission denied: this user may not write there"},
      {EPERM, "permission denied: this user may not write there"}, {EROFS, "the disk is read-only"},
      {ENOENT, "the folder does not exist"}, {EISDIR, "a folder of that name is in the way"}, {0, ""}};
  for (const auto &[error, text] : words)
    EXPECT_EQ(FileErrors::ForErrno(error), QLatin1String(text)) << error;
  // ENXIO is not in the table above, so the system's own text stands.
  EXPECT_FALSE(FileErrors::ForErrno(ENXIO).isEmpty()) << "the system's own text for the others";

  // Without errno: the disk's free space, then what Qt said, never "Unknown error".
  const QString here = QDir::temp().filePath(QStringLiteral("x.zf2"));
  // The fourth argument is compared with the disk's free space. 1 << 60 bytes is more than the
  // temporary folder's disk holds, so the failure reads as a full disk even though Qt's text is
  // "Unknown error".
  EXPECT_EQ(FileErrors::WriteFailure(here, 0, QStringLiteral("Unknown error"), qint64(1) << 60), "the disk is full");
  EXPECT_EQ(FileErrors::WriteFailure(here, 0, QStringLiteral("Device busy"), 10), "Device busy");
  const QString none = FileErrors::WriteFailure(here, 0, QStringLiteral("Unknown error"), 10);
  EXPECT_FALSE(none.contains(QLatin1String("Unknown error")));
  EXPECT_FALSE(none.isEmpty());
  // A given errno decides the text, whatever Qt said.
  EXPECT_EQ(FileErrors::WriteFailure(here, ENOSPC, QStringLiteral("Unknown error")), "the disk is full");
}

TEST_F(CalibrationFiles, WhetherAFileCanBeSavedIsKnownBeforeAndTouchesNothing) {
  QString error;
  // The probe must find the folder writable and leave neither the file nor a temporary file
  // behind.
  EXPECT_TRUE(CanWriteFile(Path("new.zf2"), error)) << error.toStdString();
  EXPECT_TRUE(QDir(TempDir.path()).entryList(QDir::Files).isEmpty()) << "no file and no temporary left";
  ASSERT_TRUE(QDir(TempDir.path()).mkdir("taken.zf2"));
  // A folder with the file's name is in the way, so the probe fails with a reason.
  EXPECT_FALSE(CanWriteFile(Path("taken.zf2"), error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(CanWriteFile(Path("no/such/folder/x.zf2"), error));
  EXPECT_EQ(error, "the folder does not exist");
}

TEST_F(CalibrationFiles, AFileThatCannotBeReadChangesNothing) {
  TAllCalibration all;
  Prefill(all);
  const SState before = State(all, Params(), ParamsExt());
  // A missing file is a FileError with a message, and the model and blocks stay untouched.
  const SLoadResult r =
      LoadCalibrationFile(Path("missing.zf2"), all, &Blocks, Everything());
  EXPECT_EQ(r.Status, ELoadStatus::FileError);
  EXPECT_FALSE(r.Message.isEmpty());
  EXPECT_EQ(State(all, Params(), ParamsExt()), before);

  QString error;
  // Writing into a folder that does not exist fails and gives a reason.
  EXPECT_FALSE(WriteFileBytes(Path("no/such/folder/x.zf2"), QByteArray("x"), error));
  EXPECT_FALSE(error.isEmpty());
}
