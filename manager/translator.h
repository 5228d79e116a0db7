#pragma once
// The program's translator: Qt Linguist catalogues zolt_<code>.qm in translations/ beside the
// program, and Qt's own qtbase_<code>.qm for the texts of its boxes and dialogs. Switching
// installs the new catalogues; every window retranslates on the LanguageChange event that
// follows.

#include <QString>

namespace TTranslator {
QString TranslationsDir();
// Where Qt keeps its own catalogues.
QString QtTranslationsDir();
// Switches to the language code ("en_US", "de", ...); the source language needs no catalogue.
bool SwitchTo(const QString &code);
QString Current();
}
