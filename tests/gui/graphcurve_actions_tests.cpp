// The pop-up menu of the tree, the whole-curve actions, automatic creation of flows and the
// value dialog.
#include "graphcurve_fixture.h"
#include "valuelabels.h"

#include <QMenu>
#include "model/calibrationhistory.h"

namespace {

// Returns the menu texts in order, so a test can compare both the entries and their order.
QStringList Entries(QMenu *menu)
{
  QStringList texts;
  for (const QAction *action : menu->actions())
    texts << action->text();
  return texts;
}

} // namespace

// A calibration's menu starts with "Autocreate flows", and only a flow's menu has "Visible values
// on chart". Right-clicking must not move the selection.
TEST_F(TGraphCurveTest, RightClickOnTheTreePopsUpTheActionsOfTheNodesKind)
{
  Open();
  Select(Work(0)->Flow(0));
  // Expanding makes the flow nodes visible, so they have a rectangle to click in.
  Window->Tree()->expandAll();
  struct SCase {
    const TBaseClass *Data;
    QStringList Expected;
  };
  const SCase cases[] = {
      {Work(2),
       {"Autocreate flows", "Set values", "Change values", "Set color", "Clear freeze point", "Clear values",
        "Visible data on chart"}},
      {Work(2)->Flow(3),
       {"Set values", "Change values", "Set color", "Clear freeze point", "Clear values", "Visible values on chart",
        "Visible data on chart"}},
  };
  for (const SCase &c : cases) {
    QTreeWidget *tree = Window->Tree();
    // Scrolling first puts the node's rectangle inside the viewport, so the click lands on it.
    tree->scrollToItem(Node(c.Data));
    const QPoint at = tree->visualItemRect(Node(c.Data)).center();
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(WaitFor([&] { return Window->PopupMenu()->isVisible(); }));
    EXPECT_EQ(Entries(Window->PopupMenu()), c.Expected);
    Window->PopupMenu()->hide();
    EXPECT_EQ(tree->currentItem(), Node(Work(0)->Flow(0)));   // the selection stays
  }
  // A root node has no object: no menu.
  Window->PopupMenu()->clear();
  QTest::mouseClick(Window->Tree()->viewport(), Qt::RightButton, {},
                    Window->Tree()->visualItemRect(Window->Tree()->topLevelItem(0)).center());
  EXPECT_TRUE(Window->PopupMenu()->actions().isEmpty());
}

// The value dialog answered "Close" leaves every point alone and records no history. "Apply"
// writes to every point of the calibration as one history step.
TEST_F(TGraphCurveTest, SetValuesWritesOnlyWhatApplyConfirmed)
{
  Open();
  TCalibration *c = Work(1);
  Select(c);
  c->SetAll(20.0);
  SDialogAnswer closed{"33", false};
  AnswerValueDialog(&closed);
  Window->Action("SetValues")->trigger();
  ASSERT_TRUE(closed.Seen);
  EXPECT_DOUBLE_EQ(c->Flow(7)->Value(3), 20.0);   // "Close" cancels
  EXPECT_EQ(Window->History().Count(), 0);

  SDialogAnswer applied{"33.3", true};
  AnswerValueDialog(&applied);
  Window->Action("SetValues")->trigger();
  ASSERT_TRUE(applied.Seen);
  EXPECT_DOUBLE_EQ(applied.Maximum, 60.0);
  EXPECT_DOUBLE_EQ(applied.Step, 0.5);
  for (int k = 0; k < c->Count(); ++k)
    for (int i = 0; i < c->Flow(k)->Count(); ++i)
      ASSERT_DOUBLE_EQ(c->Flow(k)->Value(i), 33.5);   // limited and rounded by the flow
  EXPECT_EQ(Window->History().Count(), 1);
}

// The cases run in order on the same flow, so each case starts from the last one's values. Point 0
// starts at 10 and point 26 at 59.
TEST_F(TGraphCurveTest, ChangeValuesAddsTheAmountToEveryPoint)
{
  Open();
  TFlow *flow = Work(0)->Flow(5);
  flow->SetAll(10.0);
  flow->SetPoint(26, 59.0);
  Select(flow);
  struct SCase {
    QString Typed;
    bool Apply;
    double Point0;
    double Point26;
    int Steps;
  };
  // The field takes any amount that moves a point of this 0 .. 60 flow from one limit towards the
  // other: -60 .. +60; the points stay within their limits.
  const SCase cases[] = {{"2.5", true, 12.5, 60.0, 1}, {"0", true, 12.5, 60.0, 1},  {"5", false, 12.5, 60.0, 1},
                         {"-4", true, 8.5, 56.0, 2},   {"1", true, 9.5, 57.0, 3},   {"-75", true, 0.0, 0.0, 4}};
  for (const SCase &c : cases) {
    SDialogAnswer answer{c.Typed, c.Apply};
    AnswerValueDialog(&answer);
    Window->Action("ChangeValues")->trigger();
    ASSERT_TRUE(answer.Seen);
    EXPECT_DOUBLE_EQ(answer.Minimum, -60.0);
    EXPECT_DOUBLE_EQ(answer.Maximum, 60.0);
    EXPECT_DOUBLE_EQ(flow->Value(0), c.Point0) << c.Typed.toStdString();
    EXPECT_DOUBLE_EQ(flow->Value(26), c.Point26);
    EXPECT_TRUE(Shows(Series(flow), flow));
    EXPECT_EQ(Window->History().Count(), c.Steps);
  }
}

TEST_F(TGraphCurveTest, ClearValuesAndClearFreezePointLeaveTheChartUntilTheNextRefresh)
{
  Open();
  TFlow *flow = Other(3)->Flow(0);   // UOZ Temperature, minimum -30
  flow->SetAll(12.0);
  Select(flow);
  // A right-click at point 5 sets the freeze point there.
  RightClick(flow, 5);
  ASSERT_EQ(flow->FreezePoint(), 5);

  Window->Action("ClearFP")->trigger();
  EXPECT_EQ(flow->FreezePoint(), -1);
  EXPECT_TRUE(Window->FreezeSeries()->isVisible());   // the marker stays until the curve is made current

  // Every point goes to the flow's minimum of -30, but the curve keeps showing 12 until the node
  // is refreshed and made current again.
  Window->Action("ClearValues")->trigger();
  for (int i = 0; i < flow->Count(); ++i)
    EXPECT_DOUBLE_EQ(flow->Value(i), -30.0);
  EXPECT_DOUBLE_EQ(Series(flow)->at(0).y(), 12.0);
  Window->RefreshNode(Node(flow));
  Select(Work(0));
  Select(flow);
  EXPECT_TRUE(Shows(Series(flow), flow));
  EXPECT_FALSE(Window->FreezeSeries()->isVisible());

  // Locked: nothing happens.
  Node(flow)->setCheckState(0, Qt::Unchecked);
  // The flow is enabled only for SetAll and then locked again, so ClearValues meets a locked flow
  // that holds 4.
  flow->SetEnabled(true);
  flow->SetAll(4.0);
  flow->SetEnabled(false);
  Window->Action("ClearValues")->trigger();
  EXPECT_DOUBLE_EQ(flow->Value(0), 4.0);
}

// Value labels come from the window's own labels, one per point of the flow, and never from the
// chart series' point labels.
TEST_F(TGraphCurveTest, VisibleValuesAndVisibleDataSwitchLabelsAndCurves)
{
  Open();
  TFlow *flow = Work(3)->Flow(2);
  Select(flow);
  Window->UpdateActions();
  EXPECT_FALSE(Window->Action("VisibleValues")->isChecked());
  Window->Action("VisibleValues")->trigger();
  EXPECT_TRUE(Window->ValueLabelsOf(Series(flow))->IsShown());
  EXPECT_EQ(Window->ValueLabelsOf(Series(flow))->Labels().size(), flow->Count());
  Window->Action("VisibleValues")->trigger();
  EXPECT_FALSE(Window->ValueLabelsOf(Series(flow))->IsShown());
  EXPECT_FALSE(Series(flow)->pointLabelsVisible()) << "the chart's own labels are never used";

  // Switched off for the selected flow itself, its curve goes, and comes back when switched on.
  Window->UpdateActions();
  ASSERT_FALSE(Window->Action("VisibleData")->isChecked());
  ASSERT_TRUE(Series(flow)->isVisible()) << "selecting drew it";
  Window->Action("VisibleData")->trigger();
  ASSERT_TRUE(flow->IsVisibleData());
  EXPECT_TRUE(Series(flow)->isVisible());
  Window->Action("VisibleData")->trigger();
  EXPECT_FALSE(flow->IsVisibleData());
  EXPECT_FALSE(Series(flow)->isVisible());
  Window->RefreshAll();
  EXPECT_FALSE(Series(flow)->isVisible()) << "and stays gone through a refresh";
  Select(Work(3)->Flow(3));
  Select(flow);
  EXPECT_TRUE(Series(flow)->isVisible()) << "selecting it again draws it again";

  // On a calibration, VisibleData switches the flag and the curve of every one of its flows.
  // Another calibration's curves stay hidden.
  TCalibration *c = Work(3);
  Select(c);
  Window->UpdateActions();
  EXPECT_FALSE(Window->Action("VisibleData")->isChecked());
  Window->Action("VisibleData")->trigger();
  EXPECT_TRUE(c->IsVisibleData());
  for (int k = 0; k < c->Count(); ++k) {
    EXPECT_TRUE(c->Flow(k)->IsVisibleData());
    EXPECT_TRUE(Series(c->Flow(k))->isVisible());
  }
  EXPECT_FALSE(Series(Work(2)->Flow(0))->isVisible());
  Window->Action("VisibleData")->trigger();
  for (int k = 0; k < c->Count(); ++k)
    EXPECT_FALSE(Series(c->Flow(k))->isVisible());
}

// Flow 1 is unchecked, so it is locked and keeps its color of 255 while the other flows and the
// calibration take the new color.
TEST_F(TGraphCurveTest, SetColorColoursTheEnabledFlowsAndTheirNodes)
{
  Open();
  TCalibration *c = Work(0);
  Node(c->Flow(1))->setCheckState(0, Qt::Unchecked);
  Select(c);
  Prompts.ColorAnswers = {0x00FF8000};
  Window->Action("SetColor")->trigger();
  EXPECT_EQ(c->GetColor(), 0x00FF8000u);
  EXPECT_EQ(c->Flow(0)->GetColor(), 0x00FF8000u);
  EXPECT_EQ(c->Flow(1)->GetColor(), 255u);   // locked
  // The stored 0x00FF8000 holds red in its lowest byte. Its bytes 00, 80, FF give the node text
  // red 0x00, green 0x80 and blue 0xFF.
  EXPECT_EQ(Window->NodeTextColor(Node(c->Flow(0))), QColor(0x00, 0x80, 0xFF));
  // Cancelled: nothing changes.
  Window->Action("SetColor")->trigger();
  EXPECT_EQ(c->Flow(0)->GetColor(), 0x00FF8000u);
  EXPECT_EQ(Window->History().Count(), 1);
}

// Flow 1 at 10, Flow 5 unchecked at 30: Flows 2, 3, 4 become 15, 20, 25; with Flow 3 unchecked
// at 40 too: Flow 2 becomes 25, Flow 4 35.
TEST_F(TGraphCurveTest, AutocreateFlowsInterpolatesBetweenFixedFlows)
{
  struct SCase {
    bool Flow3Fixed;
    double Expected[5];
  };
  const SCase cases[] = {{false, {10, 15, 20, 25, 30}}, {true, {10, 25, 40, 35, 30}}};
  // Each case opens its own window and deletes it at the end, so the cases don't share curve
  // state. Only point 6 is checked; Flow(0) is "Flow 1".
  for (const SCase &c : cases) {
    Open();
    TCalibration *map = Work(2);
    map->SetAll(0.0);
    map->Flow(0)->SetPoint(6, 10.0);
    map->Flow(4)->SetPoint(6, 30.0);
    Node(map->Flow(4))->setCheckState(0, Qt::Unchecked);
    if (c.Flow3Fixed) {
      map->Flow(2)->SetPoint(6, 40.0);
      Node(map->Flow(2))->setCheckState(0, Qt::Unchecked);
    }
    Select(map);
    Prompts.YesNoAnswers = {true};
    Prompts.Messages.clear();
    Window->Action("AutoCreateFlows")->trigger();
    EXPECT_EQ(Prompts.Questions.constLast(), QStringLiteral("Attention!|Are you sure auto create flows?"));
    EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Flows created"));
    for (int k = 0; k < 5; ++k) {
      EXPECT_DOUBLE_EQ(map->Flow(k)->Value(6), c.Expected[k]) << k;
      // A curve either matches its flow or is not drawn at all.
      EXPECT_TRUE(Shows(Series(map->Flow(k)), map->Flow(k)) || !Series(map->Flow(k))->isVisible());
    }
    EXPECT_FALSE(map->Flow(4)->IsEnabled());   // the fixed flows stay locked
    delete Window.data();
  }
}

// Answering No gives no message. Answering Yes on a calibration with a single flow still reports
// success but changes nothing and records no history.
TEST_F(TGraphCurveTest, AutocreateFlowsAsksFirstAndLeavesASingleCurveAlone)
{
  Open();
  TCalibration *start = Other(0);
  start->Flow(0)->SetAll(7.5);
  Select(start);
  Prompts.YesNoAnswers = {false};
  Window->Action("AutoCreateFlows")->trigger();
  EXPECT_TRUE(Prompts.Messages.isEmpty());
  Prompts.YesNoAnswers = {true};
  Window->Action("AutoCreateFlows")->trigger();
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Flows created"));
  EXPECT_DOUBLE_EQ(start->Flow(0)->Value(0), 7.5);
  EXPECT_EQ(Window->History().Count(), 0);
  // On a flow it does nothing, not even the message.
  Prompts.Messages.clear();
  Select(start->Flow(0));
  Prompts.YesNoAnswers = {true};
  Window->Action("AutoCreateFlows")->trigger();
  EXPECT_TRUE(Prompts.Messages.isEmpty());
}

// The field's limits and step come from the object. Typed values are held within them and rounded
// to one decimal: 75 becomes 60, -45 becomes -30 and 12.34 becomes 12.3. Close returns the
// starting value.
TEST(TSetDataTest, TakesLimitsAndStepFromItsObjectAndKeepsValuesWithin)
{
  TAllCalibration calibrations;
  struct SCase {
    const TBaseClass *Data;
    double Min, Max, Step;
    QString Typed;
    double Read;       // after "Apply"
    double Closed;     // after "Close"
  };
  const SCase cases[] = {
      {calibrations.GetCalibration(0, 0)->Flow(0), 0, 60, 0.5, "75", 60, 0},
      {calibrations.GetCalibration(0, 4)->Flow(0), 0.5, 6, 0.025, "3.3", 3.3, 0.5},
      {calibrations.GetCalibration(1, 3), -30, 30, 0.5, "-45", -30, 0},
      {calibrations.GetCalibration(1, 1), 0, 35, 0.5, "12.34", 12.3, 0},
  };
  for (const SCase &c : cases) {
    for (bool apply : {true, false}) {
      TSetData dialog(nullptr, c.Data);
      auto *field = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("Data"));
      EXPECT_DOUBLE_EQ(field->minimum(), c.Min);
      EXPECT_DOUBLE_EQ(field->maximum(), c.Max);
      EXPECT_DOUBLE_EQ(field->singleStep(), c.Step);
      EXPECT_EQ(field->decimals(), 1);
      // The starting value is 0, raised to the minimum when the minimum is above 0, as with 0.5 in
      // the second case.
      EXPECT_DOUBLE_EQ(dialog.GetValue(), std::max(0.0, c.Min));
      field->selectAll();
      QTest::keyClicks(field, c.Typed);
      // Escape leaves result() at 0; only GoodClick and AbortClick end the dialog.
      QTest::keyClick(&dialog, Qt::Key_Escape);   // only the buttons close it
      EXPECT_EQ(dialog.result(), 0);
      if (apply) {
        dialog.GoodClick();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(dialog.GetValue(), c.Read) << c.Typed.toStdString();
      } else {
        dialog.AbortClick();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_DOUBLE_EQ(dialog.GetValue(), c.Closed);
      }
    }
  }
  TSetData dialog(nullptr, calibrations.GetCalibration(0, 0)->Flow(0));
  auto *field = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("Data"));
  // One step up from the starting 0 gives 0.5, this flow's step.
  field->stepUp();
  EXPECT_DOUBLE_EQ(dialog.GetValue(), 0.5);
}
