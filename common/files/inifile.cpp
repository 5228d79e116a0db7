#include "files/inifile.h"

#include "files/filesave.h"

#include <QFile>
#include <QStringDecoder>

namespace {

bool IsComment(QStringView line) { return line.startsWith(u';') || line.startsWith(u'#'); }

// The name of a "[name]" line, or a null view for any other line.
QStringView HeaderName(QStringView line)
{
  line = line.trimmed();
  if (line.size() < 2 || !line.startsWith(u'[') || !line.endsWith(u']'))
    return {};
  return line.sliced(1, line.size() - 2).trimmed();
}

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "text" or 'text': the desktop's reader drops one pair of quotes around a whole value.
bool Quoted(QStringView value)
{
  return value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
}

}   // namespace

TIniFile::TIniFile(QString path) : Path(std::move(path))
{
  QFile file(Path);
  if (Path.isEmpty() || !file.open(QIODevice::ReadOnly))
    return;
  const QByteArray bytes = file.readAll();
  // Written by this program the file is UTF-8; a file of an older tool in the local code page
  // still gives its ASCII names and values.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError())
    text = QString::fromLocal8Bit(bytes);
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1);
  if (text.contains(QLatin1String("\r\n")))
    LineEnd = QStringLiteral("\r\n");
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  Lines = text.split(QLatin1Char('\n'));
  if (!Lines.isEmpty() && Lines.constLast().isEmpty())
    Lines.removeLast();
}

int TIniFile::SectionLine(const QString &section) const
{
  for (int k = 0; k < Lines.size(); ++k)
    if (const QStringView name = HeaderName(Lines[k]); !name.isNull() && SameName(name, section))
      return k;
  return -1;
}

int TIniFile::KeyLine(int header, const QString &key) const
{
  for (int k = header + 1; k < Lines.size(); ++k) {
    const QStringView line = QStringView(Lines[k]).trimmed();
    if (!HeaderName(line).isNull())
      return -1;
    if (line.isEmpty() || IsComment(line))
      continue;
    const qsizetype equals = line.indexOf(u'=');
    if (equals > 0 && SameName(line.first(equals).trimmed(), key))
      return k;
  }
  return -1;
}

int TIniFile::SectionEnd(int header) const
{
  int end = header + 1;
  for (int k = header + 1; k < Lines.size() && HeaderName(Lines[k]).isNull(); ++k)
    if (!QStringView(Lines[k]).trimmed().isEmpty())
      end = k + 1;
  return end;
}

bool TIniFile::Contains(const QString &section, const QString &key) const
{
  const int header = SectionLine(section);
  return header >= 0 && KeyLine(header, key) >= 0;
}

QString TIniFile::Value(const QString &section, const QString &key, const QString &fallback) const
{
  const int header = SectionLine(section);
  const int line = header < 0 ? -1 : KeyLine(header, key);
  if (line < 0)
    return fallback;
  const QString &text = Lines[line];
  const QString value = text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
  return Quoted(value) ? value.mid(1, value.size() - 2) : value;
}

void TIniFile::SetValue(const QString &section, const QString &key, const QString &value)
{
  QString flat = value;
  flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  // Blanks at the ends and quotes around the whole would be lost on reading: quoted, they stay.
  if (Quoted(flat) || flat != flat.trimmed())
    flat = QLatin1Char('"') + flat + QLatin1Char('"');
  int header = SectionLine(section);
  if (header < 0) {
    // A new section after a blank line, as the desktop's own writer sets it apart.
    if (!Lines.isEmpty() && !Lines.constLast().trimmed().isEmpty())
      Lines << QString();
    Lines << QLatin1Char('[') + section + QLatin1Char(']');
    header = int(Lines.size()) - 1;
  }
  if (const int line = KeyLine(header, key); line >= 0) {
    // The key keeps the spelling the file gave it.
    const QString &old = Lines[line];
    Lines[line] = old.left(old.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + flat;
    return;
  }
  Lines.insert(SectionEnd(header), key + QLatin1Char('=') + flat);
}

void TIniFile::Remove(const QString &section, const QString &key)
{
  const int header = SectionLine(section);
  const int line = header < 0 ? -1 : KeyLine(header, key);
  if (line < 0)
    return;
  Lines.removeAt(line);
  // A section left without a line of its own goes too, with the blank line that set it apart.
  if (SectionEnd(header) != header + 1)
    return;
  int next = header + 1;
  while (next < Lines.size() && HeaderName(Lines[next]).isNull())
    ++next;
  const int first = header > 0 && QStringView(Lines[header - 1]).trimmed().isEmpty() ? header - 1 : header;
  Lines.remove(first, next - first);
}

bool TIniFile::Save(QString *why) const
{
  QString text;
  for (const QString &line : Lines)
    text += line + LineEnd;
  QString error;
  if (WriteFileBytes(Path, text.toUtf8(), error))
    return true;
  if (why)
    *why = error;
  return false;
}
