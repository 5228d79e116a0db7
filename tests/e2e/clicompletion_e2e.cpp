// zolt-cli's bash completion offers what the program's own usage text lists.

#include "programrun.h"
#include "testpaths.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString CompletionScript()
{
  QFile file(TestPaths::SourceDir() + QStringLiteral("/data/zolt-cli.bash-completion"));
  // An unreadable file gives an empty script, which the test rejects before comparing anything.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QSet<QString> Matches(const QString &text, const QString &pattern)
{
  QSet<QString> found;
  // With MultilineOption, ^ matches at the start of every line, and only the first capture group
  // is kept.
  auto it = QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text);
  while (it.hasNext())
    found.insert(it.next().captured(1));
  return found;
}

// The words of the first double-quoted text after marker.
QSet<QString> QuotedWords(const QString &script, const QString &marker)
{
  const int from = script.indexOf(marker);
  if (from < 0)
    return {};
  const int start = script.indexOf(QLatin1Char('"'), from + int(marker.size())) + 1;
  // The text up to the next quote is split on runs of any whitespace, so words on separate lines
  // of the script count as well.
  const QStringList words = script.mid(start, script.indexOf(QLatin1Char('"'), start) - start)
                                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  return QSet<QString>(words.cbegin(), words.cend());
}

}   // namespace

TEST(CliCompletion, OffersEveryCommandAndOptionOfTheUsage)
{
  const SProgramRun help = RunCli({QStringLiteral("--help")});
  ASSERT_EQ(help.Exit, 0);
  // A command starts a line of the usage's command lists, indented by two blanks.
  const QSet<QString> commands =
      Matches(help.Out.left(help.Out.indexOf(QStringLiteral("\nOptions:"))), QStringLiteral("^  ([a-z][a-z-]*)\\b"));
  const QSet<QString> options = Matches(help.Out, QStringLiteral("(--[a-z][a-z-]*)"));
  // If a changed usage layout matched nothing, the loops below would pass without checking
  // anything; these bounds make that case fail instead.
  ASSERT_GE(commands.size(), 10);
  ASSERT_TRUE(options.contains(QStringLiteral("--target-table")));

  const QString script = CompletionScript();
  ASSERT_FALSE(script.isEmpty());
  const QSet<QString> offeredCommands = QuotedWords(script, QStringLiteral("local commands="));
  // The quoted text after the script's test for a word starting with a dash holds the offered
  // options.
  const QSet<QString> offeredOptions = QuotedWords(script, QStringLiteral("if [[ \"$cur\" == -* ]]; then"));
  for (const QString &command : commands)
    EXPECT_TRUE(offeredCommands.contains(command)) << command.toStdString() << " is not completed";
  // Commands are compared in both directions. Options are checked only one way, so the script may
  // offer options that the usage doesn't list.
  for (const QString &command : offeredCommands)
    EXPECT_TRUE(commands.contains(command)) << command.toStdString() << " is completed but is no command";
  for (const QString &option : options)
    EXPECT_TRUE(offeredOptions.contains(option)) << option.toStdString() << " is not completed";
}
