/*
 * Runs zolt-cli: it takes the arguments, answers help and version itself, parses the rest into
 * SCliArgs and hands them to the one command named, whose return value becomes the exit status.
 * Help is checked before parsing, so it works even beside words the parser would refuse. Parse
 * errors and unknown commands go through Fail, which means exit code 1 and one line on stderr.
 * Both output streams are flushed before main returns.
 */
#include "cli.h"
#include "cliargs.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// The help text is written out unchanged for --help or -h and when no arguments are given; the
// seventeen command names it lists are the keys of the dispatch table below.
const char *const Usage = R"(Usage: zolt-cli [--port PATH] COMMAND [OPERANDS] [OPTIONS]

The serial ports:
  ports [--format csv|json]
                       list the serial ports and the ports of running virtual ECUs: the name
                       to give as --port (the stable /dev/serial/by-id name of a USB adapter
                       where there is one, which stays the same in any socket), the device,
                       and the adapter's description, manufacturer and serial number
                       (csv: name,device,description,manufacturer,serial; json: {"ports":
                       [{"name", "device", "description", "manufacturer", "serial",
                       "virtual"}]}). A port that refuses this user asks for the dialout
                       group: sudo usermod -aG dialout $USER, then log in again

Commands that talk to the ECU (need --port PATH: a name that ports prints, or a virtual ECU's
/dev/pts/N):
  info                 print the ECU identity: "version: ...", "id: ...", "flags: ..." (3 lines)
  live [--count N]     print the ECU's live records as CSV rows as the polling thread reads
                       them; N rows then exit, otherwise until interrupted; exit 1 when no
                       record comes for 5 s
  record OUT.zlf [--count N]
                       record live records into a data log (as the Logging window does); N
                       records then exit, otherwise until interrupted
  read-calibration OUT.zf2
                       read all calibrations and both parameter blocks into a calibration file
                       (refused before the ECU is asked when OUT.zf2 cannot be written)
  write-calibration FILE.zf2 [--all] [--no-restore-point]
                       read what the ECU holds (points the file leaves as they are go back as
                       the ECU's own bytes; a restore point written back gives the ECU exactly
                       the bytes it held), keep it as a restore point, write the blocks and
                       tables whose bytes differ from it (--all: every one the file holds data
                       for), then read them back and compare; prints how many it wrote.
                       Nothing is written when the restore point cannot be kept, unless
                       --no-restore-point says to write without one
  read-params [--format json]
                       print both parameter blocks: every field by name in the editor's units
                       (rpm, degrees, volts...), and the raw bytes
  write-params FILE.json [--no-restore-point]
                       write a document as read-params prints it: the raw bytes (when present),
                       then the named fields on top; fields left out keep what the ECU holds;
                       read back and compared. A value its field cannot hold refuses the whole
                       document before the port is opened, a changed value the parameter
                       editor would not take (its range, its lists) before anything is
                       written. What the ECU held is kept as a restore point first, as for
                       write-calibration
  write-firmware FILE.zbf
                       upload firmware through the bootloader (57600 baud); progress on
                       stderr; exit 0 only when the bootloader reports the end; exit 1
                       when it asks for no block within 10 s
  autotune --live --minutes N [--map NAME] [--period S] [--step PCT] [--delay-ms MS]
           [--max-spread AFR] [--blend W] [--target AFR] [--min-records N] [--max-change PCT]
                       the closed loop of fuel corrections while the car is driven, for N
                       minutes: every S (15) seconds the cells with enough steady records and a
                       spread of their AFR within AFR (0.6) move toward the target, each by at
                       most PCT (5) percent a period and PCT (15) since the start; the AFR is
                       taken for where the engine was MS (150) ms before; cells between
                       corrected ones follow by W (1, none at 0). The corrections go to the ECU
                       as online edits, checked by reading back; one CSV line per changed cell
                       per period. What the ECU held is kept as a restore point first

Commands over files:
  autotune LOG.zlf [LOG2.zlf ...] IN.zf2 OUT.zf2 [--map NAME] [--target AFR]
           [--target-table FILE] [--min-records N] [--max-change PCT] [--warm C]
           [--delay-ms MS] [--max-spread AFR]
                       fuel corrections of the injection maps from drives: a cell with at least
                       N (10) steady warm (C, 60) records in run mode gets its time times mean
                       AFR / target (14.7, or per cell from a 16 x 27 table), by at most PCT (15)
                       percent; OUT.zf2 is IN.zf2 with those cells changed; one CSV line per
                       changed cell. --map "INJ 1" or "INJ 2" takes every record for that map
                       (by default the one in use for the record's ignition table); the AFR
                       is taken for where the engine was MS (150) ms before, and a cell whose
                       AFR spreads wider than AFR (0.6) waits for more records
  show FILE [--format json|csv]
                       print all 14 calibrations of a .zf2, .zfd, .z5u or .kvd file (json by
                       default: {"calibrations": [{"name", "kind", "axis", "flows"}], "params",
                       "paramsExt"}; a flow or block the file holds no data for is null)
  convert FILE OUT.zf2 convert any of the four file types into a current calibration file
  history [ID] [--count N]
                       list the restore points, newest first, as time,identifier,kind,path;
                       every read and write of the program and of zolt-cli keeps one (a .zf2
                       file to load or write back)
  set-port INI PORT [PLUGIN_DIR]
                       select the port (and the plug-in folder) in the settings file INI
  log FILE.zlf [--format csv|json] [--count N]
                       print the records of a data log with the columns of live, RecordNo
                       first and Time last (ISO 8601 local time; csv by default; json:
                       {"records": [{column: value}]})
  log-stats LOG.zlf [LOG2.zlf ...] --map NAME [--format csv|json]
                       cell statistics of the logs over a map ("UOZ Petrol 1" ... "INJ 2"):
                       per flow (row 1..16, the flow FlowValue names) and nearest point of the
                       speed axis (column 1..27, rpm its axis value) the number of records with
                       the engine turning, their mean AFR and mean advance; cells without
                       records left out (csv: row,column,rpm,flow,records,afr,advance; json:
                       {"map", "records", "cells": [...]})
  packets FILE.zlp [--count N]
                       print a packet log, one line per packet: number (from 0), type,
                       length and the payload in hexadecimal ("-" when empty); a file whose
                       records are not packet records is refused

Options:
  --port PATH          the serial port of the ECU
  --count N            number of rows for live, record, log and packets
  --format csv|json    output format where a command offers both
  --map NAME           the map of log-stats
  --all                write-calibration writes every block and table the file holds, not
                       only those that differ from the ECU
  --no-restore-point   write-calibration and write-params write even when no restore point
                       of what the ECU held can be kept (a full disk, a folder that cannot be
                       written)
  --help               this text
  --version            the version

Exit status: 0 on success, 1 with one error line on stderr otherwise.
)";

}   // namespace

int main(int argc, char **argv)
{
  // The application object must exist before arguments() is read, and it provides the event loop
  // that the link helpers drive with processEvents while they wait on the ECU.
  QCoreApplication app(argc, argv);
  // mid(1) drops the program's own name, so argList holds only the words that were typed after it,
  // and an empty list means no arguments.
  const QStringList argList = QCoreApplication::arguments().mid(1);
  // A help flag anywhere in the list wins over everything else, even after a command: zolt-cli log
  // x.zlf --help prints the text and exits 0. With no arguments the text is printed too, but the
  // exit code is 1, because nothing was run.
  if (argList.isEmpty() || argList.contains(QLatin1String("--help")) || argList.contains(QLatin1String("-h"))) {
    Out() << Usage;
    Out().flush();
    return argList.isEmpty() ? 1 : 0;
  }
  // The version is printed only when --version is the only word; beside other words it reaches
  // ParseArgs, which refuses it as an unknown option because it is in neither CommandOptions nor
  // CommandSwitches.
  if (argList == QStringList{QStringLiteral("--version")}) {
    Out() << "zolt-cli " << ZOLT_VERSION << '\n';
    Out().flush();
    return 0;
  }
  SCliArgs args;
  QString error;
  // A parse error stops the run before any command starts; Fail prints the reason after the
  // zolt-cli: prefix and gives exit code 1.
  if (!ParseArgs(argList, args, error))
    return Fail(error);
  // Each name maps to the function that runs that command with the parsed args and returns its
  // exit code; the name is matched exactly, case included, against the first word that is no
  // option.
  const std::map<QString, std::function<int(const SCliArgs &)>> commands{
      {QStringLiteral("info"), CmdInfo},
      {QStringLiteral("live"), CmdLive},
      {QStringLiteral("record"), CmdRecord},
      {QStringLiteral("set-port"), CmdSetPort},
      {QStringLiteral("write-firmware"), CmdWriteFirmware},
      {QStringLiteral("show"), CmdShow},
      {QStringLiteral("convert"), CmdConvert},
      {QStringLiteral("read-calibration"), CmdReadCalibration},
      {QStringLiteral("write-calibration"), CmdWriteCalibration},
      {QStringLiteral("log"), CmdLog},
      {QStringLiteral("packets"), CmdPackets},
      {QStringLiteral("log-stats"), CmdLogStats},
      {QStringLiteral("read-params"), CmdReadParams},
      {QStringLiteral("write-params"), CmdWriteParams},
      {QStringLiteral("history"), CmdHistory},
      {QStringLiteral("autotune"), CmdAutotune},
      {QStringLiteral("ports"), CmdPorts},
  };
  // A command line of options alone leaves Command empty, and an empty name is no key, so that
  // case also fails here, as unknown command "".
  const auto command = commands.find(args.Command);
  if (command == commands.end())
    return Fail(QStringLiteral("unknown command \"%1\" (zolt-cli --help lists them)").arg(args.Command));
  // The command does all of its own reporting, and its code is passed on unchanged.
  const int code = command->second(args);
  // The Qt streams are flushed first because they write into the C streams stdout and stderr;
  // those are then flushed as well, so no buffered output is lost when main returns.
  Out().flush();
  Err().flush();
  std::fflush(stdout);
  std::fflush(stderr);
  return code;
}
