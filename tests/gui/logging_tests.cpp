// The window "Logging": recording live records into a data log and playing one back to the
// registered windows through TReadLog, offscreen, with scripted prompts.

#include "model/calibration.h"
#include "link/communication.h"
#include "logs/datalog.h"
#include "heldopen.h"
#include "protocol/liverecord.h"
#include "logging.h"
#include "mainwindow.h"
#include "link/messages.h"
#include "online.h"
#include "analoggauge.h"
#include "scriptedline.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "waitfor.h"
#include "prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSlider>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <csignal>

namespace {

// A window of its own class that collects every record broadcast to it.
class TRecordSink : public QWidget {
  Q_OBJECT
public:
  // Registering in the constructor and removing in the destructor keeps the sink on the messages
  // list exactly as long as it lives, so the fixture counts it among the registered windows.
  explicit TRecordSink(TMessages *messages) : Messages(messages) { Messages->Add(this); }
  ~TRecordSink() override { Messages->Remove(this); }
  QList<std::int32_t> Numbers;
  QList<SInfo> Records;
  QList<qint64> ArrivalMs;

protected:
  // Only WM_READINFO events are collected; the number, the whole record and the arrival time go
  // into three lists kept in step, one entry per record.
  void customEvent(QEvent *event) override
  {
    if (event->type() != WM_READINFO)
      return;
    const SInfo &info = static_cast<TReadInfoEvent *>(event)->Info;
    Numbers << info.RecordNo;
    Records << info;
    ArrivalMs << Clock.elapsed();
  }

private:
  TMessages *Messages;
  // The lambda runs once at construction, so ArrivalMs counts milliseconds from the moment the
  // sink was built.
  QElapsedTimer Clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
};

// A valid record with the given RPM and the current time; the reference and reserved slots get
// nonzero values so the tests can see logs and playback clear them.
SInfo LiveRecord(int rpm)
{
  SInfo info = MakeZeroInfo();
  info.Valid = 1;
  info.RPM = rpm;
  info.ReadTime = ToDayCount(QDateTime::currentDateTime());
  // What a live record may carry in the slots a log never keeps.
  info.EcuIdentity.VersionTextRef = 0x12345678;
  info.EcuIdentity.IdTextRef = 0x9ABCDEF0;
  info.Reserved2[0] = 0x55;
  info.Reserved241[1] = 0x66;
  return info;
}

class LoggingTest : public TTempDirTest {
protected:
  // The sink joins the messages list before the logging window exists, so it receives every
  // broadcast from the start; the window's file list is pointed at the temporary directory.
  void SetUp() override
  {
    TTempDirTest::SetUp();
    Line = new TScriptedLine;
    Link = std::make_unique<TCommunication>(nullptr, QString(), Line);
    Sink = std::make_unique<TRecordSink>(&Messages);
    Logging = new TLogging(nullptr, Link.get(), &Messages);
    Logging->SetLogDirectory(TempDir.path());
    Logging->show();
  }
  void TearDown() override
  {
    // Logging is a QPointer, so where the window has already freed itself it is null and the
    // delete does nothing; the window goes before the sink, which stays registered while the
    // window shuts down.
    delete Logging.data();
    Sink.reset();
  }

  // An open port and a live link are both needed before Record starts; see
  // RecordOnlyWhileConnectedAndTheEcuAnswers.
  void Connect()
  {
    ASSERT_TRUE(Link->OpenPort(QStringLiteral("/dev/pts/test")));
    Link->SetLinkAlive(true);
  }
  QAction *Action(const char *name) const { return Logging->findChild<QAction *>(QLatin1String(name)); }
  QString Counter() const { return Logging->findChild<QLabel *>(QStringLiteral("PacketCV"))->text(); }
  QSlider *Slider() const { return Logging->findChild<QSlider *>(QStringLiteral("PacketSlider")); }
  QListWidget *Files() const { return Logging->findChild<QListWidget *>(QStringLiteral("FLBox")); }
  bool Listed(const QString &name) const { return !Files()->findItems(name, Qt::MatchExactly).isEmpty(); }
  void Select(const QString &name)
  {
    Logging->SetLogDirectory(TempDir.path());   // re-reads the list
    const auto items = Files()->findItems(name, Qt::MatchExactly);
    // Exactly one exact-name match is required before it becomes the current item.
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    Files()->setCurrentItem(items.constFirst());
  }
  void Send(const SInfo &info)
  {
    // The record reaches the window synchronously, as from the link, with an empty firmware
    // version.
    TReadInfoEvent event(info, SVersionFirmware{});
    QCoreApplication::sendEvent(Logging, &event);
  }
  void WriteLog(const QString &name, int count)
  {
    // The records go out numbered 1 to count with RPM 100 × k, e.g. count 3 gives 100, 200 and
    // 300.
    DataLog::TWriter writer;
    ASSERT_TRUE(writer.Open(Path(name)));
    for (int k = 1; k <= count; ++k)
      ASSERT_TRUE(writer.Append(LiveRecord(100 * k)));
  }
  QString EnabledActions() const
  {
    QStringList on;
    // The names always come in this fixed order, space-separated, so each test compares the whole
    // button state as one string.
    for (const char *name : {"A_Rec", "A_Play", "A_Rew", "A_Fw", "A_Pause", "A_Stop"})
      if (Action(name)->isEnabled())
        on << QLatin1String(name);
    return on.join(QLatin1Char(' '));
  }
  // The end record is all zero and numbered 0, so playback has finished once the last number
  // collected is 0.
  bool Ended() const { return !Sink->Numbers.isEmpty() && Sink->Numbers.constLast() == 0; }
  void Play(const QString &name)
  {
    Select(name);
    Action("A_Play")->trigger();
  }
  // Pauses and waits until the playback is parked and every record it sent has arrived.
  void PauseAndSettle()
  {
    Action("A_Pause")->trigger();
    ASSERT_TRUE(WaitFor([&] { return Logging->IsPlaybackHeld(); }));
    // Starting from -1, at least two polls are needed; the wait ends when two polls in a row see
    // the same count.
    int seen = -1;
    // The records sent before the pause may still be on their way: wait until the count holds.
    ASSERT_TRUE(WaitFor([&] {
      QCoreApplication::processEvents();
      const int now = int(Sink->Numbers.size());
      const bool steady = now == seen;
      seen = now;
      return steady;
    }));
  }
  // Runs an action while paused and waits for the one record it sends.
  std::int32_t StepWith(const char *action)
  {
    // The count taken before the action lets the wait notice a new arrival even when its number
    // repeats an earlier one; -1 means nothing ever arrived.
    const qsizetype before = Sink->Numbers.size();
    Action(action)->trigger();
    EXPECT_TRUE(WaitFor([&] { return Sink->Numbers.size() > before; })) << action;
    return Sink->Numbers.isEmpty() ? -1 : Sink->Numbers.constLast();
  }

  TScriptedPrompts Prompts;
  TMessages Messages;
  TScriptedLine *Line = nullptr;
  std::unique_ptr<TCommunication> Link;
  std::unique_ptr<TRecordSink> Sink;
  QPointer<TLogging> Logging;
};

}   // namespace

// ------------------------------------------------------------------ the window at rest

TEST_F(LoggingTest, OpensIdleWithTheDirectoryListed)
{
  EXPECT_EQ(Logging->windowTitle(), QStringLiteral("Logging"));
  // At rest Rewind and Forward are off and the other four are on.
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Rec A_Play A_Pause A_Stop"));
  EXPECT_FALSE(Slider()->isEnabled());
  EXPECT_EQ(Counter(), QStringLiteral("0"));
  EXPECT_TRUE(Logging->LogDirectory().endsWith(QLatin1Char('/'))) << "the final separator is added";
  EXPECT_EQ(Messages.Count(), 2) << "the window registers itself";
  EXPECT_GE(Logging->width(), 470);
}

TEST_F(LoggingTest, TheListShowsOnlyLogFilesOfTheChosenDirectory)
{
  // Only .zlf files directly in the directory are listed: c.txt, d.zlf.bak and the file in sub are
  // not.
  for (const char *name : {"a.zlf", "b.zlf", "c.txt", "d.zlf.bak"})
    QFile(Path(QLatin1String(name))).open(QIODevice::WriteOnly);
  QDir(TempDir.path()).mkdir(QStringLiteral("sub"));
  QFile(Path(QStringLiteral("sub/e.zlf"))).open(QIODevice::WriteOnly);
  Logging->SetLogDirectory(TempDir.path());
  QStringList names;
  for (int k = 0; k < Files()->count(); ++k)
    names << Files()->item(k)->text();
  EXPECT_EQ(names, QStringList({QStringLiteral("a.zlf"), QStringLiteral("b.zlf")}));

  // The next answer of the directory chooser is the sub-directory.
  Prompts.FileAnswers << Path(QStringLiteral("sub"));
  Logging->findChild<QToolButton *>(QStringLiteral("LogDirectoryButton"))->click();
  EXPECT_EQ(Logging->LogDirectory(), Path(QStringLiteral("sub")) + QLatin1Char('/'));
  ASSERT_EQ(Files()->count(), 1);
  EXPECT_EQ(Files()->item(0)->text(), QStringLiteral("e.zlf"));
}

TEST_F(LoggingTest, TheListShowsWhenEachLogStartsHowLongItRunsAndWholeNames)
{
  const QString longName = QStringLiteral("the_drive_to_the_coast_with_the_new_injection_map_and_the_old_plugs.zlf");
  const QDateTime start(QDate(2026, 3, 14), QTime(9, 26, 53));
  DataLog::TWriter writer;
  ASSERT_TRUE(writer.Open(Path(longName)));
  // Three records at 0, 30 and 75 seconds: the tooltip must show the start 09:26:53, the 75
  // seconds as 1:15, and the count.
  for (int seconds : {0, 30, 75}) {
    SInfo record = LiveRecord(1000);
    record.ReadTime = ToDayCount(start.addSecs(seconds));
    ASSERT_TRUE(writer.Append(record));
  }
  writer.Close();
  QFile foreign(Path(QStringLiteral("foreign.zlf")));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  // A file with only this six-byte header must be marked as not a data log.
  foreign.write("ZFS001");
  foreign.close();
  Logging->SetLogDirectory(TempDir.path());

  const QList<QListWidgetItem *> items = Files()->findItems(longName, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  const QString tip = items[0]->toolTip();
  for (const QString &part : {QStringLiteral("09:26:53"), QStringLiteral("1:15"), QStringLiteral("3 records")})
    EXPECT_TRUE(tip.contains(part)) << tip.toStdString();
  EXPECT_TRUE(Files()->findItems(QStringLiteral("foreign.zlf"), Qt::MatchExactly)[0]->toolTip().contains(
      QStringLiteral("not a data log")));
  const QFontMetrics metrics = Files()->fontMetrics();
  // The item must be wider than the whole name plus the record count text, so neither is cut
  // short.
  EXPECT_GT(Files()->visualItemRect(items[0]).width(),
            metrics.horizontalAdvance(longName) + metrics.horizontalAdvance(QStringLiteral("3 records")))
      << "the whole name and the figures beside it";
  SaveShot(Logging, "logging_list.png");
}

// ------------------------------------------------------------------ recording

TEST_F(LoggingTest, ThreeLiveRecordsThenStopGiveANumberedLog)
{
  Connect();
  // The answer to the name prompt; the window adds .zlf to it.
  Prompts.TextAnswers << QStringLiteral("drive1");
  Action("A_Rec")->trigger();
  ASSERT_TRUE(Logging->IsRecording());
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Stop")) << "only Stop while recording";
  QStringList counters;
  for (int rpm : {800, 1500, 3000}) {
    Send(LiveRecord(rpm));
    // The counter is read after each synchronous send, so it must step 1, 2, 3.
    counters << Counter();
  }
  EXPECT_EQ(counters, QStringList({"1", "2", "3"}));
  SaveShot(Logging, QStringLiteral("logging_recording.png"));
  Action("A_Stop")->trigger();
  EXPECT_FALSE(Logging->IsRecording());
  EXPECT_EQ(Counter(), QStringLiteral("0"));
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Rec A_Play A_Rew A_Fw A_Pause A_Stop"));
  EXPECT_EQ(Logging->SelectedLog(), Path(QStringLiteral("drive1.zlf"))) << "the drive just recorded is selected";
  EXPECT_TRUE(Listed(QStringLiteral("drive1.zlf"))) << "the new file is listed";

  QFile file(Path(QStringLiteral("drive1.zlf")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The six-byte signature and three 256-byte records.
  ASSERT_EQ(file.size(), 6 + 768);
  EXPECT_TRUE(DataLog::ReadSignature(file));
  const QByteArray bytes = file.readAll();
  const int rpms[] = {800, 1500, 3000};
  for (int k = 0; k < 3; ++k) {
    SInfo record;
    // Read from where ReadSignature leaves the file, record k sits at 256 × k.
    std::memcpy(&record, bytes.constData() + 256 * k, 256);
    EXPECT_EQ(record.RecordNo, k + 1);
    EXPECT_EQ(record.RPM, rpms[k]);
    // The log holds zeros in the reference and reserved slots LiveRecord filled, and numbers the
    // records from 1.
    EXPECT_EQ(record.EcuIdentity.VersionTextRef, 0u);
    EXPECT_EQ(record.EcuIdentity.IdTextRef, 0u);
    EXPECT_EQ(record.Reserved2[0], 0);
    EXPECT_EQ(record.Reserved241[1], 0);
    EXPECT_EQ(record.Valid, 1);
  }
  EXPECT_EQ(Logging->findChild<QLabel *>(QStringLiteral("L_DataTime"))->text().left(1), QStringLiteral(" "));
}

TEST_F(LoggingTest, FileNamesFromTheBoxOrTheClock)
{
  Connect();
  QFile old(Path(QStringLiteral("Test.zlf")));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write(QByteArray(1000, 'x'));
  old.close();
  const struct {
    QString Answer;   // "" = cancelled
    bool Auto;
    QString Pattern;
  } cases[] = {{QStringLiteral("drive1"), false, QStringLiteral("^drive1\\.zlf$")},
               {QString(), false, QStringLiteral("^Test\\.zlf$")},
               {QString(), true, QStringLiteral("^\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.zlf$")}};
  // A cancelled prompt falls back to Test.zlf, which already holds 1000 bytes and must be
  // replaced; with AutoFileName set the name comes from the clock.
  for (const auto &c : cases) {
    Prompts.TextAnswers << c.Answer;
    Logging->findChild<QCheckBox *>(QStringLiteral("AutoFileName"))->setChecked(c.Auto);
    const QDateTime before = QDateTime::currentDateTime();
    Action("A_Rec")->trigger();
    ASSERT_TRUE(Logging->IsRecording()) << c.Pattern.toStdString();
    const QString name = Logging->RecordingFileName();
    EXPECT_TRUE(QRegularExpression(c.Pattern).match(name).hasMatch()) << name.toStdString();
    if (c.Auto) {
      // chopped(4) drops ".zlf", and Qt reads a two-digit year as 19yy, so 100 years are added
      // before comparing with the time taken just before recording.
      const QDateTime stamp = QDateTime::fromString(name.chopped(4), QStringLiteral("dd_MM_yy_HH_mm_ss")).addYears(100);
      EXPECT_LE(std::abs(stamp.secsTo(before)), 2) << name.toStdString();
    }
    Action("A_Stop")->trigger();
    EXPECT_EQ(QFile(Path(name)).size(), 6) << "created or replaced, signature only";
    EXPECT_TRUE(Listed(name));
  }
}

TEST_F(LoggingTest, RecordOnlyWhileConnectedAndTheEcuAnswers)
{
  // With no port open Record refuses with a message; with the port open but the link not alive it
  // refuses again, giving the second message.
  Action("A_Rec")->trigger();
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Record log files only connected Zolt."));
  ASSERT_TRUE(Link->OpenPort(QStringLiteral("/dev/pts/test")));
  Link->SetLinkAlive(false);
  Action("A_Rec")->trigger();
  EXPECT_EQ(Prompts.Messages.size(), 2);
  EXPECT_FALSE(Logging->IsRecording());
  EXPECT_EQ(Files()->count(), 0) << "no file was made";
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Rec A_Play A_Pause A_Stop"));
}

TEST_F(LoggingTest, AZeroRecordEndsTheRecording)
{
  Connect();
  Prompts.TextAnswers << QStringLiteral("lost");
  Action("A_Rec")->trigger();
  Send(LiveRecord(900));
  Send(MakeZeroInfo());   // one live packet missed while the link stays up: not written, not the end
  EXPECT_TRUE(Logging->IsRecording());
  Send(LiveRecord(950));
  Link->SetLinkAlive(false);
  Send(MakeZeroInfo());   // the polling thread's record while the link is down
  EXPECT_FALSE(Logging->IsRecording());
  EXPECT_EQ(Counter(), QStringLiteral("0"));
  // Two live records were written and the missed packet added nothing: 6 + 2 × 256.
  EXPECT_EQ(QFile(Path(QStringLiteral("lost.zlf"))).size(), 6 + 512);
  EXPECT_TRUE(Listed(QStringLiteral("lost.zlf")));
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Rec A_Play A_Rew A_Fw A_Pause A_Stop"));
}

TEST_F(LoggingTest, AFileThatCannotBeCreatedIsReported)
{
  Connect();
  // A directory that does not exist, so the log file cannot be created.
  Logging->SetLogDirectory(Path(QStringLiteral("gone")));
  Action("A_Rec")->trigger();
  EXPECT_FALSE(Logging->IsRecording());
  EXPECT_TRUE(Prompts.LastMessage().contains(QStringLiteral("could not be created")));
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Rec A_Play A_Pause A_Stop")) << "controls unchanged";
}

TEST_F(LoggingTest, AWriteErrorEndsTheRecordingAndSaysSo)
{
  Connect();
  Prompts.TextAnswers << QStringLiteral("full");
  Action("A_Rec")->trigger();
  ASSERT_TRUE(Logging->IsRecording());
  Send(LiveRecord(1000));
  Send(LiveRecord(1100));
  // The disk is full from here on: writes beyond two records fail.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
  // process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // The limit admits the signature and two records, so appending the third fails.
  limited.rlim_cur = 6 + 2 * 256;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  Send(LiveRecord(1200));
  // The limit and the handler are restored at once, so later writes in this and other tests are
  // not affected.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(Logging->IsRecording()) << "the recording ended";
  EXPECT_TRUE(Prompts.LastMessage().contains(QStringLiteral("could not be written"))) << "and the user was told";
  EXPECT_EQ(QFile(Path(QStringLiteral("full.zlf"))).size(), 6 + 512) << "the records before the error are kept";
  EXPECT_EQ(Counter(), QStringLiteral("0"));
  // After the error, new records are not appended.
  Send(LiveRecord(1300));
  EXPECT_EQ(QFile(Path(QStringLiteral("full.zlf"))).size(), 6 + 512) << "nothing more is written";
}

TEST_F(LoggingTest, ClosingTheWindowWhileRecordingClosesTheFile)
{
  Connect();
  Prompts.TextAnswers << QStringLiteral("closing");
  Action("A_Rec")->trigger();
  Send(LiveRecord(1000));
  Logging->close();
  EXPECT_TRUE(WaitFor([&] { return Logging.isNull(); })) << "the window frees itself";
  QFile file(Path(QStringLiteral("closing.zlf")));
  EXPECT_EQ(file.size(), 6 + 256);
  EXPECT_TRUE(file.open(QIODevice::Append)) << "the file is closed";
}

// ------------------------------------------------------------------ playback

TEST_F(LoggingTest, PlaysTheRecordsInOrderThenTheEndRecord)
{
  WriteLog(QStringLiteral("three.zlf"), 3);
  Play(QStringLiteral("three.zlf"));
  // The slider's range ends at the number of records.
  EXPECT_EQ(Slider()->maximum(), 3);
  EXPECT_TRUE(Slider()->isEnabled());
  EXPECT_FALSE(Action("A_Play")->isEnabled());
  EXPECT_FALSE(Action("A_Rec")->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return Ended(); }));
  EXPECT_EQ(Sink->Numbers, QList<std::int32_t>({1, 2, 3, 0}));
  EXPECT_EQ(Sink->Records[1].RPM, 200);
  EXPECT_EQ(Sink->Records[3].ReadTime, 0.0) << "the end record is all zero";
  EXPECT_EQ(Sink->Records[3].Valid, 0);
  // The gaps between arrivals are printed for inspection only; nothing is asserted on them.
  std::printf("gaps between played records (ms):");
  for (qsizetype k = 1; k < Sink->ArrivalMs.size(); ++k)
    std::printf(" %lld", static_cast<long long>(Sink->ArrivalMs[k] - Sink->ArrivalMs[k - 1]));
  std::printf("\n");
  // After the end record the counter, the slider and the buttons return to rest.
  ASSERT_TRUE(WaitFor([&] { return !Logging->IsPlaying(); }));
  EXPECT_EQ(Counter(), QStringLiteral("0"));
  EXPECT_EQ(Slider()->value(), 0);
  EXPECT_FALSE(Slider()->isEnabled());
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Rec A_Play A_Rew A_Fw A_Pause A_Stop"));
  EXPECT_TRUE(Prompts.Messages.isEmpty());
}

TEST_F(LoggingTest, PlayedRecordsCarryNoTextReferences)
{
  // A log written elsewhere with numbers in the reference slots.
  SInfo record = LiveRecord(700);
  record.RecordNo = 1;
  // Built by hand: the signature, then the raw record with its reference slots filled; RecordNo is
  // set here because no writer numbers it.
  QByteArray bytes(DataLog::Signature, 6);
  bytes.append(reinterpret_cast<const char *>(&record), 256);
  QFile file(Path(QStringLiteral("refs.zlf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  Play(QStringLiteral("refs.zlf"));
  ASSERT_TRUE(WaitFor([&] { return Ended(); }));
  ASSERT_EQ(Sink->Numbers, QList<std::int32_t>({1, 0}));
  EXPECT_EQ(Sink->Records[0].EcuIdentity.VersionTextRef, 0u);
  EXPECT_EQ(Sink->Records[0].EcuIdentity.IdTextRef, 0u);
  EXPECT_EQ(Sink->Records[0].RPM, 700);
}

TEST_F(LoggingTest, PlayRefusals)
{
  WriteLog(QStringLiteral("a.zlf"), 2);
  Logging->SetLogDirectory(TempDir.path());
  // Nothing is selected yet.
  Action("A_Play")->trigger();
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Please select file."));
  Select(QStringLiteral("a.zlf"));
  // Only the port is opened, the link is never marked alive: an open port alone refuses playback.
  ASSERT_TRUE(Link->OpenPort(QStringLiteral("/dev/pts/test")));
  Action("A_Play")->trigger();
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Play log files only disconnected Zolt."));
  EXPECT_FALSE(Logging->IsPlaying());
  EXPECT_TRUE(Sink->Numbers.isEmpty());
}

TEST_F(LoggingTest, FilesWithNothingToPlay)
{
  // A fixed seed gives the same random bytes on every run.
  QRandomGenerator random(3);
  QByteArray foreign(6 + 256 * 3, Qt::Uninitialized);
  for (char &c : foreign)
    c = char(random.bounded(256));
  // A six-byte header other than the one WriteLog produces, over random records.
  foreign.replace(0, 6, "ZFS001");
  const struct {
    const char *Name;
    QByteArray Bytes;
    bool Unsupported;
  } cases[] = {{"foreign.zlf", foreign, true},
               {"empty.zlf", QByteArray(), true},
               {"signature.zlf", QByteArray("ZFL002"), false},
               {"short.zlf", QByteArray("ZFL002") + QByteArray(255, '\1'), false}};
  // Each case plays only the end record; the foreign and the empty file are also reported as
  // unsupported, while a bare signature or one followed by less than a whole record stays silent.
  for (const auto &c : cases) {
    QFile file(Path(QLatin1String(c.Name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.Bytes);
    file.close();
    Prompts.Messages.clear();
    Sink->Numbers.clear();
    Play(QLatin1String(c.Name));
    ASSERT_TRUE(WaitFor([&] { return Ended() && !Logging->IsPlaying(); })) << c.Name;
    EXPECT_EQ(Sink->Numbers, QList<std::int32_t>({0})) << c.Name << ": only the end record";
    // Lets any queued message reach the scripted prompts before they are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.Messages,
              c.Unsupported ? QStringList({"Attention.|Version of log file is not supported"}) : QStringList())
        << c.Name;
    EXPECT_EQ(EnabledActions(), QStringLiteral("A_Rec A_Play A_Rew A_Fw A_Pause A_Stop")) << c.Name;
  }
}

TEST_F(LoggingTest, ATruncatedLogPlaysItsWholeRecordsOnly)
{
  WriteLog(QStringLiteral("cut.zlf"), 3);
  QFile file(Path(QStringLiteral("cut.zlf")));
  ASSERT_TRUE(file.resize(6 + 256 * 2 + 100));   // power failure in the middle of record 3
  Play(QStringLiteral("cut.zlf"));
  // The 100 trailing bytes make no record, so the slider ends at 2.
  EXPECT_EQ(Slider()->maximum(), 2);
  ASSERT_TRUE(WaitFor([&] { return Ended(); }));
  EXPECT_EQ(Sink->Numbers, QList<std::int32_t>({1, 2, 0}));
}

TEST_F(LoggingTest, DamagedRecordNumbersNeitherEndThePlaybackNorShowAsTheyAre)
{
  WriteLog(QStringLiteral("damaged.zlf"), 5);
  {
    QFile file(Path(QStringLiteral("damaged.zlf")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const std::int32_t damaged[] = {0, -7, 99999};   // records 2, 3 and 4
    for (int k = 0; k < 3; ++k) {
      // The signature, then k + 1 whole records, then the field's offset: for k = 0 this is record
      // 2's number.
      ASSERT_TRUE(file.seek(DataLog::SignatureSize + qint64(k + 1) * DataLog::RecordSize + qint64(offsetof(SInfo, RecordNo))));
      ASSERT_EQ(file.write(reinterpret_cast<const char *>(&damaged[k]), sizeof damaged[k]), qint64(sizeof damaged[k]));
    }
  }
  Play(QStringLiteral("damaged.zlf"));
  QStringList shown;
  ASSERT_TRUE(WaitFor(
      [&] {
        // Each distinct counter text is noted while polling, so every value shown can be checked
        // to stay within 0 to 5.
        if (shown.isEmpty() || shown.constLast() != Counter())
          shown << Counter();
        return !Logging->IsPlaying();
      },
      5000));
  QList<int> rpm;
  for (const SInfo &record : Sink->Records)
    rpm << record.RPM;
  // The RPMs 100 × k identify the records and show them played in order despite the damaged
  // numbers.
  EXPECT_EQ(rpm, QList<int>({100, 200, 300, 400, 500, 0})) << "every record played, then the end record";
  for (const QString &text : shown)
    EXPECT_TRUE(text.toInt() >= 0 && text.toInt() <= 5) << "shown: " << text.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("3"))) << "the damaged third record is counted in its place";
}

TEST_F(LoggingTest, PauseForwardRewindAndTheirLimits)
{
  WriteLog(QStringLiteral("long.zlf"), 20);
  Play(QStringLiteral("long.zlf"));
  // Two records arrive first, so the pause falls inside the playback.
  ASSERT_TRUE(WaitFor([&] { return Sink->Numbers.size() >= 2; }));
  PauseAndSettle();
  ASSERT_FALSE(Ended()) << "paused before the end";
  EXPECT_TRUE(Action("A_Pause")->isChecked());
  EXPECT_TRUE(Action("A_Rew")->isEnabled());
  EXPECT_TRUE(Action("A_Fw")->isEnabled());
  const std::int32_t last = Sink->Numbers.constLast();
  // While paused the slider stands on the last record played.
  EXPECT_EQ(Slider()->value(), last);
  SaveShot(Logging, "logging_playing.png");

  // Forward is tried only when the pause did not land on the last record.
  if (last < 20) {
    EXPECT_EQ(StepWith("A_Fw"), last + 1) << "Forward shows the next record once";
    EXPECT_TRUE(WaitFor([&] { return Logging->IsPlaybackHeld(); })) << "and stays paused";
  }
  const std::int32_t here = Slider()->value();
  EXPECT_EQ(StepWith("A_Rew"), here - 1);
  EXPECT_EQ(StepWith("A_Rew"), here - 2);

  // The slider to the first record, then Rewind once more: ignored, so Forward's record follows at once.
  const qsizetype before = Sink->Numbers.size();
  Logging->PacketSliderChangedValue(1);   // as the user moving the slider
  ASSERT_TRUE(WaitFor([&] { return Sink->Numbers.size() > before; }));
  Action("A_Rew")->trigger();
  EXPECT_EQ(StepWith("A_Fw"), 2);
  EXPECT_EQ(Sink->Numbers.mid(before), QList<std::int32_t>({1, 2}));

  // The same at the other end.
  Slider()->setValue(20);   // a real move: the slider reports it
  ASSERT_TRUE(WaitFor([&] { return Sink->Numbers.constLast() == 20; }));
  const qsizetype atEnd = Sink->Numbers.size();
  // Forward at record 20 is ignored, so the next record to arrive is Rewind's 19.
  Action("A_Fw")->trigger();
  EXPECT_EQ(StepWith("A_Rew"), 19);
  EXPECT_EQ(Sink->Numbers.mid(atEnd), QList<std::int32_t>({19}));

  // Stop while paused: nothing more is played, the end record still comes.
  const qsizetype atStop = Sink->Numbers.size();
  Action("A_Stop")->trigger();
  EXPECT_FALSE(Logging->IsPlaying());
  ASSERT_TRUE(WaitFor([&] { return Ended(); }));
  EXPECT_EQ(Sink->Numbers.mid(atStop), QList<std::int32_t>({0}));
  EXPECT_FALSE(Action("A_Pause")->isChecked());
  EXPECT_EQ(Counter(), QStringLiteral("0"));
}

TEST_F(LoggingTest, PauseAgainResumesPlaying)
{
  WriteLog(QStringLiteral("resume.zlf"), 6);
  Play(QStringLiteral("resume.zlf"));
  ASSERT_TRUE(WaitFor([&] { return !Sink->Numbers.isEmpty(); }));
  PauseAndSettle();
  // Triggering Pause a second time resumes; while playing, Rewind and Forward are off.
  Action("A_Pause")->trigger();
  EXPECT_FALSE(Action("A_Rew")->isEnabled());
  EXPECT_FALSE(Action("A_Fw")->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return Ended(); }));
  // Nothing is skipped or repeated across the pause.
  EXPECT_EQ(Sink->Numbers, QList<std::int32_t>({1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(LoggingTest, MovingTheSliderWhilePlayingJumps)
{
  WriteLog(QStringLiteral("jump.zlf"), 30);
  Play(QStringLiteral("jump.zlf"));
  ASSERT_TRUE(WaitFor([&] { return !Sink->Numbers.isEmpty(); }));
  Slider()->setValue(27);
  // The counter follows the slider at once, before the record it jumped to arrives.
  EXPECT_EQ(Counter(), QStringLiteral("27"));
  ASSERT_TRUE(WaitFor([&] { return Ended(); }, 10000));
  const qsizetype jump = Sink->Numbers.indexOf(27);
  ASSERT_GT(jump, 0);
  // From the jump on the rest plays in order, then the end record.
  EXPECT_EQ(Sink->Numbers.mid(jump), QList<std::int32_t>({27, 28, 29, 30, 0}));
  for (qsizetype k = 0; k < jump; ++k)
    EXPECT_EQ(Sink->Numbers[k], k + 1) << "in order up to the jump";
}

TEST_F(LoggingTest, PauseForwardAndTheSliderWithoutAPlaybackDoNothing)
{
  // Without a playback Pause does not stay checked.
  Action("A_Pause")->trigger();
  EXPECT_FALSE(Action("A_Pause")->isChecked());
  // The slots are called directly, bypassing the actions.
  Logging->A_FwExecute();
  Logging->A_RewExecute();
  Logging->PacketSliderChangedValue(1);
  EXPECT_EQ(Counter(), QStringLiteral("0"));
  EXPECT_TRUE(Sink->Numbers.isEmpty());
}

TEST_F(LoggingTest, ClosingTheWindowWhilePlayingStopsFirst)
{
  WriteLog(QStringLiteral("close.zlf"), 30);
  Play(QStringLiteral("close.zlf"));
  ASSERT_TRUE(WaitFor([&] { return !Sink->Numbers.isEmpty(); }));
  Logging->close();
  ASSERT_TRUE(WaitFor([&] { return Logging.isNull() && Ended(); }));
  const QList<std::int32_t> got = Sink->Numbers;
  // Fewer than the 30 records plus the end record arrived, so closing stopped the playback before
  // its end.
  EXPECT_LT(got.size(), 31);
  // Up to the end record, each number follows the one before it.
  for (qsizetype k = 0; k + 1 < got.size(); ++k)
    EXPECT_EQ(got[k], k + 1);
  // Only the sink is left on the list.
  EXPECT_EQ(Messages.Count(), 1) << "the window left the list";
}

// As when the application ends with the window open: no close, only the destructor.
TEST_F(LoggingTest, DestroyedWithoutClosingTheWindowEndsItsRecordingAndItsPlayback)
{
  Connect();
  Prompts.TextAnswers << QStringLiteral("recorded");
  Action("A_Rec")->trigger();
  Send(LiveRecord(1000));
  Send(LiveRecord(1100));
  // Only the destructor runs here, while the recording is open.
  delete Logging.data();
  const QString recorded = Path(QStringLiteral("recorded.zlf"));
  EXPECT_FALSE(HeldOpen(recorded)) << "the recording is closed";
  EXPECT_EQ(QFile(recorded).size(), 6 + 2 * 256);

  // Playback refuses while the port is open (see PlayRefusals), so the port is closed before the
  // new window plays.
  Link->ClosePort();
  // Play selects through SetLogDirectory, so the new window needs no call of its own for the
  // directory.
  Logging = new TLogging(nullptr, Link.get(), &Messages);
  WriteLog(QStringLiteral("played.zlf"), 30);
  Play(QStringLiteral("played.zlf"));
  ASSERT_TRUE(WaitFor([&] { return !Sink->Numbers.isEmpty(); }));
  delete Logging.data();
  EXPECT_FALSE(HeldOpen(Path(QStringLiteral("played.zlf")))) << "the playback has ended, not merely been told to";
  EXPECT_EQ(Messages.Count(), 1) << "the window left the list";
  EXPECT_TRUE(WaitFor([&] { return Ended(); })) << "the end record still goes out";
}

TEST_F(LoggingTest, TheLastStartedPlaybackIsTheOnlyOneAndRandomLogsNeverCrash)
{
  QRandomGenerator random(11);
  for (int round = 0; round < 6; ++round) {
    // Between 0 and 1199 random bytes.
    QByteArray bytes(int(random.bounded(1200)), Qt::Uninitialized);
    for (char &c : bytes)
      c = char(random.bounded(256));
    if (round % 2 == 0)
      bytes.replace(0, qMin<qsizetype>(6, bytes.size()), "ZFL002");
    const QString name = QStringLiteral("random%1.zlf").arg(round);
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    Sink->Numbers.clear();
    Play(name);
    ASSERT_TRUE(WaitFor([&] { return Ended() && !Logging->IsPlaying(); }, 10000)) << round;
    // Testing the bytes rather than the round also covers an odd round that starts with the
    // signature by chance.
    const int whole = bytes.startsWith("ZFL002") ? DataLog::RecordCountForSize(bytes.size()) : 0;
    EXPECT_EQ(Sink->Numbers.size(), whole + 1) << "every whole record, then the end record";
  }
}

// ------------------------------------------------------------------ the other windows see played records

TEST_F(LoggingTest, TheDashboardAndTheMainWindowTakePlayedRecordsLikeLiveOnes)
{
  // Ten records with RPM 100 to 1000.
  WriteLog(QStringLiteral("show.zlf"), 10);
  TScriptedPrompts hostPrompts;
  TMain main(TempDir.path(), {}, nullptr, new TScriptedLine);
  main.show();
  TAllCalibration calibrations;
  // The dashboard, the sink and the logging window all sit on the main window's messages list, so
  // one broadcast reaches each of them.
  TOnline online(&calibrations, nullptr, main.Messages());
  online.show();
  TRecordSink sink(main.Messages());
  TLogging logging(nullptr, main.Communication(), main.Messages());
  logging.SetLogDirectory(TempDir.path());

  // A live record first: the main window shows the identity.
  SInfo live = LiveRecord(2500);
  // A live record with a firmware version fills panel 1 with its text and moves gauge D_1 to its
  // RPM.
  main.Messages()->BroadcastInfo(TMessages::EDelivery::Send, live,
                                 SVersionFirmware{QStringLiteral("ZOLT 2.15"), QStringLiteral("1234ABCD"), 1});
  EXPECT_EQ(main.PanelText(1), QStringLiteral("ZOLT 2.15"));
  EXPECT_EQ(online.Gauge("D_1")->Position(), 2500.0);
  // Cleared so the later checks see only played records.
  sink.Numbers.clear();

  auto *list = logging.findChild<QListWidget *>(QStringLiteral("FLBox"));
  list->setCurrentItem(list->findItems(QStringLiteral("show.zlf"), Qt::MatchExactly).constFirst());
  logging.findChild<QAction *>(QStringLiteral("A_Play"))->trigger();
  // Paused at once and moved to record 5: that record stays on every display.
  logging.findChild<QAction *>(QStringLiteral("A_Pause"))->trigger();
  ASSERT_TRUE(WaitFor([&] { return logging.IsPlaybackHeld(); }));
  // Moving to record 5 while held sends that one record, whose RPM is 500.
  logging.PacketSliderChangedValue(5);
  // Generous: painting the dashboard is slow under the sanitizers.
  ASSERT_TRUE(WaitFor([&] { return sink.Numbers.contains(5); }, 30000));
  int seen = -1;
  // Waits until two polls in a row see the same count, so nothing sent before the jump can arrive
  // after the check.
  ASSERT_TRUE(WaitFor([&] {
    QCoreApplication::processEvents();
    const bool steady = seen == int(sink.Numbers.size());
    seen = int(sink.Numbers.size());
    return steady;
  }));
  EXPECT_EQ(sink.Numbers.constLast(), 5);
  EXPECT_TRUE(main.PanelText(1).isEmpty()) << "a played record leaves the identity panels empty";
  EXPECT_EQ(online.Gauge("D_1")->Position(), 500.0) << "the dashboard shows the played record";
  logging.A_StopExecute();
  ASSERT_TRUE(WaitFor([&] { return sink.Numbers.constLast() == 0; }, 30000));
  // Stopping sends only the end record after record 5.
  EXPECT_EQ(sink.Numbers.mid(sink.Numbers.size() - 2), QList<std::int32_t>({5, 0}));
  EXPECT_EQ(online.Gauge("D_1")->Position(), 0.0) << "the end record brings the dashboard back to zero";
  ASSERT_TRUE(WaitFor([&] { return !logging.IsPlaying(); }));
}

#include "logging_tests.moc"
