/*
 * Holds what the calibration set is compared against: the ECU's byte image (replaced whole by a
 * read, merged block by block and table by table after a write), the last read and written images,
 * the bytes a load brought, and the set as a file last held it. EncodeForWrite passes the ECU and
 * loaded images to ImageCodec, so unchanged points go out as their original bytes. A flow counts
 * as modified only when it holds data and differs from both the ECU image and the file baseline.
 */
#include "model/calibrationorigin.h"

#include "model/imagecodec.h"

void TCalibrationOrigin::SetEcuRead(const SCalibrationImage &image)
{
  // A read replaces the whole image, including its held bits.
  EcuImage = image;
  ReadImage = image;
  // The values read were made from these bytes: a value edited and taken back later (an undo
  // after online edits moved the ECU on) goes out as the byte it was read as. A locked flow kept
  // from a load loses its file's bytes too; its values take a read byte only where they read as it.
  LoadedImage = image;
}

void TCalibrationOrigin::SetLoadedBytes(const SCalibrationImage &image) { LoadedImage = image; }

SCalibrationImage TCalibrationOrigin::EncodeForWrite(const TAllCalibration &calibrations) const
{
  return ImageCodec::Encode(calibrations, EcuImage, LoadedImage);
}

void TCalibrationOrigin::MergeEcuWritten(const SCalibrationImage &image)
{
  // Only the last write is kept as written; the ECU image is merged, not replaced, so flows this
  // write did not carry stay as they were.
  WrittenImage = image;
  for (int c = 0; c < SCalibrationImage::Maps; ++c)
    for (int f = 0; f < SCalibrationImage::FlowsPerMap; f += 2)
      if (image.HoldsBlock(c, f)) {
        // A block goes out whole, so both of its flows are the ECU's now.
        std::copy_n(image.Block(c, f), SCalibrationImage::BlockSize, EcuImage.Block(c, f));
        EcuImage.Held.set(std::size_t(SCalibrationImage::FlowBit(c, f)));
        EcuImage.Held.set(std::size_t(SCalibrationImage::FlowBit(c, f + 1)));
      }
  for (int t = 0; t < SCalibrationImage::TableCount; ++t)
    if (image.HoldsTable(t)) {
      // Each held table is copied for its own capacity in bytes.
      std::copy_n(ImageCodec::TableSlot(image, t), ImageCodec::TableCapacity(t),
                  ImageCodec::TableSlot(EcuImage, t));
      EcuImage.Held.set(std::size_t(SCalibrationImage::TableBit(t)));
    }
}

void TCalibrationOrigin::ForgetEcu()
{
  // The loaded bytes and the file baseline are kept, since neither came from the ECU link.
  EcuImage = SCalibrationImage{};
  ReadImage.reset();
  WrittenImage.reset();
}

void TCalibrationOrigin::SetFileBaseline(const TAllCalibration &calibrations) { FileBaseline = calibrations.Snapshot(); }

bool TCalibrationOrigin::DiffersFromEcu(const TAllCalibration &calibrations, int group, int index, int flow) const
{
  const TCalibration *calibration = calibrations.GetCalibration(group, index);
  const TFlow *f = calibration ? calibration->Flow(flow) : nullptr;
  // A missing calibration or flow counts as differing.
  return !f || !ImageCodec::FlowMatchesImage(*f, EcuImage, group, index, flow);
}

bool TCalibrationOrigin::DiffersFromFile(const TAllCalibration &calibrations, int group, int index, int flow) const
{
  const TCalibration *calibration = calibrations.GetCalibration(group, index);
  const TFlow *f = calibration ? calibration->Flow(flow) : nullptr;
  const int at = TAllCalibration::FlowIndex(group, index, flow);
  // Before any load or save there is no baseline, and every flow differs from the file.
  if (!f || at < 0 || !FileBaseline)
    return true;
  const SFlowState &saved = FileBaseline->Flows[std::size_t(at)];
  // A flow that gained or lost data differs even when its values are equal.
  if (saved.HoldsData != f->HoldsData())
    return true;
  for (int i = 0; i < f->Count(); ++i)
    if (saved.Values[std::size_t(i)] != f->Value(i))
      return true;
  return false;
}

bool TCalibrationOrigin::IsModified(const TAllCalibration &calibrations, int group, int index) const
{
  const TCalibration *calibration = calibrations.GetCalibration(group, index);
  if (!calibration)
    return false;
  for (int f = 0; f < calibration->Count(); ++f)
    if (calibration->Flow(f)->HoldsData() && DiffersFromEcu(calibrations, group, index, f) &&
        DiffersFromFile(calibrations, group, index, f))
      return true;
  return false;
}

bool TCalibrationOrigin::IsModified(const TAllCalibration &calibrations) const
{
  for (int g = 0; g < 2; ++g)
    for (int i = 0; calibrations.GetCalibration(g, i); ++i)
      if (IsModified(calibrations, g, i))
        return true;
  return false;
}

TCalibrationOrigin::SDifferences TCalibrationOrigin::DifferencesFromLastRead(const TAllCalibration &calibrations) const
{
  SDifferences differences;
  if (!ReadImage)
    return differences;
  for (int g = 0; g < 2; ++g)
    for (int i = 0; const TCalibration *c = calibrations.GetCalibration(g, i); ++i)
      for (int f = 0; f < c->Count(); ++f) {
        const TFlow *flow = c->Flow(f);
        const ImageCodec::SFlowPlace place = ImageCodec::PlaceOf(g, i, f);
        // Skips flows with no place in the image, flows holding no data and flows the read did not
        // bring.
        if (place.Bit < 0 || !flow->HoldsData() || !ReadImage->Held[std::size_t(place.Bit)])
          continue;
        const std::uint8_t *bytes = ImageCodec::FlowBytes(*ReadImage, place);
        int points = 0;
        // Each read byte is decoded and normalized like a stored value, and only points that both
        // the flow and its place have are compared. For example, 3 differing points add 3 to
        // Points and 1 to Flows.
        for (int k = 0; k < std::min(flow->Count(), place.Points); ++k)
          points += flow->Normalize(ImageCodec::DecodeByte(bytes[k], place.Factor, place.Signed)) != flow->Value(k);
        differences.Points += points;
        differences.Flows += points > 0;
      }
  return differences;
}
