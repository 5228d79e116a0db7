// zolt-cli set-port writes the port into a settings file, and into nothing else.

#include "programrun.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// One case of a table: a label that SCOPED_TRACE adds to any failure, and the exact bytes written
// to disk.
struct SFileCase {
  const char *What;
  QByteArray Content;
};

// set-port must refuse each of these and leave it byte for byte as it was. The first entry is
// built with an explicit length so that its embedded NUL bytes are kept; a char pointer
// constructor would stop at the first one.
const SFileCase NotSettings[] = {
    {"a calibration file", QByteArray("ZFS002\0\0\x10\x20[Main]\nVersion=ZFS001\n", 33) + QByteArray(23170, '\x7f')},
    {"JSON text", "{\n  \"params\": {\"CylCount\": 4}\n}\n"},
    {"another program's INI file", "[General]\nTheme=dark\n[Colors]\nBack=#000000\n"},
    {"our section in text that is not UTF-8", "[Main]\nVersion=ZFS001\nOwner=Ren\xe9\n"},
    {"our section among lines that are no INI", "[Main]\nVersion=ZFS001\nthis line is prose\n"},
};

// set-port must accept each of these, and the loop below expects Main/Version to read ZFS001
// afterwards, even for the empty file and the one that held ZFS000.
const SFileCase Settings[] = {
    {"an empty file", ""},
    {"a settings file of an older version", "[Main]\nVersion=ZFS000\n[Setting]\nComPort=/dev/ttyS0\n"},
    {"CRLF lines and comments", "; kept by hand\r\n[Setting]\r\nComPort=COM3\r\n\r\n"},
};

class SettingsCliTest : public TTempDirTest {
protected:
  // Truncates any file of that name left by the previous case and returns the full path given to
  // the program. A failed open is only an EXPECT, so the case still runs and fails on its own
  // checks.
  QString WriteFile(const QString &name, const QByteArray &content)
  {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    return file.fileName();
  }
  // An unreadable file yields a marker that equals no case's content, so the comparison fails
  // rather than matching.
  QByteArray ReadFile(const QString &path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
  }
};

}   // namespace

TEST_F(SettingsCliTest, AFileThatIsNotSettingsIsLeftAsItIs)
{
  // Every case reuses car.zf2, so each run sees only the content just written.
  for (const SFileCase &c : NotSettings) {
    SCOPED_TRACE(c.What);
    const QString path = WriteFile(QStringLiteral("car.zf2"), c.Content);
    const SProgramRun run = RunCli({QStringLiteral("set-port"), path, QStringLiteral("/dev/ttyUSB0")});
    // The error must be a single line on stderr, exactly one newline, that names the path, says
    // why, and points to a path that does not exist yet.
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(ReadFile(path), c.Content);
    EXPECT_TRUE(run.Err.contains(path)) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("not a settings file"))) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("does not exist yet"))) << "says what to give instead";
    EXPECT_EQ(run.Err.count(QLatin1Char('\n')), 1);
  }
  // A folder whose name looks like a settings file is refused with its own message, "not a file".
  ASSERT_TRUE(QDir(TempDir.path()).mkdir(QStringLiteral("folder.ini")));
  const SProgramRun folder =
      RunCli({QStringLiteral("set-port"), Path(QStringLiteral("folder.ini")), QStringLiteral("/dev/ttyUSB0")});
  EXPECT_EQ(folder.Exit, 1);
  EXPECT_TRUE(folder.Err.contains(QStringLiteral("not a file"))) << folder.Err.toStdString();
}

TEST_F(SettingsCliTest, ASettingsFileOrANewOneTakesThePort)
{
  for (const SFileCase &c : Settings) {
    SCOPED_TRACE(c.What);
    const QString path = WriteFile(QStringLiteral("Setting.ini"), c.Content);
    const SProgramRun run = RunCli({QStringLiteral("set-port"), path, QStringLiteral("/dev/ttyUSB1")});
    // ASSERT stops at the first refused case, since reading the INI after a failed run would only
    // add noise.
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QSettings ini(path, QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Setting/ComPort")).toString(), QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(ini.value(QStringLiteral("Main/Version")).toString(), QStringLiteral("ZFS001"));
  }

  // A current file keeps its other sections; a path with no file yet is created.
  const QString current = WriteFile(QStringLiteral("Current.ini"), "[Main]\nVersion=ZFS001\n[TMain]\nLeft=10\nTop=20\n");
  // An optional fourth argument is stored as Setting/PlugIns beside the port, and the [TMain] keys
  // already in the file must survive the rewrite.
  ASSERT_EQ(RunCli({QStringLiteral("set-port"), current, QStringLiteral("/dev/pts/4"), QStringLiteral("/opt/plugins")}).Exit,
            0);
  const QSettings kept(current, QSettings::IniFormat);
  EXPECT_EQ(kept.value(QStringLiteral("TMain/Left")).toInt(), 10);
  EXPECT_EQ(kept.value(QStringLiteral("Setting/PlugIns")).toString(), QStringLiteral("/opt/plugins"));
  const QString fresh = Path(QStringLiteral("New.ini"));
  ASSERT_EQ(RunCli({QStringLiteral("set-port"), fresh, QStringLiteral("/dev/pts/5")}).Exit, 0);
  EXPECT_EQ(QSettings(fresh, QSettings::IniFormat).value(QStringLiteral("Setting/ComPort")).toString(), QStringLiteral("/dev/pts/5"));
}
