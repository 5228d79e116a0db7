#pragma once
// TTraceView: the channels of a data log as traces over a shared time axis, each in a lane of its
// own or the analog ones overlaid, with a cursor on one record. Painted here with QPainter from
// min and max per pixel column (Decimation), so an hour's drive draws as fast as a minute's.
//
// Mouse: click puts the cursor on the nearest record, drag pans, the wheel zooms about the
// pointer (with Shift it pans). Keys: Left/Right the cursor by one record (with Ctrl by ten),
// Home/End the first and last, Shift+Left/Right and Page Up/Down pan, + and - zoom about the
// cursor, 0 shows the whole log.

#include "logs/logtrace.h"

#include <QList>
#include <QWidget>
#include <vector>

class TTraceView : public QWidget {
  Q_OBJECT
public:
  explicit TTraceView(QWidget *parent = nullptr);

  // The whole log shown, the cursor on its first record; nullptr shows nothing.
  void SetTrace(const TLogTrace *trace);
  const TLogTrace *Trace() const { return FTrace; }
  // Channels (indexes of LogTrace::Channels()) drawn, in this order.
  void SetChannels(const QList<int> &channels);
  const QList<int> &Channels() const { return FChannels; }
  // Analog channels overlaid in one plot (each on its own scale) instead of a lane each.
  void SetOverlay(bool overlay);
  bool IsOverlay() const { return FOverlay; }

  STimeRange Range() const { return FRange; }
  void SetRange(const STimeRange &range);
  void ShowAll();
  void ZoomBy(double factor, double anchorSeconds);
  void PanBy(double seconds);

  // Moved from outside (the playback): no signal; the view follows a cursor that leaves it.
  void SetCursor(int index);
  int Cursor() const { return FCursor; }

  // Where things are, for the window and for tests.
  QRect PlotRect() const;
  QRect LaneRect(int channel) const;   // of a drawn channel; the overlay's plot for analog ones there
  int XOf(double seconds) const;
  double SecondsAt(int x) const;
  // Records in the visible range (first, last), or (0, -1) when none.
  std::pair<int, int> VisibleRecords() const;

  // A channel's colour as drawn: its own, made lighter or darker where the plot's background
  // would swallow it, so that its name and value read beside the trace.
  QColor ChannelColor(int channel) const;

  // The least span a zoom goes down to.
  static constexpr double MinSpanSeconds = 0.5;

Q_SIGNALS:
  // The user put the cursor on a record (click or key): the window seeks the playback there.
  void CursorMovedByUser(int index);
  void CursorChanged(int index);
  void RangeChanged();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  struct SLane {
    QRect Rect;
    QList<int> Channels;   // one, or the overlaid analog ones
  };
  struct SScale {
    double Low = 0.0, High = 1.0;
  };

  void LayOutLanes();
  void FitScales();
  void MoveCursorByUser(int index);
  void KeepCursorInView();
  double YOf(int channel, double value, const QRect &rect) const;
  void DrawTimeAxis(QPainter &painter) const;
  void DrawLane(QPainter &painter, const SLane &lane) const;
  void DrawTrace(QPainter &painter, int channel, const QRect &rect) const;
  void DrawLabels(QPainter &painter, const SLane &lane) const;
  QString ValueText(int channel, int record) const;

  const TLogTrace *FTrace = nullptr;
  QList<int> FChannels;
  bool FOverlay = false;
  STimeRange FRange;
  int FCursor = -1;
  std::vector<SScale> FScales;   // per channel of LogTrace::Channels()
  QList<SLane> FLanes;

  QPoint PressedAt;
  bool Pressed = false;
  bool Dragging = false;
  STimeRange RangeAtPress;
};
