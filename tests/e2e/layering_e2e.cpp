// zolt-cli and the shared library load no GUI library (the rules of the sources themselves are in
// tests/unit/sourcerules_tests.cpp).

#include "programrun.h"
#include "testpaths.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

// Reads each binary's dynamic section, whose NEEDED entries name the shared libraries the loader
// maps at start.
TEST(Layering, ZoltCliAndTheSharedLibraryLoadNoGuiLibrary)
{
  const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
  // Skipped rather than failed, since only the host's readelf can read the binaries.
  if (readelf.isEmpty())
    GTEST_SKIP() << "readelf is not installed";
  for (const QString &binary : {TestPaths::BinDir() + QStringLiteral("/zolt-cli"), TestPaths::BinDir() + QStringLiteral("/libzoltcommon.so")}) {
    SCOPED_TRACE(binary.toStdString());
    const SProgramRun run = RunProgram(readelf, {QStringLiteral("-d"), binary});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    // Core must appear first; otherwise empty or unreadable output would let both GUI checks below
    // pass for nothing.
    ASSERT_TRUE(run.Out.contains(QStringLiteral("libQt6Core"))) << "the dynamic section was read";
    EXPECT_FALSE(run.Out.contains(QStringLiteral("libQt6Gui"))) << run.Out.toStdString();
    EXPECT_FALSE(run.Out.contains(QStringLiteral("libQt6Widgets"))) << run.Out.toStdString();
  }
}
