/*
 * Shows the ECU's live readings in a window of eight analog gauges, with lamps and labels beside
 * them. Each gauge's scale comes from the Gauges table and is applied to the gauge of the same
 * object name at construction. After a language change the scales are applied again, with the
 * needle positions saved beforehand and restored afterwards. Each WM_READINFO event carries an
 * SInfo that moves the needles, lights the lamps and fills the mode labels. The window adds itself
 * to Messages when built and removes itself when destroyed. An event filter on the gauge panel
 * lays the gauges out again whenever the panel resizes, and the window keeps its width tied to its
 * height.
 */
#include "online.h"

#include "protocol/liverecord.h"

#include "analoggauge.h"
#include "model/calibration.h"
#include "lamp.h"
#include "link/messages.h"
#include "ui_online.h"
#include "windowgeometry.h"

#include <QResizeEvent>
#include <iterator>

namespace {

// One gauge's setup: Name is the gauge's object name in the form, Start and End bound the scale,
// and Green and Yellow are where those bands end.
struct SGaugeRow {
  const char *Name;
  const char *Caption;
  const char *Unit;
  double Start, End, Green, Yellow;
  int MainTicks, Decimals, SubTicks;
};

// Sub-ticks: one per useful step of each quantity (200 rpm, 1 degree, 0.5, 0.5 AFR, 0.25 ms,
// 5 degrees C, 0.5 V).
const SGaugeRow Gauges[] = {
    {"D_1", QT_TRANSLATE_NOOP("TOnline", "RPM"), "", 0, 9000, 6000, 7000, 9, 0, 5},
    {"D_7", QT_TRANSLATE_NOOP("TOnline", "Angle"), "", 0, 60, 40, 55, 12, 1, 5},
    {"D_2", QT_TRANSLATE_NOOP("TOnline", "Flow"), "", 0, 16, 1, 15, 8, 1, 4},
    {"D_3", QT_TRANSLATE_NOOP("TOnline", "Lambda"), QT_TRANSLATE_NOOP("TOnline", "AFR"), 10, 20, 13, 16, 5, 1, 4},
    {"D_6", QT_TRANSLATE_NOOP("TOnline", "Time inj"), QT_TRANSLATE_NOOP("TOnline", "ms"), 0, 6, 0.5, 5.5, 12, 1, 2},
    {"D_4", QT_TRANSLATE_NOOP("TOnline", "Temp"), QT_TRANSLATE_NOOP("TOnline", "C"), -30, 130, 80, 100, 8, 1, 4},
    {"D_8", QT_TRANSLATE_NOOP("TOnline", "Voltage"), QT_TRANSLATE_NOOP("TOnline", "V"), 0, 16, 11, 14, 8, 1, 4},
    {"D_5", QT_TRANSLATE_NOOP("TOnline", "Temp air"), QT_TRANSLATE_NOOP("TOnline", "C"), -30, 130, 80, 100, 8, 1, 4},
};

}   // namespace

TOnline::TOnline(TAllCalibration *calibrations, TCommunication *communication, TMessages *messages, QWidget *parent)
    : QWidget(parent), Ui(std::make_unique<Ui::TOnline>()), Calibrations(calibrations), Communication(communication),
      Messages(messages)
{
  Ui->setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  SetUpGauges();
  Ui->Panel3->installEventFilter(this);
  WindowGeometry::CentreOnScreen(this);
  if (Messages)
    Messages->Add(this);
}

TOnline::~TOnline()
{
  if (Messages)
    Messages->Remove(this);
}

TAnalogGauge *TOnline::Gauge(const char *name) const { return findChild<TAnalogGauge *>(QLatin1String(name)); }
TLamp *TOnline::Lamp(const char *name) const { return findChild<TLamp *>(QLatin1String(name)); }
QLabel *TOnline::Label(const char *name) const { return findChild<QLabel *>(QLatin1String(name)); }

void TOnline::SetUpGauges()
{
  // Rows are matched to gauges only by object name, so each Name in the table must match a gauge
  // in the form.
  for (const SGaugeRow &row : Gauges) {
    SGaugeSettings settings;
    settings.Caption = tr(row.Caption);
    // An empty unit stays an empty QString instead of being passed through tr.
    settings.Unit = *row.Unit ? tr(row.Unit) : QString();
    settings.ScaleStart = row.Start;
    settings.ScaleEnd = row.End;
    settings.GreenEnd = row.Green;
    settings.YellowEnd = row.Yellow;
    settings.MainTicks = row.MainTicks;
    settings.TickDecimals = row.Decimals;
    settings.SubTicks = row.SubTicks;
    TAnalogGauge *gauge = Gauge(row.Name);
    gauge->SetSettings(settings);
    // Lambda and the temperatures rest at their scale start, the others at zero.
    gauge->SetPosition(row.Start);
  }
}

void TOnline::customEvent(QEvent *event)
{
  // Only WM_READINFO is handled here, by reading the SInfo out of the TReadInfoEvent; every other
  // custom event goes to the base class.
  if (event->type() == WM_READINFO)
    WMReadInfo(static_cast<const TReadInfoEvent *>(event)->Info);
  else
    QWidget::customEvent(event);
}

void TOnline::WMReadInfo(const SInfo &info)
{
  // Each value as the single-precision number the gauges were designed for.
  Ui->D_1->SetPosition(float(info.RPM));
  Ui->D_7->SetPosition(float(info.Advance));
  Ui->D_2->SetPosition(float(info.FlowValue));
  Ui->D_3->SetPosition(float(info.AFR));
  Ui->D_6->SetPosition(float(info.InjTime));
  Ui->D_4->SetPosition(float(info.Temp));
  Ui->D_8->SetPosition(float(info.Voltage));
  Ui->D_5->SetPosition(float(info.TempAir));

  // Each lamp is lit whenever its flag is non-zero, whatever the exact value.
  Ui->F_AUX->SetLit(info.AuxOut != 0);
  Ui->F_LIMIT->SetLit(info.LimitRPM != 0);
  Ui->F_CARB->SetLit(info.Carb != 0);
  Ui->F_EIDDLE->SetLit(info.EconomIdle != 0);
  Ui->ERR_ANGLE->SetLit(info.LimitAngle != 0);
  Ui->ERR_MAP->SetLit(info.ErrMap != 0);
  Ui->ERR_WDT->SetLit(info.ErrWdt != 0);
  Ui->ERR_SYNC->SetLit(info.ErrSync != 0);

  Ui->L_WorkMode->setText(tr("Work mode: ") + WorkModeText(info.WorkMode));
  Ui->L_TestMode->setText(tr("Test mode: ") + TestModeText(info.TestMode));
  // The active table is looked up as calibration (0, ActiveTable); with no calibrations, or no
  // such table, the label shows only its prefix.
  const TCalibration *table = Calibrations ? Calibrations->GetCalibration(0, info.ActiveTable) : nullptr;
  Ui->L_ActiveTable->setText(tr("Active table: ") + (table ? table->Name() : QString()));
}

void TOnline::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  // The base handler runs first, so height() in FormCanResize already reflects the new size.
  FormCanResize();
}

void TOnline::FormCanResize()
{
  // The height leads; the width follows at 1.57 times it. A window manager that refuses the
  // width is asked once, not again and again.
  const QSize wanted(WidthFor(height()), height());
  // A maximized or full-screen window is left at the size it was given.
  if (isMaximized() || isFullScreen() || wanted == size() || wanted == RequestedSize)
    return;
  RequestedSize = wanted;
  resize(wanted);
}

bool TOnline::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == Ui->Panel3 && event->type() == QEvent::Resize)
    PlaceGauges();
  // The event is still passed on to the base handler, so the panel's own resize handling proceeds
  // as usual.
  return QWidget::eventFilter(watched, event);
}

void TOnline::PlaceGauges()
{
  // Four equal columns and two equal rows over the gauge panel. The columns stand 4 pixels
  // apart, so that at the designed width they are at the designed places (3, 199, 395, 591); the
  // rows 3 pixels apart.
  const int w = (Ui->Panel3->width() - 15) / 4;
  const int h = (Ui->Panel3->height() - 10) / 2;
  // The order matches the Gauges table: RPM, angle, flow and lambda on top, the rest below.
  TAnalogGauge *rows[2][4] = {{Ui->D_1, Ui->D_7, Ui->D_2, Ui->D_3}, {Ui->D_6, Ui->D_4, Ui->D_8, Ui->D_5}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c)
      rows[r][c]->setGeometry(3 + c * (w + 4), 3 + r * (h + 3), w, h);
}

void TOnline::changeEvent(QEvent *event)
{
  if (event->type() == QEvent::LanguageChange) {
    Ui->retranslateUi(this);
    // The positions are saved because SetUpGauges puts every needle back at its scale start.
    const QList<double> positions = {Ui->D_1->Position(), Ui->D_7->Position(), Ui->D_2->Position(),
                                     Ui->D_3->Position(), Ui->D_6->Position(), Ui->D_4->Position(),
                                     Ui->D_8->Position(), Ui->D_5->Position()};
    SetUpGauges();
    TAnalogGauge *gauges[] = {Ui->D_1, Ui->D_7, Ui->D_2, Ui->D_3, Ui->D_6, Ui->D_4, Ui->D_8, Ui->D_5};
    // The index k lines up because positions and gauges list the gauges in the same order.
    for (int k = 0; k < 8; ++k)
      gauges[k]->SetPosition(positions[k]);
  }
  QWidget::changeEvent(event);
}
