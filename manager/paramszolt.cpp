#include "paramszolt.h"

#include "model/paramfields.h"
#include "prompts.h"
#include "ui_paramszolt.h"
#include "windowgeometry.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <algorithm>
#include <cmath>

namespace {

// Positions in the signal lists of the configurable outputs.
enum EEphhSignal { EphhStrob, EphhRpm, EphhFlow, EphhTemperature, EphhVoltage };
enum EPanelSignal { PanelFlow, PanelTemperature, PanelRpm, PanelVoltage };

double ValueOf(const QAbstractSpinBox *box)
{
  if (const auto *spin = qobject_cast<const QSpinBox *>(box))
    return spin->value();
  if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(box))
    return spin->value();
  return 0;
}

}   // namespace

// ---- window ---------------------------------------------------------------------------------

TParamsZolt::TParamsZolt(SParams *parameters, SParamsExt *extraParameters, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Ui(std::make_unique<Ui::TParamsZolt>()), Parameters(parameters), ExtraParameters(extraParameters)
{
  setAttribute(Qt::WA_DeleteOnClose);
  Ui->setupUi(this);

  for (const char *item : KnockFrequencyItems)
    Ui->V_DD_Freq->addItem(QString::fromLatin1(item));
  for (const char *item : KnockGainItems)
    Ui->V_DD_Gain->addItem(QString::fromLatin1(item));
  for (const char *item : KnockFilterItems)
    Ui->V_DD_Filter->addItem(QString::fromLatin1(item));

  // The spin edits of the field table, each with the table's range; the fields whose 0 means off,
  // with the box that switches them.
  for (const SParamField &field : ParamFields) {
    if (!field.Control)
      continue;
    auto *box = findChild<QAbstractSpinBox *>(QLatin1String(field.Control));
    Q_ASSERT_X(box, "TParamsZolt", field.Control);
    if (!box)
      continue;
    const SValueRange range = EditorRange(field);
    if (auto *spin = qobject_cast<QSpinBox *>(box))
      spin->setRange(int(range.Min), int(range.Max));
    else if (auto *spin = qobject_cast<QDoubleSpinBox *>(box))
      spin->setRange(range.Min, range.Max);
    Controls.emplace_back(&field, box);
    connect(box, &QAbstractSpinBox::editingFinished, this, [this, &field, box] { ShowHeld(field, box); });
  }
  HeldNote = new QLabel(this);
  HeldNote->setObjectName(QStringLiteral("L_Held"));
  HeldNote->hide();
  layout()->addWidget(HeldNote);
  BuzzRpm = FindParamField(EParamBlock::Main, "BuzzRpm");
  OffSwitches = {{FindParamField(EParamBlock::Main, "BuzzTemp"), Ui->C_BuzzTemp},
                 {FindParamField(EParamBlock::Main, "BuzzVolt"), Ui->C_BuzzNapr},
                 {BuzzRpm, Ui->C_BuzzRPM},
                 {FindParamField(EParamBlock::Main, "LaunchRpm"), Ui->C_EnableLaunch}};

  connect(Ui->C_MaxUOZHH, &QCheckBox::toggled, this, &TParamsZolt::C_MaxUOZHHClick);
  connect(Ui->C_KnockSensor, &QCheckBox::toggled, this, &TParamsZolt::C_KnockSensorClick);
  connect(Ui->C_EnableLaunch, &QCheckBox::toggled, this, &TParamsZolt::C_EnableLaunchClick);
  connect(Ui->C_BuzzTemp, &QCheckBox::toggled, this, &TParamsZolt::C_BuzzTempClick);
  connect(Ui->C_BuzzNapr, &QCheckBox::toggled, this, &TParamsZolt::C_BuzzNaprClick);
  connect(Ui->C_BuzzRPM, &QCheckBox::toggled, this, &TParamsZolt::C_BuzzRPMClick);
  connect(Ui->C_EnableDT, &QCheckBox::toggled, this, &TParamsZolt::C_EnableDTClick);
  connect(Ui->C_DigitalDT, &QCheckBox::toggled, this, &TParamsZolt::C_DigitalDTClick);
  connect(Ui->C_Ext2Check, &QCheckBox::toggled, this, &TParamsZolt::C_Ext2CheckClick);
  connect(Ui->C_Ext1Check, &QCheckBox::toggled, this, &TParamsZolt::C_Ext1CheckClick);
  connect(Ui->Ext2GroupLPG, &QRadioButton::toggled, this, &TParamsZolt::Ext2GroupClick);
  connect(Ui->Ext1GroupCurve2, &QRadioButton::toggled, this, &TParamsZolt::Ext1GroupClick);
  // Only a choice made by the user warns; selecting from code does not run the rule.
  // The counts come from the field table, which zolt-cli's documents are checked against too.
  for (int count : CylinderCounts)
    Ui->V_CylCount->addItem(QString::number(count));
  Ui->V_CylCount->setCurrentIndex(Ui->V_CylCount->findText(QStringLiteral("4")));
  connect(Ui->V_CylCount, &QComboBox::activated, this, &TParamsZolt::V_CylCountChange);
  connect(Ui->EPHHMode, &QCheckBox::toggled, this, &TParamsZolt::EPHHModeClick);
  connect(Ui->EPHHName, &QComboBox::currentIndexChanged, this, &TParamsZolt::EPHHNameChange);
  connect(Ui->AUXMode, &QCheckBox::toggled, this, &TParamsZolt::AUXModeClick);
  connect(Ui->AUXName, &QComboBox::currentIndexChanged, this, &TParamsZolt::AUXNameChange);
  connect(Ui->DH4Mode, &QCheckBox::toggled, this, &TParamsZolt::DH4ModeClick);
  connect(Ui->DH4Name, &QComboBox::currentIndexChanged, this, &TParamsZolt::DH4NameChange);

  // The injection settings have no page the technician sees; their values still pass through.
  Ui->PageControl->setTabVisible(Ui->PageControl->indexOf(Ui->InjectionPage), false);
  Ui->PageControl->setCurrentIndex(0);
  EPHHNameChange(Ui->EPHHName->currentIndex());
  AUXNameChange(Ui->AUXName->currentIndex());
  DH4NameChange(Ui->DH4Name->currentIndex());

  // Byte 1 is shown as it is: forcing it to a fixed value here would rewrite the ECU's fuel and
  // curve choice behind the technician's back at the next write.
  ShowParams();
  // The rules run when a box changes; these two must hold for the state the window opens with.
  C_KnockSensorClick(Ui->C_KnockSensor->isChecked());
  C_DigitalDTClick(Ui->C_DigitalDT->isChecked());

  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  WindowGeometry::CentreOnScreen(this);
}

TParamsZolt::~TParamsZolt() = default;

void TParamsZolt::closeEvent(QCloseEvent *event)
{
  StoreParams();
  event->accept();
}

void TParamsZolt::changeEvent(QEvent *event)
{
  if (event->type() == QEvent::LanguageChange) {
    Ui->retranslateUi(this);
    // The label beside the EPHH list follows the chosen signal, not the design.
    EPHHNameChange(Ui->EPHHName->currentIndex());
  }
  QWidget::changeEvent(event);
}

// ---- blocks <-> controls --------------------------------------------------------------------

void TParamsZolt::ShowParams()
{
  HeldNote->hide();
  SParams &p = *Parameters;
  const SParamsExt &x = *ExtraParameters;

  ApplyFixedDefaults(p);
  Ui->V_CylCount->setCurrentIndex(Ui->V_CylCount->findText(QString::number(p.CylCount)));
  CylCountIndex = Ui->V_CylCount->currentIndex();

  Ui->C_ManySpark->setChecked(p.IgnOptions & IgnMultispark);
  Ui->C_MaxUOZHH->setChecked(p.IgnOptions & IgnCorrectionIdleRpm);
  Ui->C_StaticSpark->setChecked(p.IgnOptions & IgnStaticSpark);
  Ui->C_EndInverse->setChecked(p.IgnOptions & IgnInversionSwitch);

  // "Enable DT" first: its rule clears "Digital".
  Ui->C_EnableDT->setChecked(p.SensorOptions & SensorEnableDT);
  Ui->C_EnableV->setChecked(p.SensorOptions & SensorEnableVoltmeter);
  Ui->C_InvertDUI->setChecked(p.SensorOptions & SensorInvertSAI);
  Ui->C_InvertDNO->setChecked(p.SensorOptions & SensorInvertSBR);
  Ui->C_FaseSensor->setChecked(p.SensorOptions & SensorFase);
  Ui->C_Mode36_1->setChecked(p.SensorOptions & SensorMode36_1);
  Ui->C_KnockSensor->setChecked(p.SensorOptions & SensorKnock);
  Ui->C_DigitalDT->setChecked(p.TempSensorOptions & TempSensorDigital);

  // The blocks have no on/off flag for the buzzer thresholds and launch control: a value of 0
  // means off, so each box is checked exactly when its field is not 0. The boxes are set before
  // the edits, so that a rule (unchecking clears the edit) cannot overwrite the value shown.
  for (const auto &[field, box] : OffSwitches)
    box->setChecked(FieldValue(p, x, *field) != 0);

  for (const auto &[field, box] : Controls) {
    const int stored = FieldValue(p, x, *field);
    // "Buzz on RPM" switched off offers its lowest threshold, not the speed of a period of 0.
    Show(box, field == BuzzRpm && stored == 0 ? BuzzRpmOffShown : ShownValue(*field, stored));
  }

  auto select = [](QComboBox *list, int index) { list->setCurrentIndex(index < list->count() ? index : -1); };
  select(Ui->V_DD_Freq, x.KnockFreq);
  select(Ui->V_DD_Gain, x.KnockGain);
  select(Ui->V_DD_Filter, x.KnockFilter);

  // The external-switch rules write their bits back as they run; they are taken from one
  // snapshot so that the byte ends as it was.
  const std::uint8_t ext = p.ExtSwitch;
  Ui->C_Ext1Check->setChecked(!(ext & ExtSwitch2Unused));
  (ext & ExtFixedCurve2 ? Ui->Ext1GroupCurve2 : Ui->Ext1GroupCurve1)->setChecked(true);
  Ui->C_Ext2Check->setChecked(!(ext & ExtSwitch1Unused));
  (ext & ExtFixedLpg ? Ui->Ext2GroupLPG : Ui->Ext2GroupPetrol)->setChecked(true);
  p.ExtSwitch = ext;
}

void TParamsZolt::StoreParams()
{
  SParams &p = *Parameters;
  SParamsExt &x = *ExtraParameters;

  // Text typed but not yet confirmed counts, cropped as it would be on leaving the edit.
  for (const auto &control : Controls)
    control.second->interpretText();

  // A count outside the list shows no entry; the stored byte is then kept rather than guessed.
  if (Ui->V_CylCount->currentIndex() >= 0)
    p.CylCount = std::uint8_t(Ui->V_CylCount->currentText().trimmed().toInt());

  for (const auto &[field, box] : Controls) {
    // An unchecked buzzer box means that threshold is off; launch control switched off is stored
    // as the same 0, since the period of a speed of 0 would not fit the field.
    const auto off = std::find_if(OffSwitches.cbegin(), OffSwitches.cend(),
                                  [field = field](const auto &s) { return s.first == field; });
    if (off != OffSwitches.cend() && !off->second->isChecked())
      SetFieldValue(p, x, *field, 0);
    else if (Touched(box))
      SetFieldValue(p, x, *field, StoredValue(*field, ValueOf(box)));
  }

  SetBit(p.IgnOptions, IgnMultispark, Ui->C_ManySpark->isChecked());
  SetBit(p.IgnOptions, IgnCorrectionIdleRpm, Ui->C_MaxUOZHH->isChecked());
  SetBit(p.IgnOptions, IgnStaticSpark, Ui->C_StaticSpark->isChecked());
  SetBit(p.IgnOptions, IgnInversionSwitch, Ui->C_EndInverse->isChecked());
  SetBit(p.SensorOptions, SensorEnableDT, Ui->C_EnableDT->isChecked());
  SetBit(p.SensorOptions, SensorEnableVoltmeter, Ui->C_EnableV->isChecked());
  SetBit(p.SensorOptions, SensorInvertSAI, Ui->C_InvertDUI->isChecked());
  SetBit(p.SensorOptions, SensorInvertSBR, Ui->C_InvertDNO->isChecked());
  SetBit(p.SensorOptions, SensorFase, Ui->C_FaseSensor->isChecked());
  SetBit(p.SensorOptions, SensorMode36_1, Ui->C_Mode36_1->isChecked());
  SetBit(p.SensorOptions, SensorKnock, Ui->C_KnockSensor->isChecked());
  SetBit(p.TempSensorOptions, TempSensorDigital, Ui->C_DigitalDT->isChecked());

  // A stored index beyond its list shows no entry; it is kept rather than replaced by 255.
  auto storeIndex = [](std::uint8_t &field, const QComboBox *list) {
    if (list->currentIndex() >= 0)
      field = std::uint8_t(list->currentIndex());
  };
  storeIndex(x.KnockFreq, Ui->V_DD_Freq);
  storeIndex(x.KnockGain, Ui->V_DD_Gain);
  storeIndex(x.KnockFilter, Ui->V_DD_Filter);

  // Byte 1 is written by the external-switch controls the moment they are clicked.
  Resync();
}

// ---- what the user changed since the last show or store -------------------------------------

void TParamsZolt::Show(QAbstractSpinBox *box, double value)
{
  // Whole-number edits show the fields whose shown values are whole (counts and speeds).
  if (auto *spin = qobject_cast<QSpinBox *>(box)) {
    spin->setValue(int(value));
    Synced[box] = SSynced{double(spin->value()), spin->value() != int(value)};
  } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(box)) {
    spin->setValue(value);
    Synced[box] = SSynced{spin->value(), value < spin->minimum() || value > spin->maximum()};
  }
}

void TParamsZolt::ShowHeld(const SParamField &field, QAbstractSpinBox *box)
{
  const double typed = ValueOf(box);
  const double held = field.OffAtZero && typed == 0 ? typed : HeldValue(field, typed);
  if (auto *spin = qobject_cast<QSpinBox *>(box))
    spin->setValue(int(std::lround(held)));
  else if (auto *spin = qobject_cast<QDoubleSpinBox *>(box))
    spin->setValue(held);
  // Compared as the box shows it: a voltage held a fraction off that its decimals cannot show is
  // no news.
  if (ValueOf(box) == typed) {
    HeldNote->hide();
    return;
  }
  HeldNote->setText(tr("Stored as %1, the nearest the ECU can hold.").arg(box->text()));
  HeldNote->show();
}

bool TParamsZolt::Touched(const QAbstractSpinBox *box) const
{
  const auto it = Synced.constFind(box);
  return it == Synced.cend() || it->MustWrite || ValueOf(box) != it->Value;
}

void TParamsZolt::MarkForWrite(const QAbstractSpinBox *box) { Synced[box].MustWrite = true; }

void TParamsZolt::Resync()
{
  for (auto it = Synced.begin(); it != Synced.end(); ++it)
    *it = SSynced{ValueOf(it.key()), false};
}

void TParamsZolt::SetBit(std::uint8_t &byte, std::uint8_t mask, bool set)
{
  byte = set ? std::uint8_t(byte | mask) : std::uint8_t(byte & ~mask);
}

void TParamsZolt::SetExtSwitchBit(std::uint8_t mask, bool set) { SetBit(Parameters->ExtSwitch, mask, set); }

// ---- dependency rules -----------------------------------------------------------------------

void TParamsZolt::C_MaxUOZHHClick(bool checked) { Ui->V_MaxUOZHH->setEnabled(checked); }

void TParamsZolt::C_KnockSensorClick(bool checked)
{
  Ui->PageControl->setTabVisible(Ui->PageControl->indexOf(Ui->KnockPage), checked);
}

void TParamsZolt::C_EnableLaunchClick(bool checked)
{
  Ui->V_Launch->setEnabled(checked);
  if (!checked)
    Ui->V_Launch->setValue(0);
  MarkForWrite(Ui->V_Launch);
}

void TParamsZolt::C_BuzzTempClick(bool checked)
{
  Ui->V_BuzzTempValue->setEnabled(checked);
  if (!checked)
    Ui->V_BuzzTempValue->setValue(0);
  MarkForWrite(Ui->V_BuzzTempValue);
}

void TParamsZolt::C_BuzzNaprClick(bool checked)
{
  Ui->V_BuzzNaprValue->setEnabled(checked);
  if (!checked)
    Ui->V_BuzzNaprValue->setValue(0);
  MarkForWrite(Ui->V_BuzzNaprValue);
}

void TParamsZolt::C_BuzzRPMClick(bool checked)
{
  Ui->V_BuzzRPMValue->setEnabled(checked);
  if (!checked)
    Ui->V_BuzzRPMValue->setValue(int(BuzzRpmOffShown));
  MarkForWrite(Ui->V_BuzzRPMValue);
}

void TParamsZolt::C_EnableDTClick(bool checked)
{
  Ui->C_DigitalDT->setEnabled(checked);
  Ui->C_CorrHHonT->setEnabled(checked);
  Ui->V_DTHHon->setEnabled(checked);
  C_DigitalDTClick(Ui->C_DigitalDT->isChecked());
  Ui->C_DigitalDT->setChecked(false);
}

void TParamsZolt::C_DigitalDTClick(bool checked)
{
  // A digital sensor reports degrees itself; the analog levels are only for the other kind.
  Ui->V_DTColdLevel->setEnabled(!checked);
  Ui->V_DTHotLevel->setEnabled(!checked);
}

void TParamsZolt::C_Ext2CheckClick(bool checked)
{
  SetExtSwitchBit(ExtSwitch1Unused, !checked);
  Ui->Ext2Group->setEnabled(!checked);
}

void TParamsZolt::C_Ext1CheckClick(bool checked)
{
  SetExtSwitchBit(ExtSwitch2Unused, !checked);
  Ui->Ext1Group->setEnabled(!checked);
}

void TParamsZolt::Ext2GroupClick(bool lpg) { SetExtSwitchBit(ExtFixedLpg, lpg); }

void TParamsZolt::Ext1GroupClick(bool curve2) { SetExtSwitchBit(ExtFixedCurve2, curve2); }

void TParamsZolt::V_CylCountChange(int index)
{
  if (index == CylCountIndex)
    return;
  CylCountIndex = index;
  TPrompts::Instance().Inform(this, tr("Attention."), tr("Warning, change cylinder count."));
}

void TParamsZolt::EPHHModeClick(bool checked)
{
  Ui->EPHHName->setEnabled(checked);
  Ui->EPHHOn->setEnabled(checked);
  Ui->EPHHOff->setEnabled(checked);
}

void TParamsZolt::EPHHNameChange(int index)
{
  const bool strob = index == EphhStrob;
  Ui->L_EPHHName->setText(strob ? Ui->EPHHName->itemText(index) : tr("Signal"));
  switch (index) {
  case EphhStrob:
    Ui->EPHHOff->setRange(1, 4);
    Ui->EPHHOn->setRange(0, 0);
    break;
  case EphhRpm:
    Ui->EPHHOff->setRange(400, 2500);
    Ui->EPHHOn->setRange(400, 2500);
    break;
  case EphhFlow:
    Ui->EPHHOff->setRange(1, 16);
    Ui->EPHHOn->setRange(1, 16);
    break;
  case EphhTemperature:
    Ui->EPHHOff->setRange(-40, 125);
    Ui->EPHHOn->setRange(-40, 125);
    break;
  case EphhVoltage:
    Ui->EPHHOff->setRange(2, 15);
    Ui->EPHHOn->setRange(2, 15);
    break;
  default:
    break;
  }
}

void TParamsZolt::ModePanelChange(QComboBox *name, QDoubleSpinBox *data)
{
  switch (name->currentIndex()) {
  case PanelFlow:
    data->setRange(1, 16);
    break;
  case PanelTemperature:
    data->setRange(-40, 125);
    break;
  case PanelRpm:
    // No upper limit in practice: far beyond any engine speed.
    data->setRange(400, 99999.9);
    break;
  case PanelVoltage:
    data->setRange(2, 15);
    break;
  default:
    break;
  }
}

void TParamsZolt::AUXModeClick(bool checked)
{
  Ui->AUXName->setEnabled(checked);
  Ui->AUXData->setEnabled(checked);
  Ui->AUXActive->setEnabled(checked);
  AUXNameChange(Ui->AUXName->currentIndex());
}

void TParamsZolt::AUXNameChange(int) { ModePanelChange(Ui->AUXName, Ui->AUXData); }

void TParamsZolt::DH4ModeClick(bool checked)
{
  Ui->DH4Name->setEnabled(checked);
  Ui->DH4Data->setEnabled(checked);
  Ui->DH4Active->setEnabled(checked);
  DH4NameChange(Ui->DH4Name->currentIndex());
}

void TParamsZolt::DH4NameChange(int) { ModePanelChange(Ui->DH4Name, Ui->DH4Data); }
