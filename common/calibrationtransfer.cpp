#include "calibrationtransfer.h"

#include "calibration.h"
#include "communication.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace CalibrationTransfer {

namespace {

double MapFactor(int calibration) { return calibration <= 3 ? 2.0 : 50.0; }
int SlotIndex(int table) { return table < 3 ? table : table - 1; }   // tables 1,2,3,6,8,9 -> 0..5

QString BlockName(int calibration, int firstFlow)
{
  return QCoreApplication::translate("TCalibrationTransfer", "map %1, flows %2 and %3")
      .arg(calibration + 1)
      .arg(firstFlow + 1)
      .arg(firstFlow + 2);
}

QString TableName(int table)
{
  return QCoreApplication::translate("TCalibrationTransfer", "table %1").arg(Tables[std::size_t(table)].Number);
}

}   // namespace

std::uint8_t *TableSlot(SCalibrationImage &image, int table)
{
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
  if (std::isnan(scaled))
    scaled = 0;
  if (isSigned)
    return std::uint8_t(std::int8_t(std::clamp(scaled, -128.0, 127.0)));
  return std::uint8_t(std::clamp(scaled, 0.0, 255.0));
}

double DecodeByte(std::uint8_t byte, double factor, bool isSigned)
{
  const double raw = isSigned ? double(std::int8_t(byte)) : double(byte);
  return raw / factor;
}

SFlowPlace PlaceOf(int group, int index, int flow)
{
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
  if (place.Bit < SCalibrationImage::MapFlows)
    return image.FlowBytes(place.Bit / SCalibrationImage::FlowsPerMap, place.Bit % SCalibrationImage::FlowsPerMap);
  return TableSlot(image, place.Bit - SCalibrationImage::MapFlows);
}

const std::uint8_t *FlowBytes(const SCalibrationImage &image, const SFlowPlace &place)
{
  return FlowBytes(const_cast<SCalibrationImage &>(image), place);
}

namespace {

// Calls visit(flow, place, group, index, flowIndex) for every flow that travels.
template <typename Set, typename Visit> void ForEachTravellingFlow(Set &calibrations, Visit &&visit)
{
  for (int g = 0; g < 2; ++g)
    for (int i = 0; auto *calibration = calibrations.GetCalibration(g, i); ++i)
      for (int f = 0; f < calibration->Count(); ++f) {
        const SFlowPlace place = PlaceOf(g, i, f);
        if (place.Bit >= 0)
          visit(*calibration->Flow(f), place);
      }
}

int TravellingPoints(const TFlow &flow, const SFlowPlace &place) { return std::min(flow.Count(), place.Points); }

}   // namespace

SCalibrationImage Encode(const TAllCalibration &calibrations, const SCalibrationImage &reference,
                         const SCalibrationImage &loaded)
{
  SCalibrationImage image;
  ForEachTravellingFlow(calibrations, [&](const TFlow &flow, const SFlowPlace &place) {
    const bool known = reference.Held[std::size_t(place.Bit)];
    const bool fromFile = flow.HoldsData() && loaded.Held[std::size_t(place.Bit)];
    const int size = place.Bit < SCalibrationImage::MapFlows ? SCalibrationImage::HalfSize
                                                              : TableCapacity(place.Bit - SCalibrationImage::MapFlows);
    std::uint8_t *out = FlowBytes(image, place);
    if (known)   // spare bytes and untouched points as the ECU has them
      std::copy_n(FlowBytes(reference, place), size, out);
    if (fromFile)   // or as they were when the file was made, spare bytes included
      std::copy_n(FlowBytes(loaded, place), size, out);
    if (!flow.HoldsData()) {
      if (known)
        image.Held.set(std::size_t(place.Bit));
      return;
    }
    auto readsAsValue = [&](const SCalibrationImage &source, int i) {
      return flow.Normalize(DecodeByte(FlowBytes(source, place)[i], place.Factor, place.Signed)) == flow.Value(i);
    };
    for (int i = 0; i < TravellingPoints(flow, place); ++i) {
      if (fromFile && readsAsValue(loaded, i))
        out[i] = FlowBytes(loaded, place)[i];
      else if (known && readsAsValue(reference, i))
        out[i] = FlowBytes(reference, place)[i];
      else
        out[i] = EncodeValue(flow.Value(i), place.Factor, place.Signed);
    }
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
    loaded.Held.reset(std::size_t(to.Bit));
    const SFlowPlace from = placeOf(source);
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
    if (!image.Held[std::size_t(place.Bit)] || (!flow.IsEnabled() && flow.HoldsData()))
      return;
    const std::uint8_t *in = FlowBytes(image, place);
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

namespace {

// Where one flow or table of a written image and the one read back differ, in words; empty when
// they agree or the flow or table was not written.
QString FlowDifference(const SCalibrationImage &written, const SCalibrationImage &readBack, int calibration, int flow)
{
  if (!written.HoldsFlow(calibration, flow) ||
      std::memcmp(written.FlowBytes(calibration, flow), readBack.FlowBytes(calibration, flow), TFlow::MaxPoints) == 0)
    return {};
  return QCoreApplication::translate("TCalibrationTransfer", "map %1, flow %2").arg(calibration + 1).arg(flow + 1);
}

QString TableDifference(const SCalibrationImage &written, const SCalibrationImage &readBack, int table)
{
  if (!written.HoldsTable(table) ||
      std::memcmp(TableSlot(written, table), TableSlot(readBack, table), std::size_t(Tables[std::size_t(table)].Size)) == 0)
    return {};
  return TableName(table);
}

}   // namespace

QString FirstDifference(const SCalibrationImage &written, const SCalibrationImage &readBack)
{
  for (int f = 0; f < SCalibrationImage::FlowsPerMap; ++f)
    for (int c = 0; c < SCalibrationImage::Maps; ++c)
      if (QString d = FlowDifference(written, readBack, c, f); !d.isEmpty())
        return d;
  for (int t = 0; t < SCalibrationImage::TableCount; ++t)
    if (QString d = TableDifference(written, readBack, t); !d.isEmpty())
      return d;
  return {};
}

}   // namespace CalibrationTransfer

using namespace CalibrationTransfer;

TCalibrationTransfer::TCalibrationTransfer(TCommunication &link, std::function<void(int)> progress,
                                           std::function<bool()> cancelled)
    : Link(link), Progress(std::move(progress)), Cancelled(std::move(cancelled))
{
}

template <typename F> TCalibrationTransfer::EResult TCalibrationTransfer::Repeat(F &&request, const QString &what)
{
  for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
    if (Cancelled && Cancelled())
      return EResult::Cancelled;
    if (request())
      return EResult::Done;
  }
  Failed = what;
  return EResult::NoAnswer;
}

TCalibrationTransfer::EResult TCalibrationTransfer::ReadBlock(int calibration, int firstFlow, std::uint8_t *buffer)
{
  return Repeat(
      [&] {
        // A short answer must never leave the previous block's bytes behind.
        // Only a whole block is an answer: the bytes a short one leaves out would be kept as zeros
        // that the ECU does not hold.
        std::memset(buffer, 0, SCalibrationImage::BlockSize);
        return Link.ReadCalibrationBlock(buffer, SCalibrationImage::BlockSize, std::uint8_t(calibration),
                                         std::uint8_t(firstFlow)) == SCalibrationImage::BlockSize;
      },
      BlockName(calibration, firstFlow));
}

TCalibrationTransfer::EResult TCalibrationTransfer::ReadTableSlot(int table, std::uint8_t *buffer)
{
  return Repeat(
      [&] {
        // Every byte that reaches a point must have come; table 3's two bytes beyond its 16 points
        // may come or not.
        std::memset(buffer, 0, SCalibrationImage::TableSlot);
        return Link.ReadTableData(buffer, TableCapacity(table), Tables[std::size_t(table)].Number) >=
               Tables[std::size_t(table)].Size;
      },
      TableName(table));
}

TCalibrationTransfer::EResult TCalibrationTransfer::Read(SCalibrationImage &image)
{
  image = SCalibrationImage{};
  int step = 0;
  for (int f = 0; f < SCalibrationImage::FlowsPerMap; f += 2)
    for (int c = 0; c < SCalibrationImage::Maps; ++c) {
      if (const EResult r = ReadBlock(c, f, image.Block(c, f)); r != EResult::Done)
        return r;
      Progress(++step);
    }
  for (int t = 0; t < SCalibrationImage::TableCount; ++t) {
    std::uint8_t buffer[SCalibrationImage::TableSlot];
    if (const EResult r = ReadTableSlot(t, buffer); r != EResult::Done)
      return r;
    std::memcpy(TableSlot(image, t), buffer, std::size_t(TableCapacity(t)));
    Progress(++step);
  }
  image.Held.set();
  return EResult::Done;
}

TCalibrationTransfer::EResult TCalibrationTransfer::WriteParts(SCalibrationImage &image)
{
  int step = 0;
  for (int f = 0; f < SCalibrationImage::FlowsPerMap; f += 2)
    for (int c = 0; c < SCalibrationImage::Maps; ++c) {
      if (image.HoldsBlock(c, f)) {
        if (!image.HoldsFlow(c, f) || !image.HoldsFlow(c, f + 1)) {
          // The flow without data goes back as the ECU holds it.
          std::uint8_t ecu[SCalibrationImage::BlockSize];
          if (const EResult r = ReadBlock(c, f, ecu); r != EResult::Done)
            return r;
          const int missing = image.HoldsFlow(c, f) ? f + 1 : f;
          const int held = missing ^ 1;
          std::memcpy(image.FlowBytes(c, missing), ecu + (missing & 1) * SCalibrationImage::HalfSize,
                      SCalibrationImage::HalfSize);
          // The spare bytes behind the held flow's points as well: the block goes back whole.
          std::memcpy(image.FlowBytes(c, held) + TFlow::MaxPoints,
                      ecu + (held & 1) * SCalibrationImage::HalfSize + TFlow::MaxPoints,
                      SCalibrationImage::HalfSize - TFlow::MaxPoints);
          image.Held.set(std::size_t(SCalibrationImage::FlowBit(c, missing)));
        }
        const EResult r = Repeat(
            [&] {
              return Link.WriteCalibrationBlock(image.Block(c, f), SCalibrationImage::BlockSize, std::uint8_t(c),
                                                std::uint8_t(f));
            },
            BlockName(c, f));
        if (r != EResult::Done)
          return r;
      }
      Progress(++step);
    }
  for (int t = 0; t < SCalibrationImage::TableCount; ++t) {
    if (image.HoldsTable(t)) {
      const EResult r = Repeat(
          [&] { return Link.WriteTable(TableSlot(image, t), Tables[std::size_t(t)].Size, Tables[std::size_t(t)].Number); },
          TableName(t));
      if (r != EResult::Done)
        return r;
    }
    Progress(++step);
  }
  return EResult::Done;
}

// Each flow is compared the moment it can be told to be the first difference, so the check ends
// at the first one and names the same one FirstDifference would over the whole read: a block
// holds two flows of one map, and every first flow of a pair of blocks comes before every second
// one, so the first flow of a block is compared when it comes in and the second ones when the
// last block of the pair is in.
TCalibrationTransfer::EResult TCalibrationTransfer::Check(const SCalibrationImage &written, QString &difference)
{
  SCalibrationImage readBack;
  int step = Steps;
  for (int f = 0; f < SCalibrationImage::FlowsPerMap; f += 2) {
    for (int c = 0; c < SCalibrationImage::Maps; ++c) {
      if (written.HoldsBlock(c, f))
        if (const EResult r = ReadBlock(c, f, readBack.Block(c, f)); r != EResult::Done)
          return r;
      Progress(++step);
      if (!(difference = FlowDifference(written, readBack, c, f)).isEmpty())
        return EResult::Differs;
    }
    for (int c = 0; c < SCalibrationImage::Maps; ++c)
      if (!(difference = FlowDifference(written, readBack, c, f + 1)).isEmpty())
        return EResult::Differs;
  }
  for (int t = 0; t < SCalibrationImage::TableCount; ++t) {
    if (written.HoldsTable(t)) {
      std::uint8_t buffer[SCalibrationImage::TableSlot];
      if (const EResult r = ReadTableSlot(t, buffer); r != EResult::Done)
        return r;
      std::memcpy(TableSlot(readBack, t), buffer, std::size_t(TableCapacity(t)));
    }
    Progress(++step);
    if (!(difference = TableDifference(written, readBack, t)).isEmpty())
      return EResult::Differs;
  }
  return EResult::Done;
}

TCalibrationTransfer::SWriteResult TCalibrationTransfer::WriteChecked(SCalibrationImage &image)
{
  SWriteResult result;
  result.Result = WriteParts(image);
  if (result.Result == EResult::Done) {
    // An acknowledged write is not yet a stored one: read back what was sent and compare.
    result.Phase = EPhase::Checking;
    result.Result = Check(image, result.Difference);
  }
  result.FailedAt = Failed;
  return result;
}
