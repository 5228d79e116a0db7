// The virtual ECUs' registry lives in a folder only its user can write, and offers only what that
// user's own running virtual ECUs announced.

#include "tempdir.h"
#include "files/virtualports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class VirtualPortsTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    Saved = qgetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(::chmod(QFile::encodeName(TempDir.path()).constData(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", TempDir.path().toLocal8Bit());
  }
  void TearDown() override { qputenv("XDG_RUNTIME_DIR", Saved); }

  // A file standing in for a terminal: owned by whoever it is given to.
  QString Terminal(const QString &name, uid_t owner = ::getuid())
  {
    const QString path = Path(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(::chown(QFile::encodeName(path).constData(), owner, gid_t(-1)), 0);
    return path;
  }
  static void Entry(const QString &file, const QString &port, uid_t owner = ::getuid())
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(port.toUtf8());
    f.close();
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), owner, gid_t(-1)), 0);
  }

  QByteArray Saved;
};

}   // namespace

TEST_F(VirtualPortsTest, OnlyThisUsersRunningEcusAreOffered)
{
  const QString mine = Terminal(QStringLiteral("pts-mine"));
  const QString registered = RegisterVirtualEcuPort(mine);
  ASSERT_FALSE(registered.isEmpty());
  EXPECT_TRUE(registered.startsWith(TempDir.path())) << "in the user's runtime folder";
  const QDir registry(VirtualEcuRegistryDir());

  // A process that has ended (pid far beyond any running one) left its entry behind.
  const QString ended = registry.filePath(QStringLiteral("999999999.port"));
  Entry(ended, Terminal(QStringLiteral("pts-ended")));
  if (::getuid() == 0) {
    // Another user's entry, and an entry of ours naming another user's terminal (pid 1 runs).
    const uid_t other = 4242;
    Entry(registry.filePath(QStringLiteral("1.port")), Terminal(QStringLiteral("pts-other"), other), other);
    Entry(registry.filePath(QStringLiteral("%1.port").arg(::getppid())), Terminal(QStringLiteral("pts-theirs"), other));
  }
  EXPECT_EQ(VirtualEcuPorts(), QStringList{mine});
  EXPECT_FALSE(QFile::exists(ended)) << "the entry of an ended process is dropped";

  UnregisterVirtualEcuPort(registered);
  EXPECT_TRUE(VirtualEcuPorts().isEmpty());
}

TEST_F(VirtualPortsTest, ARegistryOthersCanWriteIsNeitherReadNorWritten)
{
  ASSERT_FALSE(RegisterVirtualEcuPort(Terminal(QStringLiteral("pts-mine"))).isEmpty());
  ASSERT_EQ(::chmod(QFile::encodeName(VirtualEcuRegistryDir()).constData(), 0777), 0);
  EXPECT_TRUE(VirtualEcuPorts().isEmpty());
  EXPECT_TRUE(RegisterVirtualEcuPort(Terminal(QStringLiteral("pts-again"))).isEmpty());
}
