// The plug-in loader against small test plug-ins and the real workbench.zex.

#include "actionlist.h"
#include "testpaths.h"
#include "mainwindow.h"
#include "link/messages.h"
#include "pluginman.h"
#include "scriptedline.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "waitfor.h"

#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

QString TestPlugIn(const char *name)
{
  // Gives <TestPlugInDir>/<name>/<name>.zex, so "good" becomes <TestPlugInDir>/good/good.zex.
  return TestPaths::TestPlugInDir() + QStringLiteral("/%1/%1.zex").arg(QLatin1String(name));
}

QMenu *SubMenu(QMenu *menu, const QString &caption)
{
  // Only a sub-menu whose caption matches exactly is returned; a plain action with the same text
  // is passed over, and nullptr comes back when none matches.
  for (QAction *a : menu->actions())
    if (a->menu() && a->text() == caption)
      return a->menu();
  return nullptr;
}

// "caption[objectName]: entry, entry" for each item of a menu, sub-menus with their entries.
QStringList Outline(const QMenu *menu)
{
  QStringList lines;
  // Goes one level deep only: an entry that is itself a sub-menu shows as its caption, not as its
  // own entries.
  for (QAction *a : menu->actions()) {
    if (!a->menu()) {
      lines << a->text();
      continue;
    }
    QStringList entries;
    for (QAction *e : a->menu()->actions())
      entries << e->text();
    // An empty category still gives "caption[name]: " with the trailing space, which is how
    // "Hidden stuff[Hidden_stuff1]: " is matched.
    lines << QStringLiteral("%1[%2]: %3").arg(a->text(), a->menu()->objectName(), entries.join(QStringLiteral(", ")));
  }
  return lines;
}

QWidget *TopLevel(const char *className)
{
  // Hidden top-level widgets are skipped, so a window that was closed but not yet deleted does not
  // count as shown.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qstrcmp(w->metaObject()->className(), className) == 0 && w->isVisible())
      return w;
  return nullptr;
}

int TopLevelCount(const char *className)
{
  int n = 0;
  for (QWidget *w : QApplication::topLevelWidgets())
    n += qstrcmp(w->metaObject()->className(), className) == 0 && w->isVisible();
  return n;
}

// Each Start writes Setting.ini into the temporary folder and builds the program over it; tests
// reset Main between starts so the next one reads plugins/ and the settings afresh.
class PlugInManTest : public TTempDirTest {
protected:
  // Places a built test plug-in into the program's plugins/ folder under a file name of its own.
  void Place(const char *plugIn, const QString &asName)
  {
    QDir().mkpath(Path(QStringLiteral("plugins")));
    // QFile::copy does not overwrite, so placing a second file under a name already present fails;
    // looping tests clear plugins/ first for that reason.
    ASSERT_TRUE(QFile::copy(TestPlugIn(plugIn), PlugInPath(asName))) << plugIn;
  }
  QString PlugInPath(const QString &name) const { return Path(QStringLiteral("plugins/") + name); }

  // Writes arbitrary bytes under the plug-in folder, such as text or nothing, to make files that
  // are not libraries.
  void WriteFile(const QString &name, const QByteArray &bytes)
  {
    QDir().mkpath(Path(QStringLiteral("plugins")));
    QFile file(PlugInPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Starts the program; without a configured folder it looks in plugins/ beside itself.
  void Start(const QString &plugInsSetting = QString())
  {
    QSettings ini(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Main/Version"), QStringLiteral("ZFS001"));
    // A null string leaves any earlier Setting/PlugIns in the file untouched, while an empty but
    // non-null one would be written.
    if (!plugInsSetting.isNull())
      ini.setValue(QStringLiteral("Setting/PlugIns"), plugInsSetting);
    ini.sync();
    // The temporary folder is handed over as the program's folder, so the plugins/ and Setting.ini
    // seen by the program are the test's own.
    Main = std::make_unique<TMain>(TempDir.path(), QStringList(), nullptr, new TScriptedLine);
  }

  QMenu *Work() const
  {
    // Looked up by its exact text each time, since BuildMainMenu can replace the menu; nullptr
    // when there is no "Work" item.
    for (QAction *top : Main->MainMenu()->actions())
      if (top->text() == QLatin1String("Work"))
        return top->menu();
    return nullptr;
  }
  TPlugInMan &Loader() const { return *Main->PlugInMan(); }

  // Freeing the program here unloads its plug-ins before the fixture's other members go.
  void TearDown() override { Main.reset(); }

  // Collects what the program reports to the user; a plug-in that is rejected silently must leave
  // it empty.
  TScriptedPrompts Prompts;
  std::unique_ptr<TMain> Main;
};

TEST_F(PlugInManTest, GoodPlugInMergesItsCategoriesUnderWork)
{
  Place("good", QStringLiteral("good.zex"));
  Start();
  ASSERT_EQ(Loader().ModuleCount(), 1);
  // Each category becomes a sub-menu whose object name is derived from its caption and running
  // index, e.g. "3D view" at index 2 gives "_3D_view2".
  EXPECT_EQ(Outline(Work()), (QStringList{QStringLiteral("Paramerets"), QStringLiteral("Tools[Tools0]: Tool one"),
                                          QStringLiteral("Hidden stuff[Hidden_stuff1]: "),
                                          QStringLiteral("3D view[_3D_view2]: Viewer")}));
  // Two copies, for the visible "Tool one" and "Viewer"; the empty "Hidden stuff" category
  // contributes none.
  ASSERT_EQ(Main->ActionListDLL().Actions().size(), 2);
  QAction *copy = Main->ActionListDLL().Actions().first();
  EXPECT_EQ(copy->objectName(), QStringLiteral("A_ToolOne"));
  EXPECT_EQ(TActionList::Category(copy), QStringLiteral("Tools"));
  EXPECT_EQ(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+F1")));
  EXPECT_TRUE(Main->actions().contains(copy)) << "the shortcut works without the menu";
  EXPECT_TRUE(Prompts.Messages.isEmpty());
}

TEST_F(PlugInManTest, ExecutingTheCopyRunsThePlugInAndItsWindowGoesBeforeTheLibrary)
{
  Place("good", QStringLiteral("good.zex"));
  Start();
  // Cleared first so that a value left by an earlier test cannot satisfy the check below.
  qApp->setProperty("testPlugInTriggered", QVariant());
  Main->ActionListDLL().Actions().first()->trigger();
  // The plug-in records its module identifier, a slash and the triggered action's object name.
  EXPECT_EQ(qApp->property("testPlugInTriggered").toString(),
            QStringLiteral("A1B2C3D4-0000-4000-8000-00000000000A/A_ToolOne"));
  QPointer<QWidget> window = TopLevel("TTestPlugInWindow");
  ASSERT_TRUE(window);
  QPointer<QObject> module = qApp->findChild<QObject *>(QStringLiteral("TestPlugInModule"), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(module);
  // Both QPointers turn null only if freeing the program deletes the window and the module object
  // rather than leaving them behind.
  Main.reset();
  EXPECT_FALSE(window) << "the plug-in's window is freed while its code is loaded";
  EXPECT_FALSE(module);
}

TEST_F(PlugInManTest, BrokenPlugInsAreRejectedSilently)
{
  QFile good(TestPlugIn("good"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  // The good library's bytes, cut below into truncated images; 64 bytes is the size of a 64-bit
  // ELF header.
  const QByteArray image = good.readAll();
  struct SCase {
    const char *Name;
    const char *PlugIn;   // a built test plug-in, or nullptr for the bytes below
    QByteArray Bytes;
  };
  const SCase cases[] = {
      {"wrong handshake", "wronghandshake", {}},
      {"built against another zoltcommon", "stale", {}},
      {"no Version", "noversion", {}},
      {"no Id", "noid", {}},
      {"no Init", "noinit", {}},
      {"garbage Id", "garbageid", {}},
      {"Id written past its buffer", "idoverrun", {}},
      {"Init throws", "throwinit", {}},
      {"not a library", nullptr, "this is a text file\n"},
      {"empty file", nullptr, QByteArray()},
      {"truncated library, segments whole", nullptr, image.left(image.size() / 3)},
      {"truncated library, segments cut", nullptr, image.left(20000)},
      {"ELF header only", nullptr, image.left(64)},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case uses the same file name p.zex, so the folder is emptied first or the copy would
    // fail.
    QDir(Path(QStringLiteral("plugins"))).removeRecursively();
    if (c.PlugIn)
      Place(c.PlugIn, QStringLiteral("p.zex"));
    else
      WriteFile(QStringLiteral("p.zex"), c.Bytes);
    Start();
    EXPECT_EQ(Loader().ModuleCount(), 0);
    // Only the program's own item is left when the plug-in is refused.
    EXPECT_EQ(Outline(Work()), QStringList{QStringLiteral("Paramerets")});
    EXPECT_TRUE(Main->ActionListDLL().Actions().isEmpty());
    EXPECT_FALSE(TopLevel("TTestPlugInWindow")) << "whatever a failed Init made is gone";
    EXPECT_FALSE(qApp->findChild<QObject *>(QStringLiteral("TestPlugInModule"), Qt::FindDirectChildrenOnly));
    EXPECT_TRUE(Prompts.Messages.isEmpty());
    // Freed before the next case so each case is a fresh start with its one file.
    Main.reset();
  }
}

TEST_F(PlugInManTest, BadFilesDoNotKeepTheOthersFromLoading)
{
  Place("throwinit", QStringLiteral("a.zex"));
  Place("good", QStringLiteral("b.zex"));
  WriteFile(QStringLiteral("c.zex"), "garbage");
  Place("garbageid", QStringLiteral("d.zex"));
  Place("second", QStringLiteral("e.zex"));
  Place("wronghandshake", QStringLiteral("f.zex"));
  Start();
  // Of six files only b.zex and e.zex load; failures between them do not stop the loop.
  ASSERT_EQ(Loader().ModuleCount(), 2);
  EXPECT_EQ(Loader().ModuleAt(0)->fileName(), PlugInPath(QStringLiteral("b.zex")));
  EXPECT_EQ(Loader().ModuleAt(1)->fileName(), PlugInPath(QStringLiteral("e.zex")));
  // Indices outside 0 … ModuleCount()-1 give nullptr instead of failing.
  EXPECT_EQ(Loader().ModuleAt(2), nullptr);
  EXPECT_EQ(Loader().ModuleAt(-1), nullptr);
  EXPECT_EQ(Outline(Work()).at(1), QStringLiteral("Tools[Tools0]: Tool one, Second")) << "categories match case-insensitively";
}

TEST_F(PlugInManTest, DuplicateIdentifierIsRejectedWhereverTheFirstCopyIs)
{
  struct SCase {
    const char *Name;
    QList<std::pair<const char *, const char *>> Files;
    QStringList Loaded;
  };
  // In both cases the copy loaded first wins, including when another plug-in was loaded between
  // the two copies.
  const SCase cases[] = {
      {"two copies", {{"good", "a.zex"}, {"good", "b.zex"}}, {QStringLiteral("a.zex")}},
      {"copy of a plug-in that is not the last loaded",
       {{"good", "a.zex"}, {"second", "b.zex"}, {"good", "c.zex"}},
       {QStringLiteral("a.zex"), QStringLiteral("b.zex")}},
  };
  for (const SCase &c : cases) {
    SCOPED_TRACE(c.Name);
    QDir(Path(QStringLiteral("plugins"))).removeRecursively();
    for (const auto &[plugIn, file] : c.Files)
      Place(plugIn, QLatin1String(file));
    Start();
    QStringList loaded;
    for (int k = 0; k < Loader().ModuleCount(); ++k)
      loaded << QFileInfo(Loader().ModuleAt(k)->fileName()).fileName();
    EXPECT_EQ(loaded, c.Loaded);
    // Index 1 is the merged "Tools" line; a refused duplicate must not add its "Tool one" again.
    EXPECT_EQ(Outline(Work()).at(1).count(QStringLiteral("Tool one")), 1);
    Main.reset();
  }
}

TEST_F(PlugInManTest, OnlyInvisibleActionsStillAddTheirEmptyCategory)
{
  Place("invisible", QStringLiteral("quiet.zex"));
  Start();
  EXPECT_EQ(Loader().ModuleCount(), 1);
  // The category exists only to hold invisible actions, so it appears empty and nothing is added
  // to the action list.
  EXPECT_EQ(Outline(Work()), (QStringList{QStringLiteral("Paramerets"), QStringLiteral("Quiet[Quiet0]: ")}));
  EXPECT_TRUE(Main->ActionListDLL().Actions().isEmpty());
}

TEST_F(PlugInManTest, ActionsWithoutACategoryGoIntoWorkItself)
{
  Place("nocategory", QStringLiteral("loose.zex"));
  Start();
  ASSERT_EQ(Loader().ModuleCount(), 1);
  const QStringList expected{QStringLiteral("Paramerets"), QStringLiteral("Loose"), QStringLiteral("Blank")};
  EXPECT_EQ(Outline(Work()), expected) << "no entry without a caption";
  // Rebuilding the menu must put the loose entries back once, not twice.
  Main->BuildMainMenu();
  EXPECT_EQ(Outline(Work()), expected);
}

TEST_F(PlugInManTest, APlugInThatTookTheProgramDownIsSkippedUntilAnotherCopyReplacesIt)
{
  // The real program, beside its shared library in this folder, so that Setting.ini and
  // plugins/ are the test's own.
  for (const char *file : {"Zolt", "libzoltcommon.so"})
    ASSERT_TRUE(QFile::copy(TestPaths::BinDir() + QStringLiteral("/%1").arg(QLatin1String(file)), Path(QLatin1String(file))));
  Place("crashinit", QStringLiteral("a.zex"));
  Place("good", QStringLiteral("b.zex"));
  {
    // Kept in its own scope so QSettings writes the file when destroyed, before the program is
    // started.
    QSettings ini(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Main/Version"), QStringLiteral("ZFS001"));
  }
  QProcess program;
  program.start(Path(QStringLiteral("Zolt")), {});
  ASSERT_TRUE(program.waitForFinished(30000)) << "the plug-in's start takes the program down";
  // The crash leaves PlugIns/Loading naming a.zex, which is what the next start uses to leave it
  // out.
  ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(QSettings(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat).value(QStringLiteral("PlugIns/Loading")),
            PlugInPath(QStringLiteral("a.zex")));

  // The next start leaves it out, names it and loads the others; so does the one after.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    Prompts.Messages.clear();
    Start();
    ASSERT_EQ(Loader().ModuleCount(), 1);
    EXPECT_EQ(Loader().ModuleAt(0)->fileName(), PlugInPath(QStringLiteral("b.zex")));
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_TRUE(Prompts.LastMessage().contains(QStringLiteral("a.zex"))) << Prompts.LastMessage().toStdString();
    Main.reset();
    EXPECT_FALSE(QSettings(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat).contains(QStringLiteral("PlugIns/Loading")));
  }

  // Another copy in its place is tried again.
  ASSERT_TRUE(QFile::remove(PlugInPath(QStringLiteral("a.zex"))));
  // A different library under the same file name is loaded again, with no message, and no
  // PlugIns/Skipped entry survives.
  Place("second", QStringLiteral("a.zex"));
  Prompts.Messages.clear();
  Start();
  EXPECT_EQ(Loader().ModuleCount(), 2);
  EXPECT_TRUE(Prompts.Messages.isEmpty());
  Main.reset();
  EXPECT_FALSE(QSettings(Path(QStringLiteral("Setting.ini")), QSettings::IniFormat).contains(QStringLiteral("PlugIns/Skipped")));
}

TEST_F(PlugInManTest, AnActionNameAlreadyUsedIsSkipped)
{
  Place("good", QStringLiteral("a.zex"));
  Place("clash", QStringLiteral("b.zex"));
  Start();
  // The clashing plug-in still loads; only its entry named A_ToolOne is left out, while its own
  // "Own" entry stays.
  EXPECT_EQ(Loader().ModuleCount(), 2);
  const QStringList outline = Outline(Work());
  EXPECT_EQ(outline.at(1), QStringLiteral("Tools[Tools0]: Tool one"));
  EXPECT_EQ(outline.last(), QStringLiteral("Clash[Clash1]: Own"));
  int named = 0;
  for (QAction *a : Main->ActionListDLL().Actions())
    named += a->objectName() == QLatin1String("A_ToolOne");
  EXPECT_EQ(named, 1);
}

TEST_F(PlugInManTest, AFolderWithoutPlugInsLoadsNothing)
{
  WriteFile(QStringLiteral("readme.txt"), "no plug-ins here");
  // A null setting (the default plugins/), the plugins/ path itself and a missing folder all load
  // nothing from a folder holding only a text file.
  for (const QString &setting : {QString(), Path(QStringLiteral("plugins")), Path(QStringLiteral("missing"))}) {
    SCOPED_TRACE(setting.toStdString());
    Start(setting);
    EXPECT_EQ(Loader().ModuleCount(), 0);
    EXPECT_EQ(Outline(Work()), QStringList{QStringLiteral("Paramerets")});
    Main.reset();
  }
}

TEST_F(PlugInManTest, TheDirectoryFallsBackToPlugInsBesideTheProgram)
{
  QDir(TempDir.path()).mkpath(QStringLiteral("mine"));
  const QString program = TempDir.path();
  const QString plugins = QDir(program).filePath(QStringLiteral("plugins"));
  // "0", an empty string and a missing folder all fall back to plugins/ beside the program; an
  // existing folder is kept, and a relative name is resolved against the program's folder.
  EXPECT_EQ(TPlugInMan::ResolveDirectory(QStringLiteral("0"), program), plugins);
  EXPECT_EQ(TPlugInMan::ResolveDirectory(QString(), program), plugins);
  EXPECT_EQ(TPlugInMan::ResolveDirectory(Path(QStringLiteral("nowhere")), program), plugins);
  EXPECT_EQ(TPlugInMan::ResolveDirectory(Path(QStringLiteral("mine")), program), Path(QStringLiteral("mine")));
  EXPECT_EQ(TPlugInMan::ResolveDirectory(QStringLiteral("mine"), program), Path(QStringLiteral("mine")))
      << "relative to the program, not to the working folder";

  Place("good", QStringLiteral("good.zex"));
  Start(QStringLiteral("0"));
  EXPECT_EQ(Loader().ModuleCount(), 1);
  // The fallback is used for loading only; the setting as stored is not rewritten.
  EXPECT_EQ(Main->Settings().PlugIns, QStringLiteral("0")) << "the stored setting stays as it was";
}

TEST_F(PlugInManTest, EntriesComeBackAfterTheMenuIsRebuilt)
{
  Place("good", QStringLiteral("good.zex"));
  Start();
  const QStringList before = Outline(Work());
  const QList<QAction *> copies = Main->ActionListDLL().Actions();
  Main->BuildMainMenu();
  EXPECT_EQ(Outline(Work()), before);
  // Compared by pointer: rebuilding must reuse the existing action copies.
  EXPECT_EQ(Main->ActionListDLL().Actions(), copies) << "the same copies, not new ones";
  QEvent change(QEvent::LanguageChange);
  // A language change rebuilds the menus too and must give the same outline.
  QCoreApplication::sendEvent(Main.get(), &change);
  EXPECT_EQ(Outline(Work()), before);
}

TEST_F(PlugInManTest, WithoutWorkAPlugInItemGoesBeforeTheLastTopLevelItem)
{
  QMainWindow window;
  QMenuBar *menu = window.menuBar();
  menu->addMenu(QStringLiteral("&Connection"));
  menu->addMenu(QStringLiteral("Help"));
  TActionList dll;
  // Loader built on a bare window whose menu bar has no "Work"; the host fields left null are not
  // used by these calls.
  TPlugInMan loader(nullptr, TPlugInMan::SHost{&window, menu, &dll, nullptr, nullptr, nullptr, QString()}, QString());
  EXPECT_TRUE(loader.LoadPlugIn(TestPlugIn("good")));
  EXPECT_TRUE(loader.LoadPlugIn(TestPlugIn("second")));
  QStringList tops;
  for (QAction *top : menu->actions())
    tops << top->text();
  // A "Work" item is inserted before the last top-level item, here before "Help".
  EXPECT_EQ(tops, (QStringList{QStringLiteral("&Connection"), QStringLiteral("Work"), QStringLiteral("Help")}));
  QMenu *plugIn = menu->actions().at(1)->menu();
  EXPECT_EQ(plugIn->objectName(), QStringLiteral("PlugIn"));
  EXPECT_EQ(Outline(plugIn).first(), QStringLiteral("Tools[Tools0]: Tool one, Second"));

  QLibrary *second = loader.ModuleAt(1);
  // Unloading one module removes only its entry from the shared "Tools" sub-menu; a second unload
  // of the same pointer returns false.
  EXPECT_TRUE(loader.UnloadPlugIn(second));
  EXPECT_EQ(loader.ModuleCount(), 1);
  EXPECT_EQ(Outline(plugIn).first(), QStringLiteral("Tools[Tools0]: Tool one"));
  EXPECT_FALSE(loader.UnloadPlugIn(second)) << "no longer loaded";
  // Release unloads every module and empties the host's action list.
  loader.Release();
  EXPECT_EQ(loader.ModuleCount(), 0);
  EXPECT_TRUE(dll.Actions().isEmpty());
}

TEST_F(PlugInManTest, WorkbenchMenuReadsAsDesigned)
{
  // Uses the real plug-in folder rather than a copy in the temporary folder.
  Start(TestPaths::PlugInDir());
  ASSERT_EQ(Loader().ModuleCount(), 1);
  EXPECT_EQ(Outline(Work()), (QStringList{QStringLiteral("Paramerets"),
                                          QStringLiteral("Online[Online0]: Dashboard, Logging, Log viewer"),
                                          QStringLiteral("Calibration[Calibration3]: Table, Graphic calibrations")}));
  QStringList shortcuts;
  for (QAction *a : Main->ActionListDLL().Actions())
    shortcuts << a->objectName() + QLatin1Char('=') + a->shortcut().toString();
  // Listed in the action list's order, which follows the menu order above.
  EXPECT_EQ(shortcuts, (QStringList{QStringLiteral("A_Dashboard=Ctrl+Alt+D"), QStringLiteral("A_LogMode=Ctrl+Alt+L"),
                                    QStringLiteral("A_LogViewer=Ctrl+Alt+V"), QStringLiteral("A_Calibration=Ctrl+Alt+T"),
                                    QStringLiteral("A_CalibrationGraph=Ctrl+Alt+G")}));
}

TEST_F(PlugInManTest, WorkbenchDashboardOpensOnceAndGoesWithTheProgram)
{
  Start(TestPaths::PlugInDir());
  QAction *dashboard = SubMenu(Work(), QStringLiteral("Online"))->actions().first();
  dashboard->trigger();
  QPointer<QWidget> first = TopLevel("TOnline");
  ASSERT_TRUE(first);
  dashboard->trigger();
  // A second trigger raises the existing window instead of opening another.
  EXPECT_EQ(TopLevelCount("TOnline"), 1) << "the second time it only comes to the front";
  EXPECT_EQ(TopLevel("TOnline"), first.data());

  first->close();
  // Closing alone must delete the window, which the QPointer shows by going null.
  EXPECT_TRUE(WaitFor([&] { return first.isNull(); })) << "it frees itself when closed";
  dashboard->trigger();
  QPointer<QWidget> fresh = TopLevel("TOnline");
  ASSERT_TRUE(fresh);

  // The live records reach it through the host's list while it is open.
  SInfo info = MakeZeroInfo();
  info.RPM = 2500;
  // One record with 2500 rpm, sent through the host's message hub, must move gauge D_1 to 2500.
  Main->Messages()->BroadcastInfo(TMessages::EDelivery::Send, info, SVersionFirmware{});
  const QWidget *rpm = fresh->findChild<QWidget *>(QStringLiteral("D_1"));
  ASSERT_TRUE(rpm);
  EXPECT_EQ(rpm->property("position").toDouble(), 2500.0);
  Main.reset();
  // Freeing the program must delete the window while the plug-in's code is still loaded.
  EXPECT_FALSE(fresh) << "freed before the plug-in's code is released";
}

}   // namespace
