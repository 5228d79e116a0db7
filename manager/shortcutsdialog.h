#pragma once
// TShortcuts: Help → Keyboard shortcuts. Every shortcut of the program and of its plug-ins,
// by menu, built from the action lists at the moment it opens, entries without a menu
// (the transfers) included; then those of the tool windows open at that moment, which work
// inside their own window.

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
// The keys of the tool windows that are open (the table's, the graphic editor's ...), under each
// window's title; main, whose actions come from the lists, is left out.
QList<SShortcut> OpenWindowShortcuts(const QWidget *main);

class TShortcuts : public QDialog {
  Q_OBJECT
public:
  TShortcuts(QWidget *owner, const QList<SShortcut> &shortcuts);
};
