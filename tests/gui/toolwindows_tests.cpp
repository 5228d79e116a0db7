// The program with its real plug-in and every tool window open, the way a technician works:
// the transfer shortcuts from whichever window has the focus, Help → Keyboard shortcuts, and
// where the tool windows open.

#include "mainwindow.h"
#include "testpaths.h"
#include "pluginman.h"
#include "link/messages.h"
#include "screenshot.h"
#include "scriptedline.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "waitfor.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Looks up a shown top-level window by its exact class name, so a window that is hidden or closed,
// or whose class only derives from that name, is not found; it returns the first match and nullptr
// when there is none.
QWidget *Window(const char *className)
{
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible() && qstrcmp(w->metaObject()->className(), className) == 0)
      return w;
  return nullptr;
}

// Each test gets its own temporary folder with a Setting.ini, a main window on a scripted line,
// and the one real plug-in loaded.
class ToolWindowsTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    // The ini is written and synced before TMain is built on the same folder.
    QSettings ini(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Main/Version"), QStringLiteral("ZFS001"));
    ini.setValue(QStringLiteral("Setting/ComPort"), QStringLiteral("/dev/pts/test"));
    ini.setValue(QStringLiteral("Setting/PlugIns"), TestPaths::PlugInDir());
    ini.sync();
    Main = std::make_unique<TMain>(TempDir.path(), QStringList{}, nullptr, new TScriptedLine);
    Main->show();
    // Exactly one module must load from the plug-in folder; otherwise the test stops here, before
    // it reaches for the plug-in's actions.
    ASSERT_EQ(Main->PlugInMan()->ModuleCount(), 1) << "the real workbench.zex";
  }
  void TearDown() override
  {
    // Every other shown top-level window, that is each tool window a test opened, is closed before
    // the main window is destroyed.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w != Main.get() && w->isVisible())
        w->close();
    Main.reset();
  }
  // A menu entry of the program, the plug-in's included, by the name of its action.
  QAction *Entry(const char *name) const { return Main->findChild<QAction *>(QLatin1String(name)); }
  // Live records from an identified ECU enable the transfers.
  void Identified()
  {
    // A zeroed record marked valid, sent synchronously as a read-info event, then a wait until the
    // read-calibrate entry turns enabled; the wait failing ends the test through
    // ASSERT_NO_FATAL_FAILURE.
    SInfo info = MakeZeroInfo();
    info.Valid = 1;
    TReadInfoEvent event(info, SVersionFirmware{QStringLiteral("ZOLT 2.15"), QStringLiteral("1234ABCD"), 3});
    QCoreApplication::sendEvent(Main.get(), &event);
    ASSERT_TRUE(WaitFor([this] { return Entry("A_ReadCalibrate")->isEnabled(); }));
  }

  // Collects the questions and messages the program would show, so the tests count and read them
  // instead of waiting on a dialog.
  TScriptedPrompts Prompts;
  std::unique_ptr<TMain> Main;
};

}   // namespace

TEST_F(ToolWindowsTest, TheTransferShortcutsWorkFromEveryWindowOfTheSuite)
{
  ASSERT_NO_FATAL_FAILURE(Identified());
  // The five entries and the two direct calls open the seven tool windows listed below next to
  // TMain.
  for (const char *entry : {"A_Dashboard", "A_LogMode", "A_LogViewer", "A_Calibration", "A_CalibrationGraph"})
    Entry(entry)->trigger();
  Main->A_ParameretsExecute();
  Main->A_DebugExecute();
  const char *windows[] = {"TMain",  "TOnline",     "TLogging", "TLogViewer", "TTable",
                           "TGraphCurve", "TParamsZolt", "TDebug"};
  // Each key asks its first question or says what it needs first: the action ran. Nobody says Yes.
  const struct {
    QKeySequence Keys;
    QString Said;
  } transfers[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_R), QStringLiteral("You are sure to load calibrations from Zolt?")},
      {QKeySequence(Qt::CTRL | Qt::Key_W), QStringLiteral("There are no calibrations to write. Nothing was written.")},
      {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R), QStringLiteral("You are sure to read parameters from Zolt?")},
      {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W), QStringLiteral("There are no parameters to write. Nothing was written.")},
  };
  for (const char *className : windows) {
    QWidget *window = Window(className);
    ASSERT_NE(window, nullptr) << className;
    for (const auto &transfer : transfers) {
      SCOPED_TRACE(std::string(className) + " " + transfer.Keys.toString().toStdString());
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      // The count before the key; exactly one new question or message must follow, so a key that
      // did nothing, or one that two actions ran on, fails.
      const qsizetype said = Prompts.Questions.size() + Prompts.Messages.size();
      QTest::keySequence(window, transfer.Keys);
      ASSERT_EQ(Prompts.Questions.size() + Prompts.Messages.size(), said + 1);
      // The last question is taken when it ends with the expected text, otherwise the last
      // message; value() gives an empty string when there are no messages, so the check fails with
      // empty text instead of reading past the list.
      const QString last = Prompts.Questions.size() > 0 && Prompts.Questions.constLast().endsWith(transfer.Said)
                               ? Prompts.Questions.constLast()
                               : Prompts.Messages.value(Prompts.Messages.size() - 1);
      EXPECT_TRUE(last.endsWith(transfer.Said)) << last.toStdString();
      // Without clearing, Ctrl+R's question from the previous window would still be last and could
      // satisfy the same key in a window where it did nothing.
      Prompts.Questions.clear();
      Prompts.Messages.clear();
    }
  }
}

TEST_F(ToolWindowsTest, NoWindowTakesTheKeysOfTheTransfers)
{
  // The transfers' keys hold in every window: a window's own action on one of them would make
  // the key ambiguous there, and Qt then runs neither.
  for (const char *entry : {"A_Dashboard", "A_LogMode", "A_LogViewer", "A_Calibration", "A_CalibrationGraph"})
    Entry(entry)->trigger();
  Main->A_ParameretsExecute();
  Main->A_DebugExecute();
  const QList<QKeySequence> transferKeys = {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_W),
                                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R),
                                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W)};
  // Counts every top-level widget except the main window, hidden ones included, so seven is a
  // lower bound.
  int windows = 0;
  for (QWidget *window : QApplication::topLevelWidgets()) {
    if (window == Main.get())
      continue;
    ++windows;
    // findChildren searches recursively, so actions on nested widgets of a window are checked too.
    for (const QAction *action : window->findChildren<QAction *>())
      for (const QKeySequence &keys : action->shortcuts())
        EXPECT_FALSE(transferKeys.contains(keys))
            << window->metaObject()->className() << " " << action->objectName().toStdString() << " takes "
            << keys.toString().toStdString();
  }
  EXPECT_GE(windows, 7) << "the tool windows are open";
}

TEST_F(ToolWindowsTest, HelpListsEveryShortcutOfTheProgramAndThePlugInWithoutScrolling)
{
  // The Help menu is taken to be the last entry of the main menu bar; if two entries carry the
  // text, the later one is used.
  QMenu *help = Main->MainMenu()->actions().constLast()->menu();
  ASSERT_NE(help, nullptr);
  QAction *entry = nullptr;
  for (QAction *a : help->actions())
    if (a->text() == QStringLiteral("Keyboard shortcuts"))
      entry = a;
  ASSERT_NE(entry, nullptr) << "Help → Keyboard shortcuts";
  // The table is open: its own keys are listed under its title.
  Entry("A_Calibration")->trigger();
  ASSERT_NE(Window("TTable"), nullptr);
  entry->trigger();
  QWidget *dialog = Window("TShortcuts");
  ASSERT_NE(dialog, nullptr);
  auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("ShortcutList"));
  ASSERT_NE(list, nullptr);
  QStringList rows, headings;
  // Rows without a key are menu headings; every row, heading or not, goes into rows as "name=key",
  // so the table's heading becomes "Table=" while its menu entry reads "Table=Ctrl+Alt+T".
  for (int k = 0; k < list->topLevelItemCount(); ++k) {
    const QTreeWidgetItem *item = list->topLevelItem(k);
    if (item->text(1).isEmpty())
      headings << item->text(0);
    rows << (item->text(0).trimmed() + QLatin1Char('=') + item->text(1));
  }
  // The table was the last window opened, so its heading must come last.
  EXPECT_EQ(headings.constLast(), QStringLiteral("Table"));
  const qsizetype table = rows.indexOf(QStringLiteral("Table="));
  // The first Ctrl+E row at or after the heading must lie below it: heading at 20 and Ctrl+E at 22
  // pass, and no Ctrl+E at all gives -1 and fails.
  EXPECT_GT(rows.indexOf(QRegularExpression(QStringLiteral(".*=Ctrl\\+E")), table), table) << "the table's Ctrl+E under it";
  // The program's, the hidden transfers among them, and the plug-in's, each with its keys.
  for (const char *row : {"Connect=Ctrl+C", "Settings=Ctrl+N", "Read calibrate from Zolt=Ctrl+R",
                          "Write calibrate to Zolt=Ctrl+W", "Read Parameters from Zolt=Ctrl+Alt+R",
                          "Write Parameters to Zolt=Ctrl+Alt+W", "Load file calibration=Ctrl+L", "Paramerets=Ctrl+P",
                          "Dashboard=Ctrl+Alt+D", "Logging=Ctrl+Alt+L", "Log viewer=Ctrl+Alt+V", "Table=Ctrl+Alt+T",
                          "Graphic calibrations=Ctrl+Alt+G"})
    EXPECT_TRUE(rows.contains(QLatin1String(row))) << row << " in " << rows.join(QStringLiteral(" | ")).toStdString();
  // Lets pending events run so the dialog is laid out before the shot and the scroll bar checks.
  QApplication::processEvents();
  SaveShot(dialog, QStringLiteral("shortcuts.png"));
  EXPECT_FALSE(list->verticalScrollBar()->isVisible()) << "every line shown at once";
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

// The manual page (data/Zolt.1) names every key Help → Keyboard shortcuts lists for the program
// and its plug-in, each with its command, and no key that is none of theirs.
TEST_F(ToolWindowsTest, TheManualPageNamesEveryKeyOfTheProgramAndThePlugIn)
{
  QFile page(TestPaths::SourceDir() + QStringLiteral("/data/Zolt.1"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text)) << page.fileName().toStdString();
  const QString text = QString::fromUtf8(page.readAll());
  const qsizetype keysAt = text.indexOf(QStringLiteral("\n.SH KEYS\n"));
  ASSERT_GE(keysAt, 0) << "a section KEYS";
  // When KEYS is the last section, the second indexOf gives -1, the length turns negative and
  // mid() returns the rest of the page.
  const QString keysSection = text.mid(keysAt, text.indexOf(QStringLiteral("\n.SH "), keysAt + 1) - keysAt);
  // ".TP", ".B <keys>", then the command and what it does.
  QMap<QString, QString> documented;
  // Captures the line after ".B" as the keys and the next line as the command with its
  // description.
  const QRegularExpression entry(QStringLiteral("\\.TP\\n\\.B ([^\\n]+)\\n([^\\n]+)"));
  for (auto it = entry.globalMatch(keysSection); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Keyed by the trimmed keys; if a key appears twice, the later entry replaces the earlier.
    documented.insert(m.captured(1).trimmed(), m.captured(2));
  }

  auto *help = Main->MainMenu()->actions().constLast()->menu();
  ASSERT_NE(help, nullptr);
  for (QAction *a : help->actions())
    if (a->text() == QStringLiteral("Keyboard shortcuts"))
      a->trigger();
  QWidget *dialog = Window("TShortcuts");
  ASSERT_NE(dialog, nullptr);
  auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("ShortcutList"));
  ASSERT_NE(list, nullptr);
  QStringList keys;
  for (int k = 0; k < list->topLevelItemCount(); ++k) {
    const QTreeWidgetItem *item = list->topLevelItem(k);
    if (item->text(1).isEmpty())
      continue;   // a menu's heading
    const QString command = item->text(0).trimmed(), key = item->text(1);
    keys << key;
    // Stops at the first listed key the page lacks, since the value check below would be
    // meaningless for it.
    ASSERT_TRUE(documented.contains(key)) << key.toStdString() << " (" << command.toStdString() << ") is not in the page";
    // The page's line must begin with the command as the dialog shows it, e.g. "Connect" for
    // Ctrl+C.
    EXPECT_TRUE(documented.value(key).startsWith(command))
        << key.toStdString() << ": the page says \"" << documented.value(key).toStdString() << "\", the program "
        << command.toStdString();
  }
  // Guards against a list that is nearly empty passing both checks trivially.
  EXPECT_GE(keys.size(), 15) << "the program's and the plug-in's keys were listed";
  // The reverse direction: each key on the page must be one the dialog listed.
  for (auto it = documented.cbegin(); it != documented.cend(); ++it)
    EXPECT_TRUE(keys.contains(it.key())) << "the page names " << it.key().toStdString() << ", which nothing has";
}

// The table and the log viewer are wider than this screen (800 × 600): they open whole on it.
TEST_F(ToolWindowsTest, WindowsOpenCentredOnTheScreenAndWhole)
{
  // Available geometry leaves out the desktop's panels, so the window must fit the space a window
  // can actually use.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  Entry("A_LogMode")->trigger();
  Main->A_DebugExecute();
  Entry("A_Calibration")->trigger();
  Entry("A_LogViewer")->trigger();
  for (const char *className : {"TLogging", "TDebug", "TTable", "TLogViewer"}) {
    QWidget *window = Window(className);
    ASSERT_NE(window, nullptr) << className;
    // The whole frame, decorations included, must lie on the screen.
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << className << " is " << window->frameGeometry().width()
                                                          << " × " << window->frameGeometry().height();
    // Within the frame the platform draws around the window once shown.
    const QPoint frame = window->geometry().topLeft() - window->frameGeometry().topLeft();
    // The tolerance grows with that decoration: an offset of (1, 28) gives 29 and so allows the
    // centres to be 60 apart in Manhattan length.
    EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 2 * frame.manhattanLength() + 2)
        << className << " at " << window->frameGeometry().x() << "," << window->frameGeometry().y();
  }
}

