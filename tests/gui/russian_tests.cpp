// The windows a technician works in, in Russian: every text translated and none cut. Russian
// words run longer than English ones, so a layout made for English is where this breaks.
// ZOLT_SHOT_DIR=/tmp/ru-shots keeps a picture of each for a person to look at.

#include "analoggauge.h"
#include "model/calibration.h"
#include "mainwindow.h"
#include "link/messages.h"
#include "online.h"
#include "paramszolt.h"
#include "screenshot.h"
#include "scriptedline.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "translator.h"
#include "waitfor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Latin words that Russian technicians write as they are.
const QStringList KeptWords{"Zolt", "AFR", "AUX", "WDT", "DH4", "SAI", "SBR", "Ctrl", "Alt", "Shift", "CSV", "COM", "3D", "OpenGL", "USB"};

// Removes every "&" not followed by another: "&File" gives "File", "a&&b" gives "a&b".
QString StripMnemonic(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

bool LooksEnglish(const QString &text)
{
  // A word is two or more Latin letters plus trailing digits, so "DH4" is matched whole and kept,
  // while "AFR1" is not in the kept list and counts as English; single letters never count.
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}[0-9]*"));
  for (auto it = word.globalMatch(StripMnemonic(text)); it.hasNext();)
    if (!KeptWords.contains(it.next().captured(0)))
      return true;
  return false;
}

// The texts of the visible controls of a window that the layout has to make room for, each with
// whether it has the room: a label or a button narrower than its text, a group box narrower than
// its title, a tab narrower than its caption.
struct SShown {
  // Where is the class name and object name, for the failure message; Cut is true when the control
  // lacks room for its text.
  QString Where, Text;
  bool Cut;
};

QList<SShown> ShownTexts(QWidget *window)
{
  QList<SShown> shown;
  auto name = [](const QObject *o) { return QString::fromLatin1(o->metaObject()->className()) + ' ' + o->objectName(); };
  // Only widgets visible within the window are checked, so controls on hidden pages or in hidden
  // parents are left out.
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(window))
      continue;
    // Word-wrapped labels are skipped because they can break lines instead of being cut.
    if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty() && !label->wordWrap())
      shown << SShown{name(w), label->text(), label->sizeHint().width() > label->width()};
    else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty())
      shown << SShown{name(w), button->text(), button->sizeHint().width() > button->width()};
    else if (auto *group = qobject_cast<QGroupBox *>(w); group && !group->title().isEmpty()) {
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      // The check box sub-control is included for a checkable box so the style leaves room for it,
      // giving the label its real rectangle.
      option.subControls = QStyle::SC_GroupBoxLabel | (group->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
      const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
      // The title's advance is measured without the mnemonic "&", which is not drawn.
      shown << SShown{name(w), group->title(),
                      title.width() < group->fontMetrics().horizontalAdvance(StripMnemonic(group->title()))};
    } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
      // A tab is cut when it is narrower than its caption or lies beyond the bar's scroll edge.
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
          shown << SShown{name(w), tabs->tabText(i),
                          tabs->tabRect(i).width() < tabs->fontMetrics().horizontalAdvance(StripMnemonic(tabs->tabText(i))) ||
                              tabs->tabRect(i).right() > tabs->width()};
    }
  }
  // The title is only checked for translation; Cut stays false.
  shown << SShown{QStringLiteral("window title"), window->windowTitle(), false};
  return shown;
}

void ExpectRussian(const QList<SShown> &shown)
{
  // EXPECT rather than ASSERT, so every untranslated or cut text in a window is reported in one
  // run.
  for (const SShown &s : shown) {
    EXPECT_FALSE(LooksEnglish(s.Text)) << s.Where.toStdString() << ": \"" << s.Text.toStdString() << "\" is not translated";
    EXPECT_FALSE(s.Cut) << s.Where.toStdString() << ": \"" << s.Text.toStdString() << "\" is cut";
  }
}

class RussianTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    TTempDirTest::SetUp();
    // Each test starts in Russian; TearDown switches back to en_US so later tests see English.
    ASSERT_TRUE(TTranslator::SwitchTo(QStringLiteral("ru"))) << "zolt_ru.qm is built beside the programs";
  }
  void TearDown() override { TTranslator::SwitchTo(QStringLiteral("en_US")); }
  void Settle(QWidget *window)
  {
    window->show();
    // Posted layout requests are handled before the remaining events, so sizes are final before
    // they are measured.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  TScriptedPrompts Prompts;
};

}   // namespace

TEST_F(RussianTest, MainWindowAndItsMenus)
{
  TMain main(TempDir.path(), {QStringLiteral("/debug")}, nullptr, new TScriptedLine);
  Settle(&main);
  SaveShot(&main, QStringLiteral("ru_main.png"));
  ExpectRussian(ShownTexts(&main));
  int entries = 0;
  // Separators are counted as entries but their text is not checked.
  for (QAction *top : main.MainMenu()->actions()) {
    EXPECT_FALSE(LooksEnglish(top->text())) << top->text().toStdString();
    if (!top->menu())
      continue;
    for (QAction *action : top->menu()->actions()) {
      ++entries;
      if (!action->isSeparator()) {
        EXPECT_FALSE(LooksEnglish(action->text())) << action->text().toStdString();
      }
    }
  }
  EXPECT_GE(entries, 9);
}

TEST_F(RussianTest, SettingsDialogOffersRussianByItsOwnName)
{
  // Starting in English shows that choosing the entry in the dialog is what switches the language.
  TTranslator::SwitchTo(QStringLiteral("en_US"));
  TMain main(TempDir.path(), {}, nullptr, new TScriptedLine);
  main.A_SettingsExecute();
  QWidget *dialog = nullptr;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qstrcmp(w->metaObject()->className(), "TSettings") == 0)
      dialog = w;
  ASSERT_NE(dialog, nullptr);
  auto *languages = dialog->findChild<QComboBox *>(QStringLiteral("LangList"));
  const int russian = languages->findText(QStringLiteral("Русский"));
  // Above 0, so Russian is not the first entry of the list.
  ASSERT_GT(russian, 0) << "zolt_ru.qm is installed beside the program";
  languages->setCurrentIndex(russian);
  EXPECT_EQ(TTranslator::Current(), QStringLiteral("ru"));
  // Waited for, since the action texts change only once the switch has been applied.
  EXPECT_TRUE(WaitFor([&] { return main.Action("A_Connect")->text() == QStringLiteral("Подключить"); }));
  Settle(dialog);
  SaveShot(dialog, QStringLiteral("ru_settings.png"));
  ExpectRussian(ShownTexts(dialog));
  dialog->close();
}

TEST_F(RussianTest, EveryPageOfTheParameterEditor)
{
  // Zero-initialised parameters, as the editor shows them before anything is read.
  SParams params{};
  SParamsExt ext{};
  auto *editor = new TParamsZolt(&params, &ext);
  Settle(editor);
  auto *pages = editor->findChild<QTabWidget *>(QStringLiteral("PageControl"));
  ASSERT_NE(pages, nullptr);
  // The knock page shows once the engine has a knock sensor.
  editor->findChild<QAbstractButton *>(QStringLiteral("C_KnockSensor"))->click();
  int shown = 0;
  for (int i = 0; i < pages->count(); ++i) {
    // Hidden tabs are skipped; each visible page is brought forward so its controls count as
    // visible.
    if (!pages->isTabVisible(i))
      continue;
    pages->setCurrentIndex(i);
    QCoreApplication::processEvents();
    SCOPED_TRACE(pages->tabText(i).toStdString());
    SaveShot(editor, QStringLiteral("ru_params_%1.png").arg(i + 1));
    ExpectRussian(ShownTexts(editor));
    ++shown;
  }
  EXPECT_GE(shown, 5);
  delete editor;
}

TEST_F(RussianTest, Dashboard)
{
  TAllCalibration calibrations;
  TMessages messages;
  auto *online = new TOnline(&calibrations, nullptr, &messages);
  Settle(online);
  SaveShot(online, QStringLiteral("ru_online.png"));
  ExpectRussian(ShownTexts(online));
  const QList<TAnalogGauge *> gauges = online->findChildren<TAnalogGauge *>();
  EXPECT_EQ(gauges.size(), 8);
  for (TAnalogGauge *gauge : gauges)
    for (const QString &text : {gauge->Settings().Caption, gauge->Settings().Unit})
      EXPECT_FALSE(LooksEnglish(text)) << gauge->objectName().toStdString() << ": " << text.toStdString();
  delete online;
}
