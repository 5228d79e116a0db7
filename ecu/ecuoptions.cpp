/*
 * Turns the zolt-ecu command line into an SEcuOptions. SOptionSet holds every option with its
 * default, and Configure registers them on a QCommandLineParser. ParseEcuOptions reads the values
 * in a fixed order: general switches, device intervals and faults, identity, engine, then
 * bootloader and replay. It stops at the first bad value and reports it through Fail. Fields
 * written before that failure keep their new values. EcuHelpText builds the same parser only to
 * render the help.
 */
#include "ecuoptions.h"

#include <QCommandLineParser>

namespace {

// Options given a fourth constructor argument have a default, so value() returns it when the
// option is absent. Options with no value name are switches, read only through isSet.
struct SOptionSet {
  QCommandLineOption Help{{"h", "help"}, "Show this help and exit."};
  QCommandLineOption ShowVersion{"version", "Show the version and exit."};
  QCommandLineOption State{"state", "Keep calibrations, parameters and the uploaded firmware image in FILE: loaded "
                                    "at start (a missing file is created with the defaults), saved after every "
                                    "write request, after an upload and at exit.",
                           "FILE"};
  QCommandLineOption LiveInterval{"live-interval-ms", "Send a live data packet every N ms of its own accord "
                                                      "(default 100; 0 sends one only when asked).",
                                  "N", "100"};
  QCommandLineOption ExtraInterval{"extra-interval-ms", "Send one of the packets 81, 97, 161 every N ms "
                                                        "(default 3000; 0 never).",
                                   "N", "3000"};
  QCommandLineOption LiveDuringTransfers{"live-during-transfers",
                                         "Go on sending live data and housekeeping packets while answering a "
                                         "transfer. By default they wait, as the ECU's do, from an answer to a "
                                         "request other than the live data request until 200 ms after the last "
                                         "one."};
  // Read inverted into SEcuOptions::Pacing, so pacing is on unless this switch is given.
  QCommandLineOption NoPacing{"no-pacing", "Pass bytes both ways as fast as the pseudo-terminal takes them instead "
                                           "of at the line rate of the baud rate set by the other end (9600 baud: "
                                           "960 bytes/s)."};
  QCommandLineOption Drop{"drop-answers", "Leave out an answer with probability P (0..1); writes are still stored.",
                          "P", "0"};
  QCommandLineOption Corrupt{"corrupt", "Send a packet with a wrong check with probability P (0..1).", "P", "0"};
  QCommandLineOption WrongEcho{"wrong-echo-first", "Answer every block and table request first with the echo "
                                                   "(and data) of another block or table, then correctly."};
  QCommandLineOption Delay{"answer-delay-ms", "Send every answer N ms late.", "N", "0"};
  // It has no default, so it is read only when set; otherwise ShortAnswers keeps the value
  // SFaultSettings starts with.
  QCommandLineOption Short{"short-answers", "Cut the data of every block, table and parameter answer to N bytes "
                                             "after its echo, as a confused ECU would.",
                           "N"};
  // ParseEcuOptions sets SilentAfterMs to -1 before reading this. TEcuDevice::Received arms
  // silence only for values of 0 or more, so leaving the option out never silences the ECU.
  QCommandLineOption Silent{"silent-after-ms", "Fall silent for good N ms after the first byte received.", "N"};
  QCommandLineOption Garbage{"garbage", "Put noise bytes (with pieces of the packet marker) before a packet with "
                                        "probability P (0..1).",
                             "P", "0"};
  QCommandLineOption Seed{"seed", "Seed of every injected fault (default 1), so runs can be repeated.", "N", "1"};
  // Named "version-text" so that it does not clash with the "version" switch of ShowVersion.
  QCommandLineOption Version{"version-text", "Version text of the identity answer (default \"ZOLT 2.15\", at most "
                                             "12 characters).",
                             "TEXT", "ZOLT 2.15"};
  QCommandLineOption Id{"identifier", "Identifier of the identity answer, 8 hex digits (default 1234ABCD).", "HEX",
                        "1234ABCD"};
  QCommandLineOption Flags{"flags", "Flags byte of the identity answer (default 3).", "N", "3"};

  QCommandLineOption FlashSize{"flash-size", "Bootloader: flash size in bytes, a whole number of 64-byte blocks "
                                              "(default 32768). The bootloader asks for this many bytes: a shorter "
                                              "firmware file fails the upload, a longer one is cut at this size.",
                                "BYTES", "32768"};
  QCommandLineOption BootId{"boot-id", "Bootloader: its four identification bytes, 8 hex digits (default 5A4F4C54).",
                            "HEX", "5A4F4C54"};
  QCommandLineOption BootStall{"boot-stall-after", "Bootloader: stop asking for blocks after N blocks (a stalled "
                                                   "upload).",
                               "N"};
  QCommandLineOption BootFail{"boot-fail-after", "Bootloader: end the upload with \"E\" after N blocks.", "N"};
  QCommandLineOption BootSilent{"boot-silent", "Bootloader: say nothing at all, not even its \"B\", as an ECU whose "
                                               "bootloader did not start: the manager waits for a first block "
                                               "that never comes."};
  QCommandLineOption Replay{"replay", "Play the packet log FILE (Log.zlp) back: its live packets in order at the "
                                      "live interval, each request answered with the next recorded packet of the "
                                      "answer type (from the ECU's own memory where the log holds none). Playing "
                                      "starts with the first request, so nothing is lost before the manager "
                                      "listens; after the last recorded live packet the ECU sends its own.",
                            "FILE"};

  QCommandLineOption FuelError{"fuel-error", "The engine needs PCT % more fuel than a fresh ECU's injection maps "
                                              "give (negative: less), so it runs lean (rich) by that much until the map is "
                                              "corrected; over the whole map or only flows A-B and points C-D (from 1), "
                                              "e.g. 10@12-16:8-20; several separated by commas.",
                                "PCT[@A-B:C-D]"};
  QCommandLineOption Warm{"warm", "The engine is at running temperature from the start."};
  QCommandLineOption Drive{"drive", "How the engine runs: \"sweep\" (idle to high revs and back every 20 s, the "
                                    "default) or \"steps\" (steady operating points across the map, 1.5 s each).",
                           "KIND", "sweep"};
  QCommandLineOption LambdaDelay{"lambda-delay-ms", "The oxygen sensor reports the mixture of N ms (of the clock) before: "
                                                  "the AFR of a moment belongs to where the engine was then.",
                                 "N", "0"};
  QCommandLineOption TimeScale{"time-scale", "The engine's time runs N times faster than the clock (1 to 20).", "N",
                               "1"};

  // QCommandLineParser lists options in the order they were added, so this list sets the order of
  // the help text. It does not have to follow the order of the members.
  QList<QCommandLineOption> All() const
  {
    return {Help,      ShowVersion, State,     LiveInterval, ExtraInterval, LiveDuringTransfers, NoPacing,
            Drop,      Corrupt,     WrongEcho, Delay,        Silent,        Short,        Garbage,             Seed,
            Version,   Id,          Flags,     FlashSize,    BootId,        BootStall,           BootFail,
            BootSilent, Replay,     FuelError, Warm,         Drive,         TimeScale,           LambdaDelay};
  }
};

// Stores the message and returns false, so a caller can report and leave in one statement. error
// must point to a QString.
bool Fail(QString *error, const QString &text)
{
  *error = text;
  return false;
}

bool Probability(const QCommandLineParser &p, const QCommandLineOption &o, double &out, QString *error)
{
  bool ok = false;
  out = p.value(o).toDouble(&ok);
  if (!ok || out < 0.0 || out > 1.0)
    return Fail(error, QStringLiteral("--%1 needs a probability from 0 to 1, not \"%2\"").arg(o.names().last(), p.value(o)));
  return true;
}

// Allows 0 and up. Since the value lands in an int, a value too large for an int fails toInt and
// is rejected like "-5".
bool Count(const QCommandLineParser &p, const QCommandLineOption &o, int &out, QString *error)
{
  bool ok = false;
  out = p.value(o).toInt(&ok);
  if (!ok || out < 0)
    return Fail(error, QStringLiteral("--%1 needs a whole number of 0 or more, not \"%2\"").arg(o.names().last(), p.value(o)));
  return true;
}

// Also reads --replay, which is not a bootloader option, and is the last step of ParseEcuOptions.
// For example the default 32768 passes as 512 blocks of 64.
bool ParseBootOptions(const QCommandLineParser &parser, const SOptionSet &set, SEcuOptions &options, QString *error)
{
  SBootloaderSettings &b = options.Boot;
  if (!Count(parser, set.FlashSize, b.FlashSize, error))
    return false;
  // 0 % 64 is 0, so zero needs its own check. A value such as 100 fails the multiple test.
  if (b.FlashSize == 0 || b.FlashSize % SBootloaderSettings::BlockSize != 0 ||
      b.FlashSize > SBootloaderSettings::MaxFlashSize)
    return Fail(error, QStringLiteral("--flash-size needs a multiple of 64 from 64 to %1, not \"%2\"")
                         .arg(SBootloaderSettings::MaxFlashSize)
                         .arg(parser.value(set.FlashSize)));
  bool ok = false;
  const QString id = parser.value(set.BootId);
  b.Id = id.toUInt(&ok, 16);
  // toUInt in base 16 also accepts shorter strings such as "ABC", so the length check is what
  // enforces exactly 8 digits.
  if (!ok || id.size() != 8)
    return Fail(error, QStringLiteral("--boot-id needs 8 hexadecimal digits, not \"%1\"").arg(id));
  // Stall and fail counts are read only when given; otherwise SBootloaderSettings keeps its own
  // values.
  if (parser.isSet(set.BootStall) && !Count(parser, set.BootStall, b.StallAfterBlocks, error))
    return false;
  if (parser.isSet(set.BootFail) && !Count(parser, set.BootFail, b.FailAfterBlocks, error))
    return false;
  b.Silent = parser.isSet(set.BootSilent);
  options.ReplayFile = parser.value(set.Replay);
  // "--replay=" is set but has an empty value, which would otherwise read as no replay at all.
  if (parser.isSet(set.Replay) && options.ReplayFile.isEmpty())
    return Fail(error, QStringLiteral("--replay needs a packet log file"));
  return true;
}

// Shared by ParseEcuOptions and EcuHelpText, so the help lists exactly the options that are
// parsed.
void Configure(QCommandLineParser &parser, const SOptionSet &set)
{
  parser.setApplicationDescription(
    "The virtual Zolt ECU: serves the ECU's protocol on a pseudo-terminal.\n"
    "Prints \"port: /dev/pts/N\" as its first line, then serves until SIGTERM or SIGINT.");
  parser.addOptions(set.All());
}

// PCT[@A-B:C-D], several separated by commas; flows A-B and points C-D counted from 1.
bool FuelErrors(const QString &spec, std::vector<SFuelError> &errors, QString *error)
{
  // SkipEmptyParts drops empty pieces: "10,,5" gives two parts, and an empty spec adds nothing and
  // returns true.
  for (const QString &part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    SFuelError e;
    // Two '@' signs give three pieces, which the size check below rejects.
    const QStringList pieces = part.trimmed().split(QLatin1Char('@'));
    bool ok = false;
    e.Percent = pieces[0].toDouble(&ok);
    // PCT must be above -90 and at most 200, so -90 itself fails while 200 passes.
    if (!ok || pieces.size() > 2 || e.Percent <= -90.0 || e.Percent > 200.0)
      return Fail(error, QStringLiteral("--fuel-error needs PCT[@A-B:C-D] with PCT above -90 and at most 200, not \"%1\"").arg(part));
    if (pieces.size() == 2) {
      const QStringList region = pieces[1].split(QLatin1Char(':'));
      // Turns 1-based "A-B" into 0-based first and last. A single number such as "12" yields one
      // piece, so first and last are both 11. "12-16" gives 11..15, and "16-12" fails because
      // first is greater than last.
      auto range = [](const QString &text, int limit, int &first, int &last) {
        const QStringList ends = text.split(QLatin1Char('-'));
        bool okFirst = false, okLast = false;
        // value() returns an empty string for a missing piece, and toInt then fails, which rejects
        // it.
        first = ends.value(0).toInt(&okFirst) - 1;
        last = ends.value(ends.size() - 1).toInt(&okLast) - 1;
        return ends.size() <= 2 && okFirst && okLast && first >= 0 && first <= last && last < limit;
      };
      // The region needs exactly one ':'. Flows are limited to 16 and points to 27, matching the
      // map size.
      if (region.size() != 2 || !range(region[0], 16, e.FirstFlow, e.LastFlow) ||
          !range(region[1], 27, e.FirstPoint, e.LastPoint))
        return Fail(error, QStringLiteral("--fuel-error: flows run 1-16 and points 1-27, not \"%1\"").arg(pieces[1]));
    }
    // Parts parsed before a failing one stay in errors.
    errors.push_back(e);
  }
  return true;
}

}   // namespace

// parse(), unlike process(), neither exits nor prints on --help or --version. The caller acts on
// Help and Version instead, and unknown options come back as errorText.
bool ParseEcuOptions(const QStringList &arguments, SEcuOptions &options, QString *error)
{
  SOptionSet set;
  QCommandLineParser parser;
  Configure(parser, set);
  if (!parser.parse(arguments))
    return Fail(error, parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return Fail(error, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
  options.Help = parser.isSet(set.Help);
  options.Version = parser.isSet(set.ShowVersion);
  options.StateFile = parser.value(set.State);
  options.Pacing = !parser.isSet(set.NoPacing);

  SEcuDeviceSettings &d = options.Device;
  SFaultSettings &f = d.Faults;
  // Count rejects a negative seed, so the cast to uint32 only ever sees values from 0 up to the
  // int maximum.
  int seed = 0;
  if (!Count(parser, set.LiveInterval, d.LiveIntervalMs, error) ||
      !Count(parser, set.ExtraInterval, d.ExtraIntervalMs, error) ||
      !Probability(parser, set.Drop, f.DropAnswers, error) || !Probability(parser, set.Corrupt, f.Corrupt, error) ||
      !Probability(parser, set.Garbage, f.Garbage, error) || !Count(parser, set.Delay, f.AnswerDelayMs, error) ||
      !Count(parser, set.Seed, seed, error))
    return false;
  d.LiveDuringTransfers = parser.isSet(set.LiveDuringTransfers);
  f.Seed = static_cast<std::uint32_t>(seed);
  f.WrongEchoFirst = parser.isSet(set.WrongEcho);
  // Reset to -1 so that only an explicit --silent-after-ms turns silence on.
  f.SilentAfterMs = -1;
  if (parser.isSet(set.Short) && !Count(parser, set.Short, f.ShortAnswers, error))
    return false;
  if (parser.isSet(set.Silent) && !Count(parser, set.Silent, f.SilentAfterMs, error))
    return false;

  const QByteArray version = parser.value(set.Version).toLatin1();
  // The limit counts bytes after Latin-1 conversion, so "ZOLT 2.15" uses 9 of the 12.
  if (version.size() > 12)
    return Fail(error, QStringLiteral("--version-text holds at most 12 characters"));
  d.Identity.Version = version.toStdString();
  bool ok = false;
  const QString id = parser.value(set.Id);
  // Same rule as --boot-id: toUInt in base 16 plus an exact length of 8.
  d.Identity.Id = id.toUInt(&ok, 16);
  if (!ok || id.size() != 8)
    return Fail(error, QStringLiteral("--identifier needs 8 hexadecimal digits, not \"%1\"").arg(id));
  int flags = 0;
  // Either a Count failure or a value above 255 ends here. In the Count case this message replaces
  // the one Count wrote.
  if (!Count(parser, set.Flags, flags, error) || flags > 255)
    return Fail(error, QStringLiteral("--flags needs a number from 0 to 255"));
  d.Identity.Flags = static_cast<std::uint8_t>(flags);

  SEngineSettings &engine = d.Engine;
  if (parser.isSet(set.FuelError) && !FuelErrors(parser.value(set.FuelError), engine.FuelErrors, error))
    return false;
  engine.Warm = parser.isSet(set.Warm);
  const QString drive = parser.value(set.Drive);
  // The match is exact and case-sensitive, so "Sweep" is rejected.
  if (drive != QLatin1String("sweep") && drive != QLatin1String("steps"))
    return Fail(error, QStringLiteral("--drive is \"sweep\" or \"steps\", not \"%1\"").arg(drive));
  engine.Drive = drive == QLatin1String("steps") ? SEngineSettings::EDrive::Steps : SEngineSettings::EDrive::Sweep;
  engine.TimeScale = parser.value(set.TimeScale).toDouble(&ok);
  if (!ok || engine.TimeScale < 1.0 || engine.TimeScale > 20.0)
    return Fail(error, QStringLiteral("--time-scale needs a number from 1 to 20, not \"%1\"").arg(parser.value(set.TimeScale)));
  if (!Count(parser, set.LambdaDelay, engine.LambdaDelayMs, error))
    return false;
  // The bootloader and replay options come last, and their result is the result of the whole
  // parse.
  return ParseBootOptions(parser, set, options, error);
}

// Builds a fresh option set and parser only to render the help, without parsing any arguments.
QString EcuHelpText()
{
  SOptionSet set;
  QCommandLineParser parser;
  Configure(parser, set);
  return parser.helpText();
}
