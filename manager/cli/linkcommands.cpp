// zolt-cli commands that watch the ECU: info and live.

#include "cli.h"
#include "communication.h"
#include "datalog.h"
#include "messages.h"
#include "readinfo.h"
#include "threadcontroller.h"
#include "waituntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <functional>

QTextStream &Out()
{
  static QTextStream out(stdout);
  return out;
}

QTextStream &Err()
{
  static QTextStream err(stderr);
  return err;
}

namespace {
bool ProgressOpen = false;
}   // namespace

void ShowProgress(const QString &text)
{
  Err() << '\r' << text;
  Err().flush();
  ProgressOpen = true;
}

void EndProgress()
{
  if (!ProgressOpen)
    return;
  Err() << '\n';
  Err().flush();
  ProgressOpen = false;
}

int Fail(const QString &message)
{
  Out().flush();
  std::fflush(stdout);
  EndProgress();
  Err() << "zolt-cli: " << message << Qt::endl;
  std::fflush(stderr);
  return 1;
}

bool ConnectLink(TCommunication &link, const QString &port, int timeoutMs)
{
  if (port.isEmpty()) {
    Fail(QStringLiteral("this command needs --port PATH"));
    return false;
  }
  if (!link.OpenPort(port, TCommunication::DefaultBaudRate)) {
    Fail(QStringLiteral("cannot open %1: %2").arg(port, link.LastPortError()));
    return false;
  }
  QDeadlineTimer deadline(timeoutMs);
  while (!link.IsLinkAlive() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  if (!link.IsLinkAlive()) {
    Fail(QStringLiteral("the ECU on %1 does not answer (no data within %2 s)").arg(port).arg(timeoutMs / 1000.0));
    return false;
  }
  return true;
}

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
  bool Failed = false;
  QElapsedTimer SinceRecord;
};

// Polls the ECU on port and hands its live records to take() until count were taken, take()
// fails (it has told why) or the ECU falls silent. The exit code.
int WatchLive(const QString &port, int count, const std::function<bool(const SInfo &)> &take)
{
  TCommunication link;
  if (port.isEmpty())
    return Fail(QStringLiteral("this command needs --port PATH"));
  if (!link.OpenPort(port, TCommunication::DefaultBaudRate))
    return Fail(QStringLiteral("cannot open %1: %2").arg(port, link.LastPortError()));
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
