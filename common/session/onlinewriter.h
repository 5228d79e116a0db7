#pragma once
// Online tuning: while it is on, every edit of the calibrations (a typed value, a step, an edit
// of a block, a paste, an undo or redo, a drag released in the graphic editor, fuel corrections
// taken) goes to the ECU at once, the blocks and tables it touched, and is checked by reading
// back. Edits that come faster than the line are coalesced: a touched block waits at most once,
// and goes out with its bytes as they are when its turn comes; a live record goes through
// between two sends, so that the displays and a recording never stop for long. A send that fails keeps the edit
// and says why; the next edit (or a write of the changes) tries again. The link lost, the edits
// not in the ECU stay marked against what it held; back, they are offered again.
//
// One per session, shared by every window: online is on or off for the program, whichever editor
// turned it.

#include "protocol/calibrationimage.h"

#include <QList>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class TEcuSession;

class TOnlineWriter : public QObject {
  Q_OBJECT
public:
  using TParts = decltype(SCalibrationImage::Held);

  // What a point of the model is to the ECU, for the windows to show.
  enum class EState {
    None,      // nothing to tell: the ECU holds it as it was, or nothing is known
    Pending,   // changed, not in the ECU
    Sending,   // on its way
    Failed,    // a send failed (FailureText says why); the next edit tries again
    InEcu,     // changed while online, in the ECU and checked
  };

  explicit TOnlineWriter(TEcuSession &session);

  bool IsOn() const { return On; }
  void SetOn(bool on);
  // Sends every change the ECU does not hold yet (after "Send the N changed points now?").
  void SendChanges();
  bool IsSending() const { return InFlight.any(); }
  // Blocks and tables with edits that are not in the ECU (queued, failed or left by a lost link).
  TParts Unsent() const { return Queued | Failed | LeftByLink; }

  EState State(int group, int index, int flow, int point) const;
  const QString &FailureText() const { return Failure; }

Q_SIGNALS:
  void OnChanged(bool on);
  // A point's state changed: the windows repaint.
  void StatesChanged();
  void SendFailed(const QString &why);
  // The link is back and the ECU does not hold points edited before it was lost: to be offered.
  void UnsentAfterReconnect(int points);

private:
  void Edited(const QList<int> &flows);
  void Schedule();
  void SendNext();
  void LinkBack();
  // The reference a point is compared with: what the ECU holds, or held before the link was lost.
  const SCalibrationImage *ReferenceFor(int bit) const;

  TEcuSession &Session;
  bool On = false;
  TParts Queued, InFlight, Failed, LeftByLink;
  QString Failure;
  // What the ECU held when online went on and before the link was lost, for telling what online
  // edits changed and what a lost link left unsent.
  SCalibrationImage AtStart;
  SCalibrationImage LastKnown;
  QTimer Next;
  // Between two sends one live record goes through, so that the displays and a recording go on
  // through a run of edits (the ECU holds its own live packets a while after each answer).
  std::uint64_t LiveAtLastSend = 0;
  QElapsedTimer SinceLastSend;
};
