#pragma once
// The program's settings file Setting.ini beside the program, its version tag and repair rule,
// and the command line switches.

#include "model/fuelloop.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

struct SSetting {
  bool AutoConnect = false;   // kept for the run only
  bool FastWrite = false;     // kept for the run only
  QString PlugIns;            // plug-in directory; "0" when never set
  double AFRCorr = 0.0;
};

struct SCommandLine {
  QString PacketLogPath;      // empty: no packet log
  bool DebugVisible = false;
};

// "/log" and "/debug", exactly and case-sensitively; the last of them wins.
SCommandLine ParseCommandLine(const QStringList &arguments, const QString &programDir);

class TSettingsFile {
public:
  static constexpr const char *VersionTag = "ZFS001";

  struct SLoaded {
    QString ComPort;
    SSetting Settings;
    bool Recreated = false;   // the file had another version (or none) and was made anew
  };

  explicit TSettingsFile(QString path) : Path(std::move(path)) {}
  const QString &FilePath() const { return Path; }

  // Load() replaces a file whose tag is not ours, so a command that is handed any path
  // (zolt-cli set-port) asks this first: true when the path holds no file yet or one that
  // IsSettingsText accepts; otherwise false with what was found in why.
  bool HoldsSettingsOrNothing(QString *why = nullptr) const;
  static bool IsSettingsText(const QByteArray &content);

  // Reads the keys, then replaces a file whose version tag is not ours by a fresh one that holds
  // only the tag. The values read stay in effect for the run.
  SLoaded Load() const;
  // Writes the keys at close; false when the file could not be written, with the reason in
  // words in why.
  bool SaveKeys(const QString &comPort, const SSetting &settings, QString *why = nullptr) const;

  // The main window's position, in a section of its own.
  bool LoadPosition(QPoint &topLeft) const;
  bool SavePosition(const QPoint &topLeft) const;
  // Another window's place and size, in the section of its class.
  bool LoadGeometry(const QString &section, QRect &geometry) const;
  bool SaveGeometry(const QString &section, const QRect &geometry) const;

  // The interface language last chosen in the settings dialog ("de", "ru", ...); empty when none
  // was. Kept as soon as it is chosen, in a section of its own.
  QString LoadLanguage() const;
  bool SaveLanguage(const QString &code) const;

  // The fuel corrections of the closed loop, as last set in the table editor: target, records,
  // limits, the sensor's delay, the spread, the period, the step and the neighbours' weight.
  // What is not kept, or not a number, keeps the default.
  void LoadFuelLoop(SAutotuneSettings &tune, SFuelLoopSettings &loop) const;
  bool SaveFuelLoop(const SAutotuneSettings &tune, const SFuelLoopSettings &loop) const;

  // The plug-in whose loading has begun and not finished: named (and written to disk) before its
  // code runs and cleared after, so a crash or a hang in its start leaves its name for the next
  // start. An empty name clears it.
  bool SavePlugInLoading(const QString &file) const;
  QString LoadPlugInLoading() const;
  // The plug-ins skipped since, each as "file|size|modified", so that a new copy is tried again.
  QStringList LoadSkippedPlugIns() const;
  bool SaveSkippedPlugIns(const QStringList &entries) const;

  // The file of the running program, for the windows of its plug-ins; no path before the main
  // window has named it (windows built without a program keep nothing).
  static void SetCurrent(const QString &path);
  static TSettingsFile Current();

private:
  QString Path;
};
