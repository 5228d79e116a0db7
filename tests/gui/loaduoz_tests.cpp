/*
 * Tests the dialog that loads calibrations and parameters from a file into the model. Each test
 * writes a file into the temporary directory, opens a TLoadUOZ on it with the fixture's messages,
 * parameter blocks and calibration model, and drives the dialog's widgets by object name. Then it
 * checks which lists and check boxes the dialog offers, or which values reached the model and the
 * parameter blocks. The .zf2 fixture is generated so that every loaded value tells which map, flow
 * or parameter byte it came from.
 */
#include "model/calibration.h"
#include "loaduoz.h"
#include "link/messages.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A *.zf2 made byte by byte from the layout: every point of map m, flow f is (m + 1) + f / 2,
// every other calibration k holds k + 1; parameter byte i is i; all enciphered with +13.
QByteArray Zf2Fixture()
{
  QByteArray plain("ZFD201");
  plain += char(0xFF);
  plain += QByteArray(511, '\0');
  // Each flow is 27 copies of one value, each stored as this machine's 8-byte double, so every
  // point of a flow reads the same.
  auto flow = [&plain](double value) {
    for (int k = 0; k < 27; ++k) {
      char bytes[8];
      std::memcpy(bytes, &value, 8);
      plain.append(bytes, 8);
    }
  };
  // Maps 0 to 3 follow the rule above, e.g. map 1, flow 3 gives 2 + 1.5 = 3.5; maps 4 and 5 get 1
  // + 0.025 × (m × 16 + f) instead, e.g. map 4, flow 3 gives 2.675, so each of their flows differs
  // too.
  for (int m = 0; m < 6; ++m)
    for (int f = 0; f < 16; ++f)
      flow(m < 4 ? (m + 1) + f / 2.0 : 1.0 + 0.025 * (m * 16 + f));
  // Eight more calibrations follow, calibration k holding k + 1; the tests expect the model's
  // calibration (1, 6) to read 7.0.
  for (int k = 0; k < 8; ++k)
    flow(k + 1);
  plain += char(0xFF);
  plain += QByteArray(127, '\0');
  // The tests find file byte 49 at Params()[49] and file byte 59 at ParamsExt()[9].
  for (int i = 0; i < 60; ++i)
    plain += char(i);
  // The uint8_t cast makes the addition wrap modulo 256, e.g. 0xFF is stored as 12.
  for (char &c : plain)
    c = char(std::uint8_t(c) + 13);
  return plain;
}

class LoadDialogTest : public TTempDirTest {
protected:
  // A failed open is reported as a test failure, but the path is returned all the same.
  QString Write(const QString &name, const QByteArray &bytes)
  {
    const QString path = Path(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // The dialog is given the fixture's messages, parameter blocks and model, so loaded values are
  // read straight from Model and Blocks afterwards.
  std::unique_ptr<TLoadUOZ> Open(const QString &path)
  {
    return std::make_unique<TLoadUOZ>(nullptr, &Messages, &Blocks, &Model, path);
  }
  // Finds a child widget by object name; a wrong name or type gives null.
  template <typename T> static T *Get(TLoadUOZ &d, const char *name) { return d.findChild<T *>(QLatin1String(name)); }
  static QStringList Items(QComboBox *box)
  {
    QStringList items;
    for (int k = 0; k < box->count(); ++k)
      items << box->itemText(k);
    return items;
  }

  TScriptedPrompts Prompts;
  TMessages Messages;
  TAllCalibration Model;
  SParamBlocks Blocks;
  // Views the main and extra parameter blocks as raw bytes so single file bytes can be compared by
  // offset.
  const std::uint8_t *Params() const { return reinterpret_cast<const std::uint8_t *>(&Blocks.Main); }
  const std::uint8_t *ParamsExt() const { return reinterpret_cast<const std::uint8_t *>(&Blocks.Extra); }
};

const QStringList IgnitionMaps{QStringLiteral("UOZ Petrol 1"), QStringLiteral("UOZ LPG 1"), QStringLiteral("UOZ Petrol 2"),
                               QStringLiteral("UOZ LPG 2")};

}   // namespace

TEST_F(LoadDialogTest, FreeEditionFileOffersTheIgnitionMapsStartAndIdle)
{
  auto d = Open(Write(QStringLiteral("a.z5u"), QByteArray(6576, '\0')));
  EXPECT_EQ(Items(Get<QComboBox>(*d, "UOZNum")), IgnitionMaps);
  EXPECT_TRUE(Get<QCheckBox>(*d, "HARSelect")->isEnabled());
  EXPECT_TRUE(Get<QCheckBox>(*d, "LoadPusk")->isChecked());
  EXPECT_TRUE(Get<QCheckBox>(*d, "LoadHH")->isChecked());
  // Every other calibration's check box is disabled for this file.
  for (const char *box : {"LoadTemp", "LoadCharge", "KnockCurve", "StartInj", "IddleInjCorr", "TimeInjCorrOnTemp", "ParamSys"})
    EXPECT_FALSE(Get<QCheckBox>(*d, box)->isEnabled()) << box;
  EXPECT_TRUE(Model.GetCalibration(1, 0)->Flow(0)->IsEnabled());
  EXPECT_FALSE(Model.GetCalibration(1, 3)->Flow(0)->IsEnabled());
}

TEST_F(LoadDialogTest, KvdFileIsAlwaysACopyIntoAnIgnitionMap)
{
  // The .kvd offers one fixed source, forces copy mode (HARSelect checked and locked) and leaves
  // only the target ignition map to choose.
  auto d = Open(Write(QStringLiteral("a.kvd"), QByteArray(304, '\0')));
  auto *source = Get<QComboBox>(*d, "UOZNum");
  EXPECT_EQ(Items(source), QStringList{QStringLiteral("KVTD-RL")});
  EXPECT_FALSE(source->isEnabled());
  EXPECT_TRUE(Get<QCheckBox>(*d, "HARSelect")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>(*d, "HARSelect")->isEnabled());
  EXPECT_EQ(Items(Get<QComboBox>(*d, "UOZNum1")), IgnitionMaps);
  EXPECT_TRUE(Get<QComboBox>(*d, "UOZNum1")->isEnabled());
}

TEST_F(LoadDialogTest, Zf2CopyOfAnInjectionMapChangesOnlyItsTarget)
{
  auto d = Open(Write(QStringLiteral("a.zf2"), Zf2Fixture()));
  auto *source = Get<QComboBox>(*d, "UOZNum");
  EXPECT_EQ(source->count(), 6);
  // Index 4 is the fifth map of the file; its target list then offers the two injection maps.
  source->setCurrentIndex(4);
  EXPECT_EQ(Items(Get<QComboBox>(*d, "UOZNum1")), (QStringList{QStringLiteral("INJ 1"), QStringLiteral("INJ 2")}));
  // Clicking HARSelect switches to copy mode, and target index 1 is INJ 2, so file map 4 goes into
  // the model's map (0, 5) alone.
  Get<QCheckBox>(*d, "HARSelect")->click();
  Get<QComboBox>(*d, "UOZNum1")->setCurrentIndex(1);
  Get<QCheckBox>(*d, "ParamSys")->setChecked(false);
  Get<QPushButton>(*d, "LoadUOZB")->click();

  // Flow 3 of file map 4 holds 1 + 0.025 × 67 = 2.675.
  EXPECT_DOUBLE_EQ(Model.GetCalibration(0, 5)->Flow(3)->Value(0), 1.0 + 0.025 * (4 * 16 + 3)) << "INJ 2 got INJ 1 of the file";
  EXPECT_DOUBLE_EQ(Model.GetCalibration(0, 4)->Flow(3)->Value(0), 0.5) << "INJ 1 itself is unchanged";
  EXPECT_DOUBLE_EQ(Model.GetCalibration(0, 0)->Flow(0)->Value(0), 0.0) << "other maps untouched in copy mode";
  EXPECT_DOUBLE_EQ(Model.GetCalibration(1, 6)->Flow(0)->Value(0), 7.0) << "the other calibrations still load";
  EXPECT_EQ(Params()[10], 0) << "Parameters unchecked";
  // The inner loop runs until GetCalibration returns null, so every calibration of both groups is
  // checked.
  for (int g = 0; g < 2; ++g)
    for (int k = 0; TCalibration *c = Model.GetCalibration(g, k); ++k)
      EXPECT_TRUE(c->Flow(0)->IsEnabled() && c->Flow(0)->IsVisibleData());
}

TEST_F(LoadDialogTest, UncheckedFlowsKeepTheirValues)
{
  auto d = Open(Write(QStringLiteral("a.zf2"), Zf2Fixture()));
  // Index 1 is file map 1, whose flow f holds 2 + f / 2.
  Get<QComboBox>(*d, "UOZNum")->setCurrentIndex(1);
  auto *flows = Get<QListWidget>(*d, "RashListBox");
  ASSERT_EQ(flows->count(), 16);
  // The list counts flows from 1, so item 2 is flow 3.
  EXPECT_EQ(flows->item(2)->text(), QStringLiteral("Flow №3"));
  flows->item(2)->setCheckState(Qt::Unchecked);
  Get<QPushButton>(*d, "LoadUOZB")->click();
  // Unchecked flow 3 keeps the model's 0.0, while checked flow 4 takes 2 + 3 / 2 = 3.5.
  EXPECT_DOUBLE_EQ(Model.GetCalibration(0, 1)->Flow(2)->Value(0), 0.0);
  EXPECT_DOUBLE_EQ(Model.GetCalibration(0, 1)->Flow(3)->Value(0), 3.5);
  // ParamSys is left checked here, so the parameter bytes load as well.
  EXPECT_EQ(Params()[49], 49);
  EXPECT_EQ(ParamsExt()[9], 59);
}

TEST_F(LoadDialogTest, TheFlowsStandInTwoColumnsOfEight)
{
  auto d = Open(Write(QStringLiteral("a.zf2"), Zf2Fixture()));
  d->show();
  auto *flows = Get<QListWidget>(*d, "RashListBox");
  ASSERT_EQ(flows->count(), 16);
  const QRect view = flows->viewport()->rect();
  for (int k = 0; k < 16; ++k) {
    const QRect at = flows->visualItemRect(flows->item(k));
    EXPECT_TRUE(view.contains(at)) << "flow " << k + 1 << " is cut or needs scrolling";
    // Items 0 to 7 share the x of item 0 and items 8 to 15 that of item 8, and item k shares its y
    // with item k mod 8, so the sixteen flows form a grid of two columns and eight rows.
    EXPECT_EQ(at.x(), flows->visualItemRect(flows->item(k < 8 ? 0 : 8)).x()) << "flow " << k + 1;
    EXPECT_EQ(at.y(), flows->visualItemRect(flows->item(k % 8)).y()) << "flow " << k + 1;
  }
  // The second column starts right of item 7's right edge, so the columns do not overlap.
  EXPECT_GT(flows->visualItemRect(flows->item(8)).x(), flows->visualItemRect(flows->item(7)).right());
  SaveShot(d.get(), QStringLiteral("load_dialog.png"));
}

TEST_F(LoadDialogTest, UnselectAllLeavesTheChosenMapAlone)
{
  auto d = Open(Write(QStringLiteral("a.zf2"), Zf2Fixture()));
  Get<QPushButton>(*d, "RashNoAll")->click();
  Get<QPushButton>(*d, "LoadUOZB")->click();
  // With every flow unchecked the chosen map, index 0 of the list, keeps 0.0 rather than 1 + 2.5,
  // while map 2 still takes 3 + 2.5 = 5.5.
  EXPECT_DOUBLE_EQ(Model.GetCalibration(0, 0)->Flow(5)->Value(3), 0.0);
  EXPECT_DOUBLE_EQ(Model.GetCalibration(0, 2)->Flow(5)->Value(3), 5.5);
}

TEST_F(LoadDialogTest, WrongFreeEditionFileLoadsNothingButEnablesEveryFlow)
{
  QByteArray bytes(6576, '\0');
  // One nonzero leading byte is enough for the dialog to reject the file.
  bytes[0] = 5;
  auto d = Open(Write(QStringLiteral("a.z5u"), bytes));
  Get<QPushButton>(*d, "LoadUOZB")->click();
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Wrong file."));
  // Nothing loads after "Wrong file.", yet calibration (1, 7) ends up enabled.
  EXPECT_TRUE(Model.GetCalibration(1, 7)->Flow(0)->IsEnabled());
  EXPECT_DOUBLE_EQ(Model.GetCalibration(0, 0)->Flow(0)->Value(0), 0.0);
}
