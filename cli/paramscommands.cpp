// zolt-cli read-params and write-params: the two parameter blocks as a JSON document of named
// fields in the editor's units, with the raw bytes, so a car's configuration can be kept in a text
// file under version control.

#include "cli.h"
#include "link/communication.h"
#include "files/paramsjson.h"
#include "model/paramblocks.h"
#include "session/paramstransfer.h"

#include <QFile>
#include <QJsonDocument>
#include <cstring>

int CmdReadParams(const SCliArgs &args)
{
  if (!args.Format.isEmpty() && args.Format != QLatin1String("json"))
    return Fail(QStringLiteral("read-params prints json"));
  TCommunication link;
  if (!ConnectLink(link, args.Port, 3000))
    return 1;
  SParams params{};
  SParamsExt paramsExt{};
  if (ReadParamBlocks(link, params, paramsExt) != EParamsTransfer::Done)
    return Fail(QStringLiteral("the ECU did not answer the parameter requests"));
  Out() << QJsonDocument(ParamsToJson(params, paramsExt)).toJson(QJsonDocument::Indented);
  return 0;
}

int CmdWriteParams(const SCliArgs &args)
{
  if (args.Operands.size() != 1)
    return Fail(QStringLiteral("write-params needs FILE.json"));
  QFile file(args.Operands[0]);
  if (!file.open(QIODevice::ReadOnly))
    return Fail(QStringLiteral("%1: %2").arg(args.Operands[0], file.errorString()));
  QJsonParseError parseError{};
  const QJsonDocument document = QJsonDocument::fromJson(file.read(1 << 20), &parseError);
  if (!document.isObject())
    return Fail(QStringLiteral("%1: not a JSON object (%2)").arg(args.Operands[0], parseError.errorString()));
  // A document that cannot be written as it stands is refused before the port is opened.
  QString error;
  if (!CheckParamsDocument(document.object(), error))
    return Fail(QStringLiteral("%1: %2; nothing was written").arg(args.Operands[0], error));
  TCommunication link;
  if (!ConnectLink(link, args.Port, 3000))
    return 1;
  const QString identifier = EcuIdentifier(link);
  // Fields the document leaves out keep what the ECU holds; what it holds is the restore point.
  SParamBlocks before;
  if (ReadParamBlocks(link, before) != EParamsTransfer::Done)
    return Fail(QStringLiteral("the ECU did not answer the parameter requests; nothing was written"));
  if (!KeepRestorePointBeforeWrite(args, identifier, QStringLiteral("read-params"), nullptr, &before))
    return 1;
  SParams params = before.Main;
  SParamsExt paramsExt = before.Extra;
  if (!ParamsFromJson(document.object(), params, paramsExt, error))
    return Fail(QStringLiteral("%1: %2; nothing was written").arg(args.Operands[0], error));
  switch (WriteParamBlocks(link, params, paramsExt)) {
  case EParamsTransfer::Done:
  {
    const SParamBlocks written{params, paramsExt, true, true};
    if (const QString why = KeepRestorePoint(identifier, QStringLiteral("write-params"), nullptr, &written); !why.isEmpty())
      Err() << "zolt-cli: no restore point could be kept (" << why << ")\n";
    return 0;
  }
  case EParamsTransfer::NotReadBack:
    return Fail(QStringLiteral("the parameters were written but could not be read back to check them"));
  case EParamsTransfer::Differs:
    return Fail(QStringLiteral("the ECU holds other parameters than were written"));
  case EParamsTransfer::ExtraFailed:
    return Fail(QStringLiteral("the main parameter block was written, the extra block was not: the ECU stopped "
                               "answering; write the parameters again"));
  default:
    return Fail(QStringLiteral("the ECU stopped answering while the main parameter block was written, so neither "
                               "block may be as asked: write the parameters again"));
  }
}
