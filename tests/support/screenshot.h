#pragma once
// Screenshots for a person to look at: saved only when ZOLT_SHOT_DIR names a folder, so a normal
// run writes nothing outside its temporary folder.
//
//   ZOLT_SHOT_DIR=/tmp/shots ctest --test-dir build -R Table

#include <QDir>
#include <QWidget>

inline void SaveShot(QWidget *window, const QString &name)
{
  const QByteArray dir = qgetenv("ZOLT_SHOT_DIR");
  if (dir.isEmpty())
    return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
}
