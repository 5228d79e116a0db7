/*
 * Converts between the model's flows and the byte image of calibration memory. PlaceOf maps a
 * model flow to its bit in Held, its byte factor, its sign and its point count, and FlowBytes
 * turns that bit into the bytes of a map flow or of a table. Encode walks the travelling flows,
 * fills each slot from the reference and then the loaded bytes, and rewrites the points through
 * PointByte; Decode goes the other way for unlocked flows. The other functions measure what a
 * write sends and name where a read-back differs.
 */
#include "model/imagecodec.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace ImageCodec {

namespace {

// Calibrations up to 3 scale by 2 and the rest by 50: byte 44 decodes to 22 in calibration 1 and
// to 0.88 in calibration 4.
double MapFactor(int calibration) { return calibration <= 3 ? 2.0 : 50.0; }
// Table index 3 has its own slot, Table4, so the indexes above it shift down one.
int SlotIndex(int table) { return table < 3 ? table : table - 1; }   // tables 1,2,3,6,8,9 -> 0..5

QString TableName(int table)
{
  return QCoreApplication::translate("TCalibrationTransfer", "table %1").arg(Tables[std::size_t(table)].Number);
}

}   // namespace

std::uint8_t *TableSlot(SCalibrationImage &image, int table)
{
  // Table 3 lives in the 16-byte Table4; the others live in slots of SCalibrationImage::TableSlot
  // bytes.
  return table == 3 ? image.Table4.data() : image.Tables[std::size_t(SlotIndex(table))].data();
}

const std::uint8_t *TableSlot(const SCalibrationImage &image, int table)
{
  return table == 3 ? image.Table4.data() : image.Tables[std::size_t(SlotIndex(table))].data();
}

int TableCapacity(int table) { return table == 3 ? 16 : SCalibrationImage::TableSlot; }

std::uint8_t EncodeValue(double value, double factor, bool isSigned)
{
  // To the nearest byte, not truncated: the injection maps hold steps of 0.025 ms in bytes of
  // 0.02 ms, and truncation turned 0.875 (read from byte 44) into byte 43. Points nobody changed
  // do not come here at all (Encode sends their bytes as read).
  double scaled = std::floor(value * factor + 0.5);
  // floor keeps a NaN as NaN, so it is sent as 0; infinities clamp to the byte's ends.
  if (std::isnan(scaled))
    scaled = 0;
  if (isSigned)
    return std::uint8_t(std::int8_t(std::clamp(scaled, -128.0, 127.0)));
  return std::uint8_t(std::clamp(scaled, 0.0, 255.0));
}

double DecodeByte(std::uint8_t byte, double factor, bool isSigned)
{
  // A signed byte 255 reads as -1, which is -0.5 at factor 2.
  const double raw = isSigned ? double(std::int8_t(byte)) : double(byte);
  return raw / factor;
}

SFlowPlace PlaceOf(int group, int index, int flow)
{
  // Group 0 map flows carry MaxPoints points. A group-1 calibration travels only as flow 0, in the
  // table whose Other names its index. Anything else gets Bit -1 and is skipped by every caller
  // here.
  if (group == 0 && index >= 0 && index < SCalibrationImage::Maps && flow >= 0 && flow < SCalibrationImage::FlowsPerMap)
    return {SCalibrationImage::FlowBit(index, flow), MapFactor(index), false, TFlow::MaxPoints};
  if (group == 1 && flow == 0)
    for (std::size_t t = 0; t < Tables.size(); ++t)
      if (Tables[t].Other == index)
        return {SCalibrationImage::TableBit(int(t)), Tables[t].Factor, Tables[t].Signed, Tables[t].Size};
  return {};
}

std::uint8_t *FlowBytes(SCalibrationImage &image, const SFlowPlace &place)
{
  // Bits below MapFlows split into map = bit / FlowsPerMap and flow = bit % FlowsPerMap; the bits
  // above them index the tables after subtracting MapFlows.
  if (place.Bit < SCalibrationImage::MapFlows)
    return image.FlowBytes(place.Bit / SCalibrationImage::FlowsPerMap, place.Bit % SCalibrationImage::FlowsPerMap);
  return TableSlot(image, place.Bit - SCalibrationImage::MapFlows);
}

const std::uint8_t *FlowBytes(const SCalibrationImage &image, const SFlowPlace &place)
{
  // The const overload shares the lookup and hands back a const pointer.
  return FlowBytes(const_cast<SCalibrationImage &>(image), place);
}

namespace {

// Calls visit(flow, place, group, index, flowIndex) for every flow that travels.
template <typename Set, typename Visit> void ForEachTravellingFlow(Set &calibrations, Visit &&visit)
{
  // For each group, the index loop ends at the first index for which GetCalibration returns null.
  for (int g = 0; g < 2; ++g)
    for (int i = 0; auto *calibration = calibrations.GetCalibration(g, i); ++i)
      for (int f = 0; f < calibration->Count(); ++f) {
        const SFlowPlace place = PlaceOf(g, i, f);
        if (place.Bit >= 0)
          visit(*calibration->Flow(f), place);
      }
}

// Only the smaller of the two counts is read or written; the bytes beyond it keep whatever the
// slot was filled with.
int TravellingPoints(const TFlow &flow, const SFlowPlace &place) { return std::min(flow.Count(), place.Points); }

}   // namespace

std::uint8_t PointByte(const TFlow &flow, const SFlowPlace &place, int i, const SCalibrationImage &reference,
                       const SCalibrationImage &loaded)
{
  // A source byte is reused only if the source holds that bit and the byte, decoded and
  // normalized, equals the model's value, so differing bytes that round to the same step keep
  // their original byte.
  auto readsAsValue = [&](const SCalibrationImage &source) {
    return source.Held[std::size_t(place.Bit)] &&
           flow.Normalize(DecodeByte(FlowBytes(source, place)[i], place.Factor, place.Signed)) == flow.Value(i);
  };
  if (readsAsValue(loaded))
    return FlowBytes(loaded, place)[i];
  if (readsAsValue(reference))
    return FlowBytes(reference, place)[i];
  // Encoded anew only when neither image's byte reads as the value.
  return EncodeValue(flow.Value(i), place.Factor, place.Signed);
}

decltype(SCalibrationImage::Held) ChangedParts(const SCalibrationImage &image, const SCalibrationImage &reference)
{
  decltype(SCalibrationImage::Held) changed;
  // Map flows are compared in blocks of two, f and f + 1; a difference marks both bits, so the
  // whole block is sent.
  for (int c = 0; c < SCalibrationImage::Maps; ++c)
    for (int f = 0; f < SCalibrationImage::FlowsPerMap; f += 2)
      if (image.HoldsBlock(c, f) &&
          (!reference.HoldsFlow(c, f) || !reference.HoldsFlow(c, f + 1) ||
           !std::equal(image.Block(c, f), image.Block(c, f) + SCalibrationImage::BlockSize, reference.Block(c, f)))) {
        changed.set(std::size_t(SCalibrationImage::FlowBit(c, f)));
        changed.set(std::size_t(SCalibrationImage::FlowBit(c, f + 1)));
      }
  // Tables compare only their Size bytes, not the whole slot.
  for (int t = 0; t < SCalibrationImage::TableCount; ++t)
    if (image.HoldsTable(t) &&
        (!reference.HoldsTable(t) ||
         !std::equal(TableSlot(image, t), TableSlot(image, t) + Tables[std::size_t(t)].Size, TableSlot(reference, t))))
      changed.set(std::size_t(SCalibrationImage::TableBit(t)));
  return changed;
}

decltype(SCalibrationImage::Held) PartsOfFlows(const QList<int> &setIndexes)
{
  decltype(SCalibrationImage::Held) parts;
  for (int index : setIndexes) {
    if (index >= 0 && index < SCalibrationImage::MapFlows) {
      // index ^ 1 is the other flow of the same block, so 6 and 7 pair up.
      parts.set(std::size_t(index));
      parts.set(std::size_t(index ^ 1));
    } else if (index >= SCalibrationImage::MapFlows) {
      // Set indexes past the map flows count as group-1 calibration indexes.
      const SFlowPlace place = PlaceOf(1, index - SCalibrationImage::MapFlows, 0);
      if (place.Bit >= 0)
        parts.set(std::size_t(place.Bit));
    }
  }
  return parts;
}

int ChangedPoints(const SCalibrationImage &image, const SCalibrationImage &reference,
                  const decltype(SCalibrationImage::Held) &within)
{
  int points = 0;
  for (int bit = 0; bit < SCalibrationImage::MapFlows + SCalibrationImage::TableCount; ++bit) {
    if (!within[std::size_t(bit)] || !image.Held[std::size_t(bit)])
      continue;
    const bool map = bit < SCalibrationImage::MapFlows;
    // Only raw bytes are compared here, so factor and sign play no part; Points sets how many
    // bytes count.
    const SFlowPlace place{bit, 1.0, false, map ? TFlow::MaxPoints : Tables[std::size_t(bit - SCalibrationImage::MapFlows)].Size};
    const std::uint8_t *ours = FlowBytes(image, place);
    const std::uint8_t *theirs = FlowBytes(reference, place);
    for (int i = 0; i < place.Points; ++i)
      points += !reference.Held[std::size_t(bit)] || ours[i] != theirs[i] ? 1 : 0;
  }
  return points;
}

SCalibrationImage Encode(const TAllCalibration &calibrations, const SCalibrationImage &reference,
                         const SCalibrationImage &loaded)
{
  SCalibrationImage image;
  ForEachTravellingFlow(calibrations, [&](const TFlow &flow, const SFlowPlace &place) {
    const bool known = reference.Held[std::size_t(place.Bit)];
    // Loaded bytes are used only for flows that hold data.
    const bool fromFile = flow.HoldsData() && loaded.Held[std::size_t(place.Bit)];
    const int size = place.Bit < SCalibrationImage::MapFlows ? SCalibrationImage::HalfSize
                                                              : TableCapacity(place.Bit - SCalibrationImage::MapFlows);
    std::uint8_t *out = FlowBytes(image, place);
    if (known)   // spare bytes and untouched points as the ECU has them
      std::copy_n(FlowBytes(reference, place), size, out);
    if (fromFile)   // or as they were when the file was made, spare bytes included
      std::copy_n(FlowBytes(loaded, place), size, out);
    // A flow without data keeps the reference's bytes and is marked held only if the reference had
    // them; otherwise it stays out of the image.
    if (!flow.HoldsData()) {
      if (known)
        image.Held.set(std::size_t(place.Bit));
      return;
    }
    // Spare bytes past the travelling points keep the copied values.
    for (int i = 0; i < TravellingPoints(flow, place); ++i)
      out[i] = PointByte(flow, place, i, reference, loaded);
    image.Held.set(std::size_t(place.Bit));
  });
  return image;
}

void TakeLoadedBytes(SCalibrationImage &loaded, const SCalibrationImage *fileImage,
                     const std::array<int, SCalibrationSnapshot::FlowCount> &takenFrom)
{
  auto placeOf = [](int setIndex) {
    return setIndex < SCalibrationImage::MapFlows ? PlaceOf(0, setIndex / SCalibrationImage::FlowsPerMap,
                                                            setIndex % SCalibrationImage::FlowsPerMap)
                                                  : PlaceOf(1, setIndex - SCalibrationImage::MapFlows, 0);
  };
  for (int target = 0; target < SCalibrationSnapshot::FlowCount; ++target) {
    const int source = takenFrom[std::size_t(target)];
    const SFlowPlace to = placeOf(target);
    if (source < 0 || to.Bit < 0)
      continue;
    // Cleared first, so a target that cannot take the file's bytes no longer claims the bytes it
    // had before.
    loaded.Held.reset(std::size_t(to.Bit));
    const SFlowPlace from = placeOf(source);
    // Bytes are copied only between places with equal factors; otherwise the same byte would read
    // as another value.
    if (!fileImage || from.Bit < 0 || !fileImage->Held[std::size_t(from.Bit)] || to.Factor != from.Factor)
      continue;
    const int size = to.Bit < SCalibrationImage::MapFlows ? SCalibrationImage::HalfSize
                                                           : TableCapacity(to.Bit - SCalibrationImage::MapFlows);
    std::copy_n(FlowBytes(*fileImage, from), size, FlowBytes(loaded, to));
    loaded.Held.set(std::size_t(to.Bit));
  }
}

void Decode(const SCalibrationImage &image, TAllCalibration &calibrations)
{
  ForEachTravellingFlow(calibrations, [&](TFlow &flow, const SFlowPlace &place) {
    // A locked flow with data is left alone; a disabled flow without data is still filled.
    if (!image.Held[std::size_t(place.Bit)] || (!flow.IsEnabled() && flow.HoldsData()))
      return;
    const std::uint8_t *in = FlowBytes(image, place);
    // Zero-filled; only the first n values are handed to Assign.
    double values[TFlow::MaxPoints] = {};
    const int n = TravellingPoints(flow, place);
    for (int i = 0; i < n; ++i)
      values[i] = DecodeByte(in[i], place.Factor, place.Signed);
    flow.Assign(values, n);
  });
}

bool FlowMatchesImage(const TFlow &flow, const SCalibrationImage &image, int group, int index, int flowIndex)
{
  const SFlowPlace place = PlaceOf(group, index, flowIndex);
  if (place.Bit < 0 || !image.Held[std::size_t(place.Bit)])
    return false;
  const std::uint8_t *bytes = FlowBytes(image, place);
  for (int i = 0; i < TravellingPoints(flow, place); ++i)
    if (flow.Normalize(DecodeByte(bytes[i], place.Factor, place.Signed)) != flow.Value(i))
      return false;
  return true;
}

QString FlowDifference(const SCalibrationImage &written, const SCalibrationImage &readBack, int calibration, int flow)
{
  // Map flows compare all MaxPoints bytes, and only flows that the written image holds.
  if (!written.HoldsFlow(calibration, flow) ||
      std::memcmp(written.FlowBytes(calibration, flow), readBack.FlowBytes(calibration, flow), TFlow::MaxPoints) == 0)
    return {};
  // Shown counting from 1: calibration 0, flow 3 reads as "map 1, flow 4".
  return QCoreApplication::translate("TCalibrationTransfer", "map %1, flow %2").arg(calibration + 1).arg(flow + 1);
}

QString TableDifference(const SCalibrationImage &written, const SCalibrationImage &readBack, int table)
{
  if (!written.HoldsTable(table) ||
      std::memcmp(TableSlot(written, table), TableSlot(readBack, table), std::size_t(Tables[std::size_t(table)].Size)) == 0)
    return {};
  return TableName(table);
}

QString FirstDifference(const SCalibrationImage &written, const SCalibrationImage &readBack)
{
  // Flow-major order: flow 1 of every map is checked before flow 2 of any map.
  for (int f = 0; f < SCalibrationImage::FlowsPerMap; ++f)
    for (int c = 0; c < SCalibrationImage::Maps; ++c)
      if (QString d = FlowDifference(written, readBack, c, f); !d.isEmpty())
        return d;
  for (int t = 0; t < SCalibrationImage::TableCount; ++t)
    if (QString d = TableDifference(written, readBack, t); !d.isEmpty())
      return d;
  return {};
}

}   // namespace ImageCodec
