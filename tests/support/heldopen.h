#pragma once
// Whether this process still holds a file open (any of its descriptors refers to it): a log not
// closed, or a thread still reading one.

#include <QFileInfo>
#include <QString>
#include <filesystem>

inline bool HeldOpen(const QString &path)
{
  const std::filesystem::path target = QFileInfo(path).canonicalFilePath().toStdString();
  for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == target)
      return true;
  }
  return false;
}
