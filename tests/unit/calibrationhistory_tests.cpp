// The one undo history of the calibration set that every editor window shares.

#include "model/calibration.h"
#include "model/calibrationhistory.h"

#include <gtest/gtest.h>

// One flow goes through three recorded steps and one empty step. Snapshots taken after each step
// are then compared with the state after chains of undo and redo.
TEST(CalibrationHistory, StepsUndoAndRedoExactlyWhatTheyChanged)
{
  TAllCalibration all;
  TCalibrationHistory &history = all.History();
  // SetEnabled is called directly, outside any Change. It therefore belongs to the fresh snapshot
  // and is never undone.
  TFlow *flow = all.GetCalibration(0, 4)->Flow(2);
  flow->SetEnabled(true);
  const SCalibrationSnapshot fresh = all.Snapshot();

  history.Change(QStringLiteral("Set values"), [&] { flow->SetAll(2.0); });
  const SCalibrationSnapshot first = all.Snapshot();
  history.Change(QStringLiteral("Freeze"), [&] { flow->SetFreezePoint(5); });
  history.Change(QStringLiteral("Edit point"), [&] { flow->SetPoint(9, 3.0); });
  const SCalibrationSnapshot third = all.Snapshot();
  // The lambda changes nothing, so Count stays at 3 and UndoText still names the last real step.
  history.Change(QStringLiteral("Nothing"), [] {});
  EXPECT_EQ(history.Count(), 3) << "an edit that changes nothing is no step";
  EXPECT_EQ(history.UndoText(), QStringLiteral("Edit point"));

  // Two undos drop "Edit point" and "Freeze", leaving the state right after "Set values".
  history.Undo();
  history.Undo();
  EXPECT_EQ(all.Snapshot(), first);
  history.Redo();
  history.Redo();
  EXPECT_EQ(all.Snapshot(), third) << "the freeze point's snapshot came back with it";
  history.Undo();
  history.Undo();
  history.Undo();
  EXPECT_EQ(all.Snapshot(), fresh);
  EXPECT_FALSE(flow->HoldsData()) << "undone to a flow that held no data";

  // Redo reapplies "Set values", leaving "Freeze" and "Edit point" redoable. The new Change
  // discards both, so Count becomes 2: Set values and Other.
  history.Redo();
  history.Change(QStringLiteral("Other"), [&] { flow->SetPoint(0, 1.0); });
  EXPECT_FALSE(history.CanRedo()) << "a new step drops what was undone";
  EXPECT_EQ(history.Count(), 2);
}

TEST(CalibrationHistory, LocksAreTheUsersAndAClearEndsTheHistory)
{
  TAllCalibration all;
  TCalibrationHistory &history = all.History();
  TFlow *flow = all.GetCalibration(1, 2)->Flow(0);
  flow->SetEnabled(true);
  history.Change(QStringLiteral("Set values"), [&] { flow->SetAll(7.0); });
  // The Change only toggles enabled, so it is not recorded and Count stays 1.
  history.Change(QStringLiteral("Lock"), [&] { flow->SetEnabled(false); });
  EXPECT_EQ(history.Count(), 1) << "a lock is no edit";
  // The undo reverts SetAll(7.0) back to 0 but keeps the flow disabled.
  history.Undo();
  EXPECT_DOUBLE_EQ(flow->Value(0), 0.0);
  EXPECT_FALSE(flow->IsEnabled()) << "the lock stays as the user set it";

  int told = 0;
  // Clear must emit Changed exactly once.
  QObject::connect(&history, &TCalibrationHistory::Changed, [&told] { ++told; });
  history.Clear();
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(history.CanUndo() || history.CanRedo());
}
