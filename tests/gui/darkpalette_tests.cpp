// The windows on a light and on a dark palette (Fusion): the text of every kind of cell of the
// table editor, the gauges' ink and readouts, the traces' colours and the cells of the log
// statistics stand out of their backgrounds by the WCAG 2 contrast ratio of at least 4.5:1.
// Screenshots of the table editor, the log viewer and the dashboard are saved for each palette
// when ZOLT_SHOT_DIR names a folder.

#include "analoggauge.h"
#include "model/calibration.h"
#include "model/calibrationorigin.h"
#include "calibrationtablemodel.h"
#include "model/imagecodec.h"
#include "contrast.h"
#include "logs/datalog.h"
#include "protocol/liverecord.h"
#include "logs/logstats.h"
#include "logs/logtrace.h"
#include "logviewer.h"
#include "link/messages.h"
#include "online.h"
#include "playback.h"
#include "screenshot.h"
#include "table.h"
#include "tempdir.h"
#include "traceview.h"
#include "waitfor.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Relative luminance and contrast ratio as WCAG 2 defines them, written out here rather than
// taken from the code under test.
double Linear(int channel)
{
  // Converts an 8-bit sRGB channel to linear light: a straight line up to 0.04045 and the power
  // curve above it; 0 gives 0 and 255 gives 1.
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Weighted sum of the linear channels. Grey 118 has each channel at about 0.181, so its luminance
// is about 0.181; white's is 1.
double Luminance(const QColor &colour)
{
  const QColor c = colour.toRgb();
  return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

// Lighter plus 0.05 over darker plus 0.05, so argument order does not matter and the result runs
// from 1 for equal colours to 21 for black on white (1.05 / 0.05). Grey 118 on white gives 1.05 /
// 0.231 ≈ 4.54, just above the threshold below.
double ContrastRatio(const QColor &a, const QColor &b)
{
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The WCAG 2 level for normal text, required by every check here.
constexpr double MinTextContrast = 4.5;

// The palette Fusion ships with; the style object made only to ask for it is deleted on return.
QPalette LightPalette()
{
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  return fusion->standardPalette();
}

// A dark desktop theme's palette, as a technician's desktop hands it to Qt.
QPalette DarkPalette()
{
  // Every role is set in the Active, Inactive and Disabled groups, so no role falls back to a
  // light default in any widget state.
  QPalette p;
  const QColor text(232, 232, 232), window(45, 45, 48), base(30, 30, 32), button(53, 53, 56);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    // Only the Disabled group differs, with a dimmer grey ink and a dimmer highlight; the other
    // roles are the same in all three groups.
    const QColor ink = disabled ? QColor(125, 125, 125) : text;
    p.setColor(group, QPalette::Window, window);
    p.setColor(group, QPalette::WindowText, ink);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::AlternateBase, window);
    p.setColor(group, QPalette::ToolTipBase, window);
    p.setColor(group, QPalette::ToolTipText, text);
    p.setColor(group, QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(group, QPalette::Text, ink);
    p.setColor(group, QPalette::Button, button);
    p.setColor(group, QPalette::ButtonText, ink);
    p.setColor(group, QPalette::BrightText, QColor(255, 80, 80));
    p.setColor(group, QPalette::Light, QColor(80, 80, 84));
    p.setColor(group, QPalette::Midlight, QColor(66, 66, 70));
    p.setColor(group, QPalette::Mid, QColor(40, 40, 42));
    p.setColor(group, QPalette::Dark, QColor(22, 22, 24));
    p.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(group, QPalette::Highlight, disabled ? QColor(70, 70, 74) : QColor(42, 110, 190));
    p.setColor(group, QPalette::HighlightedText, text);
    p.setColor(group, QPalette::Link, QColor(110, 170, 255));
  }
  return p;
}

// Name labels the instantiated tests and the screenshot files; Make builds the palette that SetUp
// applies.
struct SPaletteCase {
  const char *Name;
  QPalette (*Make)();
};

const SPaletteCase PaletteCases[] = {{"Light", LightPalette}, {"Dark", DarkPalette}};

// The application in Fusion with the case's palette for the test's windows, as it was afterwards.
class PaletteTest : public TTempDirTest, public ::testing::WithParamInterface<SPaletteCase> {
protected:
  // The style name and palette are saved first so TearDown can restore whatever an earlier test
  // left. QApplication takes ownership of the style passed to setStyle.
  void SetUp() override
  {
    TTempDirTest::SetUp();
    StyleBefore = QApplication::style()->name();
    PaletteBefore = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(GetParam().Make());
  }
  void TearDown() override
  {
    QApplication::setPalette(PaletteBefore);
    QApplication::setStyle(QStyleFactory::create(StyleBefore));
  }
  // Judged by the lightness of Base: the dark case's Base (30, 30, 32) has HSL lightness 31, far
  // below 128.
  bool Dark() const { return QApplication::palette().color(QPalette::Base).lightness() < 128; }
  // For example, window "table" in the Dark case gives "table-dark.png".
  QString ShotName(const char *window) const
  {
    return QStringLiteral("%1-%2.png").arg(QLatin1String(window), QString::fromLatin1(GetParam().Name).toLower());
  }

  QString StyleBefore;
  QPalette PaletteBefore;
};

// As after a read: every flow of every map holds data; "INJ 1" is shown.
class TableContrastTest : public PaletteTest {
protected:
  // Builds a calibration image byte by byte, decodes it into the model and records it as the last
  // read. The table then has data in every flow and a reference that edits can be compared with.
  void SetUp() override
  {
    PaletteTest::SetUp();
    SCalibrationImage image;
    // Each of the 27 points of the first 16 flows of every map gets 60 + point + flow; flow 3,
    // point 10 holds 73, so neighbouring cells hold different bytes.
    for (int c = 0; c < SCalibrationImage::Maps; ++c)
      for (int f = 0; f < 16; ++f)
        for (int i = 0; i < 27; ++i)
          image.FlowBytes(c, f)[i] = std::uint8_t(60 + i + f);
    // Only the first 18 bytes of each table slot are set, to 20.
    for (int t = 0; t < SCalibrationImage::TableCount; ++t)
      std::fill_n(ImageCodec::TableSlot(image, t), 18, std::uint8_t(20));
    image.Held.set();
    ImageCodec::Decode(image, Calibrations);
    // This image is the reference that CompareWith(LastRead) in the test compares against.
    Calibrations.Origin().SetEcuRead(image);
    // Every map is enabled, so only the flows the test disables later show as locked.
    for (int g = 0; g < 2; ++g)
      for (int i = 0; TCalibration *c = Calibrations.GetCalibration(g, i); ++i)
        c->SetEnabled(true);
    Window = new TTable(nullptr, &Calibrations, nullptr, &Messages);
    Window->resize(1300, 700);
    Window->show();
    Window->ShowCalibration(0, 4);
  }
  void TearDown() override
  {
    // Deletes through the QPointer; if the window is already gone the pointer is null, and
    // deleting null does nothing.
    delete Window.data();
    PaletteTest::TearDown();
  }
  TCalibrationTableModel *Model() const { return Window->Model(); }
  // A flow of the map at group 0, index 4, the one SetUp shows.
  TFlow *Inj1(int flow) { return Calibrations.GetCalibration(0, 4)->Flow(flow); }

  // Spreads the map's values evenly over its whole range, every cell another value, so that the
  // cells take every heat colour the range has.
  void SpreadValues()
  {
    // Cell k = f·points + i gets low + (high − low)·k / (cells − 1), so the first cell holds 0.5
    // and the last holds exactly flow 0's maximum. With 16 flows of 27 points (432 cells), cell 27
    // (flow 1, point 0) holds low plus 27/431 of the range.
    TCalibration *map = Calibrations.GetCalibration(0, 4);
    const int flows = map->Count(), points = map->Flow(0)->Count();
    const double low = 0.5, high = map->Flow(0)->GetMax();
    for (int f = 0; f < flows; ++f)
      for (int i = 0; i < points; ++i)
        map->Flow(f)->SetValue(i, low + (high - low) * (f * points + i) / double(flows * points - 1));
    Model()->Refresh();
  }

  // Ratio starts far above any possible ratio (at most 21), so the first cell checked replaces it.
  // If no cell is picked, it stays there and Cells stays 0.
  struct SWorst {
    int Cells = 0;
    double Ratio = 1e9;
    QString Where;
  };
  // The lowest contrast between the text colour and the background of the cells a filter picks.
  // A hatched background counts with both its colour and the base it is drawn over.
  template <typename Filter> SWorst Worst(Filter pick) const
  {
    // The grid's own palette supplies the colours a cell falls back to when the model sets none.
    const QPalette palette = Window->Grid()->palette();
    SWorst worst;
    for (int r = 0; r < Model()->rowCount(); ++r)
      for (int c = 0; c < Model()->columnCount(); ++c) {
        const QModelIndex index = Model()->index(r, c);
        if (!pick(index))
          continue;
        ++worst.Cells;
        const QVariant background = index.data(Qt::BackgroundRole);
        const QVariant foreground = index.data(Qt::ForegroundRole);
        // Without a ForegroundRole the view draws the palette's Text colour, so that colour is
        // what gets measured.
        const QColor text = foreground.isValid() ? foreground.value<QBrush>().color() : palette.color(QPalette::Text);
        QList<QColor> grounds;
        if (background.isValid()) {
          const QBrush brush = background.value<QBrush>();
          grounds << brush.color();
          // A patterned brush leaves Base showing between its strokes, so the text must read on
          // both colours; a solid brush covers Base fully.
          if (brush.style() != Qt::SolidPattern)
            grounds << palette.color(QPalette::Base);
        } else {
          grounds << palette.color(QPalette::Base);
        }
        for (const QColor &ground : grounds) {
          const double ratio = ContrastRatio(text, ground);
          // Where keeps the worst pair's cell and colour names for the failure message.
          if (ratio < worst.Ratio) {
            worst.Ratio = ratio;
            worst.Where = QStringLiteral("cell %1,%2: text %3 on %4").arg(r).arg(c).arg(text.name(), ground.name());
          }
        }
      }
    return worst;
  }
  // Fails when the filter picked no cell, since a kind never shown proves nothing, as well as when
  // the worst ratio is below 4.5.
  void ExpectReadable(const char *kind, const SWorst &worst) const
  {
    EXPECT_GT(worst.Cells, 0) << kind << ": no such cell was shown";
    EXPECT_GE(worst.Ratio, MinTextContrast) << kind << ", worst " << worst.Where.toStdString() << " at "
                                            << worst.Ratio << ":1";
  }
  // Picks every cell of the grid.
  static bool Any(const QModelIndex &) { return true; }

  TMessages Messages;
  TAllCalibration Calibrations;
  QPointer<TTable> Window;
};

}   // namespace

// The rules the windows draw by, against the ratios computed here.
TEST(Contrast, RatiosInkAndColoursMadeReadable)
{
  // Contrast is the code under test; its ratios must match the formula written out above.
  const QColor black(Qt::black), white(Qt::white);
  EXPECT_NEAR(Contrast::Ratio(black, white), 21.0, 1e-9);
  EXPECT_NEAR(Contrast::Ratio(white, black), 21.0, 1e-9);
  // Grey 118 on white, about 4.54:1, sits near the threshold, so a small difference from the
  // formula would show up here.
  EXPECT_NEAR(Contrast::Ratio(QColor(118, 118, 118), white), ContrastRatio(QColor(118, 118, 118), white), 1e-6);
  EXPECT_DOUBLE_EQ(Contrast::Ratio(QColor(40, 90, 160), QColor(40, 90, 160)), 1.0);

  // The grey cases sit around the crossover. Grey 118 gives about 4.62 with black and 4.54 with
  // white, so black is expected; grey 110 gives about 4.12 with black and 5.10 with white, so
  // white is expected.
  const struct {
    QColor Background;
    QColor Ink;
  } inks[] = {{QColor(255, 255, 0), black}, {QColor(0, 0, 128), white}, {QColor(255, 0, 255), black},
              {QColor(30, 30, 32), white}, {QColor(118, 118, 118), black}, {QColor(110, 110, 110), white}};
  for (const auto &c : inks)
    EXPECT_EQ(Contrast::InkOn(c.Background), c.Ink) << c.Background.name().toStdString();

  // Readable must return a colour that meets the given ratio against the background, and Kept says
  // whether the colour must come back unchanged. Navy on white is about 16:1 and is kept; navy on
  // (30, 30, 32) is about 1.04:1 and must change.
  const struct {
    QColor Colour, Background;
    double Ratio;
    bool Kept;
  } readable[] = {
      {QColor(0, 0, 128), QColor(Qt::white), Contrast::Text, true},    // navy reads on white as it is
      {QColor(0, 0, 128), QColor(30, 30, 32), Contrast::Text, false},  // and is lightened on a dark base
      {QColor(200, 110, 0), QColor(Qt::white), Contrast::Text, false}, // orange is darkened on white
      {QColor(40, 40, 40), QColor(30, 30, 32), Contrast::Graphics, false},
      {QColor(255, 0, 0), QColor(30, 30, 32), Contrast::Graphics, true},
  };
  for (const auto &c : readable) {
    SCOPED_TRACE(c.Colour.name().toStdString() + " on " + c.Background.name().toStdString());
    const QColor made = Contrast::Readable(c.Colour, c.Background, c.Ratio);
    EXPECT_GE(ContrastRatio(made, c.Background), c.Ratio);
    EXPECT_EQ(made == c.Colour, c.Kept);
    // A changed colour that has a hue must keep that hue within 2 degrees; a grey has no hue to
    // compare.
    if (!c.Kept && c.Colour.hslSaturation() > 0) {
      EXPECT_NEAR(made.hslHue(), c.Colour.hslHue(), 2) << "the hue stays";
    }
  }
  // Mix interpolates each channel: 0 gives the first colour, 1 the second, and 0.5 the midpoint,
  // so 0 and 100 become 50.
  EXPECT_EQ(Contrast::Mix(black, white, 0.0), black);
  EXPECT_EQ(Contrast::Mix(black, white, 1.0), white);
  EXPECT_EQ(Contrast::Mix(QColor(0, 100, 200), QColor(100, 200, 0), 0.5), QColor(50, 150, 100));
  // IsDark must agree with the two palettes the cases use.
  EXPECT_FALSE(Contrast::IsDark(LightPalette()));
  EXPECT_TRUE(Contrast::IsDark(DarkPalette()));
}

TEST_P(TableContrastTest, TheTextOfEveryKindOfCellStandsOutOfItsBackground)
{
  // Every ratio below depends on the palette, so this first confirms that SetUp applied the case's
  // palette.
  ASSERT_EQ(Dark(), QString::fromLatin1(GetParam().Name) == QLatin1String("Dark"));
  // Sets up one row of each cell kind: flows 2 and 3 locked, flow 9 without data, and the even
  // points of flow 6 raised by 1.0 so that they differ from the last read.
  Inj1(2)->SetEnabled(false);
  Inj1(3)->SetEnabled(false);
  SFlowState empty = Inj1(9)->State();
  empty.HoldsData = false;
  Inj1(9)->SetState(empty);
  for (int i = 0; i < 27; i += 2)
    Inj1(6)->SetValue(i, Inj1(6)->Value(i) + 1.0);
  // The flows were changed directly, so the model is refreshed before its colours are read.
  Model()->Refresh();
  ExpectReadable("locked", Worst([](const QModelIndex &i) { return i.row() == 2 || i.row() == 3; }));
  ExpectReadable("no data", Worst([](const QModelIndex &i) { return i.row() == 9; }));
  // Turns on the marking of cells that differ from the image recorded in SetUp; it is reset to
  // None after the screenshot so later checks see plain colours.
  ASSERT_TRUE(Window->CompareWith(TTable::EReference::LastRead));
  ExpectReadable("differs from the last read",
                 Worst([](const QModelIndex &i) { return i.data(TCalibrationTableModel::DiffersRole).toBool(); }));
  ExpectReadable("every kind at once", Worst(Any));
  QApplication::processEvents();
  SaveShot(Window, ShotName("table"));
  Window->CompareWith(TTable::EReference::None);

  // Rows 2, 3 and 9 keep their own styling, so the heat-colour check leaves them out.
  SpreadValues();
  ExpectReadable("heat colours over the whole range",
                 Worst([](const QModelIndex &i) { return i.row() != 2 && i.row() != 3 && i.row() != 9; }));

  // Log statistics shade the cells from their heat colour into the background by their records.
  SMapStatistics statistics;
  // Record counts (r·27 + c) mod 50 run from 0 to 49 across the grid, so shading goes from none to
  // heavy.
  statistics.MapName = Calibrations.GetCalibration(0, 4)->Name();
  statistics.Rows = 16;
  statistics.Columns = 27;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 27; ++c)
      statistics.Cells[std::size_t(r)][std::size_t(c)] = SCellStatistics{(r * 27 + c) % 50, 14.0 + c * 0.1, 20.0};
  // Records selects the statistic that drives the shading; passing nullopt afterwards removes the
  // statistics before the proposals are checked.
  Model()->SetStatistics(statistics, TCalibrationTableModel::EStatistic::Records);
  ExpectReadable("shaded by log records", Worst(Any));
  QApplication::processEvents();
  SaveShot(Window, ShotName("table-statistics"));
  Model()->SetStatistics(std::nullopt, TCalibrationTableModel::EStatistic::Records);

  // Proposals for more and for less fuel, from the smallest change to beyond the deepest colour.
  std::vector<SAutotuneCell> proposals;
  // Rows 0 and 4 get positive percentages and rows 1 and 5 negative ones. The size grows with the
  // column, from 0.75 % at column 0 to 20.25 % at column 26, and MeanAfr is scaled by the same
  // percent.
  for (int c = 0; c < 27; ++c)
    for (int r : {0, 1, 4, 5}) {
      SAutotuneCell cell;
      cell.Flow = r;
      cell.Point = c;
      cell.Records = 30;
      cell.Current = Inj1(r)->Value(c);
      const double percent = (c + 1) * 0.75 * (r % 2 == 0 ? 1.0 : -1.0);
      cell.Proposed = cell.Current * (1.0 + percent / 100.0);
      cell.Changes = true;
      cell.MeanAfr = 14.7 * (1.0 + percent / 100.0);
      cell.Target = 14.7;
      proposals.push_back(cell);
    }
  Model()->SetProposals(proposals);
  // Only cells whose ProposalRole text is non-empty are picked.
  ExpectReadable("fuel proposal", Worst([](const QModelIndex &i) {
                   return !i.data(TCalibrationTableModel::ProposalRole).toString().isEmpty();
                 }));
  ExpectReadable("beside the proposals", Worst(Any));
  QApplication::processEvents();
  SaveShot(Window, ShotName("table-proposals"));
}

// One instance per palette, named after the case, so failures and test filters read Light or Dark.
INSTANTIATE_TEST_SUITE_P(Palettes, TableContrastTest, ::testing::ValuesIn(PaletteCases),
                         [](const ::testing::TestParamInfo<SPaletteCase> &info) { return std::string(info.param.Name); });

// ------------------------------------------------------------------ the dashboard

using DashboardContrastTest = PaletteTest;

TEST_P(DashboardContrastTest, GaugesAreDrawnInAnInkThatReadsOnTheirFaceAndReadout)
{
  TAllCalibration calibrations;
  TMessages messages;
  // No communication object is given; the gauges are fed by sending a read-info event straight to
  // the window.
  TOnline online(&calibrations, nullptr, &messages);
  online.show();
  SInfo info = MakeZeroInfo();
  info.RPM = 2450;
  info.Advance = 23.5;
  info.FlowValue = 7;
  info.AFR = 14.2;
  info.InjTime = 2.8;
  info.Temp = 86;
  info.TempAir = 31;
  info.Voltage = 13.6;
  info.ErrSync = info.LimitRPM = 1;
  TReadInfoEvent event(info, SVersionFirmware{});
  // sendEvent delivers synchronously, so the gauges already hold these values when they are read
  // below.
  QCoreApplication::sendEvent(&online, &event);
  const QList<TAnalogGauge *> gauges = online.findChildren<TAnalogGauge *>();
  ASSERT_EQ(gauges.size(), 8);
  for (TAnalogGauge *gauge : gauges) {
    SCOPED_TRACE(gauge->objectName().toStdString());
    // An invalid colour asks InkOf for the ink the gauge picks for itself, which is then measured
    // against the face.
    EXPECT_GE(ContrastRatio(gauge->InkOf(QColor()), gauge->FaceColor()), MinTextContrast);
    EXPECT_GE(ContrastRatio(gauge->ReadoutTextColor(), gauge->ReadoutColor()), MinTextContrast);
  }
  QApplication::processEvents();
  SaveShot(&online, ShotName("dashboard"));

  // Above the scale end the face turns fuchsia, and the ink follows it.
  TAnalogGauge *rpm = online.Gauge("D_1");
  // Placing the needle 500 above the scale end forces the over-scale state.
  rpm->SetPosition(rpm->Settings().ScaleEnd + 500);
  ASSERT_TRUE(rpm->IsOverScale());
  EXPECT_EQ(rpm->FaceColor(), QColor(255, 0, 255));
  // On the fuchsia face (255, 0, 255), InkOn gives black according to the contrast test above.
  EXPECT_GE(ContrastRatio(rpm->InkOf(QColor()), rpm->FaceColor()), MinTextContrast);
  // A valid colour given to InkOf comes back unchanged.
  EXPECT_EQ(rpm->InkOf(QColor(10, 20, 30)), QColor(10, 20, 30)) << "a colour set in the settings is kept";
}

INSTANTIATE_TEST_SUITE_P(Palettes, DashboardContrastTest, ::testing::ValuesIn(PaletteCases),
                         [](const ::testing::TestParamInfo<SPaletteCase> &info) { return std::string(info.param.Name); });

// ------------------------------------------------------------------ the log viewer

using LogViewerContrastTest = PaletteTest;

TEST_P(LogViewerContrastTest, TracesAndStatisticsStandOutOfTheBackground)
{
  // The writer lives in its own block, so it is destroyed before the viewer opens the 600-record
  // log.
  const QString log = Path(QStringLiteral("drive.zlf"));
  {
    DataLog::TWriter writer;
    ASSERT_TRUE(writer.Open(log));
    for (int k = 1; k <= 600; ++k) {
      SInfo r = MakeZeroInfo();
      r.Valid = 1;
      // RPM cycles from 900 to 3875 in steps of 25 every 120 records, and FlowValue steps through
      // 1 to 16, changing every 7 records, so the records spread over many statistics cells.
      r.RPM = 900 + 25 * (k % 120);
      r.Advance = 10 + (k % 20);
      r.FlowValue = 1 + (k / 7) % 16;
      r.AFR = 13 + (k % 30) * 0.1;
      r.InjTime = 2.5 + (k % 10) * 0.1;
      r.Temp = 60 + k / 20;
      r.TempAir = 25;
      r.Voltage = 13.5;
      r.WorkMode = 3;
      // ErrSync switches between 0 and 1 every 50 records.
      r.ErrSync = (k / 50) % 2;
      // ReadTime advances by 0.1/86400 per record, a tenth of a second when counted in days.
      r.ReadTime = 46095.375 + 0.1 * (k - 1) / 86400.0;
      ASSERT_TRUE(writer.Append(r));
    }
  }
  TAllCalibration calibrations;
  TLogStatistics statistics;
  TMessages messages;
  TPlayback playback(&messages);
  QPointer<TLogViewer> viewer = new TLogViewer(&calibrations, nullptr, &messages, &playback, &statistics);
  viewer->resize(1100, 680);
  viewer->show();
  // The remaining checks need a loaded log, so the test stops if none was opened.
  viewer->OpenFiles({log});
  ASSERT_NE(viewer->CurrentLog(), nullptr);

  const QColor base = viewer->Traces()->palette().color(QPalette::Base);
  // Each trace colour must reach 4.5:1 against the trace view's Base; a failure names the
  // channel's column.
  for (int channel = 0; channel < int(LogTrace::Channels().size()); ++channel)
    EXPECT_GE(ContrastRatio(viewer->Traces()->ChannelColor(channel), base), MinTextContrast)
        << LogTrace::Channels()[std::size_t(channel)].Column;
  QApplication::processEvents();
  SaveShot(viewer, ShotName("logviewer"));

  auto *pages = viewer->findChild<QTabWidget *>(QStringLiteral("Pages"));
  auto *grid = viewer->findChild<QTableWidget *>(QStringLiteral("StatisticsGrid"));
  ASSERT_NE(pages, nullptr);
  ASSERT_NE(grid, nullptr);
  // Switches to the statistics page, then checks every cell: each item must exist, and its
  // foreground must read on its background, filled or not.
  pages->setCurrentWidget(viewer->findChild<QWidget *>(QStringLiteral("StatisticsPage")));
  int filled = 0;
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QTableWidgetItem *item = grid->item(r, c);
      ASSERT_NE(item, nullptr);
      filled += !item->text().isEmpty();
      EXPECT_GE(ContrastRatio(item->foreground().color(), item->background().color()), MinTextContrast)
          << "cell " << r << "," << c << " \"" << item->text().toStdString() << "\"";
    }
  // At least one cell must hold text, so the contrast checks covered real figures.
  EXPECT_GT(filled, 0) << "the drive's records fill cells";
  QApplication::processEvents();
  SaveShot(viewer, ShotName("logviewer-statistics"));
  // Deleted here, while the playback, statistics and messages it was given still exist.
  delete viewer.data();
}

INSTANTIATE_TEST_SUITE_P(Palettes, LogViewerContrastTest, ::testing::ValuesIn(PaletteCases),
                         [](const ::testing::TestParamInfo<SPaletteCase> &info) { return std::string(info.param.Name); });
