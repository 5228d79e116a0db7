#pragma once
// The settings of the closed loop of fuel corrections: the target, the records a cell needs and
// how widely their AFR may spread, the sensor's delay, the period, the change per period, the
// overall limit and how far cells between corrected ones follow them.

#include "model/fuelloop.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QSpinBox;

class TFuelLoopDialog : public QDialog {
  Q_OBJECT
public:
  TFuelLoopDialog(QWidget *owner, const SAutotuneSettings &tune, const SFuelLoopSettings &loop);

  SAutotuneSettings Tune() const;
  SFuelLoopSettings Loop() const;

private:
  void Check();

  SAutotuneSettings Base;
  QDoubleSpinBox *Target, *Spread, *Period, *Step, *Limit, *Blend;
  QSpinBox *Records, *Delay;
  QLabel *Refusal;
};
