// zolt-cli write-firmware: the same upload as the program's "Write Firmware", with a text
// progress line; exit 0 only after the bootloader said it has finished.

#include "cli.h"
#include "link/communication.h"
#include "session/ecusession.h"
#include "session/firmwareupload.h"

namespace {

// A bootloader asks for its first block within a second of the line going to 57600 baud, and
// says "B" again every second until it is answered. Ten seconds leave room for a slow adapter or
// an ECU being switched on, and still answer a script before anyone wonders whether it hangs.
constexpr int FirstBlockLimitMs = 10000;

}   // namespace

int CmdWriteFirmware(const SCliArgs &args)
{
  if (args.Port.isEmpty())
    return Fail(QStringLiteral("write-firmware needs --port PATH"));
  if (args.Operands.isEmpty())
    return Fail(QStringLiteral("write-firmware needs FILE.zbf"));
  TEcuSession session;
  session.Link().SetPortName(args.Port);
  int lastPercent = -1;
  const TEcuSession::SFirmwareResult result = session.UploadFirmware(
      args.Operands[0],
      [&](int position, int size) {
        const int percent = int(qint64(position) * 100 / size);
        if (percent != lastPercent) {
          ShowProgress(QStringLiteral("writing firmware: %1 % (%2 of %3 bytes)").arg(percent).arg(position).arg(size));
          lastPercent = percent;
        }
      },
      FirstBlockLimitMs);
  if (!result.Started)
    return Fail(QStringLiteral("Failed to load firmware: %1").arg(result.StartError));
  const SFirmwareOutcome &outcome = result.Outcome;
  EndProgress();
  session.Link().ClosePort();
  if (outcome.Result == EFirmwareResult::NoBlockAsked)
    return Fail(QStringLiteral("no bootloader on %1 asked for a block within %2 s, so nothing was written: check the "
                               "cable and that the ECU is switched on, then run write-firmware again")
                  .arg(args.Port)
                  .arg(FirstBlockLimitMs / 1000));
  if (!outcome.Loaded())
    return Fail(QStringLiteral("Failed to load firmware\n") + FirmwareFailureText(outcome));
  Out() << "Firmware is loaded\n";
  return 0;
}
