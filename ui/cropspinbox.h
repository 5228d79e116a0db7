#pragma once
// Spin edits that crop a typed number to their range when editing ends. The plain Qt boxes
// refuse the keystroke that leaves the range, so "30000" typed into 400..13000 became 3000. Text
// that is no number at all leaves the value as it was.

#include <QDoubleSpinBox>
#include <QSpinBox>

class TCropSpinBox : public QSpinBox {
  Q_OBJECT
public:
  using QSpinBox::QSpinBox;
  QValidator::State validate(QString &input, int &pos) const override;
  void fixup(QString &input) const override;
};

class TCropDoubleSpinBox : public QDoubleSpinBox {
  Q_OBJECT
public:
  using QDoubleSpinBox::QDoubleSpinBox;
  QValidator::State validate(QString &input, int &pos) const override;
  void fixup(QString &input) const override;
};

