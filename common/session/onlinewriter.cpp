/*
 * Sends calibration edits to the ECU while online is on, keeping four bit sets over the image's
 * blocks and tables: Queued waits, InFlight is being written, Failed had no confirmed write, and
 * LeftByLink was unsent when the session forgot what the ECU holds. Edits and SendChanges add to
 * Queued, and Schedule starts a single-shot timer whose SendNext writes one part at a time, then
 * schedules again until nothing is queued. When the link comes back, LinkBack rereads the left
 * parts and offers the points that still differ. State compares a point with what the ECU holds or
 * last held.
 */
#include "session/onlinewriter.h"

#include "link/communication.h"
#include "model/calibration.h"
#include "model/calibrationhistory.h"
#include "model/calibrationorigin.h"
#include "model/imagecodec.h"
#include "session/ecusession.h"

#include <QCoreApplication>

namespace {


// The next block (both flows) or table to send, from the first bit set.
TOnlineWriter::TParts FirstPart(const TOnlineWriter::TParts &parts)
{
  // Bits below MapFlows come in pairs, with bit ^ 1 as the partner, so both flows of a block go
  // out together: bit 4 gives bits 4 and 5, and bit 5 gives 5 and 4. A bit at or above MapFlows
  // goes alone, and an empty set gives an empty part.
  TOnlineWriter::TParts part;
  for (std::size_t bit = 0; bit < parts.size(); ++bit)
    if (parts[bit]) {
      part.set(bit);
      if (bit < std::size_t(SCalibrationImage::MapFlows))
        part.set(bit ^ 1);
      break;
    }
  return part;
}

QString WhyNotSent(const TEcuSession::SResult &result)
{
  using EOutcome = TEcuSession::EOutcome;
  switch (result.Outcome) {
  case EOutcome::NotConnected:
    return QCoreApplication::translate("TOnlineWriter", "Zolt does not answer.");
  case EOutcome::NoRestorePoint:
    return QCoreApplication::translate("TOnlineWriter", "No restore point could be kept (%1).").arg(result.RestorePointError);
  case EOutcome::Differs:
    return QCoreApplication::translate("TOnlineWriter", "Zolt holds other values than were sent (%1).").arg(result.Difference);
  case EOutcome::NothingToWrite:
    return QCoreApplication::translate("TOnlineWriter", "There are no calibrations to write.");
  default:
    // Every other outcome names the place where the answer was missing.
    return QCoreApplication::translate("TOnlineWriter", "No answer for %1.").arg(result.FailedAt);
  }
}

}   // namespace

TOnlineWriter::TOnlineWriter(TEcuSession &session) : QObject(&session), Session(session)
{
  Next.setSingleShot(true);
  connect(&Next, &QTimer::timeout, this, &TOnlineWriter::SendNext);
  connect(&Session.Calibrations().History(), &TCalibrationHistory::Edited, this, &TOnlineWriter::Edited);
  connect(&Session, &TEcuSession::KnowledgeForgotten, this, [this](const SCalibrationImage &lastKnown) {
    // What was not in the ECU stays marked against what it held, to be offered when it is back.
    const SCalibrationImage image =
        ImageCodec::Encode(Session.Calibrations(), lastKnown, Session.Calibrations().Origin().LoadedBytes());
    // Everything not confirmed in the ECU moves to LeftByLink, because the sets that held it are
    // cleared below.
    LeftByLink |= Queued | Failed | InFlight;
    if (On)
      LeftByLink |= ImageCodec::ChangedParts(image, lastKnown) & lastKnown.Held;
    Queued.reset();
    Failed.reset();
    LastKnown = lastKnown;
    Q_EMIT StatesChanged();
  });
  connect(&Session.Link(), &TCommunication::LinkAliveChanged, this, [this](bool alive) {
    // A zero-delay timer runs LinkBack after this signal's handling has returned, and only when
    // something is left to check.
    if (alive && On && (LeftByLink | Failed).any())
      QTimer::singleShot(0, this, &TOnlineWriter::LinkBack);
  });
}

void TOnlineWriter::SetOn(bool on)
{
  if (on == On)
    return;
  On = on;
  if (On) {
    // AtStart is the snapshot State compares against to tell what online edits changed.
    AtStart = Session.Known();
    Schedule();
  }
  Q_EMIT OnChanged(On);
  Q_EMIT StatesChanged();
}

void TOnlineWriter::SendChanges()
{
  // Schedule only starts sending while online is on, so parts queued while off wait until it is
  // turned on.
  Queued |= Session.Changes().Parts;
  Schedule();
}

void TOnlineWriter::Edited(const QList<int> &flows)
{
  if (!On)
    return;
  // A send that failed is tried again with the next edit.
  Queued |= ImageCodec::PartsOfFlows(flows) | Failed;
  Failed.reset();
  Q_EMIT StatesChanged();
  Schedule();
}

void TOnlineWriter::Schedule()
{
  // An active timer means a send is already planned, so a second start is never made.
  if (On && Queued.any() && !Next.isActive())
    Next.start(0);
}

void TOnlineWriter::SendNext()
{
  if (!On || InFlight.any() || Queued.none())
    return;
  if (Session.IsBusy()) {   // another transfer: after it
    Next.start(50);
    return;
  }
  // Decision: one live record between two sends, waited for at most 300 ms (a silent line would
  // wait for ever); it costs a send about 40 ms at 9600 baud and keeps the records' gaps within
  // half a second through a run of edits.
  if (SinceLastSend.isValid() && SinceLastSend.elapsed() < 300 && Session.Link().LivePacketCount() == LiveAtLastSend) {
    Next.start(5);
    return;
  }
  const TParts part = FirstPart(Queued);
  // The part leaves Queued and is held in InFlight during the write, so State shows it as Sending.
  Queued &= ~part;
  InFlight = part;
  Q_EMIT StatesChanged();
  TEcuSession::SWriteOptions options;
  options.OnlyChanged = true;
  options.Within = part;
  options.Online = true;
  const TEcuSession::SResult result = Session.WriteCalibrations({}, options);
  LiveAtLastSend = Session.Link().LivePacketCount();
  SinceLastSend.start();
  InFlight.reset();
  switch (result.Outcome) {
  case TEcuSession::EOutcome::Done:
  case TEcuSession::EOutcome::NothingChanged:
    Failed &= ~part;
    break;
  // These outcomes are not failures: the part is queued again and retried after 50 ms.
  case TEcuSession::EOutcome::Busy:
  case TEcuSession::EOutcome::NotPaused:
    Queued |= part;
    Next.start(50);
    break;
  // Any other outcome keeps the part in Failed until the next edit or LinkBack clears it.
  default:
    Failed |= part;
    Failure = WhyNotSent(result);
    Q_EMIT SendFailed(Failure);
    break;
  }
  Q_EMIT StatesChanged();
  Schedule();
}

void TOnlineWriter::LinkBack()
{
  const TParts left = LeftByLink | Failed;
  if (!On || left.none())
    return;
  if (Session.IsBusy()) {
    QTimer::singleShot(100, this, &TOnlineWriter::LinkBack);
    return;
  }
  // What the ECU holds of the blocks the edits touched, then what differs there.
  if (!Session.ReadUnknown({}, left).Ok())
    return;
  LeftByLink.reset();
  Failed.reset();
  const TEcuSession::SChanges changes = Session.Changes(left);
  Q_EMIT StatesChanged();
  if (changes.Points > 0)
    Q_EMIT UnsentAfterReconnect(changes.Points);
}

const SCalibrationImage *TOnlineWriter::ReferenceFor(int bit) const
{
  // What the ECU holds now comes first; the image from before the lost link serves only for parts
  // the lost link left unsent.
  if (Session.Known().Held[std::size_t(bit)])
    return &Session.Known();
  if (LeftByLink[std::size_t(bit)] && LastKnown.Held[std::size_t(bit)])
    return &LastKnown;
  return nullptr;
}

TOnlineWriter::EState TOnlineWriter::State(int group, int index, int flow, int point) const
{
  const ImageCodec::SFlowPlace place = ImageCodec::PlaceOf(group, index, flow);
  const TCalibration *calibration = Session.Calibrations().GetCalibration(group, index);
  const TFlow *f = calibration ? calibration->Flow(flow) : nullptr;
  // A point outside both the flow's count and the place's point count has nothing to show.
  if (place.Bit < 0 || !f || !f->HoldsData() || point < 0 || point >= std::min(f->Count(), place.Points))
    return EState::None;
  const SCalibrationImage *reference = ReferenceFor(place.Bit);
  if (!reference)
    return Failed[std::size_t(place.Bit)] ? EState::Failed : Unsent()[std::size_t(place.Bit)] ? EState::Pending : EState::None;
  const std::uint8_t held = ImageCodec::FlowBytes(*reference, place)[point];
  if (ImageCodec::PointByte(*f, place, point, *reference, Session.Calibrations().Origin().LoadedBytes()) == held)
    return On && AtStart.Held[std::size_t(place.Bit)] && ImageCodec::FlowBytes(AtStart, place)[point] != held
               ? EState::InEcu
               : EState::None;
  if (InFlight[std::size_t(place.Bit)])
    return EState::Sending;
  if (Failed[std::size_t(place.Bit)])
    return EState::Failed;
  return EState::Pending;
}
