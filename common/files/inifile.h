#pragma once
// TIniFile: an initialisation file read and written the way the INI files of the desktop it
// comes from are. A value is the text after '=' to the end of its line, blanks around it
// trimmed and one pair of quotes around the whole dropped, with nothing escaped or split: "PlugIns=/opt/my,plugins" and "PlugIns=C:\Zolt\plugins"
// read as written and are written back as they were. Section and key names match in any letter
// case. Writing a key changes its line alone: comments, other sections and the order of the
// lines stay, and a key that is new goes at the end of its section.

#include <QString>
#include <QStringList>

class TIniFile {
public:
  // Reads the file now; a file that is missing or cannot be read reads as empty.
  explicit TIniFile(QString path);

  bool Contains(const QString &section, const QString &key) const;
  QString Value(const QString &section, const QString &key, const QString &fallback = QString()) const;
  // Line breaks in a value would start new lines of the file: they become blanks.
  void SetValue(const QString &section, const QString &key, const QString &value);
  void Remove(const QString &section, const QString &key);

  // Writes the whole file. False when it could not be written, with the reason in words in why.
  bool Save(QString *why = nullptr) const;

private:
  // Index of the section's header line, or -1.
  int SectionLine(const QString &section) const;
  // The line holding the key inside the section starting at header, or -1.
  int KeyLine(int header, const QString &key) const;
  // The line after the section's last line that is not blank.
  int SectionEnd(int header) const;

  QString Path;
  QStringList Lines;
  QString LineEnd = QStringLiteral("\n");   // kept as the file had it
};
