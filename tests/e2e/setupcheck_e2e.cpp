// scripts/check-setup against configure results written for the case: a CMake package counts as
// installed by setup only when its Debian package is in the list or comes with one of them.

#include "programrun.h"
#include "testpaths.h"
#include "tempdir.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The cache of the build this binary belongs to (this binary lives in its bin/ folder): its package
// entries are real folders on any architecture, and it names the sources the script lives in.
QString BuildCache()
{
  QFile cache(TestPaths::BinDir() + QStringLiteral("/../CMakeCache.txt"));
  return cache.open(QIODevice::ReadOnly) ? QString::fromUtf8(cache.readAll()) : QString();
}

QString CacheLine(const QString &pattern)
{
  const QRegularExpression line(QStringLiteral("^%1$").arg(pattern), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = line.match(BuildCache());
  return match.hasMatch() ? match.captured(0) : QString();
}

QString CacheEntry(const QString &name) { return CacheLine(QStringLiteral("%1_DIR:PATH=/usr/.*").arg(name)); }

QString CheckSetup()
{
  const QString home = CacheLine(QStringLiteral("CMAKE_HOME_DIRECTORY:INTERNAL=.*"));
  return home.mid(home.indexOf(QLatin1Char('=')) + 1) + QStringLiteral("/scripts/check-setup");
}

struct SSetupCase {
  const char *What;
  QStringList Entries;       // cache entries: names of this build's packages, or whole lines
  QStringList Packages;      // the list to check against; empty: the list of scripts/setup
  int Exit;
  QStringList Named;         // what the error names
  QStringList NotNamed;
};

const SSetupCase SetupCases[] = {
    {"listed itself", {"Qt6Charts"}, {"qt6-charts-dev"}, 0, {}, {}},
    {"brought by a listed package", {"Qt6Core"}, {"qt6-charts-dev"}, 0, {}, {}},
    {"the list of scripts/setup", {"Qt6Charts", "Qt6Core"}, {}, 0, {}, {}},
    {"missing from the list", {"Qt6Core", "Qt6Charts"}, {"qt6-base-dev"}, 1, {"Qt6Charts", "qt6-charts-dev"}, {"Qt6Core"}},
    {"find-module entries are no packages",
     {"OPENGL_INCLUDE_DIR:PATH=/usr/include", "XKB_INCLUDE_DIR:PATH=XKB_INCLUDE_DIR-NOTFOUND", "Local_DIR:PATH=/opt/x"},
     {"g++"}, 0, {}, {}},
    {"a package apt does not know", {"Qt6Charts"}, {"qt6-charts-dev", "no-such-package-zolt"}, 1, {"no-such-package-zolt"}, {}},
};

}   // namespace

using SetupCheckTest = TTempDirTest;

TEST_F(SetupCheckTest, EveryCMakePackageComesFromTheListOrWhatItBrings)
{
  for (const SSetupCase &c : SetupCases) {
    SCOPED_TRACE(c.What);
    QFile cache(Path(QStringLiteral("CMakeCache.txt")));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString &entry : c.Entries) {
      const QString line = entry.contains(QLatin1Char(':')) ? entry : CacheEntry(entry);
      ASSERT_FALSE(line.isEmpty()) << "this build found no " << entry.toStdString();
      cache.write(line.toUtf8() + '\n');
    }
    cache.close();
    const SProgramRun run = RunProgram(CheckSetup(), QStringList{TempDir.path()} + c.Packages);
    EXPECT_EQ(run.Exit, c.Exit) << run.Err.toStdString();
    for (const QString &named : c.Named)
      EXPECT_TRUE(run.Err.contains(named)) << run.Err.toStdString();
    for (const QString &other : c.NotNamed)
      EXPECT_FALSE(run.Err.contains(other)) << run.Err.toStdString();
  }
}

TEST_F(SetupCheckTest, AFolderNotConfiguredIsAnError)
{
  const SProgramRun run = RunProgram(CheckSetup(), {TempDir.path()});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Err.contains(QStringLiteral("configure first"))) << run.Err.toStdString();
}
