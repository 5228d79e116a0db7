#include "translator.h"

#include "files/installpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <memory>

namespace {
// Ours, then Qt's own texts (Yes/No, the file dialogs) in the same language.
std::array<QTranslator *, 2> active{};
QString current = QStringLiteral("en");

QTranslator *Load(const QString &name, const QString &dir)
{
  auto next = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (!next->load(name, dir))
    return nullptr;
  return next.release();
}
}   // namespace

QString TTranslator::TranslationsDir()
{
  return InstallPaths::TranslationsDir(QCoreApplication::applicationDirPath());
}

QString TTranslator::QtTranslationsDir() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool TTranslator::SwitchTo(const QString &code)
{
  QTranslator *ours = Load(QStringLiteral("zolt_") + code, TranslationsDir());
  // English is the source language: Qt's texts need no catalogue for it either.
  QTranslator *qt = code.startsWith(QLatin1String("en")) ? nullptr : Load(QStringLiteral("qtbase_") + code, QtTranslationsDir());
  for (QTranslator *&translator : active) {
    if (!translator)
      continue;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
  }
  // Without a catalogue the texts stay as written; removing the old ones already sent the
  // change event.
  for (QTranslator *translator : {qt, ours})
    if (translator)
      QCoreApplication::installTranslator(translator);
  active = {ours, qt};
  current = code;
  return ours || code.startsWith(QLatin1String("en"));
}

QString TTranslator::Current() { return current; }
