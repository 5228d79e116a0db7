// Switching the language from the settings dialog, with the real plug-in loaded and the real
// catalogues: the menu in the new language, the plug-in's entries under its Work, Qt's own texts
// along, and the dialogs laid out for the new captions.

#include "mainwindow.h"
#include "testpaths.h"
#include "pluginman.h"
#include "screenshot.h"
#include "scriptedline.h"
#include "scriptedprompts.h"
#include "settingsdialog.h"
#include "tempdir.h"
#include "translator.h"
#include "waitfor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class LanguageTest : public TTempDirTest {
protected:
  // Tests switch the application's language, so TearDown puts the translator back to en_US; later
  // tests in the same process then start from English captions whatever the outcome here.
  void TearDown() override { TTranslator::SwitchTo(QStringLiteral("en_US")); }
};

// Readable in a failure message.
std::string Joined(const QStringList &list) { return list.join(QStringLiteral(" | ")).toStdString(); }

// Takes the top-level captions of the menu bar in the order of its actions; the tests watch the
// first one to tell when a language switch has reached the menu.
QStringList Captions(const QMenuBar *bar)
{
  QStringList list;
  for (QAction *top : bar->actions())
    list << top->text();
  return list;
}

// "caption: entry, entry" for a sub-menu, the caption alone for an entry.
QStringList Outline(const QMenu *menu)
{
  QStringList lines;
  for (QAction *a : menu->actions()) {
    QStringList entries;
    if (a->menu())
      for (QAction *e : a->menu()->actions())
        entries << e->text();
    // A sub-menu "Online" holding "Dashboard" and "Logging" gives the line "Online: Dashboard,
    // Logging"; an entry without a sub-menu gives its caption alone.
    lines << (a->menu() ? a->text() + QStringLiteral(": ") + entries.join(QStringLiteral(", ")) : a->text());
  }
  return lines;
}

}   // namespace

TEST_F(LanguageTest, GermanAndBackTheMenuIsTheDesignedOneWithThePlugInUnderWork)
{
  {
    // The QSettings object lives in its own block so its destructor writes the INI before TMain
    // reads it; the PlugIns key points the program at the directory holding the real plug-in.
    QSettings ini(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Main/Version"), QStringLiteral("ZFS001"));
    ini.setValue(QStringLiteral("Setting/PlugIns"), TestPaths::PlugInDir());
  }
  TScriptedPrompts prompts;
  TMain main(TempDir.path(), {}, nullptr, new TScriptedLine);
  main.show();
  ASSERT_EQ(main.PlugInMan()->ModuleCount(), 1) << "the real workbench.zex";
  main.A_SettingsExecute();
  TSettings *dialog = nullptr;
  // A_SettingsExecute leaves the dialog among the top-level widgets; the loop keeps the last
  // TSettings it meets, and the test stops if there is none.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<TSettings *>(w))
      dialog = d;
  ASSERT_NE(dialog, nullptr);
  auto *languages = dialog->findChild<QComboBox *>(QStringLiteral("LangList"));
  ASSERT_TRUE(languages->isEnabled()) << "the German catalogue is installed beside the program";
  const int german = languages->findText(QStringLiteral("Deutsch"));
  // Index 0 is the English row (the second case below switches back to it), so German has to come
  // after it.
  ASSERT_GT(german, 0);

  // Each row is one switch: the combo index to choose and what the menu bar, the Work menu and
  // Qt's Yes text must read afterwards, German first and then back to English.
  const struct {
    int Index;
    QStringList Menu;
    QStringList Work;
    QString Yes;   // Qt's own button text
  } languagesInTurn[] = {
      {german,
       {QStringLiteral("Verbindung"), QStringLiteral("Laden/Speichern"), QStringLiteral("Arbeit"), QStringLiteral("Hilfe")},
       {QStringLiteral("Parameter"), QStringLiteral("Online: Armaturenbrett, Aufzeichnung")},
       QStringLiteral("&Ja")},
      {0,
       {QStringLiteral("Connection"), QStringLiteral("Load/Save"), QStringLiteral("Work"), QStringLiteral("Help")},
       {QStringLiteral("Paramerets"), QStringLiteral("Online: Dashboard, Logging")},
       QStringLiteral("&Yes")},
  };
  QMenuBar *bar = main.MainMenu();
  for (const auto &language : languagesInTurn) {
    SCOPED_TRACE(language.Menu.first().toStdString());
    languages->setCurrentIndex(language.Index);
    // The first caption changes once the switch has reached the menu; the processEvents after it
    // lets the remaining queued updates run before the whole bar is compared.
    ASSERT_TRUE(WaitFor([&] { return Captions(bar).value(0) == language.Menu.first(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Joined(Captions(bar)), Joined(language.Menu));
    // Work is the third top-level entry in both languages, so it is taken by position.
    QMenu *work = bar->actions().at(2)->menu();
    ASSERT_NE(work, nullptr);
    // The editors' sub-menu as the plug-in's catalogue has it (its newest captions are not
    // translated everywhere yet).
    const auto plugIn = [](const char *text) { return QCoreApplication::translate("TDataM", text); };
    QStringList designed = language.Work;
    // In English the last line becomes "Online: Dashboard, Logging, Log viewer", and a line
    // "Calibration: Table, Graphic calibrations" follows it.
    designed.last() += QStringLiteral(", ") + plugIn("Log viewer");
    designed << plugIn("Calibration") + QStringLiteral(": ") + plugIn("Table") + QStringLiteral(", ") +
                    plugIn("Graphic calibrations");
    EXPECT_EQ(Joined(Outline(work)), Joined(designed));
    // Every caption in the bar itself, none behind the overflow button.
    for (QAction *top : bar->actions())
      EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(top))) << top->text().toStdString() << " is not in the bar";
    // The overflow button is checked only when the bar has created one; a bar without it passes as
    // well.
    if (const auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"))) {
      EXPECT_FALSE(overflow->isVisible());
    }
    // Compared with the row's Yes text, this shows Qt's own catalogue switched together with the
    // program's.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), language.Yes) << "Qt's catalogue follows";
    // The settings dialog is laid out again for its new captions.
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
      // Only visible labels and buttons are measured; a width below the size hint would cut the
      // new caption.
      if (w->isVisible() && (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))) {
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString() << " is cut";
      }
    }
    EXPECT_EQ(languages->currentIndex(), language.Index);
    // The screenshots are named after the first caption, e.g. main-Verbindung.png and
    // main-Connection.png.
    SaveShot(&main, QStringLiteral("main-%1.png").arg(language.Menu.first()));
    SaveShot(dialog, QStringLiteral("settings-%1.png").arg(language.Menu.first()));
  }
  dialog->close();
}

TEST_F(LanguageTest, TheLanguageChosenIsTheOneOfTheNextStart)
{
  {
    QSettings ini(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    // Only the version key is written, so the program starts with no language saved and no plug-in
    // directory.
    ini.setValue(QStringLiteral("Main/Version"), QStringLiteral("ZFS001"));
  }
  // Opens the dialog and returns the first visible TSettings, or null; a closed dialog still among
  // the top-level widgets is passed over.
  const auto openSettings = [](TMain &main) {
    main.A_SettingsExecute();
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<TSettings *>(w); d && d->isVisible())
        return d;
    return static_cast<TSettings *>(nullptr);
  };
  TScriptedPrompts prompts;
  {
    // The first program lives in its own block, so it is destroyed before the second one is built
    // and the second can only learn the choice from what the first left in the temporary
    // directory.
    TMain first(TempDir.path(), {}, nullptr, new TScriptedLine);
    first.show();
    TSettings *dialog = openSettings(first);
    ASSERT_NE(dialog, nullptr);
    auto *languages = dialog->findChild<QComboBox *>(QStringLiteral("LangList"));
    EXPECT_EQ(languages->currentIndex(), 0) << "a fresh start speaks the first language of the list";
    languages->setCurrentIndex(languages->findText(QStringLiteral("Deutsch")));
    dialog->close();
  }
  // Resetting the translator leaves the saved choice as the only thing that can make the next
  // start German.
  TTranslator::SwitchTo(QStringLiteral("en_US"));   // as a new program starts

  TMain next(TempDir.path(), {}, nullptr, new TScriptedLine);
  next.show();
  // Waits for the first top caption to read Verbindung; on failure the message shows the captions
  // actually present.
  ASSERT_TRUE(WaitFor([&] { return Captions(next.MainMenu()).value(0) == QStringLiteral("Verbindung"); }))
      << Joined(Captions(next.MainMenu()));
  TSettings *dialog = openSettings(next);
  ASSERT_NE(dialog, nullptr);
  // The next run's dialog must show the saved choice in its list as well.
  EXPECT_EQ(dialog->findChild<QComboBox *>(QStringLiteral("LangList"))->currentText(), QStringLiteral("Deutsch"));
  dialog->close();
}
