#pragma once
// TPlugInMan: finds the plug-ins (*.zex) of the plug-in directory, checks and initialises them,
// merges their actions into the main menu under "Work", and releases them at the end, last
// loaded first, after the objects they created are gone. A plug-in that took the program down
// while it started is not loaded again until it is replaced.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QLibrary;
class QMenu;
class QMenuBar;
class QWidget;
class TActionList;
class TAllCalibration;
class TCommunication;
class TMessages;

class TPlugInMan : public QObject {
  Q_OBJECT
public:
  // What a plug-in is given and where its actions go.
  struct SHost {
    QWidget *Window = nullptr;             // receives the action copies, so their shortcuts work
    QMenuBar *Menu = nullptr;
    TActionList *ActionListDLL = nullptr;
    TAllCalibration *Calibrations = nullptr;
    TCommunication *Communication = nullptr;
    TMessages *Messages = nullptr;
    // The settings file that remembers a plug-in whose loading did not finish; empty: none.
    QString SettingsPath;
  };

  TPlugInMan(QObject *owner, const SHost &host, const QString &directory);
  ~TPlugInMan() override;

  // The directory the plug-ins are loaded from: the configured one when it exists (a relative
  // one taken beside the program), otherwise plugins/ beside the program.
  static QString ResolveDirectory(const QString &configured, const QString &programDir);

  const QString &Directory() const { return Dir; }

  // Loads every plug-in of the directory by name, except one whose loading did not finish at
  // an earlier start (it crashed or hung the program while it started): that one is skipped,
  // as long as the same file is there, and named in a message.
  void LoadPlugIns();
  bool LoadPlugIn(const QString &fileName);
  bool UnloadPlugIn(QLibrary *module);
  QLibrary *ModuleAt(int index) const;
  int ModuleCount() const { return int(Modules.size()); }
  // Releases every plug-in, last loaded first. Also run by destruction.
  void Release();
  // Puts the plug-in entries back after the main menu was rebuilt (a language change).
  void MergeAll();

private:
  struct SModule;
  static QString FileIdentity(const QString &fileName);
  void Merge(SModule &module);
  void Unmerge(SModule &module);
  QMenu *WorkMenu();
  void DestroyObjectsOf(SModule &module);
  bool Release(SModule &module);

  SHost Host;
  QString Dir;
  std::vector<std::unique_ptr<SModule>> Modules;
};
