#include "windowgeometry.h"

#include "appsettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowGeometry {

namespace {
QString Section(const QWidget *window) { return QString::fromLatin1(window->metaObject()->className()); }
}   // namespace

bool Restore(QWidget *window)
{
  QRect kept;
  if (!TSettingsFile::Current().LoadGeometry(Section(window), kept))
    return false;
  // A monitor unplugged since: the window would open where nobody can reach it.
  if (!OnAScreen(kept))
    return false;
  window->setGeometry(kept);
  return true;
}

bool OnAScreen(const QRect &geometry)
{
  for (const QScreen *screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(geometry))
      return true;
  return false;
}

void Save(const QWidget *window) { TSettingsFile::Current().SaveGeometry(Section(window), window->geometry()); }

}   // namespace WindowGeometry
