/*
 * Switches online tuning on or off for an editor window and asks the user what that needs. Set
 * stops at once when there is no session, and switching off needs nothing more. Switching on needs
 * a live link. When the session lacks any part of the ECU's data, it asks, then reads either all
 * calibrations (the program holds none) or only the unknown parts, and stays off if that read
 * fails. Changes are counted, online is set on, and the changed points are offered for sending.
 * OfferUnsent asks the same send question and reports through the caller's say callback.
 */
#include "onlineswitch.h"

#include "link/communication.h"
#include "model/calibration.h"
#include "prompts.h"
#include "session/ecusession.h"
#include "session/onlinewriter.h"

#include <QCoreApplication>

namespace {


// Shared by Set and OfferUnsent; true only when the user answers yes, and only then does a caller
// send.
bool AskToSend(QWidget *window, int points)
{
  return TPrompts::Instance().AskYesNo(window, QCoreApplication::translate("TMain", "Attention."), QCoreApplication::translate("OnlineSwitch", "Send the %1 changed points now?").arg(points));
}

}   // namespace

namespace OnlineSwitch {

TEcuSession *SessionOf(TCommunication *link) { return TEcuSession::Of(link); }

bool Set(QWidget *window, TEcuSession *session, bool on, const std::function<void(const QString &)> &say)
{
  if (!session)
    return false;
  if (!on) {
    session->Online().SetOn(false);
    say(QCoreApplication::translate("OnlineSwitch", "Online is off: edits stay in the program until they are written."));
    return true;
  }
  if (!session->Link().IsLinkAlive()) {
    say(QCoreApplication::translate("OnlineSwitch", "Online needs a connection to Zolt: connect first (Ctrl+C)."));
    return false;
  }
  TEcuSession::TParts all;
  all.set();
  // Held is a bit set of parts; XOR with the all-ones set leaves the parts not held, so one
  // missing part is enough to force a read. For example, held 1101 gives 0010.
  if ((session->Known().Held ^ all).any()) {
    // Nothing known of the ECU yet in this connection: it is read first, after the usual question.
    // A program without data takes it whole; one with data keeps it, and learns what to send.
    const bool empty = !session->Calibrations().HoldsData();
    const QString question = empty ? QCoreApplication::translate("TMain", "You are sure to load calibrations from Zolt?")
                                   : QCoreApplication::translate("OnlineSwitch", "Online sends only what differs from what Zolt holds, so Zolt is read first "
                                        "(the calibrations in the program stay as they are). Read now?");
    if (!TPrompts::Instance().AskYesNo(window, QCoreApplication::translate("TMain", "Attention."), question))
      return false;
    say(QCoreApplication::translate("OnlineSwitch", "Reading what Zolt holds…"));
    // With no data in the program, the calibrations are read whole. Otherwise only the parts not
    // yet held are read. FailedAt names the part that got no answer.
    const TEcuSession::SResult read = empty ? session->ReadCalibrations({}) : session->ReadUnknown({}, all);
    if (!read.Ok()) {
      say(QCoreApplication::translate("OnlineSwitch", "Online stays off: Zolt could not be read (no answer for %1).").arg(read.FailedAt));
      return false;
    }
  }
  // Taken before SetOn; nothing is asked when the count is zero.
  const TEcuSession::SChanges changes = session->Changes();
  session->Online().SetOn(true);
  say(QCoreApplication::translate("OnlineSwitch", "Online: every edit goes to Zolt at once and is checked."));
  if (changes.Points > 0 && AskToSend(window, changes.Points))
    session->Online().SendChanges();
  return true;
}

void OfferUnsent(QWidget *window, TEcuSession &session, int points)
{
  if (AskToSend(window, points))
    session.Online().SendChanges();
}

}   // namespace OnlineSwitch
