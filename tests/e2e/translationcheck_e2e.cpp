// scripts/check-translations over a small source tree of the case's own: texts that the sources
// have and a catalogue lacks or leaves unfinished, and texts a catalogue keeps that the sources
// no longer have, are named with their context; the catalogues themselves stay as they were.

#include "programrun.h"
#include "testpaths.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Finds the script through CMAKE_HOME_DIRECTORY in the build's CMakeCache.txt, one folder above
// the test binaries. An unreadable cache yields an empty path, and a cache without that line
// yields only "/scripts/check-translations"; in both cases the existence check in the test fails
// and prints the path.
QString CheckTranslations()
{
  QFile cache(TestPaths::BinDir() + QStringLiteral("/../CMakeCache.txt"));
  if (!cache.open(QIODevice::ReadOnly))
    return {};
  const QRegularExpression home(QStringLiteral("^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$"),
                                QRegularExpression::MultilineOption);
  return home.match(QString::fromUtf8(cache.readAll())).captured(1) + QStringLiteral("/scripts/check-translations");
}

// A message of a catalogue: source, translation; an empty translation is unfinished.
using SMessages = QList<QPair<QString, QString>>;

// Builds a Qt Linguist TS document with one TMain context and one message per pair, in the given
// order. Sources are HTML-escaped so that the ampersand and the quotes stay valid XML; an empty
// translation becomes an element marked unfinished.
QByteArray Catalogue(const char *language, const SMessages &messages)
{
  QByteArray ts = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"") +
                  language + "\">\n<context>\n    <name>TMain</name>\n";
  for (const auto &[source, translation] : messages) {
    ts += "    <message>\n        <source>" + source.toHtmlEscaped().toUtf8() + "</source>\n";
    ts += translation.isEmpty() ? QByteArray("        <translation type=\"unfinished\"></translation>\n")
                                : "        <translation>" + translation.toUtf8() + "</translation>\n";
    ts += "    </message>\n";
  }
  return ts + "</context>\n</TS>\n";
}

// Russian is the content of zolt_ru.ts, Exit the expected exit code, and Named and NotNamed are
// substrings stdout must or must not contain.
struct SCatalogueCase {
  const char *What;
  SMessages Russian;
  int Exit;
  QStringList Named;
  QStringList NotNamed;
};

// The texts every case is checked against. The third carries an ampersand and double quotes, so
// escaping is exercised both in the generated C++ and in the XML.
const QString Texts[] = {QStringLiteral("Connect"), QStringLiteral("Disconnect"), QStringLiteral("Rock & \"roll\"")};

// Apart from the complete case, each case has exactly one fault, so each report names one text and
// its count reads 1.
const SCatalogueCase CatalogueCases[] = {
    {"complete", {{"Connect", "Подключить"}, {"Disconnect", "Отключить"}, {"Rock & \"roll\"", "Рок-н-ролл"}}, 0, {}, {}},
    {"a text new in the sources",
     {{"Connect", "Подключить"}, {"Disconnect", "Отключить"}},
     1,
     {"zolt_ru.ts: 1 text(s) not translated", "TMain: \"Rock & \"roll\"\""},
     {"\"Connect\"", "gone from the sources"}},
    {"a text left unfinished",
     {{"Connect", "Подключить"}, {"Disconnect", ""}, {"Rock & \"roll\"", "Рок-н-ролл"}},
     1,
     {"TMain: \"Disconnect\"", "scripts/update-translations"},
     {"\"Connect\""}},
    {"a text gone from the sources",
     {{"Connect", "Подключить"}, {"Disconnect", "Отключить"}, {"Rock & \"roll\"", "Рок-н-ролл"}, {"Reconnect", "Переподключить"}},
     1,
     {"zolt_ru.ts: 1 text(s) gone from the sources", "TMain: \"Reconnect\""},
     {"not translated"}},
};

}   // namespace

class TranslationCheckTest : public TTempDirTest {
protected:
  // Lays out the tree the script reads: manager/ holds one source file of QT_TRANSLATE_NOOP
  // entries for Texts, and translations/ stays empty until the test fills it. Each variable is
  // named from the qHash of its text, and inner double quotes are backslash-escaped so the C++
  // literal stays closed.
  void SetUp() override
  {
    TTempDirTest::SetUp();
    ASSERT_TRUE(QDir(TempDir.path()).mkpath(QStringLiteral("manager")));
    ASSERT_TRUE(QDir(TempDir.path()).mkpath(QStringLiteral("translations")));
    QFile source(Path(QStringLiteral("manager/texts.cpp")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    for (const QString &text : Texts)
      source.write("const char *t" + QByteArray::number(qHash(text)) + " = QT_TRANSLATE_NOOP(\"TMain\", \"" +
                   QString(text).replace(QLatin1String("\""), QLatin1String("\\\"")).toUtf8() + "\");\n");
  }
  // Write and Read both work inside translations/; Read returns empty bytes for a missing file.
  void Write(const QString &name, const QByteArray &content)
  {
    QFile file(Path(QStringLiteral("translations/") + name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
  }
  QByteArray Read(const QString &name)
  {
    QFile file(Path(QStringLiteral("translations/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(TranslationCheckTest, NamesEveryTextACatalogueLacksOrKeepsInVain)
{
  // Without the script, every later run would only report a failure to start, so the test stops
  // here.
  const QString script = CheckTranslations();
  ASSERT_TRUE(QFile::exists(script)) << script.toStdString();
  // The source language's catalogue has no translations and needs none.
  Write(QStringLiteral("zolt_en_US.ts"), Catalogue("en_US", {{"Connect", ""}, {"Disconnect", ""}}));
  // Only zolt_ru.ts is rewritten per case; the en_US catalogue stays the same across runs.
  for (const SCatalogueCase &c : CatalogueCases) {
    SCOPED_TRACE(c.What);
    Write(QStringLiteral("zolt_ru.ts"), Catalogue("ru_RU", c.Russian));
    // Taken after writing, so the final comparison shows whether the script touched the catalogue.
    const QByteArray before = Read(QStringLiteral("zolt_ru.ts"));
    const SProgramRun run = RunProgram(script, {TempDir.path()}, 60000);
    EXPECT_EQ(run.Exit, c.Exit) << run.Out.toStdString() << run.Err.toStdString();
    for (const QString &named : c.Named)
      EXPECT_TRUE(run.Out.contains(named)) << named.toStdString() << "\n" << run.Out.toStdString();
    for (const QString &other : c.NotNamed)
      EXPECT_FALSE(run.Out.contains(other)) << other.toStdString() << "\n" << run.Out.toStdString();
    // The en_US catalogue lacks the third text and leaves every translation empty, yet it must
    // never be reported.
    EXPECT_FALSE(run.Out.contains(QStringLiteral("zolt_en_US.ts"))) << "the source language";
    EXPECT_EQ(Read(QStringLiteral("zolt_ru.ts")), before) << "the check runs on copies";
  }
  // "Gone" and "Old" have both vanished from the sources, but only the translated "Old" is
  // expected, so the count is 1. The Russian catalogue is complete here, so the only fault comes
  // from en_US.
  Write(QStringLiteral("zolt_en_US.ts"), Catalogue("en_US", {{"Connect", ""}, {"Gone", ""}, {"Old", "Old"}}));
  Write(QStringLiteral("zolt_ru.ts"), Catalogue("ru_RU", CatalogueCases[0].Russian));
  const SProgramRun run = RunProgram(script, {TempDir.path()}, 60000);
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Out.contains(QStringLiteral("zolt_en_US.ts: 1 text(s) gone from the sources"))) << run.Out.toStdString();
  EXPECT_TRUE(run.Out.contains(QStringLiteral("TMain: \"Old\""))) << "a translated text that vanished";
}
