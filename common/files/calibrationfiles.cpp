/*
 * Reads and writes calibration files of several layouts into a TAllCalibration and its parameter
 * blocks. CalibrationFileType picks the reader from the name's last three letters.
 * LoadCalibrationFile reads at most MaxFileBytes and passes the bytes to LoadCalibrationBytes,
 * which dispatches through ReadCalibrationData and then stores in the calibrations' origin the
 * table of which file flow each changed flow came from. A *.zf2 is enciphered as a whole with one
 * key; WriteZf2 puts a contents bitmap into it, which Zf2Contents reads back to tell which flows
 * and blocks hold data. Every flow record is FlowRecordValues little-endian doubles.
 */
#include "files/calibrationfiles.h"
#include "model/calibrationorigin.h"
#include "model/imagecodec.h"
#include "files/ecubytesfile.h"
#include "files/filesave.h"

#include "files/cipher.h"
#include "files/fileerrors.h"
#include "files/foreignmaps.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

constexpr int FlowRecordValues = FlowRecordSize / 8;
// These asserts pin the layouts, so moving one offset fails the build instead of shifting data. A
// *.zf2 holds 6 work maps of 16 records, then 8 curve records plus 128 reserved bytes, then the
// two parameter blocks up to the end.
static_assert(Zf2WorkOffset + 6 * 16 * FlowRecordSize == Zf2OtherOffset);
static_assert(Zf2OtherOffset + 8 * FlowRecordSize + 128 == Zf2ParamsOffset);
static_assert(Zf2ParamsOffset + ParamsSize == Zf2ParamsExtOffset);
static_assert(Zf2ParamsExtOffset + ParamsExtSize == Zf2FileSize);
// A *.zfd holds 4 maps of 16 records before its start curve. Its coil charge curve takes two
// records and ends where the parameters begin, and 6 bytes follow them.
static_assert(ZfdMapsOffset + 4 * 16 * FlowRecordSize == ZfdStartOffset);
static_assert(ZfdCoilChargeOffset + 2 * FlowRecordSize == ZfdParamsOffset);
static_assert(ZfdParamsOffset + ParamsSize + 6 == ZfdFileSize);

// Reads one flow record at offset; the caller has checked that it lies inside the data.
void ReadRecord(const QByteArray &data, qsizetype offset, double (&values)[FlowRecordValues]) {
  for (int k = 0; k < FlowRecordValues; ++k)
    values[k] = std::bit_cast<double>(qFromLittleEndian<quint64>(data.constData() + offset + 8 * k));
}

bool Holds(const QByteArray &data, qsizetype offset, qsizetype size) {
  // The end of the span is tested as well as its start, so a record that begins inside the data
  // but runs past its end is refused.
  return offset >= 0 && size >= 0 && data.size() >= offset + size;
}

bool SameKindMaps(const TAllCalibration &calibrations, int source, int target, int limit) {
  // The indexes are checked before GetCalibration results are dereferenced. The kinds must match
  // so that one map's records never fill a map of another layout.
  if (source < 0 || source >= limit || target < 0 || target >= limit)
    return false;
  return calibrations.GetCalibration(0, source)->Kind() ==
         calibrations.GetCalibration(0, target)->Kind();
}

// A whole curve from a file replaces the flow's, when the load dialog chose the flow.
bool TakeFlow(TFlow *flow, const double *values, int n) {
  // A null or disabled flow is left as it was. False tells the caller to record no source for it.
  if (!flow || !flow->IsEnabled())
    return false;
  flow->Assign(values, n);
  return true;
}

bool AllZero(const char *bytes, int size) {
  return std::all_of(bytes, bytes + size, [](char b) { return b == 0; });
}

// Deciphered *.zf2 bytes: which flows and blocks hold data.
SFileContents Zf2Contents(const QByteArray &plain) {
  SFileContents contents;
  const QByteArrayView mark(Zf2ContentsMark, 4);
  // With the mark present, bit k of the bitmap says whether entry k holds data, read least
  // significant bit first. For example, entry 10 is bit 2 of the bitmap's second byte.
  if (plain.size() >= Zf2FileSize && QByteArrayView(plain).sliced(Zf2ContentsOffset, 4) == mark) {
    const char *bits = plain.constData() + Zf2ContentsOffset + 4;
    for (std::size_t k = 0; k < contents.Holds.size(); ++k)
      contents.Holds[k] = (bits[k / 8] >> (k % 8)) & 1;
    return contents;
  }
  // Without the mark, every flow counts as holding data. Both parameter blocks count only when the
  // main block is not all zero, and a file too short counts neither.
  contents.Holds.set();
  const bool params = plain.size() >= Zf2FileSize && !AllZero(plain.constData() + Zf2ParamsOffset, ParamsSize);
  contents.Holds[SFileContents::MainBit] = params;
  contents.Holds[SFileContents::ExtraBit] = params;
  return contents;
}

SLoadResult Result(ELoadStatus status) {
  // Ok gives a default result, and the two format errors carry their translated text. FileError
  // carries no text here; LoadCalibrationFile builds that result itself from the read error.
  switch (status) {
  case ELoadStatus::Ok:
    return {};
  case ELoadStatus::WrongVersion:
    return {status, WrongVersionFileText(), {}};
  case ELoadStatus::WrongFile:
    return {status, WrongFileText(), {}};
  case ELoadStatus::FileError:
    break;
  }
  return {status, {}, {}};
}

// Caps what is read from disk: every format is a few kilobytes, and a large file picked by
// mistake must not be pulled into memory whole. The readers only need the first bytes.
constexpr qint64 MaxFileBytes = 1 << 20;

} // namespace

bool SLoadResult::IsOk() const { return Status == ELoadStatus::Ok; }

QString WrongVersionFileText() {
  return QCoreApplication::translate("TCalibrationFiles", "Wrong version file.");
}

QString WrongFileText() { return QCoreApplication::translate("TCalibrationFiles", "Wrong file."); }

ECalibrationFileType CalibrationFileType(const QString &fileName) {
  // CAR.ZF2 from a memory stick formatted elsewhere is the same file as car.zf2.
  const QString ending = fileName.right(3).toLower();
  // A name shorter than three characters is refused even though right(3) returns it whole. A name
  // that is exactly "zf2" still matches.
  if (fileName.size() < 3)
    return ECalibrationFileType::Unknown;
  if (ending == QLatin1String("zf2"))
    return ECalibrationFileType::Zf2;
  if (ending == QLatin1String("zfd"))
    return ECalibrationFileType::Zfd;
  if (ending == QLatin1String("z5u"))
    return ECalibrationFileType::Z5u;
  if (ending == QLatin1String("kvd"))
    return ECalibrationFileType::Kvd;
  return ECalibrationFileType::Unknown;
}

// ---------------------------------------------------------------------------------------------
// *.zf2

bool SFileContents::HoldsFlow(int group, int index, int flow) const {
  const int at = TAllCalibration::FlowIndex(group, index, flow);
  // A negative index from FlowIndex reads as not held instead of indexing outside the bits.
  return at >= 0 && Holds[std::size_t(at)];
}

QByteArray WriteZf2(const TAllCalibration &calibrations, const SParamBlocks *params) {
  // The image starts zeroed, so reserved areas and blocks left unwritten stay zero.
  QByteArray plain(Zf2FileSize, '\0');
  char *out = plain.data();
  std::memcpy(out, Zf2Signature, Zf2SignatureSize);
  out[Zf2SignatureSize] = '\xFF';

  SFileContents contents;
  // Both groups are walked until GetCalibration returns null, and each flow's HoldsData decides
  // its bit.
  for (int g = 0; g < 2; ++g)
    for (int i = 0; const TCalibration *c = calibrations.GetCalibration(g, i); ++i)
      for (int f = 0; f < c->Count(); ++f)
        contents.Holds[std::size_t(TAllCalibration::FlowIndex(g, i, f))] = c->Flow(f)->HoldsData();
  contents.Holds[SFileContents::MainBit] = params && params->HoldsMain;
  contents.Holds[SFileContents::ExtraBit] = params && params->HoldsExtra;
  std::memcpy(out + Zf2ContentsOffset, Zf2ContentsMark, 4);
  for (std::size_t k = 0; k < contents.Holds.size(); ++k)
    if (contents.Holds[k])
      out[Zf2ContentsOffset + 4 + k / 8] = char(out[Zf2ContentsOffset + 4 + k / 8] | (1 << (k % 8)));

  auto writeFlow = [out](qsizetype offset, const TFlow *flow) {
    double values[FlowRecordValues] = {};   // entries past the point count stay 0.0
    // A null flow writes a record of zeros. GetPoints fills at most FlowRecordValues entries.
    if (flow)
      flow->GetPoints(values, nullptr, FlowRecordValues, 0);
    for (int k = 0; k < FlowRecordValues; ++k)
      qToLittleEndian(std::bit_cast<quint64>(values[k]), out + offset + 8 * k);
  };

  qsizetype offset = Zf2WorkOffset;
  for (int i = 0; i < calibrations.WorkCount(); ++i) {
    const TCalibration *calibration = calibrations.GetCalibration(0, i);
    // Each work map takes MaxFlows records whether or not it has that many flows. This keeps the
    // record positions fixed, and any flow returned as null becomes zeros.
    for (int j = 0; j < TCalibration::MaxFlows; ++j, offset += FlowRecordSize)
      writeFlow(offset, calibration->Flow(j));
  }
  // After the work maps, one record follows for each group-1 calibration, taken from its flow 0.
  for (int i = 0; i < calibrations.OtherCount(); ++i, offset += FlowRecordSize)
    writeFlow(offset, calibrations.GetCalibration(1, i)->Flow(0));

  out[offset] = '\xFF';   // second reserved area, 0xFF then zeros
  // Blocks without data stay zero, as files from before held them.
  if (params && params->HoldsMain)
    std::memcpy(out + Zf2ParamsOffset, &params->Main, ParamsSize);
  if (params && params->HoldsExtra)
    std::memcpy(out + Zf2ParamsExtOffset, &params->Extra, ParamsExtSize);

  // The whole plain image is enciphered, and readers decipher exactly the first Zf2FileSize bytes
  // back.
  return TCipher(CalibrationCipherKey).Encipher(plain);
}

SLoadResult CheckZf2(const QByteArray &fileBytes) {
  // A file shorter than the layout is refused as a whole: a calibration half read from a
  // truncated file must not reach the ECU.
  const QByteArray signature = TCipher(CalibrationCipherKey)
                                  .Decipher(QByteArrayView(fileBytes).first(std::min<qsizetype>(Zf2SignatureSize, fileBytes.size())));
  // Only the signature bytes are deciphered first, so a foreign file is refused as the wrong
  // version before its length matters. A file shorter than the signature fails the compare.
  if (signature != QByteArrayView(Zf2Signature, Zf2SignatureSize))
    return Result(ELoadStatus::WrongVersion);
  if (fileBytes.size() < Zf2FileSize) {
    // The status stays WrongVersion, and the detail gives the sizes, for example "it holds 1000 of
    // the" full layout's bytes.
    SLoadResult cut = Result(ELoadStatus::WrongVersion);
    cut.Detail = QCoreApplication::translate("TCalibrationFiles", "The file was cut off: it holds %1 of the %2 bytes of a calibration file.")
                     .arg(fileBytes.size())
                     .arg(Zf2FileSize);
    return cut;
  }
  return {};
}

SFileContents FileContents(ECalibrationFileType type, const QByteArray &fileBytes) {
  SFileContents contents;
  switch (type) {
  case ECalibrationFileType::Zf2:
    // Bytes past the layout are not deciphered. A *.zf2 too short for the layout yields default
    // contents.
    if (fileBytes.size() >= Zf2FileSize)
      return Zf2Contents(TCipher(CalibrationCipherKey).Decipher(QByteArrayView(fileBytes).first(Zf2FileSize)));
    break;
  case ECalibrationFileType::Zfd:
    // For a *.zfd, every flow of the four work maps and curves 0 to 3 count as present. Only the
    // main parameter block is possible, and only when it lies inside the data and is not all zero.
    for (int i = 0; i < 4; ++i)
      for (int f = 0; f < TCalibration::MaxFlows; ++f)
        contents.Holds.set(std::size_t(TAllCalibration::FlowIndex(0, i, f)));
    for (int other : {0, 1, 2, 3})
      contents.Holds.set(std::size_t(TAllCalibration::FlowIndex(1, other, 0)));
    contents.Holds[SFileContents::MainBit] =
        Holds(fileBytes, ZfdParamsOffset, ParamsSize) && !AllZero(fileBytes.constData() + ZfdParamsOffset, ParamsSize);
    break;
  default:
    break;
  }
  return contents;
}

SLoadResult ReadZf2(const QByteArray &fileBytes, TAllCalibration &calibrations, SParamBlocks *params,
                    const SLoadSelection &selection, TTakenFrom *takenFrom) {
  if (SLoadResult check = CheckZf2(fileBytes); !check.IsOk())
    return check;
  TTakenFrom taken;
  // -1 marks a flow that was not taken from the file.
  taken.fill(-1);
  auto take = [&](int group, int index, int flow, int fromIndex, TFlow *into, const double *values, int n) {
    if (TakeFlow(into, values, n))
      taken[std::size_t(TAllCalibration::FlowIndex(group, index, flow))] = TAllCalibration::FlowIndex(group, fromIndex, flow);
  };
  const QByteArray plain =
      TCipher(CalibrationCipherKey).Decipher(QByteArrayView(fileBytes).first(Zf2FileSize));
  const SFileContents contents = Zf2Contents(plain);
  double record[FlowRecordValues];
  auto workRecord = [](int map, int flow) {
    // For example, map 2, flow 3 lies 35 records past Zf2WorkOffset.
    return Zf2WorkOffset + qsizetype(16 * map + flow) * FlowRecordSize;
  };

  // Normal mode takes every held flow of each work map into the same map. Copy mode takes one
  // map's flows into another. When the kinds differ or an index is out of range, no work map is
  // read, yet the curves and parameters below still are.
  if (!selection.CopyMode) {
    for (int i = 0; i < calibrations.WorkCount(); ++i) {
      TCalibration *calibration = calibrations.GetCalibration(0, i);
      for (int j = 0; j < calibration->Count(); ++j) {
        if (!contents.HoldsFlow(0, i, j))
          continue;
        ReadRecord(plain, workRecord(i, j), record);
        // The point count comes from the target flow, so no more points are taken than the flow
        // holds.
        take(0, i, j, i, calibration->Flow(j), record, calibration->Flow(j)->Count());
      }
    }
  } else if (SameKindMaps(calibrations, selection.Source, selection.Target,
                          calibrations.WorkCount())) {
    const TCalibration *source = calibrations.GetCalibration(0, selection.Source);
    TCalibration *target = calibrations.GetCalibration(0, selection.Target);
    for (int j = 0; j < source->Count(); ++j) {
      if (!source->Flow(j)->IsEnabled() || !contents.HoldsFlow(0, selection.Source, j))
        continue;
      ReadRecord(plain, workRecord(selection.Source, j), record);
      // The count comes from the source flow; matching kinds make it fit the target.
      take(0, selection.Target, j, selection.Source, target->Flow(j), record, source->Flow(j)->Count());
    }
  }

  // The curves are read in both modes, each only when the bitmap marks it held.
  for (int i = 0; i < calibrations.OtherCount(); ++i) {
    if (!contents.HoldsFlow(1, i, 0))
      continue;
    TFlow *flow = calibrations.GetCalibration(1, i)->Flow(0);
    ReadRecord(plain, Zf2OtherOffset + qsizetype(i) * FlowRecordSize, record);
    take(1, i, 0, i, flow, record, flow->Count());
  }
  if (takenFrom)
    *takenFrom = taken;

  // Blocks are copied raw only when the dialog chose parameters, the caller gave storage and the
  // bitmap marks them. A block without data leaves params, flag included, as it was.
  if (selection.Parameters && params) {
    if (contents.HoldsMain()) {
      std::memcpy(&params->Main, plain.constData() + Zf2ParamsOffset, ParamsSize);
      params->HoldsMain = true;
    }
    if (contents.HoldsExtra()) {
      std::memcpy(&params->Extra, plain.constData() + Zf2ParamsExtOffset, ParamsExtSize);
      params->HoldsExtra = true;
    }
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// *.zfd

SLoadResult ReadZfd(const QByteArray &fileBytes, TAllCalibration &calibrations, SParamBlocks *params,
                    const SLoadSelection &selection) {
  constexpr int Maps = 4;
  // A file shorter than the layout is refused as a whole, as every other type is: half a map
  // taken from a truncated file must not reach the ECU beside the values it replaced.
  if (fileBytes.size() < ZfdFileSize)
    return Result(ELoadStatus::WrongFile);
  double record[FlowRecordValues];
  auto mapRecord = [](int map, int flow) {
    return ZfdMapsOffset + qsizetype(16 * map + flow) * FlowRecordSize;
  };
  // Flows from a *.zfd leave no source entry, so their entries keep the -1 that
  // ReadCalibrationData put there.
  auto takeMapFlow = [&](int fileMap, int flow, TFlow *into) {
    if (!into)
      return;
    ReadRecord(fileBytes, mapRecord(fileMap, flow), record);
    TakeFlow(into, record, into->Count());
  };

  if (!selection.CopyMode) {
    for (int i = 0; i < Maps; ++i) {
      TCalibration *calibration = calibrations.GetCalibration(0, i);
      for (int j = 0; j < calibration->Count(); ++j)
        if (calibration->Flow(j)->IsEnabled())
          takeMapFlow(i, j, calibration->Flow(j));
    }
  } else if (SameKindMaps(calibrations, selection.Source, selection.Target, Maps)) {
    const TCalibration *source = calibrations.GetCalibration(0, selection.Source);
    TCalibration *target = calibrations.GetCalibration(0, selection.Target);
    for (int j = 0; j < source->Count(); ++j)
      if (source->Flow(j)->IsEnabled())
        takeMapFlow(selection.Source, j, target->Flow(j));
  }

  // Each named curve goes only to its fixed group-1 index, and only when chosen: start 0, idle 1,
  // coil charge 2, temperature 3.
  auto takeCurve = [&](bool chosen, int other, qsizetype offset) {
    if (!chosen)
      return;
    ReadRecord(fileBytes, offset, record);
    TFlow *flow = calibrations.GetCalibration(1, other)->Flow(0);
    TakeFlow(flow, record, flow->Count());
  };
  takeCurve(selection.Start, 0, ZfdStartOffset);
  takeCurve(selection.Idle, 1, ZfdIdleOffset);
  takeCurve(selection.Temperature, 3, ZfdTemperatureOffset);
  takeCurve(selection.CoilCharge, 2, ZfdCoilChargeOffset);

  // FileContents decides whether the main block holds data, being present and not all zero. A
  // *.zfd has no extra block.
  if (selection.Parameters && params && FileContents(ECalibrationFileType::Zfd, fileBytes).HoldsMain()) {
    std::memcpy(&params->Main, fileBytes.constData() + ZfdParamsOffset, ParamsSize);
    params->HoldsMain = true;
  }

  return {};
}

// ---------------------------------------------------------------------------------------------

SLoadResult ReadCalibrationData(ECalibrationFileType type, const QByteArray &fileBytes,
                                TAllCalibration &calibrations, SParamBlocks *params,
                                const SLoadSelection &selection, TTakenFrom *takenFrom) {
  // Only a *.zf2 can have the ECU's bytes kept beside it; the other readers say nothing of theirs.
  if (takenFrom)
    takenFrom->fill(-1);
  switch (type) {
  case ECalibrationFileType::Zf2:
    return ReadZf2(fileBytes, calibrations, params, selection, takenFrom);
  case ECalibrationFileType::Zfd:
    return ReadZfd(fileBytes, calibrations, params, selection);
  case ECalibrationFileType::Z5u:
    return ReadZ5u(fileBytes, calibrations, selection);
  case ECalibrationFileType::Kvd:
    return ReadKvd(fileBytes, calibrations, selection);
  case ECalibrationFileType::Unknown:
    break;
  }
  // An unknown type reads nothing and reports Ok.
  return {};
}

bool ReadFileBytes(const QString &path, QByteArray &data, QString &errorText) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    errorText = file.errorString();
    return false;
  }
  // Only the first MaxFileBytes are read, so a larger file comes back truncated. The error check
  // catches failures that a short read alone would not show.
  QByteArray bytes = file.read(MaxFileBytes);
  if (file.error() != QFileDevice::NoError) {
    errorText = file.errorString();
    return false;
  }
  // data is replaced only on success, and errorText is cleared so no earlier message lingers.
  data = std::move(bytes);
  errorText.clear();
  return true;
}

bool SaveZf2File(const QString &path, const TAllCalibration &calibrations, const SParamBlocks *params,
                 QString &errorText) {
  return WriteFileBytes(path, WriteZf2(calibrations, params), errorText);
}

SLoadResult LoadCalibrationFile(const QString &path, TAllCalibration &calibrations, SParamBlocks *params,
                                const SLoadSelection &selection) {
  QByteArray bytes;
  QString errorText;
  // An open or read failure carries the system's error text as the result's message.
  if (!ReadFileBytes(path, bytes, errorText))
    return {ELoadStatus::FileError, errorText, {}};
  return LoadCalibrationBytes(path, bytes, calibrations, params, selection);
}

SLoadResult LoadCalibrationBytes(const QString &path, const QByteArray &fileBytes, TAllCalibration &calibrations,
                                 SParamBlocks *params, const SLoadSelection &selection) {
  // The type comes from the path's ending even when the bytes were read by the caller.
  const ECalibrationFileType type = CalibrationFileType(path);
  TTakenFrom taken;
  const SLoadResult result = ReadCalibrationData(type, fileBytes, calibrations, params, selection, &taken);
  const std::optional<SCalibrationImage> beside =
      type == ECalibrationFileType::Zf2 ? EcuBytesFile::ReadBeside(path, fileBytes) : std::nullopt;
  SCalibrationImage loaded = calibrations.Origin().LoadedBytes();
  // This runs even when reading failed. The source table is then all -1, so TakeLoadedBytes is
  // told that no flow came from the file.
  ImageCodec::TakeLoadedBytes(loaded, beside ? &*beside : nullptr, taken);
  calibrations.Origin().SetLoadedBytes(loaded);
  return result;
}
