// Whether the model holds data and where it came from: the rules that keep placeholders and stale
// values away from the ECU and from files.

#include "model/calibration.h"
#include "files/calibrationfiles.h"
#include "model/calibrationorigin.h"
#include "model/imagecodec.h"
#include "files/cipher.h"
#include "files/loaddefaults.h"
#include "model/paramblocks.h"

#include <gtest/gtest.h>

namespace {

SCalibrationImage ImageOf(std::uint8_t byte)
{
  SCalibrationImage image;
  image.Blocks.fill(byte);
  for (auto &table : image.Tables)
    table.fill(byte);
  image.Table4.fill(byte);
  image.Held.set();
  return image;
}

}   // namespace

TEST(HoldsData, OnlyWhatWasReadLoadedOrSetHoldsData)
{
  TAllCalibration all;
  TFlow *flow = all.GetCalibration(0, 0)->Flow(3);
  EXPECT_FALSE(all.HoldsData()) << "a fresh program's values are placeholders";
  EXPECT_EQ(flow->SetPoint(0, 10.0), -1.0);
  EXPECT_FALSE(flow->HoldsData()) << "a locked flow takes no edit";
  flow->SetEnabled(true);
  flow->SetPoint(0, 10.0);
  EXPECT_TRUE(flow->HoldsData());
  EXPECT_TRUE(all.HoldsData());

  TFlow *locked = all.GetCalibration(0, 4)->Flow(0);
  const double values[3] = {1.0, 2.011, 9.0};
  locked->Assign(values, 3);
  EXPECT_TRUE(locked->HoldsData()) << "whole curves from the ECU or a file";
  EXPECT_DOUBLE_EQ(locked->Value(1), 2.0) << "limited and rounded like every stored value";
  EXPECT_DOUBLE_EQ(locked->Value(2), 6.0);
  EXPECT_DOUBLE_EQ(locked->Value(3), 0.5) << "points beyond the curve given become the lower limit";
}

// A curve that comes in lands as it came, whatever freeze point the editor left set, and a later
// edit around the freeze point starts from the new curve, not from the one it replaced.
TEST(HoldsData, AssignIgnoresTheFreezeRuleAndRenewsItsSnapshot)
{
  TAllCalibration all;
  TFlow *flow = all.GetCalibration(0, 0)->Flow(0);
  flow->SetEnabled(true);
  flow->SetAll(20.0);
  flow->SetFreezePoint(2);
  double curve[27];
  for (int i = 0; i < 27; ++i)
    curve[i] = i;
  flow->Assign(curve, 27);
  for (int i = 0; i < 27; ++i)
    ASSERT_DOUBLE_EQ(flow->Value(i), i);
  flow->SetPoint(6, 6.0);   // no move: the points in between keep the new curve
  for (int i = 3; i < 6; ++i)
    EXPECT_DOUBLE_EQ(flow->Value(i), i);
}

TEST(HoldsData, SnapshotsRestoreEverythingAnEditChanges)
{
  TAllCalibration all;
  const SCalibrationSnapshot fresh = all.Snapshot();
  TCalibration *inj = all.GetCalibration(0, 5);
  inj->SetEnabled(true);
  inj->SetAll(3.0);
  inj->SetFreezePoint(4);
  inj->SetColor(123);
  inj->SetVisibleData(true);
  const SCalibrationSnapshot edited = all.Snapshot();
  ASSERT_NE(edited, fresh);
  all.Restore(fresh);
  EXPECT_EQ(all.Snapshot(), fresh);
  EXPECT_FALSE(inj->Flow(0)->HoldsData());
  EXPECT_FALSE(inj->Flow(0)->IsEnabled());
  all.Restore(edited);
  EXPECT_EQ(all.Snapshot(), edited);
  EXPECT_EQ(inj->Flow(9)->FreezePoint(), 4);
}

// What a close, a load or a read would lose: data that neither the ECU nor a file has.
TEST(CalibrationOrigin, EditsAreModifiedUntilWrittenOrSaved)
{
  TAllCalibration all;
  TCalibrationOrigin &origin = all.Origin();
  EXPECT_FALSE(origin.IsModified(all));

  const SCalibrationImage ecu = ImageOf(41);
  ImageCodec::Decode(ecu, all);
  origin.SetEcuRead(ecu);
  EXPECT_FALSE(origin.IsModified(all)) << "as read";

  TFlow *flow = all.GetCalibration(0, 4)->Flow(7);
  flow->SetEnabled(true);
  flow->SetPoint(3, flow->Value(3) + 0.5);
  EXPECT_TRUE(origin.IsModified(all, 0, 4));
  EXPECT_FALSE(origin.IsModified(all, 0, 5));

  origin.SetFileBaseline(all);
  EXPECT_FALSE(origin.IsModified(all)) << "saved";
  flow->SetPoint(3, flow->Value(3) + 0.5);
  EXPECT_TRUE(origin.IsModified(all));
  origin.MergeEcuWritten(ImageCodec::Encode(all, origin.Ecu()));
  EXPECT_FALSE(origin.IsModified(all)) << "written";

  TFlow *knock = all.GetCalibration(1, 4)->Flow(0);
  knock->SetEnabled(true);
  knock->SetPoint(0, 9.0);
  EXPECT_TRUE(origin.IsModified(all, 1, 4)) << "UOZ Knock never travels: only a file keeps it";
}

TEST(CalibrationOrigin, ParameterBlocksAreModifiedUntilWrittenOrSaved)
{
  SParamBlocks blocks;
  SParamOrigin origin;
  blocks.Main.CylCount = 6;
  EXPECT_FALSE(origin.IsModified(blocks)) << "blocks without data lose nothing";
  blocks.HoldsMain = blocks.HoldsExtra = true;
  EXPECT_TRUE(origin.IsModified(blocks));
  origin.Ecu = blocks;
  EXPECT_FALSE(origin.IsModified(blocks));
  blocks.Extra.KnockGain = 3;
  EXPECT_TRUE(origin.IsModified(blocks));
  origin.File = blocks;
  EXPECT_FALSE(origin.IsModified(blocks));
}

// A file says what it holds data for: a flow or a block without data never comes back from it as
// zeros over the program's data, and the load dialog does not offer it.
TEST(FileContents, FlowsAndBlocksWithoutDataStayOutOfALoad)
{
  TAllCalibration source;
  TFlow *only = source.GetCalibration(0, 1)->Flow(2);
  only->SetEnabled(true);
  only->SetAll(33.0);
  const QByteArray file = WriteZf2(source, nullptr);
  const SFileContents contents = FileContents(ECalibrationFileType::Zf2, file);
  EXPECT_EQ(contents.Holds.count(), 1u);
  EXPECT_TRUE(contents.HoldsFlow(0, 1, 2));
  EXPECT_FALSE(contents.HoldsMain() || contents.HoldsExtra());
  const SLoadDefaults defaults = DefaultLoad(ECalibrationFileType::Zf2, contents);
  EXPECT_FALSE(defaults.ParametersOffered);
  EXPECT_FALSE(defaults.Selection.Parameters);
  EXPECT_FALSE(defaults.OthersTaken[0]) << "UOZ Start is not in the file";

  TAllCalibration program;
  ImageCodec::Decode(ImageOf(20), program);
  SParamBlocks blocks;
  blocks.Main.CylCount = 4;
  blocks.HoldsMain = blocks.HoldsExtra = true;
  SLoadSelection everything;
  everything.Parameters = everything.Start = everything.Idle = true;
  EnableAllFlows(program);
  ASSERT_TRUE(ReadZf2(file, program, &blocks, everything).IsOk());
  EXPECT_DOUBLE_EQ(program.GetCalibration(0, 1)->Flow(2)->Value(0), 33.0);
  EXPECT_DOUBLE_EQ(program.GetCalibration(0, 1)->Flow(3)->Value(0), 10.0) << "kept: the file has no data for it";
  EXPECT_DOUBLE_EQ(program.GetCalibration(1, 0)->Flow(0)->Value(0), 10.0);
  EXPECT_EQ(blocks.Main.CylCount, 4) << "no zeros over the program's parameters";
}

// Files from before the mark: every flow holds data, the blocks when the main one is not zero.
TEST(FileContents, OlderFilesHoldEveryFlowAndTheirNonZeroBlocks)
{
  TAllCalibration all;
  QByteArray plain = TCipher(CalibrationCipherKey).Decipher(WriteZf2(all, nullptr));
  plain.replace(Zf2ContentsOffset, 4 + 14, QByteArray(4 + 14, '\0'));
  SFileContents contents = FileContents(ECalibrationFileType::Zf2, TCipher(CalibrationCipherKey).Encipher(plain));
  EXPECT_EQ(contents.Holds.count(), std::size_t(SCalibrationSnapshot::FlowCount));
  EXPECT_FALSE(contents.HoldsMain());
  plain[Zf2ParamsOffset + 10] = 7;
  contents = FileContents(ECalibrationFileType::Zf2, TCipher(CalibrationCipherKey).Encipher(plain));
  EXPECT_TRUE(contents.HoldsMain() && contents.HoldsExtra());
}
