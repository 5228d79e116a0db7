// The program Zolt: a translator, the application object and the main window.

#include "mainwindow.h"
#include "pluginman.h"
#include "prompts.h"
#include "translator.h"

#include <QApplication>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
  QApplication app(argc, argv);
  TTranslator::SwitchTo(QStringLiteral("en_US"));
  // No display name: Qt would append it to the title of every box ("Attention! — Zolt").
  QApplication::setApplicationName(QStringLiteral("Zolt"));
  try {
    TMain window(QApplication::applicationDirPath(), QApplication::arguments().mid(1));
    // For installers and CI: the program as installed finds its plug-ins, catalogues and settings
    // folder; it says what it found and ends without showing a window.
    if (QApplication::arguments().contains(QStringLiteral("--self-check"))) {
      std::printf("plug-ins: %d from %s\nmenu: %s\nsettings: %s\n", window.PlugInMan()->ModuleCount(),
                  qPrintable(window.PlugInMan()->Directory()), qPrintable(window.MenuOutline()),
                  qPrintable(window.SettingsFilePath()));
      return window.PlugInMan()->ModuleCount() > 0 ? 0 : 1;
    }
    window.show();
    return QApplication::exec();
  } catch (const std::exception &e) {
    TPrompts::Instance().Inform(nullptr, QStringLiteral("Zolt"), QString::fromLocal8Bit(e.what()));
  } catch (...) {
    TPrompts::Instance().Inform(nullptr, QStringLiteral("Zolt"), QString());
  }
  return 1;
}
