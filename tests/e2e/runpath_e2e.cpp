// Where the built programs and plug-ins look for libraries: only in folders named absolutely or
// relative to themselves ($ORIGIN). An empty entry in a search path is the current folder, so a
// library dropped into whatever folder a program is started from would be loaded into it.

#include "programrun.h"
#include "testpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The entries of a search path that do not name a fixed folder: empty ones and ones relative to
// the current folder. "$ORIGIN" and "${ORIGIN}" stand for the binary's own folder.
QStringList LooseEntries(const QString &searchPath)
{
  static const QRegularExpression origin(QStringLiteral("^\\$(ORIGIN|\\{ORIGIN\\})(/|$)"));
  QStringList loose;
  for (const QString &entry : searchPath.split(QLatin1Char(':')))
    if (entry.isEmpty() || (!entry.startsWith(QLatin1Char('/')) && !origin.match(entry).hasMatch()))
      loose << (entry.isEmpty() ? QStringLiteral("(empty)") : entry);
  return loose;
}

// The RPATH and RUNPATH values of readelf -d's answer.
QStringList SearchPaths(const QString &dynamicSection)
{
  static const QRegularExpression line(QStringLiteral("\\((RPATH|RUNPATH)\\)[^\\[]*\\[([^\\]]*)\\]"));
  QStringList paths;
  for (auto it = line.globalMatch(dynamicSection); it.hasNext();)
    paths << it.next().captured(2);
  return paths;
}

bool IsElf(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f" "ELF", 4);
}

// Every ELF file of a folder, and of its subfolders when asked.
QStringList ElfFilesUnder(const QString &folder, bool recursive)
{
  QStringList files;
  QDirIterator it(folder, QDir::Files, recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) {
    const QString path = it.next();
    if (IsElf(path))
      files << path;
  }
  return files;
}

}   // namespace

TEST(Runpath, EntriesThatNameNoFixedFolderAreFound)
{
  const struct {
    const char *SearchPath;
    QStringList Loose;
  } cases[] = {
      {"$ORIGIN", {}},
      {"$ORIGIN/../lib/zolt", {}},
      {"${ORIGIN}/..:/usr/lib/zolt", {}},
      {"$ORIGIN:$ORIGIN/..:/work/build/bin:", {"(empty)"}},
      {":$ORIGIN", {"(empty)"}},
      {"$ORIGIN::/usr/lib", {"(empty)"}},
      {"lib:./plugins:../lib", {"lib", "./plugins", "../lib"}},
      {"$ORIGINAL/lib", {"$ORIGINAL/lib"}},
      {"", {"(empty)"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(LooseEntries(QString::fromLatin1(c.SearchPath)).join(QLatin1Char(' ')).toStdString(),
              c.Loose.join(QLatin1Char(' ')).toStdString())
        << c.SearchPath;

  const QString section = QStringLiteral(
      " 0x0000000000000001 (NEEDED)             Shared library: [libQt6Core.so.6]\n"
      " 0x000000000000001d (RUNPATH)            Library runpath: [$ORIGIN:$ORIGIN/..:/b/bin:]\n"
      " 0x000000000000000f (RPATH)              Library rpath: [$ORIGIN/../lib/zolt]\n");
  EXPECT_EQ(SearchPaths(section), QStringList({QStringLiteral("$ORIGIN:$ORIGIN/..:/b/bin:"),
                                               QStringLiteral("$ORIGIN/../lib/zolt")}));
}

TEST(Runpath, NoBuiltProgramOrPlugInSearchesTheCurrentFolder)
{
  const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
  ASSERT_FALSE(readelf.isEmpty()) << "readelf (binutils) is needed to read the dynamic sections";

  QStringList binaries = ElfFilesUnder(TestPaths::BinDir(), true);
  binaries += ElfFilesUnder(TestPaths::TestPlugInDir(), true);
  const QDir bin(TestPaths::BinDir());
  for (const QString &required : {bin.filePath(QStringLiteral("Zolt")), bin.filePath(QStringLiteral("zolt-cli")),
                                  bin.filePath(QStringLiteral("zolt-ecu")), bin.filePath(QStringLiteral("libzoltcommon.so")),
                                  QDir(TestPaths::PlugInDir()).filePath(QStringLiteral("workbench.zex")),
                                  TestPaths::TestPlugInDir() + QStringLiteral("/good/good.zex")})
    ASSERT_TRUE(binaries.contains(required)) << required.toStdString() << " was not built";

  int withSearchPath = 0;
  for (const QString &binary : binaries) {
    const SProgramRun run = RunProgram(readelf, {QStringLiteral("-d"), binary});
    ASSERT_EQ(run.Exit, 0) << binary.toStdString() << ": " << run.Err.toStdString();
    for (const QString &path : SearchPaths(run.Out)) {
      ++withSearchPath;
      EXPECT_EQ(LooseEntries(path).join(QLatin1Char(' ')).toStdString(), "")
          << binary.toStdString() << " searches [" << path.toStdString() << "]";
    }
  }
  // The programs find zoltcommon through their search path: none at all would mean the answer
  // was not read.
  EXPECT_GT(withSearchPath, 0);
}
