#pragma once
// TEcuSession: the work of one program with one ECU. It owns the link, the notification list, the
// calibration set (with its origins and undo history), the parameter blocks and the polling thread,
// and knows what the ECU holds for as long as a connection lasts. Its use cases are the only code
// that talks to the ECU for a transfer: read and write the calibrations, read and write the
// parameters, upload firmware. Each runs inside one bracket (polling paused, the editors told that
// a transfer runs, polling resumed), takes a progress callback and a cancel flag, and returns what
// was done, where it stopped and why. The windows ask the questions and report; zolt-cli handles
// its arguments and prints.
//
// What the ECU holds is known block by block: whatever this session read, or wrote and checked by
// reading back, since the port opened. Nothing else writes the ECU while the port is held. The
// knowledge ends when the port closes, when the line falls silent, at a firmware upload and when
// the ECU answers with another identity. Before the first write of a connection what the ECU holds
// is read whole and kept as a restore point; a write that cannot keep it sends nothing unless told
// to go on without one.

#include "files/restorepoints.h"
#include "link/threadcontroller.h"
#include "model/paramblocks.h"
#include "protocol/calibrationimage.h"
#include "session/firmwareupload.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TAllCalibration;
class TCommunication;
class TMessages;
class TOnlineWriter;
class TSerialLine;

class TEcuSession : public QObject {
  Q_OBJECT
public:
  // Progress of a transfer: step of steps; the count of steps may grow once (a write that reads
  // first). Cancelled is asked before each request.
  // How long a transfer waits for the polling thread to pause before it gives up.
  static constexpr int PauseTimeoutMs = 2000;

  struct SControl {
    std::function<void(int step, int steps)> Progress;
    std::function<bool()> Cancelled;
  };

  enum class EOutcome {
    Done,
    NotPaused,         // the polling thread did not pause in time; nothing was sent
    NotConnected,      // the ECU does not answer; nothing was sent
    NothingToWrite,    // nothing holds data; nothing was sent
    NothingChanged,    // the ECU holds what would be written; nothing was sent
    Busy,              // another transfer runs; nothing was sent
    NoRestorePoint,    // what the ECU held could not be kept; nothing was written
    Cancelled,
    NoAnswer,
    Differs,           // the read-back differs from what was written
  };
  enum class EPhase { Reading, Writing, Checking };

  using TParts = decltype(SCalibrationImage::Held);

  struct SWriteOptions {
    // Only the blocks and tables whose bytes differ from what the ECU holds (Ctrl+Shift+W, online
    // edits, zolt-cli without --all); otherwise every one that holds data.
    bool OnlyChanged = false;
    // Only the blocks and tables of these flows and tables (an online edit: what it touched).
    std::optional<TParts> Within;
    bool WithoutRestorePoint = false;
    // An online edit: the editors go on taking edits, only the blocks within are read first when
    // unknown, and the connection's first write keeps the one restore point.
    bool Online = false;
  };

  // What a write of the changes would send.
  struct SChanges {
    TParts Parts;
    int Points = 0;
    int Blocks = 0;
    int Tables = 0;
  };

  struct SResult {
    EOutcome Outcome = EOutcome::Done;
    EPhase Phase = EPhase::Reading;   // where it stopped
    QString FailedAt;                 // the block, table or parameter block, after NoAnswer
    QString Difference;               // the first difference, after Differs
    // Why a restore point could not be kept: after NoRestorePoint the one before the write;
    // after Done the one of the result, which never undoes a transfer that is done.
    QString RestorePointError;
    bool ExtraBlockFailed = false;    // parameters: the main block was written, the extra one not
    bool WroteWithoutRestorePoint = false;   // as asked, after the restore point could not be kept
    int BlocksWritten = 0;
    int TablesWritten = 0;
    bool Ok() const { return Outcome == EOutcome::Done; }
    static SResult With(EOutcome outcome)
    {
      SResult result;
      result.Outcome = outcome;
      return result;
    }
  };

  struct SFirmwareResult {
    bool Started = false;
    bool PortError = false;   // not started because the port did not open (else the file)
    QString StartError;
    int Size = 0;             // bytes of the image, the progress maximum
    SFirmwareOutcome Outcome;
  };

  // packetLogPath: the packet log to write, empty for none. line: the serial line (a scripted one
  // in tests), nullptr for a real port.
  explicit TEcuSession(const QString &packetLogPath = {}, TSerialLine *line = nullptr, QObject *parent = nullptr);
  ~TEcuSession() override;

  TCommunication &Link() const { return *LinkObject; }
  TMessages &Messages() const { return *MessageList; }
  TAllCalibration &Calibrations() const { return *CalibrationSet; }
  SParamBlocks &Params() { return ParamBlocks; }
  const SParamBlocks &Params() const { return ParamBlocks; }
  SParamOrigin &ParamsOrigin() { return ParamsFrom; }
  const SParamOrigin &ParamsOrigin() const { return ParamsFrom; }
  // Online tuning of this session's edits.
  TOnlineWriter &Online() const { return *Writer; }

  // The connection. Open opens the port (the link's port name when empty) at the normal rate;
  // Connect opens it and starts polling, whose last, all-zero record every window receives before
  // Disconnect returns. Disconnect is false when closing reported an error (closed all the same).
  bool Open(const QString &port = {});
  bool Connect(const QString &port = {});
  bool Disconnect();
  bool IsOpen() const;
  bool PausePolling(int timeoutMs = PauseTimeoutMs);
  void ResumePolling();
  bool IsPolling() const;
  // Stops polling without closing the port (the program's end).
  void StopPolling();

  // What the ECU is known to hold in this connection (Held says which flows and tables).
  const SCalibrationImage &Known() const { return KnownImage; }
  // The identifier the ECU gave at this link-up (empty when it has not said).
  QString Identifier();

  SResult ReadCalibrations(const SControl &control);
  // Reads what the ECU holds of which that is not known yet, without touching the model (to know
  // what a write of changes would send).
  SResult ReadUnknown(const SControl &control, const TParts &which);
  // Writes the flows and tables that hold data (all of them, or as the options say), points
  // nobody changed as the ECU's (or a loaded restore point's) own bytes, and checks them by
  // reading back.
  SResult WriteCalibrations(const SControl &control, const SWriteOptions &options);
  SResult WriteCalibrations(const SControl &control) { return WriteCalibrations(control, SWriteOptions{}); }
  // What differs between the model and what the ECU is known to hold (within, when given); parts
  // the ECU is not known to hold count as changed.
  SChanges Changes(const std::optional<TParts> &within = std::nullopt) const;
  // A transfer runs (a use case is inside its bracket).
  bool IsBusy() const { return Busy; }
  // The session that owns a link (the plug-in is handed the link, and reaches its session so).
  static TEcuSession *Of(TCommunication *link);
  SResult ReadParameters(const SControl &control = {});
  SResult WriteParameters(const SControl &control = {}, bool withoutRestorePoint = false);
  // The port named by the link must be closed. firstBlockLimitMs: how long the bootloader may
  // take to ask for its first block (0: as long as it stalls nowhere).
  SFirmwareResult UploadFirmware(const QString &file, const std::function<void(int position, int size)> &progress,
                                 int firstBlockLimitMs = 0);

  // The restore points are kept here; tests may point them elsewhere.
  void SetRestorePointsRoot(const QString &root);

Q_SIGNALS:
  // What the ECU is known to hold has ended (disconnect, silent line, upload, other identity);
  // lastKnown is what it was.
  void KnowledgeForgotten(const SCalibrationImage &lastKnown);

private:
  void StartPolling();
  void Forget();
  // Runs a transfer between pausing and resuming polling, with the editors told; false when the
  // polling did not pause.
  bool Bracket(const std::function<void()> &transfer, bool stopEdits = true);
  // Before a write: the restore point of what the ECU holds, unless one already holds it (or, for
  // an online edit, the connection has written before). Empty when the write may go on.
  QString EnsureRestorePointBefore(bool online);
  // After online edits the ECU holds what no restore point holds: kept when the connection ends.
  void KeepWhatOnlineEditsLeft();
  // The ECU's identity has changed since the knowledge was gathered: it is forgotten.
  void CheckIdentity();
  QString KeepRestorePoint(const QString &kind, const SCalibrationImage *image, const SParamBlocks *params);
  SResult ReadParts(const SControl &control, const TParts &which, int &step, int steps);

  TCommunication *LinkObject = nullptr;
  TMessages *MessageList = nullptr;
  std::unique_ptr<TAllCalibration> CalibrationSet;
  SParamBlocks ParamBlocks;
  SParamOrigin ParamsFrom;
  TOnlineWriter *Writer = nullptr;
  TRestorePoints RestorePoints;
  SCalibrationImage KnownImage;
  std::optional<SParamBlocks> KnownParams;
  QString KnownIdentity;
  bool KnownImageKept = false;    // a restore point holds KnownImage
  bool WroteThisConnection = false;
  bool Busy = false;
  bool KnownParamsKept = false;
  // Owns the polling thread; declared after the link and the list it uses, and stopped in the
  // destructor's body before they go.
  TThreadController Polling;
};
