// The helpers every zolt-cli command shares: its output streams, the one error line, opening the
// link to the ECU and loading a calibration file as the program's load dialog would.

#include "model/calibration.h"
#include "files/calibrationfiles.h"
#include "cli.h"
#include "link/communication.h"
#include "files/loaddefaults.h"
#include "model/paramblocks.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>

QTextStream &Out()
{
  // Created on first call and kept for the whole run, so every command writes through this one
  // buffered stream; its text reaches the terminal only when it is flushed.
  static QTextStream out(stdout);
  return out;
}

QTextStream &Err()
{
  static QTextStream err(stderr);
  return err;
}

namespace {
// True while a progress line has been written without its newline; ShowProgress, EndProgress and
// Fail all read or change it.
bool ProgressOpen = false;
}   // namespace

void ShowProgress(const QString &text)
{
  // The carriage return goes back to the start of the line, so each text is written over the last
  // one; the flush shows it at once even though no newline follows.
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
  // The stream and the C buffer under it are both flushed first, so everything printed before
  // appears ahead of the error line.
  Out().flush();
  std::fflush(stdout);
  EndProgress();
  Err() << "zolt-cli: " << message << Qt::endl;
  std::fflush(stderr);
  // Returning 1 lets a command end with return Fail(...).
  return 1;
}

bool OpenLink(TCommunication &link, const QString &port)
{
  if (port.isEmpty()) {
    Fail(QStringLiteral("this command needs --port PATH"));
    return false;
  }
  if (!link.OpenPort(port, TCommunication::DefaultBaudRate)) {
    Fail(QStringLiteral("cannot open %1: %2").arg(port, link.LastPortError()));
    return false;
  }
  return true;
}

bool ConnectLink(TCommunication &link, const QString &port, int timeoutMs)
{
  if (!OpenLink(link, port))
    return false;
  QDeadlineTimer deadline(timeoutMs);
  // processEvents lets the link handle incoming data on this thread while it waits; the short
  // sleep keeps the loop from spinning the processor.
  while (!link.IsLinkAlive() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  if (!link.IsLinkAlive()) {
    // The timeout is shown in seconds: 3000 ms prints as 3 s, and 2500 ms as 2.5 s.
    Fail(QStringLiteral("the ECU on %1 does not answer (no data within %2 s)").arg(port).arg(timeoutMs / 1000.0));
    return false;
  }
  return true;
}

bool LoadCalibrationInto(const QString &path, TAllCalibration &model, SParamBlocks &params)
{
  const ECalibrationFileType type = CalibrationFileType(path);
  if (type == ECalibrationFileType::Unknown) {
    Fail(QStringLiteral("%1: %2 (the name must end in zf2, zfd, z5u or kvd)").arg(path, WrongFileText()));
    return false;
  }
  QByteArray bytes;
  QString error;
  if (!ReadFileBytes(path, bytes, error)) {
    Fail(QStringLiteral("%1: %2").arg(path, error));
    return false;
  }
  // Only a zf2 file gets this check before loading; when the check has a Detail, it follows the
  // Message after a space.
  if (type == ECalibrationFileType::Zf2) {
    const SLoadResult check = CheckZf2(bytes);
    if (!check.IsOk()) {
      Fail(QStringLiteral("%1: %2").arg(path, check.Detail.isEmpty() ? check.Message : check.Message + QLatin1Char(' ') + check.Detail));
      return false;
    }
  }
  const SLoadDefaults defaults = DefaultLoad(type, FileContents(type, bytes));
  ApplyLoadFlags(model, defaults.OthersTaken);
  const SLoadResult result = LoadCalibrationBytes(path, bytes, model, &params, defaults.Selection);
  // Every flow is enabled whether or not the load worked, and this happens before the result is
  // looked at.
  EnableAllFlows(model);
  if (!result.IsOk()) {
    Fail(QStringLiteral("%1: %2").arg(path, result.Message));
    return false;
  }
  return true;
}

bool TransferFailed(const TEcuSession::SResult &result, const QString &doing)
{
  using EOutcome = TEcuSession::EOutcome;
  // NothingChanged counts as success, as Done does; Cancelled and NoAnswer fall through to the
  // common message below the switch.
  switch (result.Outcome) {
  case EOutcome::Done:
    return false;
  case EOutcome::NoRestorePoint:
    Fail(QStringLiteral("no restore point of what the ECU holds could be kept (%1), so nothing was written: free some "
                        "space or make the folder writable, or write without one with --no-restore-point")
             .arg(result.RestorePointError));
    return true;
  case EOutcome::NothingToWrite:
    Fail(QStringLiteral("nothing holds data; nothing was written"));
    return true;
  case EOutcome::NothingChanged:
    return false;
  case EOutcome::Busy:
  case EOutcome::NotConnected:
  case EOutcome::NotPaused:
    Fail(QStringLiteral("the ECU does not answer; nothing was sent"));
    return true;
  case EOutcome::Differs:
    Fail(QStringLiteral("the ECU holds other values than were written (first difference: %1)").arg(result.Difference));
    return true;
  case EOutcome::Cancelled:
  case EOutcome::NoAnswer:
    break;
  }
  // When FailedAt is empty, the line ends with doing alone; otherwise a bracket naming FailedAt,
  // what went unanswered, is added after it.
  Fail(result.FailedAt.isEmpty() ? QStringLiteral("the ECU stopped answering while %1").arg(doing)
                                 : QStringLiteral("the ECU stopped answering while %1 (no answer for %2)").arg(doing, result.FailedAt));
  return true;
}

void WarnRestorePoint(const TEcuSession::SResult &result)
{
  // Nothing is said when a restore point was kept; otherwise an open progress line is ended first,
  // so the warning starts a line of its own.
  if (result.RestorePointError.isEmpty())
    return;
  EndProgress();
  Err() << "zolt-cli: no restore point could be kept (" << result.RestorePointError << ")"
        << (result.WroteWithoutRestorePoint ? "; written without one as asked" : "") << '\n';
}
