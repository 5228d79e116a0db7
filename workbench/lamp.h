#pragma once
// TLamp: a status lamp, a small circle filled red while its flag is set and white otherwise, its rim
// in the palette's window text.

#include <QColor>
#include <QWidget>

class TLamp : public QWidget {
  Q_OBJECT
public:
  explicit TLamp(QWidget *parent = nullptr);

  void SetLit(bool lit);
  QColor FillColor() const { return Lit ? QColor(Qt::red) : QColor(Qt::white); }

  QSize sizeHint() const override { return {11, 12}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool Lit = false;
};
