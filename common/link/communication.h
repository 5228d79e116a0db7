#pragma once
// TCommunication: the one link to the ECU. It owns the serial line, finds framed packets in the
// received bytes, keeps one slot per answer type, frames and sends requests, waits for answers
// with resends, and notices a silent line. Requests may come from the UI thread (transfers) and
// from the polling thread (live data); received bytes are handled on the UI thread.

#include "protocol/bootloaderexchange.h"
#include "protocol/framing.h"
#include "protocol/liverecord.h"
#include "protocol/params.h"
#include "protocol/protocol.h"
#include "protocol/records.h"
#include "link/serialline.h"

#include <QFile>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

class TCommunication : public QObject {
  Q_OBJECT
public:
  static constexpr int DefaultBaudRate = Protocol::NormalBaud;
  static constexpr int LoaderBaudRate = Protocol::LoaderBaud;
  static constexpr int SilentLineMs = 300;
  static constexpr int LooksPerSend = 56;
  static constexpr int MaxResends = 4;
  // Answers with another address than asked, accepted in a row before an operation fails.
  static constexpr int MaxWrongEchoes = 8;

  // line: the serial line to use (taken over); nullptr makes a TBComPort. logPath: the packet
  // log to create, or empty for none.
  explicit TCommunication(QObject *owner = nullptr, const QString &logPath = {}, TSerialLine *line = nullptr);
  ~TCommunication() override;

  // Port.
  bool OpenPort(const QString &portName, qint32 baudRate = DefaultBaudRate);
  QString LastPortError() const;   // the system's reason for the last failed open or close
  // False when the system reported an error while closing; the port is closed all the same.
  bool ClosePort();
  bool IsPortOpen() const;
  bool IsLinkAlive() const;
  void SetLinkAlive(bool alive);
  QString GetPortName() const;
  void SetPortName(const QString &name);
  static QStringList EnumPorts();
  bool IsLogEnabled() const;
  // The packet log asked for is written by another running program: this link records none.
  bool IsLogInUse() const;

  // Packets.
  static bool HasSlot(std::uint8_t type);
  bool SendRequest(const std::uint8_t *data, int length, std::uint8_t answerType);
  void TakeAnswer(SPacket &record, std::uint8_t answerType);
  void PumpMessages();
  // One batch of received bytes (the line delivers them here; tests call it directly).
  void ComRxChar(const QByteArray &batch);

  // Requests. Reads return the bytes copied (0 on failure), writes whether the ECU acknowledged.
  bool WaitAnswer(SPacket &record, std::uint8_t answerType, int length, const std::uint8_t *request);
  bool WaitAnswer(SPacket &record, std::uint8_t answerType, int length, const std::uint8_t *request,
                  const std::function<bool()> &interrupted);
  // Fills info from the live packet; identity receives the ECU identity texts at the first poll
  // after the link came up. Returns whether a live packet came.
  // interrupted, when given, is asked at every look of the wait: true gives the wait up at once
  // (false is returned; a pause of the polling thread does not wait for the next live packet).
  bool ReadInfo(SInfo &info, SVersionFirmware &identity, const std::function<bool()> &interrupted = {});
  // Wakes every wait on another thread for it to look again (at its interruption, for one).
  void WakeWaiters() { NotifyWaiters(); }
  // Live packets received so far, to tell whether one came since a moment.
  std::uint64_t LivePacketCount() const { return LivePackets; }
  // The next live poll asks at once instead of waiting for the ECU's own packet: after a transfer
  // the ECU holds its packets a while, and the displays and a recording should not wait.
  void AskForLiveData() { LiveWanted = true; }
  bool ReadVersion(SVersionFirmware &identity);
  int ReadParameters(SParams &dest);
  bool WriteParameters(const SParams &src);
  int ReadExtraParameters(SParamsExt &dest);
  bool WriteExtraParameters(const SParamsExt &src);
  int ReadCalibrationBlock(std::uint8_t *dest, int capacity, std::uint8_t block, std::uint8_t part);
  bool WriteCalibrationBlock(const std::uint8_t *src, int count, std::uint8_t block, std::uint8_t part);
  bool ReadTable(std::uint8_t *dest, int capacity, std::uint8_t index);
  // The same read, returning the data bytes copied (0 on failure), so that a short answer can be
  // told from a whole one.
  int ReadTableData(std::uint8_t *dest, int capacity, std::uint8_t index);
  bool WriteTable(const std::uint8_t *src, int count, std::uint8_t index);
  void SetAFRCorrection(double value);
  double AFRCorrection() const;
  bool IsIdentified() const;
  SVersionFirmware Identity() const;

  // Firmware upload through the bootloader (unframed, 57600 baud): the exchange itself is
  // TBootloaderExchange; the link opens the line for it and puts its replies on the wire.
  enum class EUploadStart { Started, FileError, BadImage, PortError };
  // Returns the image length (the progress maximum), 0 when the upload did not start; why is
  // in start and error.
  int StartFirmwareUpload(const QString &fileName, const QString &portName, QString *error = nullptr,
                          EUploadStart *start = nullptr);
  void GetFirmwareState(SFW &state) const;
  // How the exchange ended and how far it came, for the reason of a failure.
  const TBootloaderExchange &FirmwareExchange() const { return Loader; }
  void LoaderRxByte(const QByteArray &batch);
  // On the UI thread: handles events until the bootloader's state changes (a command byte came)
  // or timeoutMs pass.
  void WaitForLoader(int timeoutMs);
  // The line's device went away under the open port (cable pulled).
  bool IsLineLost() const { return SerialLine->IsLost(); }
  // Ends bootloader mode after a failure seen by the caller (stall, closed port); the last
  // byte then reads "E".
  void AbortFirmwareUpload();

  TSerialLine &Line() { return *SerialLine; }

Q_SIGNALS:
  void LinkAliveChanged(bool alive);

private:
  struct SSlot {
    std::uint8_t Type;
    SPacket Packet;
  };

  void OpenPacketLog(const QString &path);
  SSlot *SlotOfType(std::uint8_t type);
  void StorePacket(std::uint8_t type, const std::uint8_t *payload, int length);
  void LinkTimeout();
  // The common opening of a request: link alive, stale answer discarded, request sent.
  bool StartRequest(const std::uint8_t *request, int length, std::uint8_t answerType);
  // Waits until an answer whose first echoLength payload bytes equal echo arrives.
  bool WaitEcho(SPacket &record, std::uint8_t answerType, int length, const std::uint8_t *request,
                const std::uint8_t *echo, int echoLength);
  // The requests that name an address (block and part, or a table) which the answer echoes.
  int ReadAddressed(std::uint8_t requestType, std::uint8_t answerType, const std::uint8_t *address, int addressLength,
                    std::uint8_t *dest, int capacity);
  bool WriteAddressed(std::uint8_t requestType, std::uint8_t answerType, const std::uint8_t *address,
                      int addressLength, const std::uint8_t *src, int count);
  int ReadBlock(std::uint8_t requestType, std::uint8_t answerType, std::uint8_t *dest, int size);
  bool WriteBlock(std::uint8_t requestType, std::uint8_t answerType, const std::uint8_t *src, int size);
  bool OnLinkThread() const;
  // Dispatches events on the UI thread up to the deadline, or until a packet is stored or the
  // link changes: until the count of such events is no longer seen.
  void DispatchUntil(std::chrono::steady_clock::time_point until, std::uint64_t seen);
  std::uint64_t LinkEventCount() const;
  // How long one look of a wait lasts for a request of this length on the current line.
  std::chrono::microseconds LookPeriod(int requestLength) const;
  // After one look: the wait's result when it is over (given up, link lost, answer taken).
  std::optional<bool> LookOutcome(SPacket &record, int resends) const;
  // Counts a stored packet or a change of the link and wakes a wait on another thread; a wait on
  // the UI thread sees the count when its event dispatch returns.
  void NotifyWaiters();

  TSerialLine *SerialLine;
  TReceiveWindow Window;
  std::array<SSlot, Protocol::PacketTypes.size()> Slots;
  QTimer LinkTimer;
  QString PortName;
  QString PortError;
  bool LinkAlive = false;
  bool Identified = false;
  SVersionFirmware IdentityRecord;
  double LambdaCorrection = 0.0;
  bool LogEnabled = false;
  QFile PacketLog;
  std::unique_ptr<QLockFile> PacketLogLock;
  bool LogInUse = false;
  std::atomic<int> LineBaud{DefaultBaudRate};
  std::atomic<std::uint64_t> LivePackets{0};
  std::atomic<bool> LiveWanted{false};

  TBootloaderExchange Loader;

  mutable std::mutex SlotLock;
  mutable std::mutex LinkLock;
  mutable std::mutex PortLock;
  mutable std::mutex LogLock;
  mutable std::mutex WaitLock;   // guards LinkEvents only
  std::condition_variable LinkEvent;
  std::uint64_t LinkEvents = 0;
};
