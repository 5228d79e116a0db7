#pragma once
// Every test process keeps the user's folders (data, configuration, cache) in a temporary folder
// of its own, so restore points and settings written by the code under test never reach the
// real home; programs the tests start inherit it.

#include <QTemporaryDir>
#include <QtGlobal>

inline void UseTemporaryUserFolders()
{
  static QTemporaryDir home;
  for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
    qputenv(name, (home.path() + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit());
}
