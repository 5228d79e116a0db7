#pragma once
// Turning online tuning on and off from an editor (the table, the graphic editor), with the
// questions it needs: what the ECU holds is read first when nothing of it is known in this
// connection, and the changes made before are offered to be sent.

#include <QString>
#include <functional>

class QWidget;
class TCommunication;
class TEcuSession;

namespace OnlineSwitch {

// The session of the link the plug-in was handed; nullptr where there is none (a window on its own
// in a test), and online cannot go on.
TEcuSession *SessionOf(TCommunication *link);
// Turns online on or off; say tells the window's status line. False when it stays off.
bool Set(QWidget *window, TEcuSession *session, bool on, const std::function<void(const QString &)> &say);
// The link came back with edits the ECU does not hold: offers to send them.
void OfferUnsent(QWidget *window, TEcuSession &session, int points);

}   // namespace OnlineSwitch
