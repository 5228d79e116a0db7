// The table editor's edits of a block of cells and the live cell of a record.

#include "model/calibration.h"
#include "model/operatingcell.h"
#include "model/tableedit.h"

#include <gtest/gtest.h>

namespace {

// "UOZ Petrol 1" with value row + column / 2 everywhere, every flow holding data.
TCalibration &Map(TAllCalibration &all)
{
  TCalibration &map = *all.GetCalibration(0, 0);
  map.SetEnabled(true);
  for (int f = 0; f < 16; ++f)
    for (int i = 0; i < 27; ++i)
      map.Flow(f)->SetValue(i, f + i / 2.0);
  return map;
}

}   // namespace

TEST(TableEdit, BlockEditsChangeTheBlockAlone)
{
  struct SCase {
    const char *Name;
    std::function<QString(TCalibration &, const SCellBlock &)> Edit;
    double Corner, Inner;   // cell (2, 3) and cell (3, 4) of the block 2..4 x 3..5 afterwards
  };
  const SCase cases[] = {
      {"set", [](TCalibration &c, const SCellBlock &b) { return TableEdit::Set(c, b, 20.0); }, 20.0, 20.0},
      {"add", [](TCalibration &c, const SCellBlock &b) { return TableEdit::Add(c, b, -1.0); }, 2.5, 4.0},
      {"scale", [](TCalibration &c, const SCellBlock &b) { return TableEdit::Scale(c, b, 50.0); }, 5.5, 7.5},
      {"two steps up", [](TCalibration &c, const SCellBlock &b) { return TableEdit::Step(c, b, 2); }, 4.5, 6.0},
      {"smooth", [](TCalibration &c, const SCellBlock &b) { return TableEdit::Smooth(c, b); }, 4.5, 5.0},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TAllCalibration all;
    TCalibration &map = Map(all);
    const SCellBlock block{2, 3, 4, 5};
    ASSERT_TRUE(c.Edit(map, block).isEmpty());
    EXPECT_DOUBLE_EQ(map.Flow(2)->Value(3), c.Corner);
    EXPECT_DOUBLE_EQ(map.Flow(3)->Value(4), c.Inner);
    EXPECT_DOUBLE_EQ(map.Flow(1)->Value(3), 2.5) << "above the block";
    EXPECT_DOUBLE_EQ(map.Flow(2)->Value(6), 5.0) << "right of the block";
  }
}

TEST(TableEdit, InterpolationRunsBetweenTheBlocksEdges)
{
  TAllCalibration all;
  TCalibration &map = Map(all);
  map.Flow(0)->SetValue(0, 10.0);
  map.Flow(0)->SetValue(26, 40.0);
  map.Flow(15)->SetValue(0, 30.0);
  map.Flow(15)->SetValue(26, 60.0);
  const SCellBlock whole{0, 0, 15, 26};
  ASSERT_TRUE(TableEdit::InterpolateCorners(map, whole).isEmpty());
  // Over the speed axis (610 .. 19531 rpm) and over the flows.
  const double share = (RpmAxis27[13] - 610.0) / (19531.0 - 610.0);
  EXPECT_DOUBLE_EQ(map.Flow(0)->Value(13), map.Flow(0)->Normalize(10.0 + 30.0 * share));
  EXPECT_DOUBLE_EQ(map.Flow(15)->Value(13), map.Flow(15)->Normalize(30.0 + 30.0 * share));
  EXPECT_DOUBLE_EQ(map.Flow(5)->Value(0), map.Flow(5)->Normalize(10.0 + 20.0 * 5 / 15));

  TAllCalibration other;
  TCalibration &rows = Map(other);
  ASSERT_TRUE(TableEdit::InterpolateColumns(rows, SCellBlock{0, 4, 15, 4}).isEmpty());
  EXPECT_DOUBLE_EQ(rows.Flow(7)->Value(4), 9.0) << "already on the line";
  ASSERT_TRUE(TableEdit::InterpolateRows(rows, SCellBlock{3, 0, 3, 26}).isEmpty());
  EXPECT_DOUBLE_EQ(rows.Flow(3)->Value(0), 3.0);
  EXPECT_DOUBLE_EQ(rows.Flow(3)->Value(26), 16.0);
}

TEST(TableEdit, LockedRowsRowsWithoutDataAndBadInputChangeNothing)
{
  TAllCalibration all;
  TCalibration &map = Map(all);
  const SCalibrationSnapshot before = all.Snapshot();
  map.Flow(4)->SetEnabled(false);
  EXPECT_EQ(TableEdit::Set(map, SCellBlock{3, 0, 5, 2}, 1.0), QStringLiteral("Flow 5 is locked."));
  TCalibration &inj = *all.GetCalibration(0, 4);
  inj.SetEnabled(true);
  EXPECT_TRUE(TableEdit::Add(inj, SCellBlock{0, 0, 0, 0}, 0.1).startsWith(QStringLiteral("Flow 1 holds no data")));
  EXPECT_EQ(TableEdit::Paste(map, 15, 25, TValueGrid{{1, 2, 3}}), QStringLiteral("The pasted block of 1 × 3 cells does not fit here."));
  EXPECT_EQ(TableEdit::Paste(map, 0, 0, TValueGrid{{1, 61}}), QStringLiteral("61 is outside 0 … 60."));
  all.GetCalibration(0, 0)->Flow(4)->SetEnabled(true);
  SCalibrationSnapshot after = all.Snapshot();
  after.Flows[4].Enabled = before.Flows[4].Enabled;
  for (int k = 64; k < 80; ++k)
    after.Flows[std::size_t(k)].Enabled = before.Flows[std::size_t(k)].Enabled;
  EXPECT_EQ(after, before);

  double value = 0;
  EXPECT_EQ(TableEdit::ParseTyped(map, QStringLiteral("abc"), value), QStringLiteral("\"abc\" is not a number."));
  EXPECT_EQ(TableEdit::ParseTyped(map, QStringLiteral("75"), value), QStringLiteral("75 is outside 0 … 60."));
  EXPECT_TRUE(TableEdit::ParseTyped(map, QStringLiteral(" 12.3 "), value).isEmpty());
  EXPECT_DOUBLE_EQ(value, 12.3);
}

TEST(TableEdit, TabSeparatedTextGoesBothWays)
{
  TAllCalibration all;
  TCalibration &map = Map(all);
  const QString text = TableEdit::ToText(map, SCellBlock{1, 0, 2, 2});
  EXPECT_EQ(text, QStringLiteral("1.0\t1.5\t2.0\n2.0\t2.5\t3.0"));
  TValueGrid grid;
  QString error;
  ASSERT_TRUE(TableEdit::FromText(text + QStringLiteral("\r\n"), grid, error)) << error.toStdString();
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[1], (std::vector<double>{2.0, 2.5, 3.0}));
  EXPECT_FALSE(TableEdit::FromText(QStringLiteral("1\t2\n3"), grid, error));
  EXPECT_EQ(error, QStringLiteral("The pasted rows have different lengths."));
  EXPECT_FALSE(TableEdit::FromText(QStringLiteral("1\tx"), grid, error));
  EXPECT_EQ(TableEdit::Decimals(0.025), 3);
  EXPECT_EQ(TableEdit::Decimals(1.0), 0);
}

TEST(OperatingCell, TheFlowTheRecordNamesAndTheNearestSpeed)
{
  TAllCalibration all;
  const TFlow &axis = *all.GetCalibration(0, 0)->Flow(0);
  struct SCase {
    double FlowValue;
    int Rpm;
    SOperatingCell Cell;
  };
  const SCase cases[] = {
      {1.0, 610, {0, 0}},      {1.49, 640, {0, 1}},   {1.5, 700, {1, 2}},      {0.2, 20000, {0, 26}},
      {15.94, 3000, {15, 15}}, {7.0, 2500, {6, 12}},  {7.0, 0, {-1, -1}},
  };
  for (const SCase &c : cases) {
    SInfo record{};
    record.FlowValue = c.FlowValue;
    record.RPM = c.Rpm;
    EXPECT_EQ(OperatingCell::Of(record, axis, 16), c.Cell) << c.FlowValue << " " << c.Rpm;
  }
  SInfo record{};
  for (int table : {0, 1, 2, 3, 4}) {
    record.ActiveTable = table;
    EXPECT_EQ(OperatingCell::InjectionMap(record), table < 2 ? 4 : table < 4 ? 5 : -1);
  }
}
