// Rules of the sources that no compiler checks: the core's layers include only downward, the
// plug-in sees the program only through the core, the core and zolt-cli use no GUI header, and
// the wire's numbers are written only in the protocol header.

#include "testpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QDir SourceDir() { return QDir(TestPaths::SourceDir()); }

QString Text(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The quoted includes of a file.
QStringList Includes(const QString &path)
{
  QStringList found;
  auto it = QRegularExpression(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""), QRegularExpression::MultilineOption)
                .globalMatch(Text(path));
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

// The core's layers from the bottom up.
const QStringList Layers{QStringLiteral("protocol"), QStringLiteral("model"), QStringLiteral("link"),
                         QStringLiteral("files"),    QStringLiteral("logs"),  QStringLiteral("session"),
                         QStringLiteral("plugin")};

}   // namespace

TEST(SourceRules, EachLayerOfTheCoreIncludesOnlyFromItselfAndTheLayersBelow)
{
  for (const QString &layer : Layers) {
    const QStringList files = SourcesUnder(QStringLiteral("common/") + layer);
    ASSERT_FALSE(files.isEmpty()) << layer.toStdString();
    for (const QString &file : files)
      for (const QString &include : Includes(file)) {
        SCOPED_TRACE(file.toStdString() + " includes " + include.toStdString());
        if (include == QLatin1String("interfacedigest.h"))   // written by the build
          continue;
        const qsizetype rank = Layers.indexOf(include.section(QLatin1Char('/'), 0, 0));
        ASSERT_GE(rank, 0) << "an include of the core names its layer";
        EXPECT_LE(rank, Layers.indexOf(layer)) << "an include runs up a layer";
      }
  }
  // Nothing of the core lies outside its layers.
  EXPECT_TRUE(QDir(SourceDir().filePath(QStringLiteral("common"))).entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}).isEmpty());
}

TEST(SourceRules, ThePlugInAndTheDialogsIncludeOnlyWhatTheirLayerMay)
{
  const QStringList managerHeaders =
      QDir(SourceDir().filePath(QStringLiteral("manager"))).entryList({QStringLiteral("*.h")}, QDir::Files);
  ASSERT_TRUE(managerHeaders.contains(QStringLiteral("mainwindow.h")));
  for (const QString &folder : {QStringLiteral("workbench"), QStringLiteral("cli")}) {
    const QStringList files = SourcesUnder(folder);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files)
      for (const QString &include : Includes(file))
        EXPECT_FALSE(managerHeaders.contains(include)) << file.toStdString() << " includes " << include.toStdString();
  }
  for (const char *dialog : {"pluginman.h", "pluginman.cpp", "settingsdialog.h", "settingsdialog.cpp"}) {
    const QString path = SourceDir().filePath(QStringLiteral("manager/") + QLatin1String(dialog));
    ASSERT_TRUE(QFileInfo::exists(path)) << dialog;
    EXPECT_FALSE(Includes(path).contains(QStringLiteral("mainwindow.h"))) << dialog;
  }
  // The core and zolt-cli are QtCore and QtSerialPort only.
  const QRegularExpression gui(QStringLiteral("#\\s*include\\s+<(Qt(Gui|Widgets)/|Q(Widget|Application|GuiApplication|Painter)>)"));
  for (const QString &folder : {QStringLiteral("common"), QStringLiteral("cli")})
    for (const QString &file : SourcesUnder(folder))
      EXPECT_FALSE(Text(file).contains(gui)) << file.toStdString();
}

// The request and answer types and the loader's line rate, where code writes them: as the type of
// a packet, a request's first byte, an answer waited for, a slot, a case, a request list. Comments
// and text are not code.
TEST(SourceRules, TheWiresNumbersAreWrittenOnlyInTheProtocolHeader)
{
  const QString n = QStringLiteral("(16|17|18|19|32|33|34|35|48|49|64|65|81|97|112|113|128|129|161|240|241)");
  const QStringList patterns{
      QStringLiteral("\\bType\\s*(==|!=|=)\\s*") + n + QStringLiteral("\\b"),
      QStringLiteral("\\bframe\\[5\\]\\)?\\s*(==|!=)\\s*") + n + QStringLiteral("\\b"),
      QStringLiteral("EXPECT_EQ\\([^,]*\\.Type\\s*,\\s*") + n + QStringLiteral("\\)"),
      QStringLiteral("\\b(Packet|FeedPacket|Answer|HasSlot)\\s*\\(\\s*") + n + QStringLiteral("\\b"),
      QStringLiteral("\\b(TakeAnswer|WaitAnswer)\\s*\\([^,()]+,\\s*") + n + QStringLiteral("\\b"),
      QStringLiteral("\\bSendRequest\\s*\\([^,]+,[^,]+,\\s*") + n + QStringLiteral("\\b"),
      QStringLiteral("\\b(Request|Exchange\\s*\\(\\s*\\*?\\w+\\s*,|answer\\s*\\(|Cat\\s*\\()\\s*\\(?\\s*\\{\\s*") + n + QStringLiteral("\\b"),
      QStringLiteral("\\b\\w*[Rr]equest\\w*\\s*=\\s*") + n + QStringLiteral("\\s*;"),
      QStringLiteral("\\b(ReadAddressed|WriteAddressed|ReadBlock|WriteBlock)\\s*\\(\\s*") + n + QStringLiteral("\\s*,"),
      QStringLiteral("\\bcase\\s+") + n + QStringLiteral("\\s*:"),
      QStringLiteral("(\\{\\{|\\(\\{)\\s*(18|32|34|48|64|112|128|240)\\b(?![.\\d])"),
      QStringLiteral("(?<![B\\w])57600\\b"),
  };
  QList<QRegularExpression> rules;
  for (const QString &p : patterns)
    rules << QRegularExpression(p);
  const QRegularExpression comment(QStringLiteral("//.*$")), text(QStringLiteral("\"(\\\\.|[^\"\\\\])*\""));
  const QRegularExpression rawText(QStringLiteral("R\"\\((.|\\n)*?\\)\""));
  int files = 0;
  for (const QString &folder : {QStringLiteral("common"), QStringLiteral("ecu"), QStringLiteral("cli"), QStringLiteral("manager"),
                                QStringLiteral("workbench"), QStringLiteral("tests"), QStringLiteral("bench")})
    for (const QString &file : SourcesUnder(folder)) {
      if (file.endsWith(QLatin1String("common/protocol/protocol.h")) || file.endsWith(QLatin1String("sourcerules_tests.cpp")))
        continue;
      ++files;
      const QStringList lines = Text(file).remove(rawText).split(QLatin1Char('\n'));
      for (qsizetype k = 0; k < lines.size(); ++k) {
        QString code = lines[k];
        code.remove(comment).replace(text, QStringLiteral("\"\""));
        if (code.contains(QLatin1String("B57600")))   // the terminal's own constant for the rate
          continue;
        for (const QRegularExpression &rule : rules)
          EXPECT_FALSE(rule.match(code).hasMatch()) << file.toStdString() << ":" << k + 1 << ": " << lines[k].trimmed().toStdString();
      }
    }
  EXPECT_GT(files, 100) << "the sources were found";

  // The rules themselves catch what they are for.
  for (const char *line : {"return ReadAddressed(48, 49, address, 2, dest, capacity);", "if (record.Type != 17)",
                           "Line->FeedPacket(65, {});", "const auto out = Exchange(device, {16});",
                           "constexpr std::uint8_t WriteBlockRequest = 64;", "SetBaudRate(57600);"}) {
    bool caught = false;
    for (const QRegularExpression &rule : rules)
      caught = caught || rule.match(QLatin1String(line)).hasMatch();
    EXPECT_TRUE(caught) << line;
  }
}
