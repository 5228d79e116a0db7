/*
 * Walks the words once, left to right, putting each into the port, format, count, a named option,
 * a switch, the command or an operand; the first bad word stops the walk with its reason in error.
 */
#include "cliargs.h"

bool ParseArgs(const QStringList &argv, SCliArgs &args, QString &error)
{
  for (int k = 0; k < argv.size(); ++k) {
    const QString &a = argv[k];
    // Takes the next word as the value and moves k past it, so the value is never read as an
    // option, even when it starts with dashes.
    auto value = [&](QString &into) {
      if (k + 1 >= argv.size()) {
        error = QStringLiteral("%1 needs a value").arg(a);
        return false;
      }
      into = argv[++k];
      return true;
    };
    if (a == QLatin1String("--port")) {
      if (!value(args.Port))
        return false;
    } else if (a == QLatin1String("--format")) {
      if (!value(args.Format))
        return false;
    } else if (a == QLatin1String("--count")) {
      QString n;
      if (!value(n))
        return false;
      bool ok = false;
      args.Count = n.toInt(&ok);
      // Negative counts are refused, so -1 stays the only no-limit value.
      if (!ok || args.Count < 0) {
        error = QStringLiteral("--count needs a whole number, not \"%1\"").arg(n);
        return false;
      }
    } else if (a.startsWith(QLatin1String("--")) && CommandOptions.contains(a.mid(2))) {
      QString v;
      if (!value(v))
        return false;
      args.Options.insert(a.mid(2), v);
    } else if (a.startsWith(QLatin1String("--")) && CommandSwitches.contains(a.mid(2))) {
      args.Switches << a.mid(2);
    } else if (a.startsWith(QLatin1String("--"))) {
      error = QStringLiteral("unknown option %1").arg(a);
      return false;
    } else if (args.Command.isEmpty()) {
      args.Command = a;
    } else {
      args.Operands << a;
    }
  }
  return true;
}
