// zolt-cli commands that watch the ECU: info and live.

#include "cli.h"
#include "link/communication.h"
#include "logs/datalog.h"
#include "link/messages.h"
#include "link/readinfo.h"
#include "link/threadcontroller.h"
#include "link/waituntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <functional>

int CmdInfo(const SCliArgs &args)
{
  TCommunication link;
  QDeadlineTimer deadline(5000);
  if (!ConnectLink(link, args.Port, 3000))
    return 1;
  SVersionFirmware identity;
  while (!link.ReadVersion(identity)) {
    if (deadline.hasExpired() || !link.IsPortOpen())
      return Fail(QStringLiteral("the ECU on %1 did not answer the identity request").arg(args.Port));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  Out() << "version: " << identity.Version.trimmed() << '\n'
        << "id: " << identity.Id.trimmed() << '\n'
        << "flags: " << identity.FlagLetters() << '\n';
  return 0;
}

namespace {

// Live packets come several times a second and the link calls the line silent after
// TCommunication::SilentLineMs; five seconds without one is no hiccup but an ECU that is off,
// unplugged or on another port, and a script waiting on it deserves an answer.
constexpr int LiveSilenceLimitMs = 5000;

// Receives the live records of the polling thread and prints those that came from the ECU.
// Hands every live record that came from the ECU to take(), count of them (or without end).
class TLiveSink : public QObject {
public:
  TLiveSink(int count, std::function<bool(const SInfo &)> take) : Remaining(count), Take(std::move(take))
  {
    SinceRecord.start();
  }
  bool Done() const { return Remaining == 0 || Failed; }
  bool HasFailed() const { return Failed; }
  bool SilentTooLong() const { return SinceRecord.hasExpired(LiveSilenceLimitMs); }
  int Taken() const { return Rows; }
  int LateRecords() const { return Late; }

protected:
  void customEvent(QEvent *event) override
  {
    if (event->type() != WM_READINFO || Done())
      return;
    const SInfo &info = static_cast<TReadInfoEvent *>(event)->Info;
    // While the line is silent the polling thread posts zero records for the windows to show
    // "no data"; they are not data and never become rows.
    if (info.Valid == 0)
      return;
    // A record that comes after the line was already silent is a late answer: its values are of
    // a moment long gone. It counts as a failed poll, and the silence limit keeps running.
    const bool late = Rows > 0 && SinceAny.isValid() && SinceAny.elapsed() > TCommunication::SilentLineMs;
    SinceAny.restart();
    if (late) {
      ++Late;
      return;
    }
    if (!Take(info)) {
      Failed = true;
      return;
    }
    SinceRecord.restart();
    ++Rows;
    if (Remaining > 0)
      --Remaining;
  }

private:
  int Remaining;
  std::function<bool(const SInfo &)> Take;
  int Rows = 0;
  int Late = 0;
  bool Failed = false;
  QElapsedTimer SinceRecord;
  QElapsedTimer SinceAny;
};

// Polls the ECU on port and hands its live records to take() until count were taken, take()
// fails (it has told why) or the ECU falls silent. The exit code.
int WatchLive(const QString &port, int count, const std::function<bool(const SInfo &)> &take)
{
  TCommunication link;
  if (!OpenLink(link, port))
    return 1;
  TMessages messages;
  TLiveSink sink(count, take);
  messages.Add(&sink);
  TThreadController polling;
  polling.Start(std::make_unique<TReadInfo>(&messages, &link));
  while (!WaitUntil([&sink] { return sink.Done() || sink.SilentTooLong(); }, 1000)) {
  }
  polling.Stop(TThreadController::EJoin::DispatchEvents);
  messages.Remove(&sink);
  if (sink.HasFailed())
    return 1;
  if (sink.Done())
    return 0;
  const int seconds = LiveSilenceLimitMs / 1000;
  if (sink.Taken() == 0)
    return Fail(QStringLiteral("no live data from the ECU on %1 within %2 s: check the cable, the port and that the ECU "
                               "is switched on")
                    .arg(port)
                    .arg(seconds));
  if (sink.LateRecords() > 0)
    return Fail(QStringLiteral("the ECU on %1 answers late: for %2 s after %3 records its live data came only after the "
                               "line had fallen silent (%4 late records left out); check the cable and the ECU")
                    .arg(port)
                    .arg(seconds)
                    .arg(sink.Taken())
                    .arg(sink.LateRecords()));
  return Fail(QStringLiteral("the ECU on %1 fell silent: no live data for %2 s after %3 records; check the cable and "
                             "that the ECU is switched on")
                  .arg(port)
                  .arg(seconds)
                  .arg(sink.Taken()));
}

}   // namespace

int CmdLive(const SCliArgs &args)
{
  Out() << LiveCsvHeader() << '\n';
  Out().flush();
  return WatchLive(args.Port, args.Count, [](const SInfo &info) {
    Out() << LiveCsvRow(info) << '\n';
    Out().flush();
    return true;
  });
}

int CmdRecord(const SCliArgs &args)
{
  if (args.Operands.size() != 1)
    return Fail(QStringLiteral("record needs OUT.zlf"));
  DataLog::TWriter log;
  if (!log.Open(args.Operands[0]))
    return Fail(QStringLiteral("%1: %2").arg(args.Operands[0], log.ErrorString()));
  // Records are written whole one by one: an interrupted recording keeps what came before.
  const int code = WatchLive(args.Port, args.Count, [&log](const SInfo &info) {
    if (log.Append(info))
      return true;
    Fail(QStringLiteral("%1: %2; the records before are kept").arg(log.FileName(), log.ErrorString()));
    return false;
  });
  log.Close();
  return code;
}
