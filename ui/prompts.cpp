/*
 * Routes the program's modal questions through a replaceable TPrompts object. Instance returns
 * whatever Install last set, or a function-local TQtPrompts when nothing is installed. Each
 * TQtPrompts method shows a Qt message box or dialog and turns its answer into a plain value: an
 * empty string or list, false, EChoice::Cancel or the default text when cancelled.
 */
#include "prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
// Set by Install and never deleted here, so whoever installs an object must keep it alive while it
// is installed.
TPrompts *installed = nullptr;
}

TPrompts &TPrompts::Instance()
{
  // Built on the first call and kept for the life of the process; Install(nullptr) falls back to
  // it.
  static TQtPrompts qtPrompts;
  return installed ? *installed : qtPrompts;
}

void TPrompts::Install(TPrompts *prompts) { installed = prompts; }

bool TQtPrompts::AskYesNo(QWidget *parent, const QString &title, const QString &text)
{
  // No is the default button, and any result other than Yes, such as closing the box, counts as
  // false.
  return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

TPrompts::EChoice TQtPrompts::AskSaveDiscardCancel(QWidget *parent, const QString &title, const QString &text)
{
  // Cancel is the default, and any answer other than Save or Discard falls to Cancel, so nothing
  // is lost without an explicit choice.
  switch (QMessageBox::warning(parent, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                               QMessageBox::Cancel)) {
  case QMessageBox::Save:
    return EChoice::Save;
  case QMessageBox::Discard:
    return EChoice::Discard;
  default:
    return EChoice::Cancel;
  }
}

void TQtPrompts::Inform(QWidget *parent, const QString &title, const QString &text, const QString &detail)
{
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
  // Skipped when detail is empty, so the box shows no blank informative line.
  if (!detail.isEmpty())
    box.setInformativeText(detail);
  box.exec();
}

QString TQtPrompts::AskText(QWidget *parent, const QString &title, const QString &label,
                            const QString &defaultText, bool *ok)
{
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setTextValue(defaultText);
  // Wide enough for its caption: a box with no prompt is otherwise as narrow as its field, and
  // the window manager cuts the caption to "Enter …ename".
  constexpr int CaptionAllowance = 120;   // the frame's buttons and margins
  // A title 200 pixels wide in the dialog's font gives a minimum width of 320.
  dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(title) + CaptionAllowance);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (ok)
    *ok = accepted;
  // On cancel the default text comes back, not the edited text; ok is written only when a pointer
  // is given.
  return accepted ? dialog.textValue() : defaultText;
}

QString TQtPrompts::ChooseOpenFile(QWidget *parent, const QString &title, const QString &dir,
                                   const QString &filter)
{
  return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QStringList TQtPrompts::ChooseOpenFiles(QWidget *parent, const QString &title, const QString &dir,
                                        const QString &filter)
{
  return QFileDialog::getOpenFileNames(parent, title, dir, filter);
}

// A cancel, which gives an empty name, yields an empty list, never a list holding one empty
// string.
QStringList TPrompts::ChooseOpenFiles(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
  const QString file = ChooseOpenFile(parent, title, dir, filter);
  return file.isEmpty() ? QStringList() : QStringList{file};
}

QString TQtPrompts::ChooseSaveFile(QWidget *parent, const QString &title, const QString &dir,
                                   const QString &filter, const QString &defaultSuffix)
{
  QFileDialog dialog(parent, title, dir, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  // Clearing DontConfirmOverwrite keeps the overwrite confirmation on; a name typed without an
  // extension gets the default suffix appended.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().constFirst();
}

QString TQtPrompts::ChooseFolder(QWidget *parent, const QString &title, const QString &dir)
{
  return QFileDialog::getExistingDirectory(parent, title, dir, QFileDialog::ShowDirsOnly);
}

bool TQtPrompts::ChooseColor(QWidget *parent, std::uint32_t &color)
{
  // The colour is 0x00BBGGRR, red in the low byte: 0x000080FF gives red 255, green 128 and blue 0.
  const QColor initial(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  const QColor chosen = QColorDialog::getColor(initial, parent);
  // getColor returns an invalid colour on cancel; color is then left untouched.
  if (!chosen.isValid())
    return false;
  color = std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8) | (std::uint32_t(chosen.blue()) << 16);
  return true;
}
