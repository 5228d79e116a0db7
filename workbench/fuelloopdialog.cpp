/*
 * Lets the user edit the autotune and fuel-loop settings in one form and returns them as two
 * structures, read through Tune() and Loop() once the dialog is closed. Every change of a spin box
 * reruns TFuelLoop::Check on the values shown. Its refusal text appears under the fields, and Ok
 * is enabled only while that text is empty. Tune() starts from the settings passed in, so autotune
 * fields the form does not show keep their values.
 */
#include "fuelloopdialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Builds one spin box. The range is set before the decimals and the value, so the start value is
// clamped to the range and rounded to the decimals shown rather than kept as passed.
QDoubleSpinBox *Number(double low, double high, double step, int decimals, double value, const QString &suffix)
{
  auto *box = new QDoubleSpinBox;
  box->setRange(low, high);
  box->setSingleStep(step);
  box->setDecimals(decimals);
  box->setValue(value);
  box->setSuffix(suffix);
  return box;
}

}   // namespace

TFuelLoopDialog::TFuelLoopDialog(QWidget *owner, const SAutotuneSettings &tune, const SFuelLoopSettings &loop)
    : QDialog(owner), Base(tune)
{
  setObjectName(QStringLiteral("TFuelLoopDialog"));
  setWindowTitle(tr("Fuel loop settings"));
  auto *form = new QFormLayout(this);
  // The target's limits come from TAutotune, so the form cannot offer a target outside what the
  // autotune accepts.
  Target = Number(TAutotune::MinTargetAfr, TAutotune::MaxTargetAfr, 0.1, 1, tune.TargetAfr, QString());
  Records = new QSpinBox;
  Records->setRange(1, 1000);
  Records->setValue(tune.MinRecords);
  Spread = Number(0.05, 5.0, 0.05, 2, tune.MaxSpreadAfr, QString());
  Delay = new QSpinBox;
  Delay->setRange(0, 2000);
  Delay->setSingleStep(10);
  // The delay is held as a whole number of milliseconds here and comes back through Tune() as that
  // whole number.
  Delay->setValue(int(tune.LambdaDelayMs));
  Delay->setSuffix(tr(" ms"));
  Period = Number(1, 600, 1, 0, loop.PeriodS, tr(" s"));
  Step = Number(0.5, 100, 0.5, 1, loop.StepPercent, QStringLiteral(" %"));
  Limit = Number(1, 100, 1, 0, tune.MaxChangePercent, QStringLiteral(" %"));
  Blend = Number(0, 1, 0.1, 1, loop.BlendWeight, QString());
  form->addRow(tr("Target AFR"), Target);
  form->addRow(tr("Records a cell needs"), Records);
  form->addRow(tr("Largest spread of their AFR"), Spread);
  form->addRow(tr("Delay of the oxygen sensor"), Delay);
  form->addRow(tr("Period"), Period);
  form->addRow(tr("Change per period at most"), Step);
  form->addRow(tr("Change since the start at most"), Limit);
  form->addRow(tr("Cells between corrected ones follow by"), Blend);
  Refusal = new QLabel;
  Refusal->setWordWrap(true);
  form->addRow(Refusal);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The connections come after every start value is set, so no check runs while the form is built.
  // The explicit call at the end sets the first refusal and the state of Ok.
  for (QDoubleSpinBox *box : {Target, Spread, Period, Step, Limit, Blend})
    connect(box, &QDoubleSpinBox::valueChanged, this, &TFuelLoopDialog::Check);
  for (QSpinBox *box : {Records, Delay})
    connect(box, &QSpinBox::valueChanged, this, &TFuelLoopDialog::Check);
  Check();
}

SAutotuneSettings TFuelLoopDialog::Tune() const
{
  SAutotuneSettings tune = Base;
  tune.TargetAfr = Target->value();
  tune.MinRecords = Records->value();
  tune.MaxSpreadAfr = Spread->value();
  tune.LambdaDelayMs = Delay->value();
  tune.MaxChangePercent = Limit->value();
  return tune;
}

SFuelLoopSettings TFuelLoopDialog::Loop() const
{
  // Unlike Tune(), this starts from a default-constructed SFuelLoopSettings rather than from the
  // loop passed to the constructor.
  SFuelLoopSettings loop;
  loop.PeriodS = Period->value();
  loop.StepPercent = Step->value();
  loop.BlendWeight = Blend->value();
  return loop;
}

void TFuelLoopDialog::Check()
{
  // Settings the loop would refuse cannot be taken: Ok waits until they make sense.
  const QString refused = TFuelLoop::Check(Tune(), Loop());
  Refusal->setText(refused);
  // The button box is found among the dialog's children because no member keeps it.
  if (auto *buttons = findChild<QDialogButtonBox *>())
    buttons->button(QDialogButtonBox::Ok)->setEnabled(refused.isEmpty());
}
