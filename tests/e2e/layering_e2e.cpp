// The layers stay apart: zolt-cli and the shared library load no GUI library, the plug-in sees
// the program only through common/, and the program's dialogs do not reach into the main window.

#include "programrun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QDir SourceDir() { return QDir(QStringLiteral(ZOLT_SOURCE_DIR)); }

// The quoted includes of a file.
QStringList Includes(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QStringList found;
  auto it = QRegularExpression(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""), QRegularExpression::MultilineOption)
                .globalMatch(QString::fromUtf8(file.readAll()));
  while (it.hasNext())
    found << it.next().captured(1);
  return found;
}

QStringList SourcesUnder(const QString &folder)
{
  QStringList files;
  QDirIterator it(SourceDir().filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    files << it.next();
  return files;
}

}   // namespace

TEST(Layering, ZoltCliAndTheSharedLibraryLoadNoGuiLibrary)
{
  const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
  if (readelf.isEmpty())
    GTEST_SKIP() << "readelf is not installed";
  for (const QString &binary : {QStringLiteral(ZOLT_BIN_DIR "/zolt-cli"), QStringLiteral(ZOLT_BIN_DIR "/libzoltcommon.so")}) {
    SCOPED_TRACE(binary.toStdString());
    const SProgramRun run = RunProgram(readelf, {QStringLiteral("-d"), binary});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    ASSERT_TRUE(run.Out.contains(QStringLiteral("libQt6Core"))) << "the dynamic section was read";
    EXPECT_FALSE(run.Out.contains(QStringLiteral("libQt6Gui"))) << run.Out.toStdString();
    EXPECT_FALSE(run.Out.contains(QStringLiteral("libQt6Widgets"))) << run.Out.toStdString();
  }
}

TEST(Layering, ThePlugInAndTheDialogsIncludeOnlyWhatTheirLayerMay)
{
  const QStringList managerHeaders =
      QDir(SourceDir().filePath(QStringLiteral("manager"))).entryList({QStringLiteral("*.h")}, QDir::Files);
  ASSERT_TRUE(managerHeaders.contains(QStringLiteral("mainwindow.h")));
  const QStringList workbench = SourcesUnder(QStringLiteral("workbench"));
  ASSERT_FALSE(workbench.isEmpty());
  for (const QString &file : workbench)
    for (const QString &include : Includes(file))
      EXPECT_FALSE(managerHeaders.contains(include)) << file.toStdString() << " includes " << include.toStdString();

  for (const char *dialog : {"pluginman.h", "pluginman.cpp", "settingsdialog.h", "settingsdialog.cpp"}) {
    const QString path = SourceDir().filePath(QStringLiteral("manager/") + QLatin1String(dialog));
    ASSERT_TRUE(QFileInfo::exists(path)) << dialog;
    EXPECT_FALSE(Includes(path).contains(QStringLiteral("mainwindow.h"))) << dialog;
  }

  // The shared library is QtCore and QtSerialPort only.
  for (const QString &file : SourcesUnder(QStringLiteral("common"))) {
    QFile source(file);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    const QRegularExpression gui(
        QStringLiteral("#\\s*include\\s+<(Qt(Gui|Widgets)/|Q(Widget|Application|GuiApplication|Painter)>)"));
    EXPECT_FALSE(text.contains(gui)) << file.toStdString();
  }
}
