// zolt-cli autotune: fuel corrections of the injection maps from recorded drives, written into a
// copy of a calibration file.

#include "model/autotune.h"
#include "model/calibration.h"
#include "files/calibrationfiles.h"
#include "cli.h"
#include "logs/datalog.h"
#include "model/paramblocks.h"
#include "model/tableedit.h"

#include <QFile>
#include <QLocale>
#include <cmath>

namespace {

// More records per cell than a day of driving gives one cell is a typo, not a setting.
constexpr int MaxMinRecords = 1000000;

bool Number(const SCliArgs &args, const char *name, double &value)
{
  const QString text = args.Options.value(QLatin1String(name));
  if (text.isEmpty())
    return true;
  bool ok = false;
  value = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(value)) {
    Fail(QStringLiteral("--%1 needs a number, not \"%2\"").arg(QLatin1String(name), text));
    return false;
  }
  return true;
}

bool Settings(const SCliArgs &args, const TAllCalibration &model, SAutotuneSettings &settings)
{
  double minRecords = settings.MinRecords;
  if (!Number(args, "target", settings.TargetAfr) || !Number(args, "max-change", settings.MaxChangePercent) ||
      !Number(args, "warm", settings.WarmC) || !Number(args, "min-records", minRecords))
    return false;
  // Checked before it becomes an int: 1e20 or nan do not fit one.
  if (!(minRecords >= 1 && minRecords <= MaxMinRecords) || minRecords != std::trunc(minRecords))
    return Fail(QStringLiteral("--min-records needs a whole number from 1 to %1, not \"%2\"")
                    .arg(MaxMinRecords)
                    .arg(args.Options.value(QStringLiteral("min-records")))),
           false;
  settings.MinRecords = int(minRecords);
  if (args.Options.contains(QStringLiteral("map"))) {
    const QString name = args.Options.value(QStringLiteral("map"));
    settings.Map = -2;
    for (int map : {4, 5})
      if (model.GetCalibration(0, map)->Name().compare(name, Qt::CaseInsensitive) == 0)
        settings.Map = map;
    if (settings.Map == -2)
      return Fail(QStringLiteral("--map is \"%1\" or \"%2\", not \"%3\"")
                      .arg(model.GetCalibration(0, 4)->Name(), model.GetCalibration(0, 5)->Name(), name)),
             false;
  }
  if (args.Options.contains(QStringLiteral("target-table"))) {
    const QString path = args.Options.value(QStringLiteral("target-table"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return Fail(QStringLiteral("%1: %2").arg(path, file.errorString())), false;
    TValueGrid table;
    QString error;
    if (!TableEdit::FromText(QString::fromUtf8(file.read(1 << 20)), table, error))
      return Fail(QStringLiteral("%1: %2").arg(path, error)), false;
    settings.TargetTable = table;
  }
  if (const QString refused = TAutotune::Check(settings); !refused.isEmpty())
    return Fail(refused), false;
  return true;
}

}   // namespace

int CmdAutotune(const SCliArgs &args)
{
  if (args.Operands.size() < 3)
    return Fail(QStringLiteral("autotune needs LOG.zlf [LOG2.zlf ...] IN.zf2 OUT.zf2"));
  const QString out = args.Operands.constLast();
  const QString in = args.Operands[args.Operands.size() - 2];
  if (CalibrationFileType(out) != ECalibrationFileType::Zf2)
    return Fail(QStringLiteral("%1: the result is written as a .zf2 file").arg(out));
  TAllCalibration model;
  SParamBlocks params;
  if (!LoadCalibrationInto(in, model, params))
    return 1;
  SAutotuneSettings settings;
  if (!Settings(args, model, settings))
    return 1;

  TAutotune tune(settings);
  for (qsizetype k = 0; k + 2 < args.Operands.size(); ++k) {
    tune.StartLog();
    if (!ForEachLogRecord(args.Operands[k], [&tune](const SInfo &record) { tune.Add(record); }))
      return 1;
  }
  const std::vector<int> maps = settings.Map >= 0 ? std::vector<int>{settings.Map} : std::vector<int>{4, 5};
  bool any = false;
  for (int map : maps)
    any = any || tune.HasProposal(model, map);
  if (!any)
    return Fail(QStringLiteral("no cell has enough steady warm records; %1 was not written").arg(out));

  Out() << "map,row,column,rpm,records,afr,old,new\n";
  const QLocale c = QLocale::c();
  for (int map : maps) {
    const TCalibration *calibration = model.GetCalibration(0, map);
    for (const SAutotuneCell &cell : tune.Cells(model, map))
      if (cell.Changes)
        Out() << calibration->Name() << ',' << cell.Flow + 1 << ',' << cell.Point + 1 << ','
              << calibration->Flow(0)->AxisValue(cell.Point) << ',' << cell.Records << ','
              << c.toString(cell.MeanAfr, 'f', 2) << ',' << c.toString(cell.Current, 'f', 3) << ','
              << c.toString(cell.Proposed, 'f', 3) << '\n';
    tune.Accept(model, map);
  }
  QString error;
  if (!SaveZf2File(out, model, &params, error))
    return Fail(QStringLiteral("%1: %2").arg(out, error));
  return 0;
}
