// The window "Table" used from the keyboard and the mouse: typed values, steps, interpolation,
// smoothing, paste, one undo history with the graphic editor, the live cell, comparing, and the
// edits it refuses.

#include "model/calibration.h"
#include "model/calibrationhistory.h"
#include "model/calibrationorigin.h"
#include "calibrationtablemodel.h"
#include "model/imagecodec.h"
#include "logs/datalog.h"
#include "graphcurve.h"
#include "graphcurve_fixture.h"
#include "mapsurface.h"
#include "link/messages.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "table.h"
#include "tempdir.h"
#include "waitfor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPointer>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class TableTest : public TTempDirTest {
protected:
  void SetUp() override
  {
    // The fixture fills every flow and table as if read from the ECU, enables every calibration
    // and shows the table window active so keys reach it.
    TTempDirTest::SetUp();
    // As after a read: every flow holds the ECU's values (byte k of each half: k + 60).
    SCalibrationImage image;
    for (int c = 0; c < SCalibrationImage::Maps; ++c)
      for (int f = 0; f < 16; ++f)
        for (int i = 0; i < 27; ++i)
          image.FlowBytes(c, f)[i] = std::uint8_t(60 + i + f);
    for (int t = 0; t < SCalibrationImage::TableCount; ++t)
      std::fill_n(ImageCodec::TableSlot(image, t), 18, std::uint8_t(20));
    // Held.set() marks every part of the image as held before it is decoded into the calibrations.
    image.Held.set();
    ImageCodec::Decode(image, Calibrations);
    // Recorded as the last read, which CompareWith(LastRead) compares against.
    Calibrations.Origin().SetEcuRead(image);
    for (int g = 0; g < 2; ++g)
      for (int i = 0; TCalibration *c = Calibrations.GetCalibration(g, i); ++i)
        c->SetEnabled(true);
    Window = new TTable(nullptr, &Calibrations, nullptr, &Messages);
    Window->show();
    // Keys sent by QTest go to the active window; without this they could be lost.
    Activate(Window);
  }
  void TearDown() override
  {
    delete Graph.data();
    delete Window.data();
  }
  static void Activate(QWidget *window)
  {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  QTableView *Grid() { return Window->Grid(); }
  // Group 0, index 4 is "INJ 1" in the calibration tree.
  TFlow *Inj1(int flow) { return Calibrations.GetCalibration(0, 4)->Flow(flow); }
  void Keys(QKeySequence keys) { QTest::keySequence(Window, keys); }
  // Clicks a cell, then extends the selection with Shift and the arrows, as a technician does.
  void SelectByKeys(int row, int column, int down, int right)
  {
    const QModelIndex at = Window->Model()->index(row, column);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(at).center());
    for (int k = 0; k < down; ++k)
      QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
    for (int k = 0; k < right; ++k)
      QTest::keyClick(Grid(), Qt::Key_Right, Qt::ShiftModifier);
  }
  // Drags the mouse from one cell to another.
  void SelectByMouse(int row, int column, int toRow, int toColumn)
  {
    const QPoint from = Grid()->visualRect(Window->Model()->index(row, column)).center();
    const QPoint to = Grid()->visualRect(Window->Model()->index(toRow, toColumn)).center();
    QTest::mousePress(Grid()->viewport(), Qt::LeftButton, {}, from);
    // The move carries LeftButton in its buttons, so the view treats it as a drag and extends the
    // selection.
    QMouseEvent move(QEvent::MouseMove, to, Grid()->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Grid()->viewport(), &move);
    QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, {}, to);
  }
  void ShowInj1() { Window->ShowCalibration(0, 4); }
  // Types into the current cell as the keyboard does: the first key opens the cell's editor,
  // which has the focus for the rest; Return ends it.
  void Type(const QString &text)
  {
    QTest::keyClick(Grid(), text.at(0).toLatin1());
    QPointer<QWidget> editor = QApplication::focusWidget();
    // Fails when the first key opened no editor, e.g. on a refused cell.
    ASSERT_NE(editor, Grid());
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits from the event loop.
    ASSERT_TRUE(WaitFor([&editor] { return editor.isNull(); }));
  }

  // Window and Graph point at Messages and Calibrations, so TearDown deletes both windows before
  // those members are destroyed.
  TScriptedPrompts Prompts;
  TMessages Messages;
  TAllCalibration Calibrations;
  QPointer<TTable> Window;
  QPointer<TGraphCurve> Graph;
};

}   // namespace

TEST_F(TableTest, ShowsEveryCalibrationAsNumbersWithItsAxis)
{
  QTreeWidget *tree = Window->findChild<QTreeWidget *>(QStringLiteral("CalibrationTree"));
  // Two groups with 6 and 8 calibrations; INJ 1 is the fifth child of the first.
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 6);
  EXPECT_EQ(tree->topLevelItem(1)->childCount(), 8);
  EXPECT_EQ(tree->topLevelItem(0)->child(4)->text(0), QStringLiteral("INJ 1"));
  ShowInj1();
  TCalibrationTableModel *model = Window->Model();
  EXPECT_EQ(model->rowCount(), 16);
  EXPECT_EQ(model->columnCount(), 27);
  // The horizontal header holds the axis values, 610 at the first column; rows are labelled from
  // "Flow 1".
  EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toInt(), 610);
  EXPECT_EQ(model->headerData(15, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Flow 16"));
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("1.200")) << "byte 60 is 1.2 ms, three decimals";

  // A single-row curve: 16 columns over a temperature axis starting at -30, shown with one
  // decimal.
  Window->ShowCalibration(1, 3);   // "UOZ Temperature", one row over the temperature axis
  EXPECT_EQ(model->rowCount(), 1);
  EXPECT_EQ(model->columnCount(), 16);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toInt(), -30);
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("10.0"));
  SaveShot(Window, QStringLiteral("table_curve.png"));
}

TEST_F(TableTest, ATypedValueIsRoundedToTheStepAndBadTextIsRefused)
{
  ShowInj1();
  SelectByKeys(2, 3, 0, 0);
  Type(QStringLiteral("1.23"));
  // Rounded to the 0.025 step: 1.23 / 0.025 = 49.2, nearest 49, giving 1.225.
  EXPECT_DOUBLE_EQ(Inj1(2)->Value(3), 1.225);
  EXPECT_EQ(Calibrations.History().UndoText(), QStringLiteral("Type value"));

  // Text that is no number and a number outside the allowed range both leave the cell as it was
  // and put a message on the status line.
  for (const char *bad : {"abc", "7"}) {
    SelectByKeys(2, 4, 0, 0);
    Type(QLatin1String(bad));
    EXPECT_DOUBLE_EQ(Inj1(2)->Value(4), 1.325) << bad;
    EXPECT_FALSE(Window->StatusText().isEmpty()) << bad;
  }
  EXPECT_EQ(Window->StatusText(), QStringLiteral("7 is outside 0.5 … 6."));
}

// Ctrl+E offers the value of the selection's first cell to change, and sets the whole selection.
TEST_F(TableTest, SetToValueOffersTheFirstCellAndSetsTheSelection)
{
  ShowInj1();
  SelectByKeys(1, 1, 1, 2);
  // Taken before Ctrl+E so the offered text can be checked against it.
  const QString current = Window->Model()->index(1, 1).data().toString();
  Prompts.TextAnswers << QStringLiteral("2.5");
  Keys(QKeySequence(Qt::CTRL | Qt::Key_E));
  ASSERT_FALSE(Prompts.Offered.isEmpty());
  EXPECT_EQ(Prompts.Offered.constLast(), current);
  // The selection from (1, 1) is 2 rows by 3 columns; all six cells get 2.5 and row 0 keeps its
  // own value.
  for (int row = 1; row <= 2; ++row)
    for (int column = 1; column <= 3; ++column)
      EXPECT_EQ(Window->Model()->index(row, column).data().toString(), QStringLiteral("2.500")) << row << "," << column;
  EXPECT_NE(Window->Model()->index(0, 1).data().toString(), QStringLiteral("2.500"));
}

// A key moves one step whatever the layout needs to type it: a US keyboard types "+" with Shift
// (and "=" without), a German one "+" on a key of its own; ten steps are Ctrl with the key.
TEST_F(TableTest, PlusAndMinusStepOneWhateverTheLayoutAndCtrlTakesTen)
{
  struct SKey {
    const char *Layout;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Steps;
  };
  const SKey keys[] = {
      {"US +", Qt::Key_Plus, Qt::ShiftModifier, 1},   {"US =", Qt::Key_Equal, Qt::NoModifier, 1},
      {"US -", Qt::Key_Minus, Qt::NoModifier, -1},    {"US _", Qt::Key_Underscore, Qt::ShiftModifier, -1},
      {"DE +", Qt::Key_Plus, Qt::NoModifier, 1},      {"DE -", Qt::Key_Minus, Qt::NoModifier, -1},
      {"US Ctrl++", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 10},
      {"DE Ctrl++", Qt::Key_Plus, Qt::ControlModifier, 10},
      {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, -10},
  };
  ShowInj1();
  // Cell (2, 2), checked below, lies inside the 3 × 4 block from (1, 1).
  SelectByKeys(1, 1, 2, 3);
  EXPECT_EQ(Window->SelectedBlock().Rows(), 3);
  EXPECT_EQ(Window->SelectedBlock().Columns(), 4);
  for (const SKey &k : keys) {
    SCOPED_TRACE(k.Layout);
    const double before = Inj1(2)->Value(2);
    QTest::keyClick(Grid(), k.Key, k.Modifiers);
    // One step is 0.025 here, so Ctrl gives ±0.25; `before` is read each round, so the steps add
    // up without affecting the check.
    EXPECT_NEAR(Inj1(2)->Value(2), before + 0.025 * k.Steps, 1e-9);
  }
  // Row 0 lies outside the block, which covers rows 1 to 3.
  EXPECT_DOUBLE_EQ(Inj1(0)->Value(2), 1.25) << "outside the block";
}

TEST_F(TableTest, InterpolateAndSmoothABlockSelectedWithTheMouse)
{
  ShowInj1();
  SelectByMouse(0, 0, 15, 26);
  EXPECT_EQ(Window->SelectedBlock().Rows(), 16);
  EXPECT_EQ(Window->SelectedBlock().Columns(), 27);
  // A corner is raised first, so the interpolation has a slope to show.
  Inj1(0)->SetValue(26, 5.0);
  Keys(QKeySequence(Qt::CTRL | Qt::Key_K));
  EXPECT_EQ(Calibrations.History().UndoText(), QStringLiteral("Interpolate from the corners"));
  EXPECT_DOUBLE_EQ(Inj1(0)->Value(26), 5.0) << "the corners stay";
  // Along row 0 the values now climb towards the 5.0 corner.
  EXPECT_GT(Inj1(0)->Value(25), Inj1(0)->Value(0));

  SelectByMouse(4, 4, 6, 6);
  // Cell (5, 5) is the centre of the 3 × 3 block (4, 4)–(6, 6).
  Inj1(5)->SetValue(5, 6.0);   // a spike in the middle of the block
  Keys(QKeySequence(Qt::CTRL | Qt::Key_M));
  EXPECT_LT(Inj1(5)->Value(5), 6.0);
  EXPECT_EQ(Calibrations.History().UndoText(), QStringLiteral("Smooth"));
}

TEST_F(TableTest, PastesATabSeparatedBlockOrFillsTheSelectionWithOneValue)
{
  ShowInj1();
  SelectByKeys(3, 2, 0, 0);
  // A 2 × 2 block pasted at (3, 2): 1.5 and 1.6 in row 3, 2 and 2.1 in row 4.
  QGuiApplication::clipboard()->setText(QStringLiteral("1.5\t1.6\n2\t2.1\n"));
  Keys(QKeySequence::Paste);
  EXPECT_DOUBLE_EQ(Inj1(3)->Value(3), 1.6);
  EXPECT_DOUBLE_EQ(Inj1(4)->Value(2), 2.0);
  Keys(QKeySequence::Copy);
  // After the paste the selection is the single cell (3, 2), copied with three decimals.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1.500"));

  SelectByKeys(6, 6, 1, 1);
  // A single value fills the whole 2 × 2 selection rather than one cell.
  QGuiApplication::clipboard()->setText(QStringLiteral("3"));
  Keys(QKeySequence::Paste);
  EXPECT_DOUBLE_EQ(Inj1(7)->Value(7), 3.0);

  const SCalibrationSnapshot before = Calibrations.Snapshot();
  SelectByKeys(15, 25, 0, 0);
  // Three columns from column 25 would need column 27, past the last index 26, so the paste is
  // refused.
  QGuiApplication::clipboard()->setText(QStringLiteral("1\t1\t1"));
  Keys(QKeySequence::Paste);
  EXPECT_EQ(Window->StatusText(), QStringLiteral("The pasted block of 1 × 3 cells does not fit here."));
  QGuiApplication::clipboard()->setText(QStringLiteral("1\tx"));
  Keys(QKeySequence::Paste);
  EXPECT_EQ(Window->StatusText(), QStringLiteral("\"x\" is not a number."));
  // Neither refused paste changes anything.
  EXPECT_EQ(Calibrations.Snapshot(), before);
}

// One history: an edit made in the table is undone in the graphic editor and the other way round,
// and each window shows the other's change at once.
TEST_F(TableTest, UndoAndRedoAcrossTheTableAndTheChart)
{
  Graph = new TGraphCurve(nullptr, &Calibrations, nullptr, &Messages);
  Graph->show();
  Window->ShowCalibration(0, 0);
  Activate(Window);
  SelectByKeys(0, 0, 0, 0);
  const double before = Calibrations.GetCalibration(0, 0)->Flow(0)->Value(0);
  // On calibration (0, 0) one step is 0.5.
  QTest::keyClick(Grid(), Qt::Key_Plus);
  ASSERT_DOUBLE_EQ(Calibrations.GetCalibration(0, 0)->Flow(0)->Value(0), before + 0.5);

  Activate(Graph);
  QTest::keyClick(Graph, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Calibrations.GetCalibration(0, 0)->Flow(0)->Value(0), before);
  EXPECT_TRUE(WaitFor([&] { return Window->Model()->index(0, 0).data().toDouble() == before; }));

  Graph->Tree()->setCurrentItem(Graph->NodeOf(Calibrations.GetCalibration(0, 0)));
  SDialogAnswer answer{"12", true};
  // Prepares the answer the value dialog gets when SetValues opens it.
  AnswerValueDialog(&answer);
  Graph->Action("SetValues")->trigger();
  ASSERT_DOUBLE_EQ(Calibrations.GetCalibration(0, 0)->Flow(3)->Value(3), 12.0);
  Activate(Window);
  // This calibration is shown with one decimal, hence "12.0".
  EXPECT_TRUE(WaitFor([&] { return Window->Model()->index(3, 3).data().toString() == QLatin1String("12.0"); }))
      << "the table shows the chart's edit";
  Keys(QKeySequence::Undo);
  EXPECT_NE(Calibrations.GetCalibration(0, 0)->Flow(3)->Value(3), 12.0);
  Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_DOUBLE_EQ(Calibrations.GetCalibration(0, 0)->Flow(3)->Value(3), 12.0);
}

TEST_F(TableTest, LockedFlowsAndTransfersRefuseEveryEdit)
{
  ShowInj1();
  // Flow index 2 is the row labelled "Flow 3".
  Inj1(2)->SetEnabled(false);
  // Refresh makes the model take up the new lock in its flags.
  Window->Model()->Refresh();
  const SCalibrationSnapshot before = Calibrations.Snapshot();
  SelectByKeys(1, 0, 2, 2);
  // The selected rows 1 to 3 include the locked row, so the whole step is refused.
  QTest::keyClick(Grid(), Qt::Key_Plus);
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Flow 3 is locked."));
  EXPECT_FALSE(Window->Model()->flags(Window->Model()->index(2, 0)) & Qt::ItemIsEditable);
  // A value typed or a double click into the locked flow says so too, instead of nothing.
  Window->findChild<QLabel *>(QStringLiteral("StatusLine"))->clear();
  Grid()->setCurrentIndex(Window->Model()->index(2, 4));
  QTest::keyClicks(Grid(), QStringLiteral("1"));
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Flow 3 is locked."));
  // The key opened no editor and did not move the current cell by keyboard search.
  EXPECT_EQ(Grid()->currentIndex(), Window->Model()->index(2, 4)) << "the key searched no cell showing \"1…\"";
  Window->findChild<QLabel *>(QStringLiteral("StatusLine"))->clear();
  const QPoint cell = Grid()->visualRect(Window->Model()->index(2, 5)).center();
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell);   // a double click is a click first
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, cell);
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Flow 3 is locked."));

  Inj1(2)->SetEnabled(true);
  Calibrations.SetTransferRunning(true);
  QTest::keyClick(Grid(), Qt::Key_Plus);
  EXPECT_EQ(Window->StatusText(), QStringLiteral("A transfer with Zolt is running: no edit until it has ended."));
  Calibrations.SetTransferRunning(false);
  SCalibrationSnapshot after = Calibrations.Snapshot();
  // `before` was taken while this flow was disabled and the test has enabled it since, so the flag
  // is set back before comparing.
  after.Flows[std::size_t(TAllCalibration::FlowIndex(0, 4, 2))].Enabled = false;
  EXPECT_EQ(after, before);
  // No refused edit reached the shared history.
  EXPECT_FALSE(Calibrations.History().CanUndo());
}

// The cell of the operating point in the maps in use, and the cells it came through fading out.
TEST_F(TableTest, TheLiveCellAndItsTrailFollowTheRecords)
{
  ShowInj1();
  SInfo record{};
  record.ActiveTable = 1;   // "UOZ LPG 1": injection from "INJ 1"
  record.RPM = 2441;
  record.FlowValue = 3.0;
  Window->ShowOperatingPoint(record);
  // 2441 rpm at a flow value of 3.0 fall into cell {2, 12} of INJ 1.
  EXPECT_EQ(Window->LiveCell(), (SOperatingCell{2, 12}));
  record.RPM = 3005;
  record.FlowValue = 4.2;
  TReadInfoEvent event(record, SVersionFirmware{});
  // A record arriving as an event moves the live cell as a direct call does, and leaves the
  // previous cell as the one trail entry.
  QCoreApplication::sendEvent(Window, &event);
  EXPECT_EQ(Window->LiveCell(), (SOperatingCell{3, 15}));
  EXPECT_EQ(Window->TrailLength(), 1);
  Grid()->setCurrentIndex(Window->Model()->index(10, 20));
  SaveShot(Window, QStringLiteral("table_live.png"));
  // The trail must fade within TrailMs plus two seconds of slack.
  EXPECT_TRUE(WaitFor([this] { return Window->TrailLength() == 0; }, TTable::TrailMs + 2000)) << "the trail fades";

  record.ActiveTable = 2;   // "INJ 2" is in use now
  // With INJ 2 in use, the INJ 1 map shown has no live cell.
  Window->ShowOperatingPoint(record);
  EXPECT_FALSE(Window->LiveCell().IsValid());
}

TEST_F(TableTest, ComparesWithTheLastReadCellByCell)
{
  ShowInj1();
  // Nothing has been written yet, so comparing with the last write fails and says so.
  EXPECT_TRUE(Window->CompareWith(TTable::EReference::LastWritten) == false);
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Nothing was written to Zolt yet."));
  Inj1(5)->SetValue(7, 3.0);
  Inj1(6)->SetValue(8, 3.0);
  ASSERT_TRUE(Window->CompareWith(TTable::EReference::LastRead));
  EXPECT_TRUE(Window->Model()->index(5, 7).data(TCalibrationTableModel::DiffersRole).toBool());
  EXPECT_FALSE(Window->Model()->index(5, 6).data(TCalibrationTableModel::DiffersRole).toBool());
  EXPECT_EQ(Window->Model()->index(5, 7).data(Qt::ToolTipRole).toString(), QStringLiteral("Reference: 1.450"));
  QTreeWidget *tree = Window->findChild<QTreeWidget *>(QStringLiteral("CalibrationTree"));
  // The tree item shows the count of differing cells, 2, and a mark; INJ 2 shows 0.
  EXPECT_EQ(tree->topLevelItem(0)->child(4)->text(0), QStringLiteral("INJ 1  (2) *"));
  EXPECT_EQ(tree->topLevelItem(0)->child(5)->text(0), QStringLiteral("INJ 2  (0)"));
  // No name is cut in the list, counts and marks included.
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i) {
      const QTreeWidgetItem *item = tree->topLevelItem(g)->child(i);
      // The text's right end must lie inside the viewport, counts and marks included.
      const int textEnd = tree->visualItemRect(item).left() + tree->fontMetrics().horizontalAdvance(item->text(0));
      EXPECT_LT(textEnd, tree->viewport()->width()) << item->text(0).toStdString();
    }
  SaveShot(Window, QStringLiteral("table_compare.png"));
}

// Fuel corrections over "INJ 1": proposed where a drive ran lean, taken for a selection as one
// undo step, and a drive with nothing to say says so.
TEST_F(TableTest, FuelCorrectionsFromALogAreShownAndTakenAsOneStep)
{
  auto write = [this](const QString &name, int temp, double afr) {
    DataLog::TWriter log;
    ASSERT_TRUE(log.Open(Path(name)));
    // Forty identical records: work mode 3, 2441 rpm, flow value 5.0, with the given temperature
    // and AFR.
    for (int k = 0; k < 40; ++k) {
      SInfo r{};
      r.WorkMode = 3;
      r.RPM = 2441;
      r.FlowValue = 5.0;
      r.Temp = temp;
      r.AFR = afr;
      r.Valid = 1;
      ASSERT_TRUE(log.Append(r));
    }
  };
  write(QStringLiteral("cold.zlf"), 20, 16.0);
  EXPECT_FALSE(Window->TuneFromLogs({Path(QStringLiteral("cold.zlf"))}));
  // At 20 degrees the records are not warm enough, so no correction is proposed.
  EXPECT_EQ(Window->StatusText(), QStringLiteral("No cell has enough steady warm records."));

  write(QStringLiteral("lean.zlf"), 85, 14.7 * 1.10);
  // An AFR 10 % above 14.7 proposes 10 % more fuel where the records fell.
  ASSERT_TRUE(Window->TuneFromLogs({Path(QStringLiteral("lean.zlf"))}));
  EXPECT_EQ(Window->Model()->Index(), 4) << "the map the drive says something about";
  const double before = Inj1(4)->Value(12);
  const QModelIndex cell = Window->Model()->index(4, 12);
  EXPECT_EQ(cell.data().toDouble(), Inj1(4)->Normalize(before * 1.10));
  // The expected percentage is taken from the value after Normalize, not a flat 10.0.
  const double change = (Inj1(4)->Normalize(before * 1.10) / before - 1.0) * 100.0;   // 10 % on the step
  EXPECT_EQ(cell.data(TCalibrationTableModel::ProposalRole).toString(),
            QStringLiteral("%1 % · 39 ±%2").arg(QLocale().toString(change, 'f', 1), QLocale().toString(0.0, 'f', 2)))
      << "change, records and the spread of their AFR (one AFR throughout)";
  SaveShot(Window, QStringLiteral("table_autotune.png"));

  // Rows 3 to 5, columns 11 to 13, a block that contains the proposed cell (4, 12).
  SelectByKeys(3, 11, 2, 2);
  Keys(QKeySequence(Qt::CTRL | Qt::Key_T));
  EXPECT_DOUBLE_EQ(Inj1(4)->Value(12), Inj1(4)->Normalize(before * 1.10));
  EXPECT_EQ(Calibrations.History().UndoText(), QStringLiteral("Take fuel corrections"));
  // A correction once taken is no longer proposed.
  EXPECT_TRUE(cell.data(TCalibrationTableModel::ProposalRole).toString().isEmpty()) << "taken, not proposed again";
  Keys(QKeySequence::Undo);
  // A single undo restores the cell, as the taking was one step.
  EXPECT_DOUBLE_EQ(Inj1(4)->Value(12), before);
}

TEST_F(TableTest, Ctrl3ShowsAMapIn3DWhereTheDisplayDrawsOpenGL)
{
  Window->ShowCalibration(1, 0);
  Keys(QKeySequence(Qt::CTRL | Qt::Key_3));
  // A single curve is refused with a message instead of being shown in 3D.
  EXPECT_EQ(Window->StatusText(), QStringLiteral("The 3D view shows maps; a single curve is its one row."));
  ShowInj1();
  Keys(QKeySequence(Qt::CTRL | Qt::Key_3));
  QPointer<TMapSurface> surface = Window->findChild<TMapSurface *>();
  // Where the display offers no OpenGL, the only checks are the message and that no view was made.
  if (!TMapSurface::Available()) {
    EXPECT_EQ(Window->StatusText(), QStringLiteral("The 3D view needs OpenGL, which this display does not offer."));
    EXPECT_TRUE(surface.isNull());
    return;
  }
  ASSERT_TRUE(surface);
  EXPECT_TRUE(surface->isVisible());
  EXPECT_EQ(surface->windowTitle(), QStringLiteral("INJ 1 in 3D"));
  Window->ShowCalibration(0, 0);
  // The open view follows the calibration shown in the table.
  EXPECT_EQ(surface->windowTitle(), QStringLiteral("%1 in 3D").arg(Calibrations.GetCalibration(0, 0)->Name()));
  Keys(QKeySequence(Qt::CTRL | Qt::Key_3));
  // Ctrl+3 again raises the existing view instead of making a second one.
  EXPECT_EQ(Window->findChildren<TMapSurface *>().size(), 1) << "one view, raised again";
  surface->resize(900, 640);
  ASSERT_TRUE(WaitFor([&] { return surface->isVisible(); }));
  const QImage picture = surface->Picture();
  EXPECT_FALSE(picture.isNull());
  // The picture is saved only when ZOLT_SHOT_DIR names a folder.
  if (const QByteArray dir = qgetenv("ZOLT_SHOT_DIR"); !dir.isEmpty())
    picture.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("table_surface.png")));
}
