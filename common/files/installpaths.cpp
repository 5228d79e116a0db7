#include "files/installpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef ZOLT_INSTALL_LIBDIR
#define ZOLT_INSTALL_LIBDIR "lib"
#endif
#ifndef ZOLT_INSTALL_DATADIR
#define ZOLT_INSTALL_DATADIR "share"
#endif

namespace InstallPaths {

namespace {

// The folder beside the program when it is there, else the installed one relative to bin/.
QString BesideOrInstalled(const QString &programDir, const QString &beside, const QString &installed)
{
  const QDir program(programDir);
  if (QFileInfo(program.filePath(beside)).isDir())
    return program.filePath(beside);
  const QString relative = QDir::cleanPath(program.filePath(QStringLiteral("../") + installed));
  return QFileInfo(relative).isDir() ? relative : program.filePath(beside);
}

}   // namespace

QString PlugInDir(const QString &programDir);

QString DataDir(const QString &programDir)
{
  // An installed program (its plug-ins under lib/, none beside it) keeps its files per user even
  // where it could write its own folder (run by root); the build tree and a portable copy keep
  // them beside the program.
  const bool installed = PlugInDir(programDir) != QDir(programDir).filePath(QStringLiteral("plugins"));
  if (!installed && QFileInfo(programDir).isWritable())
    return programDir;
  // Named rather than taken from the application object: the program and zolt-cli share it.
  const QString user = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                           .filePath(QStringLiteral("Zolt"));
  QDir().mkpath(user);
  return user;
}

QString PlugInDir(const QString &programDir)
{
  return BesideOrInstalled(programDir, QStringLiteral("plugins"), QStringLiteral(ZOLT_INSTALL_LIBDIR "/zolt/plugins"));
}

QString TranslationsDir(const QString &programDir)
{
  return BesideOrInstalled(programDir, QStringLiteral("translations"),
                           QStringLiteral(ZOLT_INSTALL_DATADIR "/zolt/translations"));
}

}   // namespace InstallPaths
