#pragma once
// Where the tests find the built programs and the sources, at run time: the test programs are
// built into the programs' own folder, and ctest names the source folder in ZOLT_SOURCE_DIR. No
// path is compiled in, so the test sources compile alike in every clone and the compiler cache
// serves them.

#include <QCoreApplication>
#include <QFile>
#include <QString>

namespace TestPaths {

inline QString BinDir() { return QCoreApplication::applicationDirPath(); }
inline QString PlugInDir() { return BinDir() + QStringLiteral("/plugins"); }
inline QString TestPlugInDir() { return BinDir() + QStringLiteral("/../testplugins"); }
// Run outside ctest, the build's own cache names the sources.
inline QString SourceDir()
{
  if (const QString set = qEnvironmentVariable("ZOLT_SOURCE_DIR"); !set.isEmpty())
    return set;
  QFile cache(BinDir() + QStringLiteral("/../CMakeCache.txt"));
  if (cache.open(QIODevice::ReadOnly))
    for (const QByteArray &line : cache.readAll().split('\n'))
      if (line.startsWith("CMAKE_HOME_DIRECTORY:INTERNAL="))
        return QString::fromUtf8(line.mid(line.indexOf('=') + 1)).trimmed();
  return {};
}

}   // namespace TestPaths
