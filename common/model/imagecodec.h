#pragma once
// The calibration memory and the model, both ways: the byte scaling of the 48 map blocks and 7
// tables, which flow travels where, the encoding of the model for a write (points nobody changed
// as the bytes they came as) and the decoding of a read, and the comparison of a write with what
// was read back. No request is made here (TCalibrationTransfer does that).

#include "model/calibration.h"
#include "protocol/calibrationimage.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

class TFlow;

namespace ImageCodec {

// One table of the transfer: its number on the wire, the other calibration it holds, the bytes
// written, its byte factor and whether its bytes are signed.
struct STable {
  std::uint8_t Number;
  int Other;
  int Size;
  double Factor;
  bool Signed;
};
inline constexpr std::array<STable, 7> Tables{{{1, 0, 18, 2.0, false},
                                               {2, 1, 18, 2.0, false},
                                               {3, 2, 16, 2.0, false},
                                               {4, 3, 16, 2.0, true},
                                               {6, 5, 18, 10.0, false},
                                               {8, 6, 16, 1.0, false},
                                               {9, 7, 16, 1.0, false}}};

std::uint8_t *TableSlot(SCalibrationImage &image, int table);   // index into Tables
const std::uint8_t *TableSlot(const SCalibrationImage &image, int table);
int TableCapacity(int table);                                   // 16 for table 4, 18 otherwise

// value x factor to the nearest whole byte value, held inside the byte: a value above a byte's
// range is sent as the byte's maximum, never wrapped into a small number.
std::uint8_t EncodeValue(double value, double factor, bool isSigned);
double DecodeByte(std::uint8_t byte, double factor, bool isSigned);

// Where the bytes of one flow of the model travel: its bit in SCalibrationImage::Held, its scaling
// and how many of its points travel. Bit -1 for "UOZ Knock", which never travels.
struct SFlowPlace {
  int Bit = -1;
  double Factor = 1.0;
  bool Signed = false;
  int Points = 0;
};
SFlowPlace PlaceOf(int group, int index, int flow);
std::uint8_t *FlowBytes(SCalibrationImage &image, const SFlowPlace &place);
const std::uint8_t *FlowBytes(const SCalibrationImage &image, const SFlowPlace &place);

// The flows that hold data, as bytes. A point whose value is still what the reference's byte
// reads as goes out as that byte (the model rounds to its steps: 5 of the injection map's byte
// values share 4 steps, "INJ Start" 123 reads as 12), everything else is encoded anew. A flow
// without data that the reference holds is taken from it, so a block goes out whole.
// loaded: the bytes the values of loaded flows were made from (a restore point's own), which come
// before the reference's for the points whose value they still read as.
SCalibrationImage Encode(const TAllCalibration &calibrations, const SCalibrationImage &reference = {},
                         const SCalibrationImage &loaded = {});
// The byte a write sends for point i of a flow that holds data: the loaded byte where the value
// still reads as it, else the reference's where it does, else the value encoded anew.
std::uint8_t PointByte(const TFlow &flow, const SFlowPlace &place, int i, const SCalibrationImage &reference,
                       const SCalibrationImage &loaded);
// The blocks (both flows) and tables of an encoded image whose bytes differ from what the
// reference holds of them (anything the reference does not hold differs); only what the image
// holds is looked at.
decltype(SCalibrationImage::Held) ChangedParts(const SCalibrationImage &image, const SCalibrationImage &reference);
// The flows and tables (their bits) that the flows of the set given in set order travel in, and
// for a map flow the other flow of its block too: what a write of those flows sends.
decltype(SCalibrationImage::Held) PartsOfFlows(const QList<int> &setIndexes);
// Points of the image's flows that differ from the reference's bytes.
int ChangedPoints(const SCalibrationImage &image, const SCalibrationImage &reference,
                  const decltype(SCalibrationImage::Held) &within);

// After a load: every flow it took (takenFrom names, per flow of the set, the flow of the file it
// came from, -1 for none) drops the bytes behind it in loaded and takes those of fileImage, the
// ECU's bytes kept beside the file, where there are any (null for a file without them).
void TakeLoadedBytes(SCalibrationImage &loaded, const SCalibrationImage *fileImage,
                     const std::array<int, SCalibrationSnapshot::FlowCount> &takenFrom);
// Stores what the image holds into every flow that is enabled or holds no data yet (a lock
// protects data; a flow without data has none to protect).
void Decode(const SCalibrationImage &image, TAllCalibration &calibrations);
// Whether the image holds the flow and every travelling point of it reads as the flow's value.
bool FlowMatchesImage(const TFlow &flow, const SCalibrationImage &image, int group, int index, int flowIndex);

// Where a written image and the one read back differ, in words for the user; empty when the
// ECU holds what was sent (only what the written image holds is compared, and only points).
QString FirstDifference(const SCalibrationImage &written, const SCalibrationImage &readBack);
// Where one flow (or table) of a written image and the one read back differ, in words; empty when
// they agree or it was not written.
QString FlowDifference(const SCalibrationImage &written, const SCalibrationImage &readBack, int calibration, int flow);
QString TableDifference(const SCalibrationImage &written, const SCalibrationImage &readBack, int table);

}   // namespace ImageCodec
