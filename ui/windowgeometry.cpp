#include "windowgeometry.h"

#include "files/appsettings.h"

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

void CentreOnScreen(QWidget *window)
{
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  // Room for the frame and title bar the window manager adds, which are unknown before a show.
  constexpr int FrameAllowance = 48;
  const QRect available = screen->availableGeometry();
  const QSize fits = window->size().boundedTo(available.size() - QSize(FrameAllowance, FrameAllowance));
  window->resize(fits.expandedTo(window->minimumSize()));
  window->move(available.center() - window->rect().center());
}

void Save(const QWidget *window) { TSettingsFile::Current().SaveGeometry(Section(window), window->geometry()); }

}   // namespace WindowGeometry
