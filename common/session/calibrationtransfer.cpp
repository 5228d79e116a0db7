#include "session/calibrationtransfer.h"

#include "model/calibration.h"
#include "link/communication.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>



using namespace ImageCodec;

namespace {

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
  decltype(SCalibrationImage::Held) all;
  return ReadParts(image, all.set());
}

int TCalibrationTransfer::PartsToRead(const decltype(SCalibrationImage::Held) &which)
{
  SCalibrationImage mask;
  mask.Held = which;
  int parts = 0;
  for (int f = 0; f < SCalibrationImage::FlowsPerMap; f += 2)
    for (int c = 0; c < SCalibrationImage::Maps; ++c)
      parts += mask.HoldsBlock(c, f) ? 1 : 0;
  for (int t = 0; t < SCalibrationImage::TableCount; ++t)
    parts += mask.HoldsTable(t) ? 1 : 0;
  return parts;
}

TCalibrationTransfer::EResult TCalibrationTransfer::ReadParts(SCalibrationImage &image,
                                                              const decltype(SCalibrationImage::Held) &which)
{
  SCalibrationImage mask;
  mask.Held = which;
  int step = 0;
  // Into buffers of their own: a read that ends early leaves the image as it was.
  SCalibrationImage read = image;
  for (int f = 0; f < SCalibrationImage::FlowsPerMap; f += 2)
    for (int c = 0; c < SCalibrationImage::Maps; ++c) {
      if (!mask.HoldsBlock(c, f))
        continue;
      if (const EResult r = ReadBlock(c, f, read.Block(c, f)); r != EResult::Done)
        return r;
      read.Held.set(std::size_t(SCalibrationImage::FlowBit(c, f)));
      read.Held.set(std::size_t(SCalibrationImage::FlowBit(c, f + 1)));
      Progress(++step);
    }
  for (int t = 0; t < SCalibrationImage::TableCount; ++t) {
    if (!mask.HoldsTable(t))
      continue;
    std::uint8_t buffer[SCalibrationImage::TableSlot];
    if (const EResult r = ReadTableSlot(t, buffer); r != EResult::Done)
      return r;
    std::memcpy(TableSlot(read, t), buffer, std::size_t(TableCapacity(t)));
    read.Held.set(std::size_t(SCalibrationImage::TableBit(t)));
    Progress(++step);
  }
  image = read;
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
