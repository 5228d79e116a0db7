#include "settingsdialog.h"

#include "files/appsettings.h"
#include "link/communication.h"
#include "prompts.h"
#include "link/serialports.h"
#include "translator.h"
#include "ui_settingsdialog.h"
#include "files/virtualports.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QAbstractItemView>
#include <QLayout>
#include <QLocale>
#include <algorithm>

QStringList InstalledLanguages(const QString &translationsDir)
{
  QStringList codes{QStringLiteral("en")};
  const QDir dir(translationsDir);
  for (const QString &file : dir.entryList({QStringLiteral("zolt_*.qm")}, QDir::Files, QDir::Name)) {
    const QString code = file.mid(5, file.size() - 8);
    if (!code.startsWith(QLatin1String("en")) && !codes.contains(code))
      codes << code;
  }
  return codes;
}

TSettings::TSettings(QWidget *owner, TMessages *messages, SSetting *settings, TCommunication *link)
    : QDialog(nullptr), Ui(std::make_unique<Ui::TSettings>()), Messages(messages), Settings(settings), Link(link)
{
  Q_UNUSED(owner);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  Ui->setupUi(this);
  Ui->PluginDirectory->setText(Settings->PlugIns);
  connect(Ui->PluginDirectoryBrowse, &QToolButton::clicked, this, [this] {
    const QString dir = TPrompts::Instance().ChooseFolder(this, tr("Directory for extension"),
                                                          Ui->PluginDirectory->text());
    if (!dir.isEmpty())
      Ui->PluginDirectory->setText(QDir::toNativeSeparators(dir));
  });

  FillPorts();
  connect(Ui->Ports, &QComboBox::currentIndexChanged, this, &TSettings::PortsChange);

  Languages = InstalledLanguages(TTranslator::TranslationsDir());
  for (const QString &code : Languages) {
    const QLocale locale(code);
    // The source language by its plain name, not one country's variant of it.
    QString name = code == QLatin1String("en") ? QLocale::languageToString(QLocale::English)
                                               : locale.nativeLanguageName();
    // As the name heads an entry of a list: "Русский", not "русский".
    if (!name.isEmpty())
      name[0] = name[0].toUpper();
    Ui->LangList->addItem(name.isEmpty() ? code : name);
  }
  // The language in use, which is the first entry until another was chosen.
  const QString current = TTranslator::Current();
  Ui->LangList->setCurrentIndex(current.startsWith(QLatin1String("en")) ? 0 : std::max(0, int(Languages.indexOf(current))));
  // Offered only when there is a language to switch to.
  Ui->LangList->setEnabled(Languages.size() > 1);
  connect(Ui->LangList, &QComboBox::currentIndexChanged, this, &TSettings::LangListChange);

  Ui->AutoConnect->setChecked(Settings->AutoConnect);
  Ui->FWrite->setChecked(Settings->FastWrite);
  Ui->AFRCorrection->setValue(Settings->AFRCorr);
  connect(Ui->AFRCorrection, &QDoubleSpinBox::valueChanged, this, &TSettings::AFRCorrectionChange);
  // Fixed to what its texts need, in whichever language the dialog itself switches to.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TSettings::~TSettings() = default;

void TSettings::FillPorts()
{
  const TSerialPorts ports;
  const QString current = Link->GetPortName();
  const QString device = SerialPorts::Resolve(current);
  int selected = -1;
  QString stable;
  for (const SSerialPort &port : ports.Offered(ports.Present(), VirtualEcuPorts(), current)) {
    Ui->Ports->addItem(port.Label(), port.Name);
    Ui->Ports->setItemData(Ui->Ports->count() - 1, port.Name, Qt::ToolTipRole);
    if (selected < 0 && (port.Name == current || port.Device == current || port.Device == device)) {
      selected = Ui->Ports->count() - 1;
      if (port.Device == current)
        stable = port.Name;
    }
  }
  Ui->Ports->setCurrentIndex(selected);
  // A port chosen by its device name before is kept from now on by its stable name, so the
  // adapter is found again in another socket; an open port keeps the name it was opened by.
  if (!stable.isEmpty() && stable != current && !Link->IsPortOpen())
    Link->SetPortName(stable);
  Ui->Ports->setEnabled(!Link->IsPortOpen());
  // The field keeps its designed width; the list opens wide enough for whole descriptions.
  Ui->Ports->view()->setMinimumWidth(Ui->Ports->view()->sizeHintForColumn(0) + 2 * Ui->Ports->view()->frameWidth());
}

void TSettings::PortsChange(int index)
{
  if (index >= 0)
    Link->SetPortName(Ui->Ports->itemData(index).toString());
}

void TSettings::AFRCorrectionChange(double value) { Link->SetAFRCorrection(value); }

void TSettings::LangListChange(int index)
{
  if (index < 0 || index >= Languages.size())
    return;
  // Every window retranslates on the language change event; the main window rebuilds its menu.
  TTranslator::SwitchTo(Languages[index]);
  // Kept at once, so the next start speaks it too; a file that cannot be written keeps it for this
  // run, and the settings saved at close report that file's trouble.
  TSettingsFile::Current().SaveLanguage(Languages[index]);
  Ui->retranslateUi(this);
  const QSignalBlocker block(Ui->LangList);
  Ui->LangList->setCurrentIndex(index);
}

void TSettings::FormClose()
{
  if (Closed)
    return;
  Closed = true;
  Settings->AutoConnect = Ui->AutoConnect->isChecked();
  Settings->PlugIns = Ui->PluginDirectory->text();
  Settings->FastWrite = Ui->FWrite->isChecked();
  Settings->AFRCorr = Ui->AFRCorrection->value();
}

void TSettings::closeEvent(QCloseEvent *event)
{
  FormClose();
  QDialog::closeEvent(event);
}

void TSettings::done(int result)
{
  FormClose();
  QDialog::done(result);
}
