#include "paramsjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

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
  std::mt19937 rng(3);
  for (int round = 0; round < 200; ++round) {
    const auto params = RandomBlock<SParams>(rng);
    const auto ext = RandomBlock<SParamsExt>(rng);
    SParams back{};
    SParamsExt backExt{};
    QString error;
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
  EXPECT_EQ(edited.MaxRpm, 1666);
  EXPECT_EQ(edited.Oktan, 5);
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
  return QJsonObject{{QLatin1String(block), QJsonObject{{QLatin1String(field), value}}}};
}

struct SEdgeCase {
  const char *Block;
  const char *Field;
  double Value;
  int (*Stored)(const SParams &, const SParamsExt &);
  int Expected;
};

const SEdgeCase EdgeCases[] = {
    {"params", "MaxRpm", 152, [](const SParams &p, const SParamsExt &) { return int(p.MaxRpm); }, 65535},
    {"params", "MaxRpm", 153, [](const SParams &p, const SParamsExt &) { return int(p.MaxRpm); }, 65359},
    {"params", "MaxRpm", 10'000'000, [](const SParams &p, const SParamsExt &) { return int(p.MaxRpm); }, 1},
    {"params", "LaunchRpm", 0, [](const SParams &p, const SParamsExt &) { return int(p.LaunchRpm); }, 0},
    {"params", "CylCount", 0, [](const SParams &p, const SParamsExt &) { return int(p.CylCount); }, 0},
    {"params", "CylCount", 255, [](const SParams &p, const SParamsExt &) { return int(p.CylCount); }, 255},
    {"params", "Oktan", -64, [](const SParams &p, const SParamsExt &) { return int(p.Oktan); }, -128},
    {"params", "Oktan", 63.5, [](const SParams &p, const SParamsExt &) { return int(p.Oktan); }, 127},
    {"params", "EPHHDelay", 25.5, [](const SParams &p, const SParamsExt &) { return int(p.EPHHDelay); }, 255},
    {"params", "DTCold", 319.9951171875, [](const SParams &p, const SParamsExt &) { return int(p.DTCold); }, 65535},
    {"params", "DadAtmo", -160, [](const SParams &p, const SParamsExt &) { return int(p.DadAtmo); }, -32768},
    {"params", "TempCorrHH", -128, [](const SParams &p, const SParamsExt &) { return int(p.TempCorrHH); }, -128},
    {"paramsExt", "InjVoltageCorr", -12.8, [](const SParams &, const SParamsExt &x) { return int(x.InjVoltageCorr); }, -128},
    {"paramsExt", "InjVoltageCorr", 12.7, [](const SParams &, const SParamsExt &x) { return int(x.InjVoltageCorr); }, 127},
};

struct SRefusedCase {
  const char *Block;
  const char *Field;
  QJsonValue Value;
  const char *Allowed;   // the range the error must give
};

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
    SCOPED_TRACE(std::string(c.Field) + " " + std::to_string(c.Value));
    auto params = Filled<SParams>(0x11);
    auto ext = Filled<SParamsExt>(0x11);
    QString error;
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
    EXPECT_FALSE(CheckParamsDocument(doc, checked));
    EXPECT_FALSE(ParamsFromJson(doc, written, writtenExt, error));
    EXPECT_EQ(error, checked);
    EXPECT_TRUE(error.contains(QStringLiteral("%1.%2").arg(QLatin1String(c.Block), QLatin1String(c.Field))))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.Allowed))) << error.toStdString();
    EXPECT_EQ(std::memcmp(&written, &params, sizeof params), 0);
    EXPECT_EQ(std::memcmp(&writtenExt, &ext, sizeof ext), 0);
  }
}

namespace {

// A whole document as read-params prints it, with one raw byte replaced.
QJsonObject WithRawByte(int index, const QJsonValue &value)
{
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
  for (const QJsonObject &doc : bad) {
    QString error;
    EXPECT_FALSE(ParamsFromJson(doc, params, ext, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(params.CylCount, 6);
  }
}
