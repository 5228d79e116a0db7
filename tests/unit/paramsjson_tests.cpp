/*
 * Tests the parameter JSON documents: ParamsToJson renders an SParams and SParamsExt pair as named
 * fields in the editor's units plus raw byte arrays, and ParamsFromJson applies a document onto
 * existing blocks, changing only the fields it names. A refused document leaves both blocks byte
 * for byte unchanged and fills an error. CheckParamsDocument gives the same error when a value
 * does not fit its field, while ParamsFromJson also refuses changes outside the editor's ranges.
 * An optional notes list reports values stored as the nearest the ECU can hold.
 */
#include "files/paramsjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Fills every byte of T, padding included, with the low eight bits of successive draws, so the
// blocks carry values no editor would set.
template <typename T> T RandomBlock(std::mt19937 &rng)
{
  T block;
  auto *bytes = reinterpret_cast<std::uint8_t *>(&block);
  for (std::size_t k = 0; k < sizeof block; ++k)
    bytes[k] = std::uint8_t(rng());
  return block;
}

}   // namespace

TEST(ParamsJson, ADocumentWrittenBackGivesTheSameBytes)
{
  // A fixed seed makes the 200 rounds the same on every run, so a reported failing round can be
  // run again.
  std::mt19937 rng(3);
  for (int round = 0; round < 200; ++round) {
    const auto params = RandomBlock<SParams>(rng);
    const auto ext = RandomBlock<SParamsExt>(rng);
    SParams back{};
    SParamsExt backExt{};
    QString error;
    // back and backExt start zeroed, so a matching memcmp shows that the document alone carried
    // every byte.
    ASSERT_TRUE(ParamsFromJson(ParamsToJson(params, ext), back, backExt, error)) << error.toStdString();
    ASSERT_EQ(std::memcmp(&back, &params, sizeof params), 0) << "round " << round;
    ASSERT_EQ(std::memcmp(&backExt, &ext, sizeof ext), 0) << "round " << round;
  }
}

TEST(ParamsJson, NamedFieldsInTheEditorsUnits)
{
  SParams params{};
  SParamsExt ext{};
  params.RpmHH = 11764;      // 850 rpm
  params.DHCorrection = -1;  // -0.5 degrees
  params.DTCold = 512;       // 2.5 V
  ext.InjVoltageCorr = -5;   // -0.5 V
  QJsonObject doc = ParamsToJson(params, ext);
  const QJsonObject named = doc.value(QStringLiteral("params")).toObject();
  EXPECT_EQ(named.value(QStringLiteral("RpmHH")).toDouble(), 850);
  EXPECT_EQ(named.value(QStringLiteral("DHCorrection")).toDouble(), -0.5);
  EXPECT_EQ(named.value(QStringLiteral("DTCold")).toDouble(), 2.5);
  EXPECT_EQ(doc.value(QStringLiteral("paramsExt")).toObject().value(QStringLiteral("InjVoltageCorr")).toDouble(), -0.5);
  EXPECT_EQ(doc.value(QStringLiteral("raw")).toObject().value(QStringLiteral("params")).toArray().size(), 50);

  // An edited field changes its bytes only; a field left out keeps the base.
  QJsonObject edit{{QStringLiteral("params"), QJsonObject{{QStringLiteral("MaxRpm"), 6000}, {QStringLiteral("Oktan"), 2.5}}}};
  SParams edited = params;
  SParamsExt editedExt = ext;
  QString error;
  ASSERT_TRUE(ParamsFromJson(edit, edited, editedExt, error));
  // 6000 rpm is the period 10,000,000 / 6000 truncated, 1666; Oktan 2.5 degrees is 5 half degrees.
  EXPECT_EQ(edited.MaxRpm, 1666);
  EXPECT_EQ(edited.Oktan, 5);
  // RpmHH and InjVoltageCorr were not in the edit, so they keep the base values set above.
  EXPECT_EQ(edited.RpmHH, 11764);
  EXPECT_EQ(editedExt.InjVoltageCorr, -5);
}

namespace {

// A base whose every field shows another value than the cases below write.
template <typename T> T Filled(std::uint8_t byte)
{
  T block;
  std::memset(&block, byte, sizeof block);
  return block;
}

QJsonObject Document(const char *block, const char *field, const QJsonValue &value)
{
  // Builds a one-field document of the form {block: {field: value}}.
  return QJsonObject{{QLatin1String(block), QJsonObject{{QLatin1String(field), value}}}};
}

struct SEdgeCase {
  const char *Block;
  const char *Field;
  double Value;
  // Reads the field back from either block; the table's captureless lambdas convert to this
  // pointer.
  int (*Stored)(const SParams &, const SParamsExt &);
  int Expected;
};

// The ends of what the parameter editor lets a technician set.
const SEdgeCase EdgeCases[] = {
    {"params", "RpmHH", 400, [](const SParams &p, const SParamsExt &) { return int(p.RpmHH); }, 25000},
    {"params", "RpmHH", 2500, [](const SParams &p, const SParamsExt &) { return int(p.RpmHH); }, 4000},
    {"params", "MaxRpm", 13000, [](const SParams &p, const SParamsExt &) { return int(p.MaxRpm); }, 769},
    {"params", "LaunchRpm", 0, [](const SParams &p, const SParamsExt &) { return int(p.LaunchRpm); }, 0},
    {"params", "BuzzRpm", 0, [](const SParams &p, const SParamsExt &) { return int(p.BuzzRpm); }, 0},
    {"params", "CylCount", 2, [](const SParams &p, const SParamsExt &) { return int(p.CylCount); }, 2},
    {"params", "CylCount", 8, [](const SParams &p, const SParamsExt &) { return int(p.CylCount); }, 8},
    {"params", "Oktan", -16, [](const SParams &p, const SParamsExt &) { return int(p.Oktan); }, -32},
    {"params", "Oktan", 16, [](const SParams &p, const SParamsExt &) { return int(p.Oktan); }, 32},
    {"params", "EPHHDelay", 2.5, [](const SParams &p, const SParamsExt &) { return int(p.EPHHDelay); }, 25},
    {"params", "TempCorrHH", -30, [](const SParams &p, const SParamsExt &) { return int(p.TempCorrHH); }, -30},
    {"params", "IgnOptions", 255, [](const SParams &p, const SParamsExt &) { return int(p.IgnOptions); }, 255},
    {"paramsExt", "KnockFilter", 31, [](const SParams &, const SParamsExt &x) { return int(x.KnockFilter); }, 31},
    {"paramsExt", "InjVoltageCorr", -10, [](const SParams &, const SParamsExt &x) { return int(x.InjVoltageCorr); }, -100},
    {"paramsExt", "InjVoltageCorr", 10, [](const SParams &, const SParamsExt &x) { return int(x.InjVoltageCorr); }, 100},
};

struct SRefusedCase {
  const char *Block;
  const char *Field;
  QJsonValue Value;
  const char *Allowed;   // the range the error must give
};

// Each range follows the field's storage: 65535 counts at 204.8 per volt give 319.995117188 V,
// -32768 counts give -160 V, an int8 of half degrees gives -64 to 63.5, and a uint8 of tenths 0 to
// 25.5 s. Infinity, strings, null, booleans, arrays and objects are all refused as not numbers.
const SRefusedCase RefusedCases[] = {
    {"params", "MaxRpm", -7000, "0 (off) or a value from 152 to 10000000 rpm"},
    {"params", "MaxRpm", 1e12, "0 (off) or a value from 152 to 10000000 rpm"},
    {"params", "MaxRpm", 0.001, "0 (off) or a value from 152 to 10000000 rpm"},
    {"params", "RpmHH", 151.5, "0 (off) or a value from 152 to 10000000 rpm"},
    {"params", "BuzzRpm", 10'000'001, "0 (off) or a value from 152 to 10000000 rpm"},
    {"params", "CylCount", 300, "a value from 0 to 255"},
    {"params", "CylCount", -1, "a value from 0 to 255"},
    {"params", "DTCold", 1e8, "a value from 0 to 319.995117188 V"},
    {"params", "DTHot", -0.01, "a value from 0 to 319.995117188 V"},
    {"params", "DadFlow1", -160.01, "a value from -160 to 159.995117188 V"},
    {"params", "Oktan", 64, "a value from -64 to 63.5 degrees"},
    {"params", "EPHHDelay", 25.6, "a value from 0 to 25.5 s"},
    {"params", "BuzzTemp", 128, "a value from -128 to 127 degrees C"},
    {"paramsExt", "InjVoltageCorr", -12.9, "a value from -12.8 to 12.7 V"},
    {"paramsExt", "KnockFreq", 256, "a value from 0 to 255"},
    {"params", "MaxRpm", std::numeric_limits<double>::infinity(), "must be a number"},
    {"params", "CylCount", QStringLiteral("4"), "must be a number"},
    {"params", "CylCount", QJsonValue::Null, "must be a number"},
    {"params", "CylCount", true, "must be a number"},
    {"params", "CylCount", QJsonArray{4}, "must be a number"},
    {"paramsExt", "AEMax", QJsonObject{}, "must be a number"},
};

}   // namespace

TEST(ParamsJson, EdgeValuesTheFieldsHoldAreWritten)
{
  for (const SEdgeCase &c : EdgeCases) {
    // SCOPED_TRACE labels any failure below with the field and value being tried.
    SCOPED_TRACE(std::string(c.Field) + " " + std::to_string(c.Value));
    auto params = Filled<SParams>(0x11);
    auto ext = Filled<SParamsExt>(0x11);
    QString error;
    // RpmHH 400 stores 10,000,000 / 400 = 25000, and a speed of 0 stores 0, the off value.
    ASSERT_TRUE(ParamsFromJson(Document(c.Block, c.Field, c.Value), params, ext, error)) << error.toStdString();
    EXPECT_EQ(c.Stored(params, ext), c.Expected);
  }
}

TEST(ParamsJson, ValuesTheFieldsCannotHoldAreRefusedWithTheFieldAndItsRange)
{
  for (const SRefusedCase &c : RefusedCases) {
    const QJsonObject doc = Document(c.Block, c.Field, c.Value);
    SCOPED_TRACE(QJsonDocument(doc).toJson(QJsonDocument::Compact).toStdString());
    const auto params = Filled<SParams>(0x11);
    const auto ext = Filled<SParamsExt>(0x11);
    SParams written = params;
    SParamsExt writtenExt = ext;
    QString checked, error;
    // Both entry points must refuse, and with one and the same message.
    EXPECT_FALSE(CheckParamsDocument(doc, checked));
    EXPECT_FALSE(ParamsFromJson(doc, written, writtenExt, error));
    EXPECT_EQ(error, checked);
    // The message names the field as block.field, for example params.MaxRpm, and quotes its
    // allowed range.
    EXPECT_TRUE(error.contains(QStringLiteral("%1.%2").arg(QLatin1String(c.Block), QLatin1String(c.Field))))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.Allowed))) << error.toStdString();
    // A refused document writes nothing: both blocks still match the 0x11 base byte for byte.
    EXPECT_EQ(std::memcmp(&written, &params, sizeof params), 0);
    EXPECT_EQ(std::memcmp(&writtenExt, &ext, sizeof ext), 0);
  }
}

// A value the field holds but the editor would not set is refused when it changes the field, and
// left alone when the blocks already show it (the editor too leaves a field nobody touched).
TEST(ParamsJson, ChangesTheEditorWouldNotMakeAreRefusedWithItsRange)
{
  struct SCase {
    const char *Block;
    const char *Field;
    double Value;
    const char *Allowed;
  };
  // Each value fits its field, so CheckParamsDocument accepts it, yet ParamsFromJson refuses it as
  // a change outside the editor's range.
  const SCase cases[] = {
      {"params", "RpmHH", 65535, "a value from 400 to 2500 rpm"},
      {"params", "LaunchRpm", 70000, "a value from 0 to 13003 rpm"},   // 13000 is held as 13003
      {"params", "BuzzRpm", 300, "0 (off) or a value from 400 to 20000 rpm"},
      {"params", "BuzzTemp", -1, "a whole number from 0 to 125 degrees C"},
      {"params", "CylCount", 1e-300, "2, 3, 4, 5, 6 or 8"},
      {"params", "CylCount", 7, "2, 3, 4, 5, 6 or 8"},
      {"params", "DpkvTotal", 58.5, "a whole number from 2 to 254"},
      {"paramsExt", "KnockFreq", 64, "a list position from 0 to 63"},
      {"params", "IgnOptions", 1.5, "a whole number from 0 to 255"},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " " + std::to_string(c.Value));
    const QJsonObject doc = Document(c.Block, c.Field, c.Value);
    QString checked;
    EXPECT_TRUE(CheckParamsDocument(doc, checked)) << "the field holds it: " << checked.toStdString();
    auto params = Filled<SParams>(0x11);
    auto ext = Filled<SParamsExt>(0x11);
    const SParams before = params;
    QString error;
    EXPECT_FALSE(ParamsFromJson(doc, params, ext, error));
    EXPECT_TRUE(error.contains(QLatin1String(c.Allowed))) << error.toStdString();
    // The refusal leaves params as it was before the call.
    EXPECT_EQ(std::memcmp(&params, &before, sizeof params), 0);
  }

  // What the ECU holds already, however odd, goes back as it is.
  SParams ecu{};
  // 7 cylinders and -1 degrees C are outside the editor's choices but are what the blocks hold, so
  // sending them back unchanged is accepted.
  ecu.CylCount = 7;
  ecu.BuzzTemp = -1;
  SParamsExt ecuExt{};
  const QJsonObject same = ParamsToJson(ecu, ecuExt);
  QString error;
  EXPECT_TRUE(ParamsFromJson(same, ecu, ecuExt, error)) << error.toStdString();
  EXPECT_EQ(ecu.CylCount, 7);
}

// A value the ECU cannot hold as given is written as the nearest it can, and said; the value
// read-params printed for a range's end (13003 rpm) is one the editor takes back.
TEST(ParamsJson, AValueTheEcuHoldsOtherwiseIsNamedWithWhatItHolds)
{
  struct SCase {
    const char *Field;
    double Value;
    const char *Note;   // empty: held as given
  };
  // 6500 rpm gives the period 1538, which reads back as 10,000,000 / 1538 = 6501; 13000 gives 769,
  // read back as 13003, and 13003 gives 769 again, so it needs no note. Oktan 10.3 stores 20 half
  // degrees, shown as 10, and 2.3 s is exactly 23 tenths.
  const SCase cases[] = {
      {"MaxRpm", 6500, "params.MaxRpm 6500 rpm is stored as 6501 rpm, the nearest the ECU can hold"},
      {"LaunchRpm", 13000, "params.LaunchRpm 13000 rpm is stored as 13003 rpm, the nearest the ECU can hold"},
      {"LaunchRpm", 13003, ""},
      {"LaunchRpm", 0, ""},
      {"Oktan", 10.3, "params.Oktan 10.3 degrees is stored as 10 degrees, the nearest the ECU can hold"},
      {"EPHHDelay", 2.3, ""},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " " + std::to_string(c.Value));
    SParams params{};
    // A base of 1000 makes the LaunchRpm 0 case a real change, which is still accepted without a
    // note.
    params.LaunchRpm = 1000;
    SParamsExt ext{};
    QString error;
    QStringList notes;
    ASSERT_TRUE(ParamsFromJson(QJsonObject{{QStringLiteral("params"), QJsonObject{{QLatin1String(c.Field), c.Value}}}},
                               params, ext, error, &notes))
        << error.toStdString();
    // Notes are joined with '|', so an expected empty string means no note was produced.
    EXPECT_EQ(notes.join(QLatin1Char('|')).toStdString(), c.Note);
  }
}

namespace {

// A whole document as read-params prints it, with one raw byte replaced.
QJsonObject WithRawByte(int index, const QJsonValue &value)
{
  // QJsonObject and QJsonArray are values, so each nested copy is edited and then stored back into
  // its parent for the replaced byte to reach doc.
  QJsonObject doc = ParamsToJson(SParams{}, SParamsExt{});
  QJsonObject raw = doc.value(QStringLiteral("raw")).toObject();
  QJsonArray bytes = raw.value(QStringLiteral("params")).toArray();
  bytes[index] = value;
  raw[QStringLiteral("params")] = bytes;
  doc[QStringLiteral("raw")] = raw;
  return doc;
}

}   // namespace

TEST(ParamsJson, DocumentsThatAreNotParametersChangeNothing)
{
  SParams params{};
  params.CylCount = 6;
  SParamsExt ext{};
  // Each document must be refused with an error: no parameter block, an unknown name, a
  // non-number, raw arrays of the wrong size, a block that is not an object, or a raw byte that is
  // not a whole number from 0 to 255.
  const QJsonObject bad[] = {
      QJsonObject{{QStringLiteral("calibrations"), QJsonArray{}}},
      QJsonObject{{QStringLiteral("params"), QJsonObject{{QStringLiteral("NoSuchField"), 1}}}},
      QJsonObject{{QStringLiteral("params"), QJsonObject{{QStringLiteral("CylCount"), QStringLiteral("four")}}}},
      QJsonObject{{QStringLiteral("raw"), QJsonObject{{QStringLiteral("params"), QJsonArray{1, 2, 3}}}}},
      QJsonObject{{QStringLiteral("raw"), QJsonObject{{QStringLiteral("params"), QJsonArray()}, {QStringLiteral("paramsExt"), QJsonArray()}}}},
      QJsonObject{{QStringLiteral("params"), 5}},
      QJsonObject{{QStringLiteral("params"), QJsonArray{4, 0, 0}}},
      QJsonObject{{QStringLiteral("params"), QJsonObject{}}, {QStringLiteral("paramsExt"), QStringLiteral("none")}},
      QJsonObject{{QStringLiteral("raw"), QStringLiteral("00ff")}},
      WithRawByte(9, 3.5),
      WithRawByte(9, 256),
      WithRawByte(9, QStringLiteral("7")),
  };
  // The same params goes through every document, so a partial write by any of them would show in
  // CylCount.
  for (const QJsonObject &doc : bad) {
    QString error;
    EXPECT_FALSE(ParamsFromJson(doc, params, ext, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(params.CylCount, 6);
  }
}
