#pragma once
// TShortcuts: Help → Keyboard shortcuts. Every shortcut of the program and of its plug-ins,
// by menu, built from the action lists at the moment it opens, entries without a menu
// (the transfers) included.

#include <QDialog>
#include <QList>
#include <QString>

class TActionList;

struct SShortcut {
  QString Menu;      // the action's category
  QString Command;   // its caption without accelerator marks
  QString Keys;      // as the platform writes them
  bool operator==(const SShortcut &) const = default;
};

// The actions of the lists that have a shortcut, in list order.
QList<SShortcut> ShortcutsOf(const QList<const TActionList *> &lists);

class TShortcuts : public QDialog {
  Q_OBJECT
public:
  TShortcuts(QWidget *owner, const QList<SShortcut> &shortcuts);
};
