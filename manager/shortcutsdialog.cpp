/*
 * Gathers keyboard shortcuts into SShortcut records and shows them in a two-column list under bold
 * menu headings. ShortcutsOf takes the actions of the given lists. OpenWindowShortcuts adds those
 * of other visible top-level windows, filed under each window's title. The caller passes the
 * combined list to the TShortcuts constructor, which builds the rows once; later changes to
 * actions or windows don't reach an open dialog.
 */
#include "shortcutsdialog.h"

#include "actionlist.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

QList<SShortcut> ShortcutsOf(const QList<const TActionList *> &lists)
{
  QList<SShortcut> shortcuts;
  for (const TActionList *list : lists)
    for (const QAction *action : list->Actions()) {
      // Null entries and actions without keys give no row.
      if (!action || action->shortcut().isEmpty())
        continue;
      // The caption loses its accelerator marks ("&Open" becomes "Open"), and the keys are written
      // in the platform's native form.
      shortcuts << SShortcut{TActionList::Category(action), QString(action->text()).remove(QLatin1Char('&')),
                             action->shortcut().toString(QKeySequence::NativeText)};
    }
  return shortcuts;
}

QList<SShortcut> OpenWindowShortcuts(const QWidget *main)
{
  QList<SShortcut> shortcuts;
  for (const QWidget *window : QApplication::topLevelWidgets()) {
    // The main window is skipped because its actions come from the lists. A TShortcuts dialog is
    // skipped so that it doesn't list its own keys.
    if (window == main || !window->isVisible() || qobject_cast<const TShortcuts *>(window))
      continue;
    for (const QAction *action : window->findChildren<QAction *>()) {
      if (action->shortcut().isEmpty())
        continue;
      const SShortcut shortcut{window->windowTitle(), QString(action->text()).remove(QLatin1Char('&')),
                               action->shortcut().toString(QKeySequence::NativeText)};
      // Equality compares all three fields, so two actions of one window with the same caption and
      // keys give a single row.
      if (!shortcuts.contains(shortcut))
        shortcuts << shortcut;
    }
  }
  return shortcuts;
}

TShortcuts::TShortcuts(QWidget *owner, const QList<SShortcut> &shortcuts) : QDialog(owner)
{
  setObjectName(QStringLiteral("TShortcuts"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Keyboard shortcuts"));
  auto *layout = new QVBoxLayout(this);
  auto *list = new QTreeWidget(this);
  list->setObjectName(QStringLiteral("ShortcutList"));
  list->setColumnCount(2);
  list->setHeaderLabels({tr("Command"), tr("Keys")});
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFocusPolicy(Qt::NoFocus);
  // One heading per menu, in the order the menus first appear, the commands under it.
  QStringList menus;
  for (const SShortcut &s : shortcuts)
    if (!menus.contains(s.Menu))
      menus << s.Menu;
  for (const QString &menu : std::as_const(menus)) {
    // Headings and commands are all top-level items. A command is shown under its heading only by
    // being added after it and by its four-blank indent.
    auto *heading = new QTreeWidgetItem(list, {menu});
    QFont bold = heading->font(0);
    bold.setBold(true);
    heading->setFont(0, bold);
    heading->setFirstColumnSpanned(true);
    for (const SShortcut &s : shortcuts)
      if (s.Menu == menu)
        new QTreeWidgetItem(list, {QStringLiteral("    ") + s.Command, s.Keys});
  }
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list->header()->setStretchLastSection(false);
  layout->addWidget(list);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);
  // Every line shown without scrolling, as far as the screen has room; beyond it the list scrolls.
  int height = (list->topLevelItemCount() + 1) * list->sizeHintForRow(0) + list->header()->sizeHint().height() +
               2 * list->frameWidth();
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    height = std::min(height, screen->availableGeometry().height() * 3 / 4);
  // The header's length already fits both columns to their contents; adding the scroll bar's width
  // keeps the Keys column uncovered when the list scrolls.
  list->setMinimumSize(list->header()->length() + 2 * list->frameWidth() + 4 + list->verticalScrollBar()->sizeHint().width(),
                       height);
}
