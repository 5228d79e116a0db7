/*
 * Provides the one-number dialog and its field. Current reads the typed text rather than the spin
 * box's own value, brings it within the limits and rounds it to one decimal. The constructor takes
 * the range from the node: its own limits for Set, or plus and minus their span for Change. Apply
 * writes Current back before accepting, so GetValue then returns the same number. Abort resets the
 * field to 0.
 */
#include "setdata.h"

#include "ui_setdata.h"

#include "model/calibration.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

double TValueSpin::Current() const
{
  bool ok = false;
  // Parsed in the field's locale, so a number the spin box itself would refuse still counts;
  // unparsable text falls back to value().
  const double typed = locale().toDouble(cleanText().trimmed(), &ok);
  const double x = std::clamp(ok ? typed : value(), minimum(), maximum());
  // One decimal, as the field shows it; a limit itself is kept exactly.
  const double rounded = std::round(x * 10.0) / 10.0;
  // Rounding can step past a limit: with a maximum of 60.05, 60.05 rounds to 60.1 and is clamped
  // back to 60.05.
  return std::clamp(rounded, minimum(), maximum());
}

TSetData::TSetData(QWidget *owner, const TBaseClass *node, EUse use)
    : QDialog(owner), Ui(std::make_unique<Ui::TSetData>())
{
  Ui->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  if (node) {
    const double span = node->GetMax() - node->GetMin();
    // For example, limits 10 .. 60 give -50 .. 50, so an added amount can carry a point from one
    // limit to the other.
    if (use == EUse::Change)
      Ui->Data->setRange(-span, span);
    else
      Ui->Data->setRange(node->GetMin(), node->GetMax());
    Ui->Data->setSingleStep(node->GetStep());
  }
  // Both uses start from 0, which also means no change for Change.
  Ui->Data->setValue(0.0);
  connect(Ui->Good, &QPushButton::clicked, this, &TSetData::GoodClick);
  connect(Ui->Abort, &QPushButton::clicked, this, &TSetData::AbortClick);
  Ui->Data->setFocus();
  Ui->Data->selectAll();
}

TSetData::~TSetData() = default;

double TSetData::GetValue() const { return Ui->Data->Current(); }

void TSetData::GoodClick()
{
  // Written back so that GetValue read after exec returns exactly the value that was applied.
  Ui->Data->setValue(Ui->Data->Current());
  accept();
}

void TSetData::AbortClick()
{
  // After Abort the field holds 0, so a caller that still reads it gets nothing set or added.
  Ui->Data->setValue(0.0);
  reject();
}

// Only the two buttons close the dialog: Enter and Escape do nothing here.
void TSetData::keyPressEvent(QKeyEvent *event)
{
  switch (event->key()) {
  case Qt::Key_Escape:
  case Qt::Key_Enter:
  case Qt::Key_Return:
    event->accept();
    return;
  default:
    QDialog::keyPressEvent(event);
  }
}

void TSetData::changeEvent(QEvent *event)
{
  if (event->type() == QEvent::LanguageChange)
    Ui->retranslateUi(this);
  QDialog::changeEvent(event);
}
