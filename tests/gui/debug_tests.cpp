// The window "Debug": the packet log player, offscreen, with scripted prompts.

#include "debug.h"
#include "protocol/protocol.h"
#include "mainwindow.h"
#include "link/packetlog.h"
#include "scriptedline.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "waitfor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// Builds a record whose data bytes count up from first, wrapping through the uint8_t cast; for
// example first 0x13 gives 13 14 15 and so on. Each record starts with Status Waiting, and type
// and length are taken as given.
SPacket Packet(std::uint8_t type, std::int32_t length, std::uint8_t first)
{
  SPacket p{};
  for (int k = 0; k < SPacket::DataSize; ++k)
    p.Data[k] = std::uint8_t(first + k);
  p.Length = length;
  p.Status = SPacket::Waiting;
  p.Type = type;
  return p;
}

// Each test gets a fresh, shown TDebug over a temporary directory. Every number that appears in
// Edit5, the shown record's position, is collected in Shown, so a test can check which records
// playback passed through.
class DebugTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    // Debug is a QPointer, so a window that deletes itself on close leaves it null. Deleting the
    // null pointer in TearDown then does nothing.
    Debug = new TDebug;
    Debug->show();
    connect(Edit("Edit5"));
  }
  void TearDown() override { delete Debug.data(); }

  // Only non-empty texts are recorded, so clearing the field when playback stops adds nothing to
  // Shown.
  void connect(QLineEdit *numberEdit)
  {
    QObject::connect(numberEdit, &QLineEdit::textChanged, numberEdit, [this](const QString &text) {
      if (!text.isEmpty())
        Shown << text.toInt();
    });
  }
  // Record k gets type k+1, length 10+k and data starting at k. After count whole records, tail
  // bytes of 0x5A follow, so a test can append a piece shorter than a record.
  QString WriteLog(const QString &name, int count, int tail = 0)
  {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (int k = 0; k < count; ++k) {
      const SPacket p = Packet(std::uint8_t(k + 1), 10 + k, std::uint8_t(k));
      file.write(reinterpret_cast<const char *>(&p), sizeof p);
    }
    file.write(QByteArray(tail, '\x5A'));
    return Path(name);
  }
  // The path is queued before triggering because A_Play takes the file from the prompts. Without a
  // queued answer, the file dialog counts as cancelled.
  void Play(const QString &path)
  {
    Prompts.FileAnswers << path;
    Action("A_Play")->trigger();
  }
  QAction *Action(const char *name) const { return Debug->findChild<QAction *>(QLatin1String(name)); }
  QLineEdit *Edit(const char *name) const { return Debug->findChild<QLineEdit *>(QLatin1String(name)); }
  QSlider *Slider() const { return Debug->findChild<QSlider *>(QStringLiteral("PacketSlider")); }
  QString Memo() const { return Debug->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText(); }
  // Names are joined in a fixed order, so a whole set of enabled actions can be compared as one
  // string.
  QString EnabledActions() const
  {
    QStringList on;
    for (const char *name : {"A_Play", "A_Pause", "A_Next", "A_Prev", "A_Stop"})
      if (Action(name)->isEnabled())
        on << QLatin1String(name);
    return on.join(QLatin1Char(' '));
  }
  // True only when every edit, the memo and the slider are back at their empty state, as after a
  // stop.
  bool Cleared() const
  {
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
      if (!Edit(name)->text().isEmpty())
        return false;
    return Memo().isEmpty() && Slider()->value() == 0;
  }

  TScriptedPrompts Prompts;
  QPointer<TDebug> Debug;
  QList<int> Shown;
};

}   // namespace

// Ten records run by themselves: the slider and Edit1 show the count of 10, and only Pause and
// Stop are enabled while the timer runs.
TEST_F(DebugTest, TenRecordsPlayOneToNineAndStopAtTen)
{
  EXPECT_EQ(Debug->windowTitle(), QStringLiteral("Debug"));
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Play"));
  Play(WriteLog(QStringLiteral("Log.zlp"), 10));
  ASSERT_TRUE(Debug->IsFileOpen());
  EXPECT_EQ(Slider()->maximum(), 10);
  EXPECT_EQ(Edit("Edit1")->text(), QStringLiteral("10"));
  EXPECT_TRUE(Debug->IsTimerRunning());
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Pause A_Stop"));
  // Waits up to 10 s for playback to end by itself. Positions 1 to 9 are shown, and reaching
  // position 10 closes the file and clears the window instead of showing it.
  ASSERT_TRUE(WaitFor([&] { return !Debug->IsFileOpen(); }, 10000));
  EXPECT_EQ(Shown, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(Cleared());
  EXPECT_FALSE(Debug->IsTimerRunning());
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Play"));
}

// Four records of the extra-parameters type sit between two filler records. Each case pairs a
// length and status with the memo text and mode the window should show.
TEST_F(DebugTest, ARecordInHexadecimalWithItsFields)
{
  QFile file(Path(QStringLiteral("one.zlp")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const struct {
    std::int32_t Length;
    std::uint8_t Status;
    QString Memo;
    QString Mode;
  } cases[] = {{10, 2, QStringLiteral("13141516171819 1A1B1C").remove(QLatin1Char(' ')), QStringLiteral("2")},
               {200, 2, QString(), QStringLiteral("2")},
               {-4, 0xFE, QString(), QStringLiteral("-2")},
               {0, 2, QString(), QStringLiteral("2")}};
  const SPacket unused = Packet(1, 0, 0);
  file.write(reinterpret_cast<const char *>(&unused), sizeof unused);   // position 0 is never shown
  for (const auto &c : cases) {
    SPacket p = Packet(Protocol::ExtraParametersPacket, c.Length, 0x13);
    p.Status = c.Status;
    file.write(reinterpret_cast<const char *>(&p), sizeof p);
  }
  // The trailing filler keeps the fourth case from being the last record, since Next at the last
  // record stops playback instead of showing it.
  file.write(reinterpret_cast<const char *>(&unused), sizeof unused);
  file.close();

  Play(Path(QStringLiteral("one.zlp")));
  // Pausing stops the timer and enables stepping with Next and Prev.
  Action("A_Pause")->trigger();
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Pause A_Next A_Prev A_Stop"));
  // Length 10 shows ten hex bytes starting at 0x13. Length 200 shows 192 hex characters. A length
  // of -4 or 0 shows nothing. Status 0xFE shows as -2, the byte read as signed.
  for (int k = 0; k < 4; ++k) {
    Action("A_Next")->trigger();
    SCOPED_TRACE(k);
    EXPECT_EQ(Edit("Edit5")->text(), QString::number(k + 1));
    EXPECT_EQ(Edit("Edit2")->text(), QString::number(cases[k].Length));
    EXPECT_EQ(Edit("Edit3")->text(), cases[k].Mode);
    EXPECT_EQ(Edit("Edit4")->text(), QStringLiteral("19"));
    if (k == 1)
      EXPECT_EQ(Memo().size(), 192) << "a length beyond 96 shows the 96 data bytes";
    else
      EXPECT_EQ(Memo(), cases[k].Memo);
  }
}

// Prev from position 1 and Next at the last position each close the file rather than moving past
// the ends.
TEST_F(DebugTest, PrevFromTheFirstAndNextAtTheLastStop)
{
  const QString path = WriteLog(QStringLiteral("Log.zlp"), 4);
  Play(path);
  Action("A_Pause")->trigger();
  Action("A_Next")->trigger();
  ASSERT_EQ(Edit("Edit5")->text(), QStringLiteral("1"));
  Action("A_Prev")->trigger();
  EXPECT_FALSE(Debug->IsFileOpen()) << "Prev from 1 stops";
  EXPECT_TRUE(Cleared());

  Play(path);
  Action("A_Pause")->trigger();
  Slider()->setValue(3);   // the user drags the slider: the record under the thumb
  EXPECT_EQ(Edit("Edit5")->text(), QStringLiteral("3"));
  EXPECT_EQ(Edit("Edit4")->text(), QStringLiteral("4"));
  Action("A_Next")->trigger();
  EXPECT_FALSE(Debug->IsFileOpen()) << "Next at the last record stops";
  EXPECT_EQ(EnabledActions(), QStringLiteral("A_Play"));
}

// A_Pause toggles: the first trigger stops the timer and the second restarts it. Playback then
// goes on until Stop clears the window.
TEST_F(DebugTest, PauseStopsAndRestartsTheTimer)
{
  Play(WriteLog(QStringLiteral("Log.zlp"), 50));
  Action("A_Pause")->trigger();
  EXPECT_FALSE(Debug->IsTimerRunning());
  Action("A_Pause")->trigger();
  EXPECT_TRUE(Debug->IsTimerRunning());
  ASSERT_TRUE(WaitFor([&] { return Shown.size() >= 2; }));
  Action("A_Stop")->trigger();
  EXPECT_FALSE(Debug->IsFileOpen());
  EXPECT_TRUE(Cleared());
}

// A file with no whole record still opens with a count of 0 and closes by itself. The 103-byte
// file counts 0 records, so 103 bytes fall short of one record. Three records plus 50 bytes count
// 3 and show positions 1 and 2 before the end.
TEST_F(DebugTest, ShortFilesAndPartialRecords)
{
  const struct {
    const char *Name;
    int Records;
    int Tail;
    QList<int> Shown;
  } cases[] = {{"empty.zlp", 0, 0, {}}, {"short.zlp", 0, 103, {}}, {"partial.zlp", 3, 50, {1, 2}}};
  for (const auto &c : cases) {
    Shown.clear();
    Play(WriteLog(QLatin1String(c.Name), c.Records, c.Tail));
    ASSERT_TRUE(Debug->IsFileOpen()) << c.Name;
    EXPECT_EQ(Debug->Count(), c.Records) << c.Name;
    ASSERT_TRUE(WaitFor([&] { return !Debug->IsFileOpen(); })) << c.Name;
    EXPECT_EQ(Shown, c.Shown) << c.Name;
  }
}

// A missing file gives exactly one message and leaves nothing open. The second trigger has no
// queued path, so nothing opens and no new message appears.
TEST_F(DebugTest, AFileThatCannotBeOpenedIsReported)
{
  Play(Path(QStringLiteral("missing.zlp")));
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Error open log file"));
  EXPECT_FALSE(Debug->IsFileOpen());
  Action("A_Play")->trigger();   // the dialog cancelled
  EXPECT_FALSE(Debug->IsFileOpen());
  EXPECT_EQ(Prompts.Messages.size(), 1);
}

// The fixed seed makes every run write the same ten files of 0 to 2999 bytes. Stepping count-1
// times keeps the file open, and the memo never exceeds 192 characters. One more Next ends
// playback.
TEST_F(DebugTest, RandomFilesNeverCrashThePlayer)
{
  QRandomGenerator random(21);
  for (int round = 0; round < 10; ++round) {
    QByteArray bytes(int(random.bounded(3000)), Qt::Uninitialized);
    for (char &c : bytes)
      c = char(random.bounded(256));
    const QString path = Path(QStringLiteral("r%1.zlp").arg(round));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    Play(path);
    Action("A_Pause")->trigger();
    const int count = PacketLog::RecordCountForSize(bytes.size());
    for (int k = 1; k < count; ++k) {
      Action("A_Next")->trigger();
      ASSERT_TRUE(Debug->IsFileOpen());
      EXPECT_LE(Memo().size(), 192);
    }
    Action("A_Next")->trigger();
    EXPECT_FALSE(Debug->IsFileOpen()) << "round " << round;
  }
}

// Closing during playback destroys the window, which the QPointer shows by becoming null.
TEST_F(DebugTest, ClosingStopsAndFreesTheWindow)
{
  Play(WriteLog(QStringLiteral("Log.zlp"), 50));
  Debug->close();
  EXPECT_TRUE(WaitFor([&] { return Debug.isNull(); }));
}

TEST_F(DebugTest, ScreenshotOfAShownRecord)
{
  Play(WriteLog(QStringLiteral("Log.zlp"), 10));
  Action("A_Pause")->trigger();
  Slider()->setValue(5);
  // Lets pending events such as repaints run, so the screenshot shows the record under the slider.
  QCoreApplication::processEvents();
  EXPECT_EQ(Edit("Edit5")->text(), QStringLiteral("5"));
  SaveShot(Debug, QStringLiteral("debug_paused.png"));
}

// The fixture's own window is deleted first, so the count starts at 0. A second A_DebugExecute
// must reuse the visible window instead of making another.
TEST_F(DebugTest, TheMainWindowOpensOneDebugWindow)
{
  TScriptedPrompts prompts;
  TMain main(TempDir.path(), {QStringLiteral("/debug")}, nullptr, new TScriptedLine);
  auto count = [] {
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
      n += qobject_cast<TDebug *>(w) && w->isVisible() ? 1 : 0;
    return n;
  };
  delete Debug.data();
  ASSERT_EQ(count(), 0);
  main.A_DebugExecute();
  EXPECT_EQ(count(), 1);
  main.A_DebugExecute();
  EXPECT_EQ(count(), 1) << "an open one is raised, not doubled";
}
