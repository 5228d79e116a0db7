/*
 * Provides the default TPrompts, built on the standard Qt message, input, file and colour dialogs.
 * It also holds a process-wide slot through which another TPrompts can replace these defaults.
 * Instance returns the installed object if there is one, else a static default built on first use.
 */
#include "wbprompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

class TBoxes : public TPrompts {
public:
  bool AskYesNo(QWidget *parent, const QString &title, const QString &text) override
  {
    // No is the default button, so pressing Enter declines.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
  }
  EChoice AskSaveDiscardCancel(QWidget *parent, const QString &title, const QString &text) override
  {
    const auto button = QMessageBox::warning(parent, title, text,
                                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                             QMessageBox::Cancel);
    // Any result other than Save or Discard counts as Cancel.
    return button == QMessageBox::Save ? EChoice::Save : button == QMessageBox::Discard ? EChoice::Discard : EChoice::Cancel;
  }
  void Inform(QWidget *parent, const QString &title, const QString &text, const QString &detail) override
  {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    if (!detail.isEmpty())
      box.setInformativeText(detail);
    box.exec();
  }
  QString AskText(QWidget *parent, const QString &title, const QString &label, const QString &defaultText,
                  bool *ok) override
  {
    bool accepted = false;
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, defaultText, &accepted);
    if (ok)
      *ok = accepted;
    // On cancel it returns defaultText, not the empty text the dialog gives; callers read ok to
    // tell the two apart.
    return accepted ? text : defaultText;
  }
  QString ChooseOpenFile(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override
  {
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
  }
  QString ChooseSaveFile(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                         const QString &defaultSuffix) override
  {
    // A dialog object rather than the static helper, so the default suffix can be set: for
    // example, "log" turns a typed "trip" into "trip.log".
    QFileDialog dialog(parent, title, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // A rejected dialog, or one with no file chosen, yields an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return {};
    return dialog.selectedFiles().constFirst();
  }
  QString ChooseFolder(QWidget *parent, const QString &title, const QString &dir) override
  {
    return QFileDialog::getExistingDirectory(parent, title, dir, QFileDialog::ShowDirsOnly);
  }
  bool ChooseColor(QWidget *parent, std::uint32_t &color) override
  {
    // The colour is packed with red in the low byte, green in the next, and blue in bits 16 to 23;
    // for example, 0x0000FF is pure red. The top byte is ignored.
    const QColor initial(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
      return false;
    // Writes back in the same packing, with the top byte cleared.
    color = std::uint32_t(chosen.red()) | std::uint32_t(chosen.green()) << 8 | std::uint32_t(chosen.blue()) << 16;
    return true;
  }
};

// Not owned here; nullptr means the dialogs below are used.
TPrompts *installed = nullptr;

}   // namespace

namespace WorkbenchPrompts {

TPrompts &Instance()
{
  static TBoxes boxes;
  return installed ? *installed : boxes;
}

// Only stores the pointer, so the caller keeps the object alive while it is installed. Passing
// nullptr brings back the default dialogs.
void Install(TPrompts *prompts) { installed = prompts; }

}   // namespace WorkbenchPrompts
