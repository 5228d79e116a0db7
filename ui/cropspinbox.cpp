#include "cropspinbox.h"

#include <algorithm>

namespace {

QString NumberText(QString input, const QString &prefix, const QString &suffix)
{
  if (!prefix.isEmpty() && input.startsWith(prefix))
    input.remove(0, prefix.size());
  if (!suffix.isEmpty() && input.endsWith(suffix))
    input.chop(suffix.size());
  return input.trimmed();
}

}   // namespace

QValidator::State TCropSpinBox::validate(QString &input, int &pos) const
{
  const QValidator::State state = QSpinBox::validate(input, pos);
  if (state != QValidator::Invalid)
    return state;
  bool ok = false;
  locale().toLongLong(NumberText(input, prefix(), suffix()), &ok);
  return ok ? QValidator::Intermediate : state;
}

void TCropSpinBox::fixup(QString &input) const
{
  bool ok = false;
  const qlonglong value = locale().toLongLong(NumberText(input, prefix(), suffix()), &ok);
  if (ok)
    input = prefix() + textFromValue(int(std::clamp<qlonglong>(value, minimum(), maximum()))) + suffix();
  else
    input = prefix() + textFromValue(this->value()) + suffix();
}

QValidator::State TCropDoubleSpinBox::validate(QString &input, int &pos) const
{
  const QValidator::State state = QDoubleSpinBox::validate(input, pos);
  if (state != QValidator::Invalid)
    return state;
  bool ok = false;
  locale().toDouble(NumberText(input, prefix(), suffix()), &ok);
  return ok ? QValidator::Intermediate : state;
}

void TCropDoubleSpinBox::fixup(QString &input) const
{
  bool ok = false;
  const double value = locale().toDouble(NumberText(input, prefix(), suffix()), &ok);
  if (ok)
    input = prefix() + textFromValue(std::clamp(value, minimum(), maximum())) + suffix();
  else
    input = prefix() + textFromValue(this->value()) + suffix();
}
