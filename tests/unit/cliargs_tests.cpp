/*
 * Checks ParseArgs by splitting each test line into words and comparing every field of the parsed
 * SCliArgs with a table of expected values. A second test covers every name in CommandOptions,
 * both with a value and with none. A third checks the exact error text of each refused line.
 * Options may come before, between or after the command and its operands.
 */
#include "cliargs.h"

#include <gtest/gtest.h>

namespace {

// Splitting on single spaces and skipping empty parts turns "" into an empty list, so an empty
// Operands or Options column compares equal to a parse that found nothing.
QStringList Words(const char *line) { return QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

std::string Text(const QString &s) { return s.toStdString(); }

}   // namespace

TEST(CliArgs, CommandsOperandsAndOptionsAnywhere)
{
  struct SCase {
    const char *Line;
    const char *Port;
    const char *Command;
    const char *Operands;   // space-separated
    const char *Format;
    int Count;
    const char *Options;    // name=value, space-separated
  };
  // A Count of -1 marks a line with no --count. Empty strings stand for options that were not
  // given.
  const SCase cases[] = {
      {"info --port /dev/pts/3", "/dev/pts/3", "info", "", "", -1, ""},
      {"--port /dev/ttyUSB0 live --count 5", "/dev/ttyUSB0", "live", "", "", 5, ""},
      {"log drive.zlf --format json --count 0", "", "log", "drive.zlf", "json", 0, ""},
      {"log-stats a.zlf --map UOZ b.zlf --format csv", "", "log-stats", "a.zlf b.zlf", "csv", -1, "map=UOZ"},
      {"autotune a.zlf in.zf2 out.zf2 --target 13.5 --min-records 4 --max-change 10 --warm 70 --target-table t.csv", "",
       "autotune", "a.zlf in.zf2 out.zf2", "", -1, "max-change=10 min-records=4 target=13.5 target-table=t.csv warm=70"},
      // The value after an option is taken whatever it looks like.
      {"show --format --count f.zf2", "", "show", "f.zf2", "--count", -1, ""},
      {"set-port Setting.ini /dev/pts/1 plugins", "", "set-port", "Setting.ini /dev/pts/1 plugins", "", -1, ""},
      // A later option of the same name wins.
      {"live --count 3 --count 7 --port a --port b", "b", "live", "", "", 7, ""},
      {"", "", "", "", "", -1, ""},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.Line);
    SCliArgs args;
    QString error;
    ASSERT_TRUE(ParseArgs(Words(c.Line), args, error)) << Text(error);
    EXPECT_EQ(Text(args.Port), c.Port);
    EXPECT_EQ(Text(args.Command), c.Command);
    EXPECT_EQ(args.Operands, Words(c.Operands));
    EXPECT_EQ(Text(args.Format), c.Format);
    EXPECT_EQ(args.Count, c.Count);
    QStringList options;
    // The expected options are written in name order, not the order they appear on the line. In
    // the autotune case target comes first on the line but fourth here, so the comparison relies
    // on Options iterating by key.
    for (auto it = args.Options.cbegin(); it != args.Options.cend(); ++it)
      options << it.key() + QLatin1Char('=') + it.value();
    EXPECT_EQ(options, Words(c.Options));
  }
}

TEST(CliArgs, EveryCommandOptionTakesAValue)
{
  // Each name is tried after the autotune command. The value "v" must land in Options and never in
  // Operands.
  for (const QString &name : CommandOptions) {
    SCOPED_TRACE(Text(name));
    SCliArgs args;
    QString error;
    ASSERT_TRUE(ParseArgs({QStringLiteral("autotune"), QStringLiteral("--") + name, QStringLiteral("v")}, args, error));
    EXPECT_EQ(args.Options.value(name), QStringLiteral("v"));
    EXPECT_TRUE(args.Operands.isEmpty()) << "the value is no operand";

    SCliArgs missing;
    // The same option as the last word, with nothing after it, must be refused with the "needs a
    // value" text.
    EXPECT_FALSE(ParseArgs({QStringLiteral("autotune"), QStringLiteral("--") + name}, missing, error));
    EXPECT_EQ(error, QStringLiteral("--%1 needs a value").arg(name));
  }
}

TEST(CliArgs, RefusedLinesSayWhy)
{
  struct SCase {
    const char *Line;
    const char *Error;
  };
  // Count must be a non-negative whole number, so five, -1 and 2.5 are each refused with the word
  // quoted back. Option names are case-sensitive, so --Map is unknown even though --map is
  // accepted. An unknown option is refused even before the command.
  const SCase cases[] = {
      {"info --port", "--port needs a value"},
      {"log f.zlf --format", "--format needs a value"},
      {"live --count", "--count needs a value"},
      {"live --count five", "--count needs a whole number, not \"five\""},
      {"live --count -1", "--count needs a whole number, not \"-1\""},
      {"live --count 2.5", "--count needs a whole number, not \"2.5\""},
      {"live --verbose", "unknown option --verbose"},
      {"show f.zf2 --Map UOZ", "unknown option --Map"},
      {"--help-me info", "unknown option --help-me"},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.Line);
    SCliArgs args;
    QString error;
    EXPECT_FALSE(ParseArgs(Words(c.Line), args, error));
    EXPECT_EQ(Text(error), c.Error);
  }
}
