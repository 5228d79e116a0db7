/*
 * Carries out the session's use cases against the ECU. Each transfer first refuses while Busy,
 * then runs inside Bracket: polling paused, the calibration set told a transfer runs, polling
 * resumed, live data asked for. Inside, CheckIdentity runs before anything else so that knowledge
 * gathered from another ECU is dropped. KnownImage (with its Held bits) and KnownParams change
 * only after a transfer ends Done. KnownImageKept, KnownParamsKept and WroteThisConnection decide
 * when a restore point is written. Forget ends all knowledge and emits KnowledgeForgotten, but
 * only when something was known.
 */
#include "session/ecusession.h"

#include "link/communication.h"
#include "link/messages.h"
#include "link/readinfo.h"
#include "model/calibration.h"
#include "model/calibrationhistory.h"
#include "model/calibrationorigin.h"
#include "model/imagecodec.h"
#include "session/calibrationtransfer.h"
#include "session/onlinewriter.h"
#include "session/paramstransfer.h"

#include <QCoreApplication>

namespace {

using EOutcome = TEcuSession::EOutcome;
using EPhase = TEcuSession::EPhase;

EOutcome OutcomeOf(TCalibrationTransfer::EResult result)
{
  switch (result) {
  case TCalibrationTransfer::EResult::Done:
    return EOutcome::Done;
  case TCalibrationTransfer::EResult::Cancelled:
    return EOutcome::Cancelled;
  case TCalibrationTransfer::EResult::NoAnswer:
    return EOutcome::NoAnswer;
  case TCalibrationTransfer::EResult::Differs:
    return EOutcome::Differs;
  }
  // Reached only by a value outside the four enumerators, which is then reported as NoAnswer.
  return EOutcome::NoAnswer;
}

QString BlockName(EParamsTransfer failed)
{
  // Any failure other than ExtraFailed is named as the main block.
  return failed == EParamsTransfer::ExtraFailed ? QCoreApplication::translate("TEcuSession", "the extra parameter block")
                                                : QCoreApplication::translate("TEcuSession", "the main parameter block");
}

// What the ECU holds of the blocks a write touched, after the write was checked.
void MergeWritten(SCalibrationImage &known, const SCalibrationImage &written)
{
  // Flows are stepped in pairs, f and f + 1 sharing one block of BlockSize bytes; a written block
  // sets both flows' bits because the whole block went out.
  for (int c = 0; c < SCalibrationImage::Maps; ++c)
    for (int f = 0; f < SCalibrationImage::FlowsPerMap; f += 2)
      if (written.HoldsBlock(c, f)) {
        std::copy_n(written.Block(c, f), SCalibrationImage::BlockSize, known.Block(c, f));
        known.Held.set(std::size_t(SCalibrationImage::FlowBit(c, f)));
        known.Held.set(std::size_t(SCalibrationImage::FlowBit(c, f + 1)));
      }
  for (int t = 0; t < SCalibrationImage::TableCount; ++t)
    if (written.HoldsTable(t)) {
      // Only TableCapacity(t) bytes of the slot are copied, so the rest of known's slot stays as
      // it was.
      std::copy_n(ImageCodec::TableSlot(written, t), ImageCodec::TableCapacity(t), ImageCodec::TableSlot(known, t));
      known.Held.set(std::size_t(SCalibrationImage::TableBit(t)));
    }
}

}   // namespace

TEcuSession::TEcuSession(const QString &packetLogPath, TSerialLine *line, QObject *parent)
    : QObject(parent), LinkObject(new TCommunication(this, packetLogPath, line)), MessageList(new TMessages(this)),
      CalibrationSet(std::make_unique<TAllCalibration>())
{
  // The link and the message list are QObject children of the session, which is how Of finds the
  // session from a link.
  Writer = new TOnlineWriter(*this);
  connect(LinkObject, &TCommunication::LinkAliveChanged, this, [this](bool alive) {
    // A line that falls silent ends the knowledge just as a disconnect does.
    if (!alive)
      Forget();
  });
}

TEcuSession::~TEcuSession()
{
  // Polling stops first because its thread uses the link and the message list. The online edits'
  // restore point is then kept while the link and KnownImage still exist.
  Polling.Stop();
  KeepWhatOnlineEditsLeft();
  // The link closes its port as it goes, which may tell of a lost link: nobody of this session may
  // hear it then, its members are gone by the time the children are deleted.
  delete Writer;
  delete LinkObject;
}

// Gives nullptr for a null link and for a link whose parent is not a TEcuSession.
TEcuSession *TEcuSession::Of(TCommunication *link) { return link ? qobject_cast<TEcuSession *>(link->parent()) : nullptr; }

void TEcuSession::SetRestorePointsRoot(const QString &root) { RestorePoints = TRestorePoints(root); }

// ---------------------------------------------------------------- connection

bool TEcuSession::Open(const QString &port)
{
  // A freshly opened port may reach another ECU, so nothing known from before is carried over.
  Forget();
  return LinkObject->OpenPort(port.isEmpty() ? LinkObject->GetPortName() : port, TCommunication::DefaultBaudRate);
}

bool TEcuSession::Connect(const QString &port)
{
  // Reconnecting on an open port goes through Disconnect, so polling stops and the old knowledge
  // is forgotten first.
  if (IsOpen())
    Disconnect();
  if (!Open(port))
    return false;
  StartPolling();
  return true;
}

void TEcuSession::StartPolling()
{
  // The last record of a connection is all zero and reaches every window before Disconnect
  // returns.
  Polling.Start(std::make_unique<TReadInfo>(MessageList, LinkObject), [this] {
    MessageList->BroadcastInfo(TMessages::EDelivery::Send, MakeZeroInfo(), SVersionFirmware{});
  });
}

bool TEcuSession::Disconnect()
{
  // The join dispatches events, so the zero record posted by the polling thread is delivered
  // before Forget and the port close. The result is only ClosePort's.
  Polling.Stop(TThreadController::EJoin::DispatchEvents);
  Forget();
  return LinkObject->ClosePort();
}

bool TEcuSession::IsOpen() const { return LinkObject->IsPortOpen(); }
bool TEcuSession::IsPolling() const { return Polling.IsRunning(); }
void TEcuSession::StopPolling() { Polling.Stop(); }

bool TEcuSession::PausePolling(int timeoutMs)
{
  // A poll in flight needs the UI thread to receive its answer or notice the silent line, so
  // the wait keeps dispatching; it gives up rather than hang.
  return !IsOpen() || !Polling.IsRunning() || Polling.Pause(timeoutMs);
}

void TEcuSession::ResumePolling()
{
  if (!IsOpen())
    return;
  // A stopped thread cannot be resumed, so polling is started anew; on a closed port nothing is
  // done.
  if (Polling.IsRunning())
    Polling.Resume();
  else
    StartPolling();
}

void TEcuSession::Forget()
{
  // Must come first: it may write a restore point from KnownImage, which the next lines clear.
  KeepWhatOnlineEditsLeft();
  WroteThisConnection = false;
  const bool knew = KnownImage.Held.any() || KnownParams;
  // Copied before the reset, so the signal carries what was known.
  const SCalibrationImage lastKnown = KnownImage;
  KnownImage = SCalibrationImage{};
  KnownParams.reset();
  KnownIdentity.clear();
  KnownImageKept = KnownParamsKept = false;
  // A second Forget finds nothing known and emits nothing.
  if (knew)
    Q_EMIT KnowledgeForgotten(lastKnown);
}

QString TEcuSession::Identifier()
{
  if (LinkObject->IsIdentified())
    return LinkObject->Identity().Id.trimmed();
  // Without polling (zolt-cli) nobody has asked yet.
  SVersionFirmware identity;
  // Up to three ReadVersion calls; empty when none is answered.
  for (int attempt = 0; attempt < 3; ++attempt)
    if (LinkObject->ReadVersion(identity))
      return identity.Id.trimmed();
  return {};
}

void TEcuSession::CheckIdentity()
{
  const QString identity = Identifier();
  // Example: KnownIdentity "A" and the ECU now answers "B", so everything is forgotten and "B" is
  // kept. A silent ECU gives "" and forgets "A" as well. Right after Forget, "" matches and
  // nothing happens.
  if (identity != KnownIdentity) {
    Forget();
    KnownIdentity = identity;
  }
}

QString TEcuSession::KeepRestorePoint(const QString &kind, const SCalibrationImage *image, const SParamBlocks *params)
{
  QString error;
  // A non-null image selects calibrations; otherwise params is used and must not be null.
  const QString kept = image ? RestorePoints.KeepCalibrations(KnownIdentity, kind, *image, &error)
                             : RestorePoints.KeepParams(KnownIdentity, kind, *params, &error);
  // A non-empty path means the point was kept, so no error is returned.
  if (!kept.isEmpty())
    return {};
  return error.isEmpty() ? QCoreApplication::translate("TEcuSession", "the restore point could not be written") : error;
}

bool TEcuSession::Bracket(const std::function<void()> &transfer, bool stopEdits)
{
  // Nothing runs when polling does not pause, and Busy stays false.
  if (!PausePolling())
    return false;
  // Each use case checks Busy before calling Bracket, so one started while this one runs returns
  // Busy.
  Busy = true;
  // An online edit takes its bytes before it starts: the editors may go on meanwhile.
  CalibrationSet->SetTransferRunning(stopEdits);
  transfer();
  CalibrationSet->SetTransferRunning(false);
  Busy = false;
  ResumePolling();
  LinkObject->AskForLiveData();
  return true;
}

// ---------------------------------------------------------------- calibrations

TEcuSession::SResult TEcuSession::ReadCalibrations(const SControl &control)
{
  if (Busy)
    return SResult::With(EOutcome::Busy);
  SResult result;
  SCalibrationImage image;
  const bool ran = Bracket([&] {
    CheckIdentity();
    // Steps is 48 + 7 = 55; the callback reports step of 55, and nothing when Progress is unset.
    TCalibrationTransfer transfer(
        *LinkObject, [&](int step) { control.Progress ? control.Progress(step, TCalibrationTransfer::Steps) : void(); },
        control.Cancelled);
    result.Outcome = OutcomeOf(transfer.Read(image));
    result.FailedAt = transfer.FailedAt();
  });
  if (!ran)
    return SResult::With(EOutcome::NotPaused);
  // A read that ended early changes nothing: the model is only touched by a complete image.
  if (!result.Ok())
    return result;
  // A complete read replaces the knowledge whole. The model, its ECU origin and the cleared undo
  // history then follow it.
  KnownImage = image;
  ImageCodec::Decode(image, *CalibrationSet);
  CalibrationSet->Origin().SetEcuRead(image);
  CalibrationSet->History().Clear();
  MessageList->BroadcastCalibrationChanged(TMessages::EDelivery::Post);
  result.RestorePointError = KeepRestorePoint(QStringLiteral("read"), &KnownImage, nullptr);
  // A failed restore point does not undo the read; the flag only says whether a point holds
  // KnownImage.
  KnownImageKept = result.RestorePointError.isEmpty();
  return result;
}

TEcuSession::SResult TEcuSession::ReadParts(const SControl &control, const TParts &which, int &step, int steps)
{
  SResult result;
  // unknown is which minus what Held already marks; when nothing is left, Done is returned with
  // step unchanged.
  TParts unknown = KnownImage.Held;
  unknown.flip();
  unknown &= which;
  if (unknown.none())
    return result;
  TCalibrationTransfer transfer(
      *LinkObject, [&](int s) { control.Progress ? control.Progress(step + s, steps) : void(); }, control.Cancelled);
  // Read into a copy so a failed or cancelled read leaves KnownImage as it was.
  SCalibrationImage read = KnownImage;
  result.Outcome = OutcomeOf(transfer.ReadParts(read, unknown));
  result.FailedAt = transfer.FailedAt();
  if (result.Ok()) {
    KnownImage = read;
    // The knowledge grew beyond what any restore point holds.
    KnownImageKept = false;
  }
  // Advanced even after a failure. Example: both flows of one block and one table unknown means
  // two requests, so step goes from 0 to 2.
  step += TCalibrationTransfer::PartsToRead(unknown);
  return result;
}

TEcuSession::SResult TEcuSession::ReadUnknown(const SControl &control, const TParts &which)
{
  if (Busy)
    return SResult::With(EOutcome::Busy);
  SResult result;
  const bool ran = Bracket([&] {
    // Identity first: a changed ECU empties KnownImage, so the step count below includes
    // everything.
    CheckIdentity();
    TParts unknown = KnownImage.Held;
    unknown.flip();
    int step = 0;
    result = ReadParts(control, which, step, TCalibrationTransfer::PartsToRead(unknown & which));
  });
  return ran ? result : SResult::With(EOutcome::NotPaused);
}

QString TEcuSession::EnsureRestorePointBefore(bool online)
{
  // One restore point of what the ECU held before a connection's online edits, none for each;
  // every other write keeps what the ECU holds right before it.
  if (KnownImageKept || (online && WroteThisConnection))
    return {};
  // Kind "read", because it holds what the ECU had before the write.
  const QString why = KeepRestorePoint(QStringLiteral("read"), &KnownImage, nullptr);
  KnownImageKept = why.isEmpty();
  return why;
}

void TEcuSession::KeepWhatOnlineEditsLeft()
{
  // Only after a write in this connection and with something known that no restore point holds
  // yet.
  if (WroteThisConnection && !KnownImageKept && KnownImage.Held.any())
    KnownImageKept = KeepRestorePoint(QStringLiteral("write"), &KnownImage, nullptr).isEmpty();
}

TEcuSession::SChanges TEcuSession::Changes(const std::optional<TParts> &within) const
{
  // The model encoded over KnownImage, so points nobody changed take the ECU's bytes (or those of
  // a loaded restore point).
  const SCalibrationImage image = ImageCodec::Encode(*CalibrationSet, KnownImage, CalibrationSet->Origin().LoadedBytes());
  SChanges changes;
  changes.Parts = ImageCodec::ChangedParts(image, KnownImage);
  if (within)
    changes.Parts &= *within;
  changes.Points = ImageCodec::ChangedPoints(image, KnownImage, changes.Parts);
  changes.Blocks = TCalibrationTransfer::PartsToRead(changes.Parts);
  for (int t = 0; t < SCalibrationImage::TableCount; ++t)
    if (changes.Parts[std::size_t(SCalibrationImage::TableBit(t))])
      ++changes.Tables;
  // PartsToRead counts tables too. Example: 3 blocks and 2 tables give 5, so Blocks becomes 3 and
  // Tables 2.
  changes.Blocks -= changes.Tables;
  return changes;
}

TEcuSession::SResult TEcuSession::WriteCalibrations(const SControl &control, const SWriteOptions &options)
{
  // A fresh program's flows are placeholders: sent, they would wipe the car's maps.
  if (!CalibrationSet->HoldsData())
    return SResult::With(EOutcome::NothingToWrite);
  // Checked before Busy, so a dead link reports NotConnected even while a transfer runs.
  if (!LinkObject->IsLinkAlive())
    return SResult::With(EOutcome::NotConnected);
  if (Busy)
    return SResult::With(EOutcome::Busy);
  SResult result;
  SCalibrationImage image;
  const bool ran = Bracket(
      [&] {
        CheckIdentity();
        TParts all;
        all.set();
        // An online edit with Within reads only its parts; any other write reads the whole ECU
        // first, so the restore point holds everything.
        const TParts toRead = options.Online && options.Within ? *options.Within : all;
        TParts unknown = KnownImage.Held;
        unknown.flip();
        // Reads plus 55 writing and 55 checking steps. Example: nothing unknown gives 110, and one
        // unknown block gives 111.
        const int steps = TCalibrationTransfer::PartsToRead(unknown & toRead) + 2 * TCalibrationTransfer::Steps;
        int step = 0;
        // What the ECU holds, before its first write in this connection: the restore point, and
        // the bytes that every point nobody changed goes back as.
        if (result = ReadParts(control, toRead, step, steps); !result.Ok())
          return;
        if (const QString why = EnsureRestorePointBefore(options.Online); !why.isEmpty()) {
          result.RestorePointError = why;
          if (!options.WithoutRestorePoint) {
            result.Outcome = EOutcome::NoRestorePoint;
            return;
          }
          result.WroteWithoutRestorePoint = true;
        }
        image = ImageCodec::Encode(*CalibrationSet, KnownImage, CalibrationSet->Origin().LoadedBytes());
        // After the read, KnownImage holds every part of toRead, so the comparison is against real
        // ECU bytes.
        TParts send = options.OnlyChanged ? ImageCodec::ChangedParts(image, KnownImage) : image.Held;
        if (options.Within)
          send &= *options.Within;
        // Narrowing Held decides what WriteChecked sends.
        image.Held &= send;
        if (image.Held.none()) {
          result.Outcome = EOutcome::NothingChanged;
          return;
        }
        TCalibrationTransfer transfer(
            *LinkObject, [&](int s) { control.Progress ? control.Progress(step + s, steps) : void(); },
            control.Cancelled);
        const TCalibrationTransfer::SWriteResult written = transfer.WriteChecked(image);
        result.Outcome = OutcomeOf(written.Result);
        result.Phase = written.Phase == TCalibrationTransfer::EPhase::Writing ? EPhase::Writing : EPhase::Checking;
        result.FailedAt = written.FailedAt;
        result.Difference = written.Difference;
        if (result.Outcome != EOutcome::Done)
          return;
        // Counted from what was sent; PartsToRead includes tables, which are subtracted below.
        result.BlocksWritten = TCalibrationTransfer::PartsToRead(image.Held);
        for (int t = 0; t < SCalibrationImage::TableCount; ++t)
          result.TablesWritten += image.HoldsTable(t) ? 1 : 0;
        result.BlocksWritten -= result.TablesWritten;
      },
      !options.Online);
  if (!ran)
    return SResult::With(EOutcome::NotPaused);
  if (!result.Ok())
    return result;
  // Only on Done: the checked bytes become knowledge.
  MergeWritten(KnownImage, image);
  CalibrationSet->Origin().MergeEcuWritten(image);
  WroteThisConnection = true;
  // The values are the same, but what is kept nowhere else has changed: the windows' marks.
  MessageList->BroadcastCalibrationChanged(TMessages::EDelivery::Post);
  if (options.Online) {
    // No restore point after each online write: KeepWhatOnlineEditsLeft keeps one when the
    // connection's knowledge ends.
    KnownImageKept = false;
    return result;
  }
  if (const QString why = KeepRestorePoint(QStringLiteral("write"), &KnownImage, nullptr); !why.isEmpty())
    result.RestorePointError = why;
  KnownImageKept = result.RestorePointError.isEmpty();
  return result;
}

// ---------------------------------------------------------------- parameters

TEcuSession::SResult TEcuSession::ReadParameters(const SControl &)
{
  if (Busy)
    return SResult::With(EOutcome::Busy);
  SResult result;
  SParamBlocks blocks;
  const bool ran = Bracket([&] {
    CheckIdentity();
    // Progress and cancel are not used; the parameter transfer runs without them.
    const EParamsTransfer read = ReadParamBlocks(*LinkObject, blocks);
    if (read != EParamsTransfer::Done) {
      result.Outcome = EOutcome::NoAnswer;
      result.FailedAt = BlockName(read);
    }
  });
  if (!ran)
    return SResult::With(EOutcome::NotPaused);
  if (!result.Ok())
    return result;
  // The edited copy, its ECU origin and the knowledge all become the read blocks.
  ParamBlocks = blocks;
  ParamsFrom.Ecu = blocks;
  KnownParams = blocks;
  result.RestorePointError = KeepRestorePoint(QStringLiteral("read-params"), nullptr, &blocks);
  KnownParamsKept = result.RestorePointError.isEmpty();
  return result;
}

TEcuSession::SResult TEcuSession::WriteParameters(const SControl &, bool withoutRestorePoint)
{
  if (!ParamBlocks.HoldsData())
    return SResult::With(EOutcome::NothingToWrite);
  if (!LinkObject->IsLinkAlive())
    return SResult::With(EOutcome::NotConnected);
  if (Busy)
    return SResult::With(EOutcome::Busy);
  SResult result;
  const SParamBlocks blocks = ParamBlocks;
  const bool ran = Bracket([&] {
    CheckIdentity();
    // Without knowledge the ECU's blocks are read first, so the restore point holds what it had
    // before.
    if (!KnownParams) {
      SParamBlocks ecu;
      if (const EParamsTransfer read = ReadParamBlocks(*LinkObject, ecu); read != EParamsTransfer::Done) {
        result = SResult::With(EOutcome::NoAnswer);
        result.FailedAt = BlockName(read);
        return;
      }
      KnownParams = ecu;
      KnownParamsKept = false;
    }
    // Example: a restore point fails and withoutRestorePoint is false, so nothing is sent and the
    // outcome is NoRestorePoint.
    if (!KnownParamsKept) {
      result.RestorePointError = KeepRestorePoint(QStringLiteral("read-params"), nullptr, &*KnownParams);
      KnownParamsKept = result.RestorePointError.isEmpty();
      if (!KnownParamsKept && !withoutRestorePoint) {
        result.Outcome = EOutcome::NoRestorePoint;
        return;
      }
      result.WroteWithoutRestorePoint = !KnownParamsKept;
    }
    result.Phase = EPhase::Writing;
    switch (const EParamsTransfer written = WriteParamBlocks(*LinkObject, blocks)) {
    case EParamsTransfer::Done:
      break;
    case EParamsTransfer::MainFailed:
    case EParamsTransfer::ExtraFailed:
      result.Outcome = EOutcome::NoAnswer;
      result.FailedAt = BlockName(written);
      // The main block went out and was answered; what the ECU made of it is not known.
      result.ExtraBlockFailed = written == EParamsTransfer::ExtraFailed && blocks.HoldsMain;
      // After any failed or unchecked write the ECU's blocks are no longer known.
      KnownParams.reset();
      break;
    case EParamsTransfer::NotReadBack:
      result.Outcome = EOutcome::NoAnswer;
      result.Phase = EPhase::Checking;
      KnownParams.reset();
      break;
    case EParamsTransfer::Differs:
      result.Outcome = EOutcome::Differs;
      result.Phase = EPhase::Checking;
      KnownParams.reset();
      break;
    }
  });
  if (!ran)
    return SResult::With(EOutcome::NotPaused);
  if (!result.Ok())
    return result;
  // KnownParams is set here: it was known or just read, and it is reset only on paths that
  // returned above. Only the blocks that went out replace their part.
  if (blocks.HoldsMain)
    KnownParams->Main = blocks.Main;
  if (blocks.HoldsExtra)
    KnownParams->Extra = blocks.Extra;
  ParamsFrom.Ecu = blocks;
  if (const QString why = KeepRestorePoint(QStringLiteral("write-params"), nullptr, &*KnownParams); !why.isEmpty())
    result.RestorePointError = why;
  KnownParamsKept = result.RestorePointError.isEmpty();
  return result;
}

// ---------------------------------------------------------------- firmware

TEcuSession::SFirmwareResult TEcuSession::UploadFirmware(const QString &file,
                                                         const std::function<void(int position, int size)> &progress,
                                                         int firstBlockLimitMs)
{
  // New firmware may lay out its memory anew: nothing known of the old one holds.
  Forget();
  SFirmwareResult result;
  // Starts as FileError, so PortError is set only when the start reports a port failure.
  TCommunication::EUploadStart start = TCommunication::EUploadStart::FileError;
  result.Size = LinkObject->StartFirmwareUpload(file, LinkObject->GetPortName(), &result.StartError, &start);
  // A size above zero is what marks the upload as started.
  result.Started = result.Size > 0;
  result.PortError = start == TCommunication::EUploadStart::PortError;
  if (!result.Started)
    return result;
  // No Bracket: the port must already be closed, so there is no polling to pause; only the editors
  // are told.
  CalibrationSet->SetTransferRunning(true);
  result.Outcome = WatchFirmwareUpload(
      *LinkObject, [&](int position) { progress ? progress(position, result.Size) : void(); }, firstBlockLimitMs);
  CalibrationSet->SetTransferRunning(false);
  return result;
}
