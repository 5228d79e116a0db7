#pragma once
// Where a tool window was last: kept in the program's settings file, in the section of the
// window's class, and put back only where a screen still shows it. A window with no kept place
// opens in the middle of the screen, whole.

class QRect;
class QWidget;

namespace WindowGeometry {
// Whether a window at that place would show on one of the screens.
bool OnAScreen(const QRect &geometry);
// True when a kept place was put back; otherwise the caller places the window itself.
bool Restore(QWidget *window);
void Save(const QWidget *window);
// A window opened for the first time: made no larger than the primary screen shows (above its
// minimum size), and centred on it.
void CentreOnScreen(QWidget *window);
}   // namespace WindowGeometry
