// Firmware upload through the virtual ECU's bootloader, from zolt-cli and from the main window,
// and a packet log recorded against the ECU and played back by it.

#include "link/communication.h"
#include "testpaths.h"
#include "ecumemory.h"
#include "ecustatefile.h"
#include "mainwindow.h"
#include "programrun.h"
#include "protocol/records.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// 1 KiB: 16 blocks, well under a second at 57600 baud.
constexpr int ImageSize = 1024;

QByteArray Image(int size, int seed)
{
  QByteArray b(size, '\0');
  for (int k = 0; k < size; ++k)
    b[k] = char((k * 31 + seed) ^ (k >> 6));
  return b;
}

// How a bootloader behaves and what the technician is told: "Failed to load firmware" and, on
// the line below, why. The image is 16 blocks; the ECU's flash is as large unless a case says.
struct SUploadCase {
  const char *Name;
  QStringList BootArgs;
  bool Loaded;
  const char *Reason;
  int Stored;   // bytes of the file the ECU keeps as its firmware (a flash it filled)
};

const SUploadCase UploadCases[] = {
  {"complete", {}, true, "", ImageSize},
  {"stalls", {"--boot-stall-after", "3"}, false, "The bootloader stopped asking for blocks after block 3 of 16.", 0},
  {"fails", {"--boot-fail-after", "5"}, false, "The bootloader reported an error (\"E\") at block 5 of 16.", 0},
  {"flash smaller than the image", {"--flash-size", "512"}, false,
   "The bootloader finished (\"F\") before the whole image: the image is longer than its flash (512 of 1024 "
   "bytes taken).",
   512},
  {"flash larger than the image", {"--flash-size", "2048"}, false,
   "The bootloader asked for more blocks than the image holds: the image (1024 bytes) is shorter than its flash.",
   0},
};

// Runs act once, while the blocking action runs, as soon as the condition holds: what the
// technician does in the middle of an upload.
class TWhen {
public:
  TWhen(std::function<bool()> condition, std::function<void()> act)
  {
    Timer.setInterval(5);
    QObject::connect(&Timer, &QTimer::timeout, [this, condition, act] {
      if (!condition())
        return;
      Timer.stop();
      act();
    });
    Timer.start();
  }

private:
  QTimer Timer;
};

class FirmwareE2E : public TTempDirTest {
protected:
  // Each case keeps its ECU's memory in a file of its own.
  bool StartEcu(const char *name, const QStringList &bootArgs)
  {
    StateName = QString::fromLatin1(name) + QStringLiteral(".state");
    return Ecu.Start(TVirtualEcu::StateArgs(TempDir.path(), StateName) +
                     QStringList{"--flash-size", QString::number(ImageSize)} + bootArgs);
  }
  QString WriteFile(const QByteArray &bytes)
  {
    const QString path = Path(QStringLiteral("new.zbf"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // The image the ECU keeps, read from its state file after it stopped.
  QByteArray StoredFirmware()
  {
    EXPECT_TRUE(Ecu.Stop());
    TEcuMemory memory;
    QString error;
    EXPECT_TRUE(TEcuStateFile::Load(memory, Path(StateName), &error)) << error.toStdString();
    return memory.Firmware;
  }
  // The ECU answers at 9600 baud again: it has left its bootloader.
  bool ReadsVersion()
  {
    TCommunication link;
    SVersionFirmware identity;
    return link.OpenPort(Ecu.PortName()) && WaitFor([&] { return link.IsLinkAlive(); }) &&
           link.ReadVersion(identity) && identity.Version == QStringLiteral("ZOLT 2.15");
  }

  TVirtualEcu Ecu;
  QString StateName;
};

}   // namespace

TEST_F(FirmwareE2E, CliUpload)
{
  for (const SUploadCase &c : UploadCases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(StartEcu(c.Name, c.BootArgs));
    const QByteArray file = Image(ImageSize, 1);
    QProcess cli;
    cli.start(TestPaths::BinDir() + QStringLiteral("/zolt-cli"),
              {"--port", Ecu.PortName(), "write-firmware", WriteFile(file)});
    ASSERT_TRUE(cli.waitForFinished(20000));
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode() == 0, c.Loaded) << err.toStdString();
    EXPECT_EQ(out.contains(QStringLiteral("Firmware is loaded")), c.Loaded);
    EXPECT_EQ(err.contains(QStringLiteral("Failed to load firmware\n") + QString::fromUtf8(c.Reason)), !c.Loaded)
        << err.toStdString();
    EXPECT_TRUE(ReadsVersion());
    EXPECT_EQ(StoredFirmware(), file.left(c.Stored));
  }
}

TEST_F(FirmwareE2E, CliSaysThatTheCableWasPulled)
{
  ASSERT_TRUE(StartEcu("pulled", {}));
  QProcess cli;
  cli.start(TestPaths::BinDir() + QStringLiteral("/zolt-cli"),
            {"--port", Ecu.PortName(), "write-firmware", WriteFile(Image(ImageSize, 1))});
  QString err;
  ASSERT_TRUE(WaitFor([&] {
    err += QString::fromUtf8(cli.readAllStandardError());
    return err.contains(QStringLiteral(" % (65 of "));
  }, 10000)) << err.toStdString();
  Ecu.Proc().kill();
  ASSERT_TRUE(cli.waitForFinished(10000));
  err += QString::fromUtf8(cli.readAllStandardError());
  EXPECT_EQ(cli.exitCode(), 1);
  EXPECT_TRUE(err.contains(QStringLiteral("Failed to load firmware\nThe line to the ECU was lost after block ")))
      << err.toStdString();
}

TEST_F(FirmwareE2E, ProgramUploadThenTheLinkWorksAt9600)
{
  for (const SUploadCase &c : UploadCases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(StartEcu(c.Name, c.BootArgs));
    const QByteArray file = Image(ImageSize, 2);
    TScriptedPrompts prompts;
    prompts.YesNoAnswers = {false};
    prompts.FileAnswers = {WriteFile(file)};
    auto main = std::make_unique<TMain>(TempDir.path(), QStringList{}, nullptr);
    main->Communication()->SetPortName(Ecu.PortName());
    main->show();

    main->A_WriteFirmwareExecute();
    EXPECT_EQ(prompts.LastMessage(), c.Loaded ? QStringLiteral("Firmware is loaded") : QStringLiteral("Failed to load firmware"));
    EXPECT_EQ(prompts.Details.constLast(), QString::fromUtf8(c.Reason));
    SFW state;
    main->Communication()->GetFirmwareState(state);
    EXPECT_FALSE(state.LoaderMode);
    if (c.Loaded) {
      EXPECT_EQ(state.Id, QStringLiteral("5A4F4C54"));
    } else {
      // A failed upload ends the connection; Connect then finds the ECU in normal operation.
      EXPECT_FALSE(main->Communication()->IsPortOpen());
      main->A_ConnectExecute();
    }
    // Polling at 9600 baud reads the identity onto the status bar.
    EXPECT_TRUE(WaitFor([&] { return !main->PanelText(1).isEmpty(); }, 5000));
    main->A_DisconnectExecute();
    main.reset();
    EXPECT_EQ(StoredFirmware(), file.left(c.Stored));
  }
}

// What the technician does while the window's upload runs, and what the window tells.
TEST_F(FirmwareE2E, ProgramSaysWhyWhenTheUploadIsBrokenOff)
{
  enum class EAct { Disconnect, PullCable };
  const struct {
    const char *Name;
    QStringList BootArgs;
    int AfterPosition;   // the act comes once the upload has come this far
    EAct Act;
    const char *Reason;
  } cases[] = {
      {"a bootloader that never starts, ended with Disconnect", {"--boot-silent"}, 0, EAct::Disconnect,
       "No answer from the bootloader: it never asked for a block."},
      {"Disconnect in the middle", {"--boot-stall-after", "4"}, 4 * 65, EAct::Disconnect,
       "Disconnect ended the upload after block 4 of 16."},
      {"the cable pulled in the middle", {}, 65, EAct::PullCable, "The line to the ECU was lost after block "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(StartEcu(c.Name, c.BootArgs));
    TScriptedPrompts prompts;
    prompts.YesNoAnswers = {false};
    prompts.FileAnswers = {WriteFile(Image(ImageSize, 3))};
    auto main = std::make_unique<TMain>(TempDir.path(), QStringList{}, nullptr);
    main->Communication()->SetPortName(Ecu.PortName());
    main->show();
    TCommunication *link = main->Communication();
    QAction *disconnect = main->Action("A_Disconnect");
    TWhen when(
        [&] {
          SFW state;
          link->GetFirmwareState(state);
          return state.LoaderMode && state.Position >= c.AfterPosition && disconnect->isEnabled();
        },
        [&] {
          if (c.Act == EAct::Disconnect)
            disconnect->trigger();
          else
            Ecu.Proc().kill();
        });

    main->A_WriteFirmwareExecute();
    EXPECT_EQ(prompts.LastMessage(), QStringLiteral("Failed to load firmware"));
    EXPECT_TRUE(prompts.Details.constLast().startsWith(QString::fromUtf8(c.Reason))) << prompts.Details.constLast().toStdString();
    EXPECT_FALSE(link->IsPortOpen());
    main.reset();
    if (c.Act == EAct::Disconnect) {
      EXPECT_EQ(StoredFirmware(), QByteArray());
    }
  }
}

TEST_F(FirmwareE2E, ClosingDuringAnUploadAsksLetsItFinishThenCloses)
{
  ASSERT_TRUE(StartEcu("close", {}));
  const QByteArray file = Image(ImageSize, 3);
  TScriptedPrompts prompts;
  prompts.YesNoAnswers = {false, true};   // no file to save first; yes, close once written
  prompts.FileAnswers = {WriteFile(file)};
  auto main = std::make_unique<TMain>(TempDir.path(), QStringList{}, nullptr);
  main->Communication()->SetPortName(Ecu.PortName());
  main->show();

  QMetaObject::invokeMethod(main.get(), &TMain::A_WriteFirmwareExecute, Qt::QueuedConnection);
  bool asked = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (!asked && main->ProgressU()->value() > 0) {
      asked = true;
      main->close();
    }
  });
  closer.start(1);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(20000);
  ASSERT_EQ(QApplication::exec(), 0) << "the program did not close";
  EXPECT_TRUE(asked);
  EXPECT_TRUE(prompts.Questions.contains(
      QStringLiteral("Attention!|The firmware is being written. Close the program as soon as it has been written?")));
  EXPECT_FALSE(prompts.Questions.contains(QStringLiteral("Attention!|Close program?")));
  EXPECT_EQ(prompts.LastMessage(), QStringLiteral("Firmware is loaded"));
  EXPECT_FALSE(main->Communication()->IsPortOpen());
  main.reset();
  EXPECT_EQ(StoredFirmware(), file) << "the upload went to its end";
}

namespace {

// The payloads of the live packets in a packet log, in order.
std::vector<QByteArray> LivePayloads(const QString &path)
{
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray bytes = f.readAll();
  std::vector<QByteArray> live;
  for (qsizetype at = 0; at + qsizetype(sizeof(SPacket)) <= bytes.size(); at += sizeof(SPacket)) {
    SPacket p;
    std::memcpy(&p, bytes.constData() + at, sizeof p);
    if (p.Type == 1)
      live.emplace_back(reinterpret_cast<const char *>(p.Data), p.Length);
  }
  return live;
}

// Polls the live data like the polling thread, count times; the link's packet log records
// everything that came meanwhile.
void Poll(const QString &port, const QString &logPath, int count)
{
  TCommunication link(nullptr, logPath);
  ASSERT_TRUE(link.IsLogEnabled());
  ASSERT_TRUE(link.OpenPort(port));
  ASSERT_TRUE(WaitFor([&] { return link.IsLinkAlive(); }));
  SVersionFirmware identity;
  SInfo info;
  for (int k = 0; k < count; ++k)
    ASSERT_TRUE(link.ReadInfo(info, identity)) << k;
}

}   // namespace

TEST_F(FirmwareE2E, ReplayPlaysTheRecordedSessionBack)
{
  TVirtualEcu ecu;
  ASSERT_TRUE(ecu.Start({"--live-interval-ms", "60"}));
  const QString recorded = Path(QStringLiteral("Log.zlp"));
  Poll(ecu.PortName(), recorded, 12);
  ASSERT_TRUE(ecu.Stop());
  const std::vector<QByteArray> original = LivePayloads(recorded);
  ASSERT_GE(original.size(), 12u);

  // The desk ECU plays the session back; another log records what the manager saw.
  ASSERT_TRUE(ecu.Start({"--live-interval-ms", "60", "--replay", recorded}));
  const QString replayed = Path(QStringLiteral("Replay.zlp"));
  Poll(ecu.PortName(), replayed, int(original.size()) + 3);
  ASSERT_TRUE(ecu.Stop());
  const std::vector<QByteArray> seen = LivePayloads(replayed);
  ASSERT_GT(seen.size(), original.size());
  EXPECT_EQ(std::vector<QByteArray>(seen.begin(), seen.begin() + qsizetype(original.size())), original);
  // The engine model moves: its own packets after the log would not have matched by chance.
  EXPECT_NE(original.front(), original.back());
}

TEST_F(FirmwareE2E, ReplayRefusesADamagedLog)
{
  QFile f(Path(QStringLiteral("Log.zlp")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(3 * 104, 'x'));
  f.close();
  QProcess ecu;
  ecu.start(TVirtualEcu::Program(), {"--replay", f.fileName()});
  ASSERT_TRUE(ecu.waitForFinished(10000));
  EXPECT_EQ(ecu.exitCode(), 1);
  const QString err = QString::fromUtf8(ecu.readAllStandardError());
  EXPECT_TRUE(err.contains(QStringLiteral("cannot replay packet log"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("record 1 "))) << err.toStdString();
  EXPECT_TRUE(ecu.readAllStandardOutput().isEmpty());
}

TEST_F(FirmwareE2E, CliGivesUpOnABootloaderThatNeverAsksForABlock)
{
  ASSERT_TRUE(StartEcu("silent", {"--boot-silent"}));
  const SProgramRun run = RunCli({"--port", Ecu.PortName(), "write-firmware", WriteFile(Image(ImageSize, 1))});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Err.contains(QStringLiteral("asked for a block within 10 s"))) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(Ecu.PortName())) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(QStringLiteral("run write-firmware again"))) << run.Err.toStdString();
  EXPECT_FALSE(run.Out.contains(QStringLiteral("Firmware is loaded")));
  EXPECT_TRUE(ReadsVersion()) << "the ECU answers at 9600 baud again";
  EXPECT_EQ(StoredFirmware(), QByteArray());
}
