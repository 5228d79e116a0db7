#pragma once
// Where a tool window was last: kept in the program's settings file, in the section of the
// window's class, and put back only where a screen still shows it.

class QWidget;

namespace WindowGeometry {
// True when a kept place was put back; otherwise the caller places the window itself.
bool Restore(QWidget *window);
void Save(const QWidget *window);
}   // namespace WindowGeometry
