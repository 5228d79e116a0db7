/*
 * Keeps the undo history of edits to the calibration set. Each step holds only the flows whose
 * state changed, plus every calibration's visible flag and colour before and after the edit.
 * Record compares a snapshot taken before an edit with the current set. Continue folds a new edit
 * into the newest step by first rewinding to that step's before states. Undo and Redo take a
 * snapshot of the current set, put in the step's states and restore it. Lock flags are ignored
 * when comparing and kept as they are when applying.
 */
#include "model/calibrationhistory.h"

namespace {

// A lock is the user's choice on the tree, not an edit: no step records or puts back a lock.
bool SameEdit(SFlowState a, const SFlowState &b)
{
  // a is a copy, so taking b's lock makes two states that differ only in Enabled compare equal;
  // locking a flow alone records nothing.
  a.Enabled = b.Enabled;
  return a == b;
}

}   // namespace

TCalibrationHistory::TCalibrationHistory(TAllCalibration &calibrations) : Calibrations(calibrations) {}

void TCalibrationHistory::Record(const QString &text, const SCalibrationSnapshot &before)
{
  const SCalibrationSnapshot after = Calibrations.Snapshot();
  SStep step{text, 0, {}, before.Visible, after.Visible, before.Colors, after.Colors};
  for (std::size_t k = 0; k < after.Flows.size(); ++k)
    if (!SameEdit(after.Flows[k], before.Flows[k]))
      step.Flows.push_back({int(k), before.Flows[k], after.Flows[k]});
  // An edit with no flow, visibility or colour change leaves no step and emits nothing.
  if (step.Flows.empty() && before.Visible == after.Visible && before.Colors == after.Colors)
    return;
  // Drops every undone step: with 5 steps and 2 undone (Done 3), recording leaves 4 steps.
  Steps.resize(std::size_t(Done));
  step.Serial = NextSerial++;
  Steps.push_back(std::move(step));
  // Past MaxSteps the oldest step is erased, so Done ends at MaxSteps.
  if (Steps.size() > MaxSteps)
    Steps.erase(Steps.begin());
  Done = int(Steps.size());
  Q_EMIT Changed();
  TellEdited(Steps.back());
}

void TCalibrationHistory::TellEdited(const SStep &step)
{
  QList<int> flows;
  for (const SFlowStep &flow : step.Flows)
    flows << flow.Index;
  if (!flows.isEmpty())
    Q_EMIT Edited(flows);
}

int TCalibrationHistory::Continue(const QString &text, const SCalibrationSnapshot &before, int serial)
{
  SCalibrationSnapshot first = before;
  // Continues only when nothing was undone and the newest step has this serial; a serial of 0 or
  // less never continues.
  const bool continues = serial > 0 && Done == int(Steps.size()) && !Steps.empty() && Steps.back().Serial == serial;
  if (continues) {
    const SStep &last = Steps.back();
    // Flows the newest step changed go back to that step's Before, so the merged step spans from
    // its first before to now.
    for (const SFlowStep &flow : last.Flows)
      first.Flows[std::size_t(flow.Index)] = flow.Before;
    first.Visible = last.VisibleBefore;
    first.Colors = last.ColorsBefore;
    Steps.pop_back();
    --Done;
  }
  const int serialBefore = NextSerial;
  Record(text, first);
  // Record advances NextSerial only when it pushes a step, so an unchanged counter means no step
  // is left, not even the removed one.
  if (NextSerial == serialBefore)   // nothing changed from the first before: no step is left
    return -1;
  // The merged step keeps the caller's serial so that later periods still find it.
  if (continues)
    Steps.back().Serial = serial;
  return Steps.back().Serial;
}

QString TCalibrationHistory::UndoText() const { return CanUndo() ? Steps[std::size_t(Done - 1)].Text : QString(); }
QString TCalibrationHistory::RedoText() const { return CanRedo() ? Steps[std::size_t(Done)].Text : QString(); }

void TCalibrationHistory::Apply(const SStep &step, bool after)
{
  // Starts from the current set, so flows the step does not name stay as they are.
  SCalibrationSnapshot snapshot = Calibrations.Snapshot();
  for (const SFlowStep &flow : step.Flows) {
    SFlowState &now = snapshot.Flows[std::size_t(flow.Index)];
    // The flow keeps its present lock, since a step never puts back a lock.
    const bool enabled = now.Enabled;
    now = after ? flow.After : flow.Before;
    now.Enabled = enabled;
  }
  snapshot.Visible = after ? step.VisibleAfter : step.VisibleBefore;
  snapshot.Colors = after ? step.ColorsAfter : step.ColorsBefore;
  Calibrations.Restore(snapshot);
}

void TCalibrationHistory::Undo()
{
  if (!CanUndo())
    return;
  // Done is decremented before indexing, so the newest step in effect is the one taken back.
  Apply(Steps[std::size_t(--Done)], false);
  Q_EMIT Changed();
  TellEdited(Steps[std::size_t(Done)]);
}

void TCalibrationHistory::Redo()
{
  if (!CanRedo())
    return;
  // Done is incremented after indexing, so the first undone step is the one applied.
  Apply(Steps[std::size_t(Done++)], true);
  Q_EMIT Changed();
  TellEdited(Steps[std::size_t(Done - 1)]);
}

void TCalibrationHistory::Clear()
{
  if (Steps.empty())
    return;
  Steps.clear();
  Done = 0;
  Q_EMIT Changed();
}
