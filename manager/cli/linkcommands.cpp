// zolt-cli commands that watch the ECU: info and live.

#include "cli.h"
#include "communication.h"
#include "messages.h"
#include "readinfo.h"
#include "threadcontroller.h"
#include "waituntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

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
class TLivePrinter : public QObject {
public:
  explicit TLivePrinter(int count) : Remaining(count) { SinceRecord.start(); }
  bool Done() const { return Remaining == 0; }
  bool SilentTooLong() const { return SinceRecord.hasExpired(LiveSilenceLimitMs); }
  int Printed() const { return Rows; }

protected:
  void customEvent(QEvent *event) override
  {
    if (event->type() != WM_READINFO || Remaining == 0)
      return;
    const SInfo &info = static_cast<TReadInfoEvent *>(event)->Info;
    // While the line is silent the polling thread posts zero records for the windows to show
    // "no data"; they are not data and never become rows.
    if (info.Valid == 0)
      return;
    Out() << LiveCsvRow(info) << '\n';
    Out().flush();
    SinceRecord.restart();
    ++Rows;
    if (Remaining > 0)
      --Remaining;
  }

private:
  int Remaining;
  int Rows = 0;
  QElapsedTimer SinceRecord;
};

}   // namespace

int CmdLive(const SCliArgs &args)
{
  TCommunication link;
  if (args.Port.isEmpty())
    return Fail(QStringLiteral("this command needs --port PATH"));
  if (!link.OpenPort(args.Port, TCommunication::DefaultBaudRate))
    return Fail(QStringLiteral("cannot open %1: %2").arg(args.Port, link.LastPortError()));
  TMessages messages;
  TLivePrinter printer(args.Count);
  messages.Add(&printer);
  Out() << LiveCsvHeader() << '\n';
  Out().flush();
  TThreadController polling;
  polling.Start(std::make_unique<TReadInfo>(&messages, &link));
  while (!WaitUntil([&printer] { return printer.Done() || printer.SilentTooLong(); }, 1000)) {
  }
  polling.Stop(TThreadController::EJoin::DispatchEvents);
  messages.Remove(&printer);
  if (printer.Done())
    return 0;
  const int seconds = LiveSilenceLimitMs / 1000;
  if (printer.Printed() == 0)
    return Fail(QStringLiteral("no live data from the ECU on %1 within %2 s: check the cable, the port and that the ECU "
                               "is switched on")
                  .arg(args.Port)
                  .arg(seconds));
  return Fail(QStringLiteral("the ECU on %1 fell silent: no live data for %2 s after %3 records; check the cable and "
                             "that the ECU is switched on")
                .arg(args.Port)
                .arg(seconds)
                .arg(printer.Printed()));
}
