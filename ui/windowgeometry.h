#pragma once
// Where a tool window was last: kept in the program's settings file, in the section of the
// window's class, and put back only where a screen still shows it.

class QRect;
class QWidget;

namespace WindowGeometry {
// Whether a window at that place would show on one of the screens.
bool OnAScreen(const QRect &geometry);
// True when a kept place was put back; otherwise the caller places the window itself.
bool Restore(QWidget *window);
void Save(const QWidget *window);
}   // namespace WindowGeometry
