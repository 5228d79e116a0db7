#pragma once
// zolt-cli's command line: the port, the command, its operands and the options, parsed without
// running anything, so that every option, missing value and unknown option is tested alone.

#include <QMap>
#include <QString>
#include <QStringList>

struct SCliArgs {
  QString Port;
  QString Command;
  QStringList Operands;
  QString Format;    // "csv", "json" or empty for the command's default
  int Count = -1;    // rows to print; -1 for no limit
  // The valued options of single commands, by name without the dashes ("map", "target", ...).
  QMap<QString, QString> Options;
  // The switches given, by name without the dashes ("no-restore-point").
  QStringList Switches;
  bool Has(const char *name) const { return Switches.contains(QLatin1String(name)); }
};

// The valued options that single commands take.
inline const QStringList CommandOptions{
    QStringLiteral("map"),     QStringLiteral("target"),   QStringLiteral("target-table"), QStringLiteral("min-records"),
    QStringLiteral("max-change"), QStringLiteral("warm"),  QStringLiteral("minutes"),      QStringLiteral("period"),
    QStringLiteral("step"),    QStringLiteral("delay-ms"), QStringLiteral("max-spread"),   QStringLiteral("blend")};

// The switches (options without a value) that single commands take.
inline const QStringList CommandSwitches{QStringLiteral("no-restore-point"), QStringLiteral("all"), QStringLiteral("live")};

// The arguments after the program's name. The first word that is no option is the command, the
// words after it its operands; options may come anywhere. False with the reason on an unknown
// option, an option without its value or a count that is no whole number; args is then partly
// filled and not to be used.
bool ParseArgs(const QStringList &argv, SCliArgs &args, QString &error);
