// zolt-cli autotune: fuel corrections of the injection maps from recorded drives, written into a
// copy of a calibration file.

#include "link/communication.h"
#include "link/messages.h"
#include "link/waituntil.h"
#include "model/autotune.h"
#include "model/fuelloop.h"
#include "session/ecusession.h"
#include "session/onlinewriter.h"
#include "model/calibration.h"
#include "files/loaddefaults.h"
#include "files/calibrationfiles.h"
#include "cli.h"
#include "logs/datalog.h"
#include "model/paramblocks.h"
#include "model/tableedit.h"

#include <QFile>
#include <QElapsedTimer>
#include <QLocale>
#include <cmath>

namespace {

// More records per cell than a day of driving gives one cell is a typo, not a setting.
constexpr int MaxMinRecords = 1000000;

// An absent option leaves value as the caller set it, so defaults stand. The C locale reads "0.5"
// whatever the system locale is. Infinity and nan are refused. A failure is reported through Fail
// and returns false.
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

// Options are read over the defaults already in settings. The first bad option is reported and
// stops the reading, and settings may then be half filled.
bool Settings(const SCliArgs &args, const TAllCalibration &model, SAutotuneSettings &settings)
{
  // The value is read as a double first, so the range check runs before any conversion to int.
  double minRecords = settings.MinRecords;
  if (!Number(args, "target", settings.TargetAfr) || !Number(args, "max-change", settings.MaxChangePercent) ||
      !Number(args, "warm", settings.WarmC) || !Number(args, "min-records", minRecords) ||
      !Number(args, "delay-ms", settings.LambdaDelayMs) || !Number(args, "max-spread", settings.MaxSpreadAfr))
    return false;
  // Checked before it becomes an int: 1e20 or nan do not fit one.
  if (!(minRecords >= 1 && minRecords <= MaxMinRecords) || minRecords != std::trunc(minRecords))
    return Fail(QStringLiteral("--min-records needs a whole number from 1 to %1, not \"%2\"")
                    .arg(MaxMinRecords)
                    .arg(args.Options.value(QStringLiteral("min-records")))),
           false;
  // By this point a value such as 12.5 or 0 has already been refused; 40 passes and becomes 40.
  settings.MinRecords = int(minRecords);
  if (args.Options.contains(QStringLiteral("map"))) {
    const QString name = args.Options.value(QStringLiteral("map"));
    // -2 marks a name that is not matched yet. The name is compared, ignoring case, with the names
    // of maps 4 and 5.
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
    // At most 1 MiB of the file is read and parsed into the grid; a parse error names the file.
    if (!TableEdit::FromText(QString::fromUtf8(file.read(1 << 20)), table, error))
      return Fail(QStringLiteral("%1: %2").arg(path, error)), false;
    settings.TargetTable = table;
  }
  // The settings are checked as a whole last, after each option was checked on its own; a
  // non-empty text is the reason for refusing them.
  if (const QString refused = TAutotune::Check(settings); !refused.isEmpty())
    return Fail(refused), false;
  return true;
}

}   // namespace

namespace {

// Receives the live records of the polling thread for the loop.
class TLoopFeed : public QObject {
public:
  explicit TLoopFeed(TFuelLoop &loop) : Loop(loop) {}
  int Records = 0;

protected:
  void customEvent(QEvent *event) override
  {
    if (event->type() != WM_READINFO)
      return;
    const SInfo &info = static_cast<TReadInfoEvent *>(event)->Info;
    // Only valid records with RecordNo 0 reach the loop and count toward Records.
    if (info.Valid && info.RecordNo == 0) {
      Loop.Add(info);
      ++Records;
    }
  }

private:
  TFuelLoop &Loop;
};

// zolt-cli autotune --live: the closed loop without a window, for --minutes, one CSV line per
// changed cell per period; the corrections go to the ECU as online edits.
int AutotuneLive(const SCliArgs &args)
{
  if (args.Port.isEmpty())
    return Fail(QStringLiteral("autotune --live needs --port PATH"));
  double minutes = 0;
  if (!Number(args, "minutes", minutes))
    return 1;
  // The range is more than 0 and at most 1440 minutes. Because the default is 0, a run without
  // --minutes is refused.
  if (!(minutes > 0 && minutes <= 24 * 60))
    return Fail(QStringLiteral("autotune --live needs --minutes N, more than 0 and at most a day"));
  TEcuSession session;
  SAutotuneSettings tune;
  SFuelLoopSettings loop;
  if (!Settings(args, session.Calibrations(), tune) || !Number(args, "period", loop.PeriodS) ||
      !Number(args, "step", loop.StepPercent) || !Number(args, "blend", loop.BlendWeight))
    return 1;
  if (const QString refused = TFuelLoop::Check(tune, loop); !refused.isEmpty())
    return Fail(refused);
  if (!session.Connect(args.Port))
    return Fail(QStringLiteral("%1: %2").arg(args.Port, session.Link().LastPortError()));
  // Waits up to 5 s for the link to be alive and the ECU identified before anything is read.
  if (!WaitUntil([&] { return session.Link().IsLinkAlive() && session.Link().IsIdentified(); }, 5000))
    return Fail(QStringLiteral("no live data from the ECU on %1 within 5 s: check the cable, the port and that the ECU is "
                               "switched on")
                    .arg(args.Port));
  // What the ECU holds, read whole: the model the loop corrects, and the restore point of the car.
  const TEcuSession::SResult read = session.ReadCalibrations({});
  if (TransferFailed(read, QStringLiteral("reading the calibrations")))
    return 1;
  // Every correction is a write: without a restore point of what the car had, none is sent.
  if (!read.RestorePointError.isEmpty())
    return Fail(QStringLiteral("no restore point of what the ECU holds could be kept (%1), so the loop did not start: "
                               "free some space or make the folder writable")
                    .arg(read.RestorePointError));
  EnableAllFlows(session.Calibrations());
  session.Online().SetOn(true);
  QString unsent;
  // Keeps the last reason a send failed, for the final error message; a later failure overwrites
  // an earlier one.
  QObject::connect(&session.Online(), &TOnlineWriter::SendFailed, [&unsent](const QString &why) { unsent = why; });
  TFuelLoop fuel(session.Calibrations(), tune, loop);
  TLoopFeed feed(fuel);
  session.Messages().Add(&feed);
  fuel.Start();
  Out() << "period,map,row,column,rpm,records,afr,spread,old,new,blended\n";
  Out().flush();
  const QLocale c = QLocale::c();
  QElapsedTimer clock;
  clock.start();
  // For example, 1.5 minutes gives 90000 ms.
  const qint64 endMs = qint64(minutes * 60'000);
  for (int period = 1; clock.elapsed() < endMs; ++period) {
    // A period's due time is capped at the end. With PeriodS 20 and 1.5 minutes, periods 1 to 4
    // are due at 20 s to 80 s. Period 5 waits only to 90 s, which is short of its full 100 s, so
    // the check below breaks before a partial step.
    const qint64 due = std::min(endMs, qint64(period * loop.PeriodS * 1000));
    // The timeout is the time left plus 100 ms, so the wait should end on the condition and not on
    // the timeout.
    WaitUntil([&] { return clock.elapsed() >= due; }, int(due - clock.elapsed()) + 100);
    if (clock.elapsed() < qint64(period * loop.PeriodS * 1000))
      break;   // the time asked for ends within this period
    // Writes one CSV line per cell that Step returns. Row and column are 1-based. Blended cells
    // leave afr and spread empty.
    for (const SAutotuneCell &cell : fuel.Step()) {
      const TCalibration *map = session.Calibrations().GetCalibration(0, cell.Map);
      Out() << period << ',' << map->Name() << ',' << cell.Flow + 1 << ',' << cell.Point + 1 << ','
            << map->Flow(0)->AxisValue(cell.Point) << ',' << cell.Records << ','
            << (cell.Blended ? QString() : c.toString(cell.MeanAfr, 'f', 2)) << ','
            << (cell.Blended ? QString() : c.toString(cell.Spread, 'f', 2)) << ',' << c.toString(cell.Current, 'f', 3)
            << ',' << c.toString(cell.Proposed, 'f', 3) << ',' << (cell.Blended ? 1 : 0) << '\n';
    }
    Out().flush();
    // If the link drops, the loop waits up to 5 s for it to come back, and otherwise ends early.
    if (!session.Link().IsLinkAlive() && !WaitUntil([&] { return session.Link().IsLinkAlive(); }, 5000))
      break;
  }
  // The loop is stopped and the feed removed before the final wait, so no new records are added
  // while the last edits are sent.
  fuel.Stop();
  session.Messages().Remove(&feed);
  // What the last period changed is on its way: it is let arrive.
  WaitUntil([&] { return !session.Online().IsSending() && session.Online().Unsent().none(); }, 10000);
  const bool allSent = session.Online().Unsent().none();
  session.Online().SetOn(false);
  session.Disconnect();
  if (!allSent)
    return Fail(QStringLiteral("corrections were not all sent to the ECU (%1); run autotune --live again to send them")
                    .arg(unsent.isEmpty() ? QStringLiteral("the ECU stopped answering") : unsent));
  // A closed port and no records at all mean the ECU never delivered live data.
  if (!session.Link().IsPortOpen() && feed.Records == 0)
    return Fail(QStringLiteral("no live record came from the ECU on %1: nothing was corrected").arg(args.Port));
  return 0;
}

}   // namespace

// Without --live, the operands are one or more logs, then IN, then OUT, so at least 3 are needed.
int CmdAutotune(const SCliArgs &args)
{
  if (args.Has("live"))
    return AutotuneLive(args);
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
  // The test k + 2 < size visits every log and skips IN and OUT. StartLog is called before each
  // log.
  for (qsizetype k = 0; k + 2 < args.Operands.size(); ++k) {
    tune.StartLog();
    if (!ForEachLogRecord(args.Operands[k], [&tune](const SInfo &record) { tune.Add(record); }))
      return 1;
  }
  // --map picks one map; without it, both maps 4 and 5 are tuned.
  const std::vector<int> maps = settings.Map >= 0 ? std::vector<int>{settings.Map} : std::vector<int>{4, 5};
  bool any = false;
  // Once a map has a proposal, || skips HasProposal for the rest.
  for (int map : maps)
    any = any || tune.HasProposal(model, map);
  if (!any)
    return Fail(QStringLiteral("no cell has enough steady warm records; %1 was not written").arg(out));

  Out() << "map,row,column,rpm,records,afr,old,new\n";
  const QLocale c = QLocale::c();
  // Only cells whose value changes are listed. Accept then applies the map's proposals to the
  // model that is saved below.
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
  // The parameter blocks loaded from IN are written into OUT along with the tuned maps.
  if (!SaveZf2File(out, model, &params, error))
    return Fail(QStringLiteral("%1: %2").arg(out, error));
  return 0;
}
