// zolt-cli read-params and write-params: the two parameter blocks as a JSON document of named
// fields in the editor's units, with the raw bytes, so a car's configuration can be kept in a text
// file under version control.

#include "cli.h"
#include "files/paramsjson.h"
#include "model/paramblocks.h"

#include <QFile>
#include <QJsonDocument>
#include <cstring>

int CmdReadParams(const SCliArgs &args)
{
  if (!args.Format.isEmpty() && args.Format != QLatin1String("json"))
    return Fail(QStringLiteral("read-params prints json"));
  TEcuSession session;
  if (!ConnectLink(session.Link(), args.Port, 3000))
    return 1;
  const TEcuSession::SResult read = session.ReadParameters();
  if (!read.Ok())
    return Fail(QStringLiteral("the ECU did not answer the parameter requests"));
  WarnRestorePoint(read);
  Out() << QJsonDocument(ParamsToJson(session.Params().Main, session.Params().Extra)).toJson(QJsonDocument::Indented);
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
  TEcuSession session;
  if (!ConnectLink(session.Link(), args.Port, 3000))
    return 1;
  // Fields the document leaves out keep what the ECU holds; what it holds is the restore point,
  // kept (or refused) by the write.
  if (!session.ReadParameters().Ok())
    return Fail(QStringLiteral("the ECU did not answer the parameter requests; nothing was written"));
  SParamBlocks &blocks = session.Params();
  QStringList held;
  if (!ParamsFromJson(document.object(), blocks.Main, blocks.Extra, error, &held))
    return Fail(QStringLiteral("%1: %2; nothing was written").arg(args.Operands[0], error));
  for (const QString &note : std::as_const(held))
    Err() << "zolt-cli: " << note << '\n';
  const TEcuSession::SResult written = session.WriteParameters({}, args.Has("no-restore-point"));
  switch (written.Outcome) {
  case TEcuSession::EOutcome::Done:
    WarnRestorePoint(written);
    return 0;
  case TEcuSession::EOutcome::Differs:
    return Fail(QStringLiteral("the ECU holds other parameters than were written"));
  case TEcuSession::EOutcome::NoAnswer:
    if (written.Phase == TEcuSession::EPhase::Checking)
      return Fail(QStringLiteral("the parameters were written but could not be read back to check them"));
    if (written.ExtraBlockFailed)
      return Fail(QStringLiteral("the main parameter block was written, the extra block was not: the ECU stopped "
                                 "answering; write the parameters again"));
    return Fail(QStringLiteral("the ECU stopped answering while the main parameter block was written, so neither "
                               "block may be as asked: write the parameters again"));
  default:
    TransferFailed(written, QStringLiteral("writing the parameters"));
    return 1;
  }
}
