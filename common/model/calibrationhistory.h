#pragma once
// One undo history over the calibration set, shared by every window that edits it: a step keeps
// the flows (and calibration flags) an edit changed, as they were before and after.

#include "model/calibration.h"

#include <QList>
#include <QObject>
#include <QString>
#include <vector>

class TCalibrationHistory : public QObject {
  Q_OBJECT
public:
  static constexpr int MaxSteps = 500;

  explicit TCalibrationHistory(TAllCalibration &calibrations);

  // Records an edit already made: before is the set's snapshot from just before it. An edit that
  // changed nothing leaves no step; a new step drops what was undone.
  void Record(const QString &text, const SCalibrationSnapshot &before);
  // Records an edit that continues the newest step when it is the one of that serial and nothing
  // was undone since (the closed loop's periods): the step then holds everything from its first
  // before to now, and one undo takes it all back. Returns the serial of the step, or -1 when the
  // edit changed nothing and there was no step to continue.
  int Continue(const QString &text, const SCalibrationSnapshot &before, int serial);
  // Makes change() and records it in one step.
  template <typename TChange> void Change(const QString &text, TChange &&change)
  {
    const SCalibrationSnapshot before = Calibrations.Snapshot();
    change();
    Record(text, before);
  }

  SCalibrationSnapshot Capture() const { return Calibrations.Snapshot(); }
  int Count() const { return int(Steps.size()); }
  bool CanUndo() const { return Done > 0; }
  bool CanRedo() const { return Done < int(Steps.size()); }
  QString UndoText() const;
  QString RedoText() const;
  void Undo();
  void Redo();
  // Data that came in from the ECU or a file ends the history: an undo must never put values
  // back that the car or the file has since replaced.
  void Clear();

Q_SIGNALS:
  // After a step was recorded, undone or redone, or the history cleared.
  void Changed();
  // After an edit was recorded, undone or redone: the flows it changed (set order). Data that comes
  // in from the ECU or a file is no edit and says nothing here.
  void Edited(const QList<int> &flows);

private:
  struct SFlowStep {
    int Index;
    SFlowState Before, After;
  };
  struct SStep {
    QString Text;
    int Serial = 0;
    std::vector<SFlowStep> Flows;
    std::array<bool, 14> VisibleBefore{}, VisibleAfter{};
    std::array<std::uint32_t, 14> ColorsBefore{}, ColorsAfter{};
  };
  void Apply(const SStep &step, bool after);
  void TellEdited(const SStep &step);

  TAllCalibration &Calibrations;
  std::vector<SStep> Steps;
  int Done = 0;   // steps in effect; the ones after it were undone
  int NextSerial = 1;
};
