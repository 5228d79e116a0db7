// The current curve, the markers, the live point, the margins and a look at the whole window.
#include "graphcurve_fixture.h"
#include "valuelabels.h"
#include "screenshot.h"

#include "files/calibrationfiles.h"

#include <QCheckBox>
#include <QDir>
#include <QLogValueAxis>

namespace {

SInfo Record(std::int32_t rpm, double advance)
{
  SInfo info{};
  info.RPM = rpm;
  info.Advance = advance;
  return info;
}

// A plausible ignition map: advance rising with speed and falling with load (flow).
void FillMap(TCalibration *map)
{
  for (int k = 0; k < map->Count(); ++k) {
    TFlow *flow = map->Flow(k);
    for (int i = 0; i < flow->Count(); ++i) {
      const double rpm = flow->AxisValue(i);
      const double advance = 8.0 + 26.0 * std::min(1.0, std::log(rpm / 600.0) / std::log(5500.0 / 600.0)) - 0.9 * k;
      flow->SetPoint(i, advance);
    }
  }
}

} // namespace

TEST_F(TGraphCurveTest, MakeCurrentHighlightsTheCurveOnItsOwnAxesAndDrawsItLast)
{
  Open();
  TFlow *a = Work(0)->Flow(1);
  TFlow *b = Other(3)->Flow(0);
  a->SetAll(20.0);
  b->SetAll(5.0);
  Work(0)->SetVisibleData(true);
  Window->RefreshAll();
  Select(a);
  QLineSeries *sa = Series(a);
  EXPECT_EQ(Window->CurrentSeries(), sa);
  QLineSeries *other = Series(Work(0)->Flow(0));
  EXPECT_GT(sa->pen().widthF(), other->pen().widthF());
  EXPECT_GT(sa->markerSize(), other->markerSize());
  EXPECT_EQ(sa->pen().color(), QColor(0xFF, 0, 0));
  EXPECT_LT(other->pen().color().alpha(), 255);
  EXPECT_EQ(other->pointConfiguration(3).value(QXYSeries::PointConfiguration::Color).value<QColor>().rgb(),
            QColor(0x80, 0x80, 0x80).rgb());
  EXPECT_TRUE(Window->HorzAxisOf(sa)->isVisible());
  EXPECT_TRUE(Window->VertAxisOf(sa)->isVisible());
  EXPECT_NE(qobject_cast<QLogValueAxis *>(Window->HorzAxisOf(sa)), nullptr);
  EXPECT_DOUBLE_EQ(Window->VertAxisOf(sa)->max(), 60.0);
  // Drawn last of the curves, only the markers after it.
  const QList<QAbstractSeries *> order = Window->Chart()->series();
  EXPECT_EQ(order[order.size() - 4], sa);
  EXPECT_TRUE(Window->CursorSeries()->isVisible());
  EXPECT_EQ(Window->CursorSeries()->attachedAxes(), sa->attachedAxes());

  Select(b);
  QLineSeries *sb = Series(b);
  EXPECT_EQ(Window->CurrentSeries(), sb);
  EXPECT_EQ(sa->pen().widthF(), other->pen().widthF());
  EXPECT_FALSE(Window->HorzAxisOf(sa)->isVisible());
  EXPECT_TRUE(Window->HorzAxisOf(sb)->isVisible());
  EXPECT_EQ(qobject_cast<QLogValueAxis *>(Window->HorzAxisOf(sb)), nullptr);   // temperature: linear
  EXPECT_DOUBLE_EQ(Window->VertAxisOf(sb)->min(), -30.0);
  EXPECT_TRUE(sa->isVisible());                        // its visible-data flag is set
  EXPECT_EQ(Window->CursorSeries()->attachedAxes(), sb->attachedAxes());
  const QList<QAbstractSeries *> after = Window->Chart()->series();
  EXPECT_EQ(after[after.size() - 4], sb);

  // The last flow selected goes back to its flag when another is selected.
  Select(Other(2)->Flow(0));
  EXPECT_FALSE(sb->isVisible());
}

TEST_F(TGraphCurveTest, TheLivePointFollowsTheRecordAndHidesWithoutASpeed)
{
  Open();
  TFlow *flow = Work(0)->Flow(0);
  Select(flow);
  QTest::mouseClick(Window->findChild<QCheckBox *>(QStringLiteral("VisibleOnline")), Qt::LeftButton);
  struct SCase {
    std::int32_t Rpm;
    double Advance;
    bool Visible;
  };
  for (const SCase &c : {SCase{2500, 25.0, true}, SCase{0, 0.0, false}, SCase{-5, 3.0, false}, SCase{3100, 31.5, true}}) {
    TReadInfoEvent event(Record(c.Rpm, c.Advance), SVersionFirmware{});
    QCoreApplication::sendEvent(Window.data(), &event);
    EXPECT_EQ(Window->OnlineSeries()->isVisible(), c.Visible) << c.Rpm;
    if (c.Visible) {
      EXPECT_EQ(Window->OnlineSeries()->at(0), QPointF(c.Rpm, c.Advance));
    }
  }
  // Broadcasts reach the registered window too.
  Messages.BroadcastInfo(TMessages::EDelivery::Post, Record(1800, 12.0), SVersionFirmware{});
  EXPECT_TRUE(WaitFor([&] { return Window->OnlineSeries()->at(0) == QPointF(1800, 12.0); }));
  // Another curve made current hides it although the box stays ticked; two clicks show it again.
  Select(Work(0)->Flow(1));
  EXPECT_FALSE(Window->OnlineSeries()->isVisible());
  auto *box = Window->findChild<QCheckBox *>(QStringLiteral("VisibleOnline"));
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(Window->OnlineSeries()->isVisible());
}

TEST_F(TGraphCurveTest, RegistersWhileItExistsAndFreesItselfWhenClosed)
{
  const int before = Messages.Count();
  Open();
  EXPECT_EQ(Messages.Count(), before + 1);
  EXPECT_TRUE(Window->testAttribute(Qt::WA_DeleteOnClose));
  Window->close();
  EXPECT_TRUE(WaitFor([&] { return Window.isNull(); }));
  EXPECT_EQ(Messages.Count(), before);
}

TEST(TGraphCurveMargins, DivideBySizeInHundredsOfPixelsAtLeastOne)
{
  struct SCase {
    int Wanted, Size, Percent;
  };
  for (const SCase &c : {SCase{52, 366, 17}, SCase{37, 471, 9}, SCase{52, 1000, 5}, SCase{52, 99, 52}, SCase{37, 0, 37},
                         SCase{52, 6000, 0}})
    EXPECT_EQ(TGraphCurve::MarginPercent(c.Wanted, c.Size), c.Percent) << c.Size;
}

TEST_F(TGraphCurveTest, ARefreshKeepsTheSelectedFlowCurrentAndItsValuesBesideItsOwnPoints)
{
  Open();
  TCalibration *map = Work(0);
  for (int k = 0; k < map->Count(); ++k)
    map->Flow(k)->SetAll(2.0 * k);
  map->Flow(4)->SetPoint(26, 60.0);   // the top right corner of the plot
  Select(map);
  Window->Action("VisibleData")->trigger();
  TFlow *flow = map->Flow(4);
  Select(flow);
  Window->Action("VisibleValues")->trigger();
  // Another window's edit reaches this one as a refresh of everything.
  Window->RefreshAll();
  Settle();
  QLineSeries *series = Series(flow);
  EXPECT_EQ(Window->CurrentSeries(), series) << "the curve being worked on stays the highlighted one";
  EXPECT_EQ(Window->CursorSeries()->attachedAxes(), series->attachedAxes());

  const TValueLabels *values = Window->ValueLabelsOf(series);
  ASSERT_TRUE(values->isVisible());
  ASSERT_EQ(values->Labels().size(), flow->Count());
  const QRectF chart = Window->Chart()->rect();
  for (int i = 0; i < flow->Count(); ++i) {
    const TValueLabels::SLabel &label = values->Labels()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(label.Text, QString::number(flow->Value(i)));
    EXPECT_EQ(label.Point, Window->Chart()->mapToPosition(series->at(i), series));
    EXPECT_TRUE(chart.contains(label.Rect)) << "drawn whole, inside the chart";
    EXPECT_TRUE(values->boundingRect().contains(label.Rect)) << "repainted with the item, never left behind";
    // Next to its own point: just above or below it, and over it unless moved in from a side.
    EXPECT_LT(std::min(std::abs(label.Rect.bottom() - label.Point.y()), std::abs(label.Rect.top() - label.Point.y())), 8.0);
    EXPECT_LE(label.Rect.left(), label.Point.x() + 1.0);
  }
  // A curve taken off the chart takes its values with it.
  Window->Action("VisibleData")->trigger();
  EXPECT_FALSE(values->isVisible());
}

TEST_F(TGraphCurveTest, NoAxisLabelIsCutAtTheMinimumSize)
{
  Open();
  Window->resize(Window->minimumSize());
  Settle();
  // Dark pixels of the chart view between two rows and two columns.
  auto darkColumns = [this](const QImage &image, int top, int bottom, int left, int right) {
    QList<int> columns;
    for (int x = std::max(0, left); x <= std::min(right, image.width() - 1); ++x)
      for (int y = std::max(0, top); y <= std::min(bottom, image.height() - 1); ++y)
        if (qGray(image.pixel(x, y)) < 128) {
          columns << x;
          break;
        }
    return columns;
  };
  const QFontMetrics metrics(Window->HorzAxisOf(Series(Work(0)->Flow(0)))->labelsFont());

  // The maximum of the advance axis, 60, at the top left corner of the plot.
  Select(Work(0)->Flow(0));
  Settle();
  QImage image = Window->ChartView()->grab().toImage();
  QRect plot = Window->Chart()->plotArea().toRect();
  EXPECT_FALSE(darkColumns(image, plot.top() - metrics.height(), plot.top() + metrics.height() / 2 - 1,
                           plot.left() - 4 * metrics.averageCharWidth(), plot.left() - 3)
                   .isEmpty())
      << "the label of the axis maximum is drawn";

  // The maximum of the temperature axis, 120, under the right edge of the plot.
  Select(Other(3)->Flow(0));
  Settle();
  image = Window->ChartView()->grab().toImage();
  plot = Window->Chart()->plotArea().toRect();
  const QList<int> columns = darkColumns(image, plot.bottom() + 3, plot.bottom() + 3 + metrics.height(),
                                         plot.right() - metrics.horizontalAdvance(QStringLiteral("120")), image.width() - 1);
  ASSERT_FALSE(columns.isEmpty());
  EXPECT_LT(columns.last(), image.width() - 2) << "the label ends inside the window";
  EXPECT_GE(columns.last() - plot.right(), metrics.horizontalAdvance(QStringLiteral("120")) / 2 - 3)
      << "the whole of its right half is drawn";
  SaveShot(Window, QStringLiteral("graph_minimum_temperature.png"));
}

TEST_F(TGraphCurveTest, PlotAreaFollowsTheChartSize)
{
  Open();
  for (QSize size : {QSize(640, 400), QSize(1200, 800), QSize(900, 500)}) {
    Window->resize(size);
    Settle();
    const QSizeF chart = Window->Chart()->size();
    const QRectF plot = Window->Chart()->plotArea();
    const int w = int(chart.width()), h = int(chart.height());
    EXPECT_EQ(int(plot.left()), w * TGraphCurve::MarginPercent(37, w) / 100) << size.width();
    EXPECT_EQ(int(chart.height() - plot.bottom()), h * TGraphCurve::MarginPercent(52, h) / 100);
  }
  // A chart squeezed below 100 pixels (a minimised window) still gets a plot area.
  Window->ChartView()->setMinimumSize(1, 1);
  Window->Chart()->resize(60, 40);
  Window->GraphUOZResize();
  EXPECT_GT(Window->Chart()->plotArea().width(), 0);
}

// A map loaded from a file, the current curve with its live point, at the minimum size and
// larger; written to /tmp/shots for a look.
TEST_F(TGraphCurveTest, Screenshot)
{
  TAllCalibration source;
  for (int index = 0; index < 4; ++index)
    source.GetCalibration(0, index)->SetEnabled(true);
  for (int index = 0; index < 4; ++index)
    FillMap(source.GetCalibration(0, index));
  TCalibration *temperature = source.GetCalibration(1, 3);
  temperature->SetEnabled(true);
  for (int i = 0; i < 16; ++i)
    temperature->Flow(0)->SetPoint(i, 12.0 - 0.2 * (i * 10 - 30));
  QString error;
  const QString file = Path(QStringLiteral("map.zf2"));
  ASSERT_TRUE(SaveZf2File(file, source, nullptr, error)) << error.toStdString();
  SLoadSelection all;
  for (int index = 0; index < 6; ++index) {
    Calibrations.GetCalibration(0, index)->SetEnabled(true);
  }
  for (int index = 0; index < 8; ++index)
    Calibrations.GetCalibration(1, index)->SetEnabled(true);
  ASSERT_TRUE(LoadCalibrationFile(file, Calibrations, nullptr, all).IsOk());
  ASSERT_DOUBLE_EQ(Work(0)->Flow(4)->Value(12), source.GetCalibration(0, 0)->Flow(4)->Value(12));

  Open();
  Select(Work(0));
  Window->Action("VisibleData")->trigger();
  TFlow *flow = Work(0)->Flow(4);
  Window->Tree()->expandItem(Node(Work(0)));
  Select(flow);
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointAt(flow, 12));
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PointAt(flow, 12));
  RightClick(flow, 8);
  QTest::mouseClick(Window->findChild<QCheckBox *>(QStringLiteral("VisibleOnline")), Qt::LeftButton);
  TReadInfoEvent live(Record(2500, 25.0), SVersionFirmware{});
  QCoreApplication::sendEvent(Window.data(), &live);
  ASSERT_TRUE(Window->OnlineSeries()->isVisible());
  for (QSize size : {QSize(640, 400), QSize(1100, 700)}) {
    Window->resize(size);
    Settle();
    const QImage shot = Window->grab().toImage();
    EXPECT_EQ(shot.size(), size);
    SaveShot(Window, QStringLiteral("graph_%1x%2.png").arg(size.width()).arg(size.height()));
    Window->Action("VisibleValues")->trigger();   // value labels on the larger one
  }
  Select(Other(3)->Flow(0));
  Settle();
  SaveShot(Window, QStringLiteral("graph_temperature.png"));
}
