#pragma once
// Where the program finds what it needs and keeps what it writes, in the build tree (everything
// beside the program), in a portable copy (the same) and installed under a prefix (bin/ for the
// programs, lib/zolt/ for the library and the plug-ins, share/zolt/ for the catalogues).

#include <QString>

namespace InstallPaths {

// The folder of the settings file and the packet log: the program's own folder when it can be
// written, otherwise the user's configuration folder (an installed program's folder belongs to
// the system).
QString DataDir(const QString &programDir);
// The plug-ins beside the program, or where an installation keeps them.
QString PlugInDir(const QString &programDir);
// The compiled catalogues beside the program, or where an installation keeps them.
QString TranslationsDir(const QString &programDir);

}   // namespace InstallPaths
