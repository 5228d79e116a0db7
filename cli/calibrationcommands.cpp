// zolt-cli commands over calibration files and the ECU's calibration memory: show, convert,
// read-calibration and write-calibration. They load files with the load dialog's first choices
// for the file's type, and transfer with the same code as the program.

#include "model/calibration.h"
#include "files/calibrationfiles.h"
#include "model/calibrationorigin.h"
#include "model/imagecodec.h"
#include "session/calibrationtransfer.h"
#include "cli.h"
#include "link/communication.h"
#include "files/loaddefaults.h"
#include "session/paramstransfer.h"
#include "files/restorepoints.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <array>

namespace {

QString Number(double v) { return QLocale::c().toString(v, 'g', 10); }
// A value is a byte times its step: 60 × 0.02 is 1.2000000000000002 in binary. Ten significant
// digits keep every step's value and drop that noise, in the JSON as in the CSV.
double Shown(double v) { return Number(v).toDouble(); }

template <typename TBlock> QJsonValue Bytes(const TBlock &block, bool present)
{
  if (!present)
    return QJsonValue::Null;
  QJsonArray array;
  const auto *bytes = reinterpret_cast<const std::uint8_t *>(&block);
  for (std::size_t k = 0; k < sizeof block; ++k)
    array.append(int(bytes[k]));
  return array;
}

void PrintJson(const TAllCalibration &model, const SParamBlocks &params)
{
  QJsonArray calibrations;
  for (int g = 0; g < 2; ++g)
    for (int k = 0; const TCalibration *c = model.GetCalibration(g, k); ++k) {
      QJsonArray axis;
      for (int i = 0; i < c->Flow(0)->Count(); ++i)
        axis.append(c->Flow(0)->AxisValue(i));
      QJsonArray flows;
      for (int f = 0; f < c->Count(); ++f) {
        // A flow the file holds no data for is null, never a row of placeholders.
        if (!c->Flow(f)->HoldsData()) {
          flows.append(QJsonValue::Null);
          continue;
        }
        QJsonArray values;
        for (int i = 0; i < c->Flow(f)->Count(); ++i)
          values.append(Shown(c->Flow(f)->Value(i)));
        flows.append(values);
      }
      calibrations.append(QJsonObject{{QStringLiteral("name"), c->Name()},
                                      {QStringLiteral("kind"), int(c->Kind())},
                                      {QStringLiteral("axis"), axis},
                                      {QStringLiteral("flows"), flows}});
    }
  const QJsonObject root{{QStringLiteral("calibrations"), calibrations},
                         {QStringLiteral("params"), Bytes(params.Main, params.HoldsMain)},
                         {QStringLiteral("paramsExt"), Bytes(params.Extra, params.HoldsExtra)}};
  Out() << QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void PrintCsv(const TAllCalibration &model)
{
  // One row for the axis of each calibration, then one row per flow.
  for (int g = 0; g < 2; ++g)
    for (int k = 0; const TCalibration *c = model.GetCalibration(g, k); ++k) {
      QStringList axis{c->Name(), QStringLiteral("axis")};
      for (int i = 0; i < c->Flow(0)->Count(); ++i)
        axis << QString::number(c->Flow(0)->AxisValue(i));
      Out() << axis.join(QLatin1Char(',')) << '\n';
      for (int f = 0; f < c->Count(); ++f) {
        if (!c->Flow(f)->HoldsData())
          continue;
        QStringList row{c->Name(), QStringLiteral("flow %1").arg(f + 1)};
        for (int i = 0; i < c->Flow(f)->Count(); ++i)
          row << Number(c->Flow(f)->Value(i));
        Out() << row.join(QLatin1Char(',')) << '\n';
      }
    }
}

}   // namespace

int CmdShow(const SCliArgs &args)
{
  if (args.Operands.size() != 1)
    return Fail(QStringLiteral("show needs FILE"));
  if (!args.Format.isEmpty() && args.Format != QLatin1String("json") && args.Format != QLatin1String("csv"))
    return Fail(QStringLiteral("show prints json or csv, not \"%1\"").arg(args.Format));
  TAllCalibration model;
  SParamBlocks params;
  if (!LoadCalibrationInto(args.Operands[0], model, params))
    return 1;
  if (args.Format == QLatin1String("csv"))
    PrintCsv(model);
  else
    PrintJson(model, params);
  return 0;
}

int CmdConvert(const SCliArgs &args)
{
  if (args.Operands.size() != 2)
    return Fail(QStringLiteral("convert needs FILE OUT.zf2"));
  TAllCalibration model;
  SParamBlocks params;
  if (!LoadCalibrationInto(args.Operands[0], model, params))
    return 1;
  QString error;
  if (!SaveZf2File(args.Operands[1], model, &params, error))
    return Fail(QStringLiteral("%1: %2").arg(args.Operands[1], error));
  return 0;
}

namespace {

void Progress(int step, int steps) { ShowProgress(QStringLiteral("%1 of %2").arg(step).arg(steps)); }

const TEcuSession::SControl ShowingProgress{Progress, {}};

}   // namespace

int CmdReadCalibration(const SCliArgs &args)
{
  if (args.Operands.size() != 1)
    return Fail(QStringLiteral("read-calibration needs OUT.zf2"));
  // A read of the whole ECU takes a while; a file that cannot be written is told before it.
  QString error;
  if (!CanWriteFile(args.Operands[0], error))
    return Fail(QStringLiteral("%1: %2; nothing was read").arg(args.Operands[0], error));
  TEcuSession session;
  if (!ConnectLink(session.Link(), args.Port, 3000))
    return 1;
  const TEcuSession::SResult read = session.ReadCalibrations(ShowingProgress);
  if (TransferFailed(read, QStringLiteral("reading the calibrations")))
    return 1;
  EndProgress();
  WarnRestorePoint(read);
  EnableAllFlows(session.Calibrations());
  const TEcuSession::SResult params = session.ReadParameters();
  if (!params.Ok())
    return Fail(QStringLiteral("the ECU did not answer the parameter requests; nothing was saved"));
  WarnRestorePoint(params);
  if (!SaveZf2File(args.Operands[0], session.Calibrations(), &session.Params(), error))
    return Fail(QStringLiteral("%1: %2").arg(args.Operands[0], error));
  return 0;
}

int CmdWriteCalibration(const SCliArgs &args)
{
  if (args.Operands.size() != 1)
    return Fail(QStringLiteral("write-calibration needs FILE.zf2"));
  if (CalibrationFileType(args.Operands[0]) != ECalibrationFileType::Zf2)
    return Fail(QStringLiteral("write-calibration takes a .zf2 file; convert other files first"));
  TEcuSession session;
  if (!LoadCalibrationInto(args.Operands[0], session.Calibrations(), session.Params()))
    return 1;
  if (!session.Calibrations().HoldsData())
    return Fail(QStringLiteral("%1 holds no calibrations; nothing was written").arg(args.Operands[0]));
  if (!ConnectLink(session.Link(), args.Port, 3000))
    return 1;
  // What the ECU holds is read first: the file's values are rounded to the model's steps, and a
  // point the file leaves as the ECU has it must go back as the ECU's own byte. It is also the
  // restore point of what the car had before.
  TEcuSession::SWriteOptions options;
  options.OnlyChanged = !args.Has("all");
  options.WithoutRestorePoint = args.Has("no-restore-point");
  const TEcuSession::SResult result = session.WriteCalibrations(ShowingProgress, options);
  EndProgress();
  if (result.Outcome == TEcuSession::EOutcome::NothingChanged) {
    Out() << "wrote 0 blocks and 0 tables: the ECU holds what the file holds\n";
    return 0;
  }
  if (result.Outcome == TEcuSession::EOutcome::Differs)
    return Fail(QStringLiteral("the ECU holds other values than were written (first difference: %1)").arg(result.Difference));
  if (TransferFailed(result, result.Phase == TEcuSession::EPhase::Reading   ? QStringLiteral("reading what the ECU holds; nothing was written")
                             : result.Phase == TEcuSession::EPhase::Writing ? QStringLiteral("writing; the ECU may hold a partial write")
                                                                             : QStringLiteral("checking what was written")))
    return 1;
  WarnRestorePoint(result);
  Out() << "wrote " << result.BlocksWritten << " blocks and " << result.TablesWritten << " tables, read back and compared\n";
  return 0;
}

int CmdHistory(const SCliArgs &args)
{
  if (args.Operands.size() > 1)
    return Fail(QStringLiteral("history takes at most one ECU identifier"));
  const TRestorePoints points;
  const QList<TRestorePoints::SPoint> list = points.List(args.Operands.value(0));
  int shown = 0;
  for (const TRestorePoints::SPoint &point : list) {
    if (args.Count >= 0 && shown++ >= args.Count)
      break;
    Out() << point.Time.toString(Qt::ISODateWithMs) << ',' << point.Identifier << ',' << point.Kind << ','
          << point.Path << '\n';
  }
  return 0;
}
