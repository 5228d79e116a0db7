#include "link/communication.h"

#include "link/bcomport.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

namespace {

SPacket ZeroPacket()
{
  SPacket p;
  std::memset(&p, 0, sizeof p);
  return p;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}   // namespace

TCommunication::TCommunication(QObject *owner, const QString &logPath, TSerialLine *line)
    : QObject(owner), SerialLine(line ? line : new TBComPort)
{
  SerialLine->setParent(this);
  for (std::size_t k = 0; k < Slots.size(); ++k)
    Slots[k] = SSlot{Protocol::PacketTypes[k], ZeroPacket()};
  connect(SerialLine, &TSerialLine::BytesReceived, this, &TCommunication::ComRxChar);
  LinkTimer.setSingleShot(true);
  LinkTimer.setInterval(SilentLineMs);
  connect(&LinkTimer, &QTimer::timeout, this, &TCommunication::LinkTimeout);
  if (!logPath.isEmpty())
    OpenPacketLog(logPath);
}

void TCommunication::OpenPacketLog(const QString &path)
{
  // The log is this program's alone: a second one started with "/log" must not empty the file
  // the first is writing. The lock is a file beside the log that names the program holding it;
  // one whose program has gone (a crash) is taken over, however old it is.
  PacketLogLock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
  PacketLogLock->setStaleLockTime(0);
  if (!PacketLogLock->tryLock(0)) {
    LogInUse = PacketLogLock->error() == QLockFile::LockFailedError;
    PacketLogLock.reset();
    return;
  }
  PacketLog.setFileName(path);
  // No log is no reason to stop: the program runs on without one.
  // Unbuffered: every record is on disk at once, for a player running beside the session and
  // for whatever a crash would otherwise keep in a buffer.
  LogEnabled = PacketLog.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
  if (!LogEnabled)
    PacketLogLock.reset();
}

TCommunication::~TCommunication()
{
  ClosePort();
  if (PacketLog.isOpen())
    PacketLog.close();
  PacketLogLock.reset();
}

bool TCommunication::OnLinkThread() const { return QThread::currentThread() == thread(); }

// ---------------------------------------------------------------- port

bool TCommunication::OpenPort(const QString &portName, qint32 baudRate)
{
  ClosePort();
  if (!portName.isEmpty())
    SetPortName(portName);
  Window.Clear();
  std::scoped_lock lock(PortLock);
  PortError.clear();
  // One attempt: a port that does not open now is reported, not hammered until it gives in.
  if (!SerialLine->Open(PortName, baudRate, &PortError))
    return false;
  LineBaud = baudRate;
  SerialLine->PurgeInput();
  SerialLine->PurgeOutput();
  return true;
}

QString TCommunication::LastPortError() const
{
  std::scoped_lock lock(PortLock);
  return PortError;
}

bool TCommunication::ClosePort()
{
  SetLinkAlive(false);
  if (OnLinkThread())
    LinkTimer.stop();
  std::scoped_lock lock(PortLock);
  if (!SerialLine->IsOpen())
    return true;
  PortError.clear();
  return SerialLine->Close(&PortError);
}

bool TCommunication::IsPortOpen() const
{
  std::scoped_lock lock(PortLock);
  return SerialLine->IsOpen();
}

bool TCommunication::IsLinkAlive() const
{
  std::scoped_lock lock(LinkLock);
  return LinkAlive;
}

void TCommunication::SetLinkAlive(bool alive)
{
  bool changed;
  {
    std::scoped_lock lock(LinkLock);
    changed = LinkAlive != alive;
    LinkAlive = alive;
    if (!alive) {
      // A second ECU plugged in must never show the first one's identity.
      Identified = false;
      IdentityRecord = SVersionFirmware{};
    }
  }
  if (changed) {
    NotifyWaiters();
    Q_EMIT LinkAliveChanged(alive);
  }
}

QString TCommunication::GetPortName() const
{
  std::scoped_lock lock(PortLock);
  return PortName;
}

void TCommunication::SetPortName(const QString &name)
{
  std::scoped_lock lock(PortLock);
  PortName = name;
}

QStringList TCommunication::EnumPorts() { return TBComPort::EnumPorts(); }

bool TCommunication::IsLogEnabled() const
{
  std::scoped_lock lock(LogLock);
  return LogEnabled;
}

bool TCommunication::IsLogInUse() const { return LogInUse; }

// ---------------------------------------------------------------- packets

bool TCommunication::HasSlot(std::uint8_t type)
{
  return std::find(Protocol::PacketTypes.begin(), Protocol::PacketTypes.end(), type) != Protocol::PacketTypes.end();
}

TCommunication::SSlot *TCommunication::SlotOfType(std::uint8_t type)
{
  for (SSlot &slot : Slots)
    if (slot.Type == type)
      return &slot;
  return nullptr;
}

bool TCommunication::SendRequest(const std::uint8_t *data, int length, std::uint8_t answerType)
{
  try {
    {
      std::scoped_lock lock(SlotLock);
      if (!SlotOfType(answerType))
        return false;
    }
    if (!IsPortOpen())
      return false;
    const std::vector<std::uint8_t> frame = Framing::BuildFrame(data, length);
    // Whatever an earlier request left unsent goes, whichever thread sends this one: the line
    // hands a purge from another thread over to its own, in order before the write.
    SerialLine->PurgeOutput();
    return SerialLine->Write(QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size())));
  } catch (...) {
    return false;
  }
}

void TCommunication::TakeAnswer(SPacket &record, std::uint8_t answerType)
{
  std::scoped_lock lock(SlotLock);
  SSlot *slot = SlotOfType(answerType);
  if (!slot) {
    record.Status = SPacket::Empty;
    return;
  }
  if (slot->Packet.Status != SPacket::Waiting)
    return;
  record = slot->Packet;
  slot->Packet = SPacket::MakeEmpty();
}

void TCommunication::PumpMessages()
{
  // On the polling thread there is nothing to dispatch: answers are stored by the UI thread.
  if (OnLinkThread())
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TCommunication::ComRxChar(const QByteArray &batch)
{
  if (batch.isEmpty())
    return;
  if (Loader.Running()) {
    LoaderRxByte(batch);
    return;
  }
  LinkTimer.stop();
  SetLinkAlive(true);
  // Fed, not scanned whole: a batch of any size loses no packet to the window.
  Window.Feed(reinterpret_cast<const std::uint8_t *>(batch.constData()), int(batch.size()),
              [this](const TReceiveWindow::SFound &p) { StorePacket(p.Type, p.Payload, p.Length); });
  LinkTimer.start();
}

void TCommunication::StorePacket(std::uint8_t type, const std::uint8_t *payload, int length)
{
  SPacket copy;
  {
    std::scoped_lock lock(SlotLock);
    SSlot *slot = SlotOfType(type);
    if (!slot)
      return;
    SPacket &p = slot->Packet;
    std::memset(&p, 0, sizeof p);
    std::memcpy(p.Data, payload, std::size_t(std::clamp(length, 0, SPacket::DataSize)));
    p.Length = length;
    p.Status = SPacket::Waiting;
    p.Type = type;
    copy = p;
  }
  if (type == Protocol::LivePacket)
    ++LivePackets;
  NotifyWaiters();
  std::scoped_lock lock(LogLock);
  if (LogEnabled)
    PacketLog.write(reinterpret_cast<const char *>(&copy), sizeof copy);   // a failed write is not retried
}

void TCommunication::LinkTimeout()
{
  LinkTimer.stop();
  SetLinkAlive(false);
  if (IsPortOpen()) {
    SerialLine->PurgeInput();
    SerialLine->PurgeOutput();
  }
}

// ---------------------------------------------------------------- requests

// The wait before a resend lasts LooksPerSend looks. It ends early the moment something happens
// that may end it: a packet stored (the answer, perhaps) or the link changed. On the UI thread
// the wait dispatches events, so received bytes keep being stored; off it, it sleeps on the
// condition variable. Either way the next request can go out as soon as the answer is stored,
// not at the next look.
bool TCommunication::WaitAnswer(SPacket &record, std::uint8_t answerType, int length, const std::uint8_t *request)
{
  return WaitAnswer(record, answerType, length, request, {});
}

bool TCommunication::WaitAnswer(SPacket &record, std::uint8_t answerType, int length, const std::uint8_t *request,
                                const std::function<bool()> &interrupted)
{
  using Clock = std::chrono::steady_clock;
  const bool dispatch = OnLinkThread();
  const auto lookPeriod = LookPeriod(length);
  int resends = 0;
  auto resendAt = Clock::now() + LooksPerSend * lookPeriod;
  for (;;) {
    const std::uint64_t seen = LinkEventCount();
    TakeAnswer(record, answerType);
    if (Clock::now() >= resendAt) {
      Sleep(5);
      SendRequest(request, length, answerType);
      ++resends;
      resendAt = Clock::now() + LooksPerSend * lookPeriod;
    }
    if (const std::optional<bool> done = LookOutcome(record, resends))
      return *done;
    if (interrupted && interrupted())
      return false;
    if (dispatch)
      DispatchUntil(resendAt, seen);
    else {
      std::unique_lock lock(WaitLock);
      LinkEvent.wait_until(lock, resendAt, [&] { return LinkEvents != seen; });
    }
  }
}

void TCommunication::DispatchUntil(std::chrono::steady_clock::time_point until, std::uint64_t seen)
{
  // The timer only wakes the event loop at the deadline; a received batch wakes it before.
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::PreciseTimer);
  deadline.start(std::max(std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()),
                          std::chrono::milliseconds(0)));
  while (deadline.isActive() && LinkEventCount() == seen)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::uint64_t TCommunication::LinkEventCount() const
{
  std::scoped_lock lock(WaitLock);
  return LinkEvents;
}

std::chrono::microseconds TCommunication::LookPeriod(int requestLength) const
{
  // The looks and resends keep their counts; how long a look lasts follows the line. A 1 ms look
  // resends after about 60 ms, while at 9600 baud a block write alone is 74 ms on the line and
  // its answer may wait behind a live packet: every request would go out twice, and the second
  // copy's answer would meet the next request. So the wait before a resend covers the request,
  // the longest answer and a live packet ahead of it on the line.
  const int lineBytes = requestLength + 7 + SPacket::DataSize + 32;
  const qint64 wireMicroseconds = qint64(lineBytes) * 10 * 1000000 / std::max(LineBaud.load(), 1);
  return std::chrono::microseconds(std::clamp<qint64>(wireMicroseconds / LooksPerSend, 1000, 5000));
}

std::optional<bool> TCommunication::LookOutcome(SPacket &record, int resends) const
{
  if (resends > MaxResends - 1) {
    record = SPacket::MakeEmpty();
    return false;
  }
  if (!IsLinkAlive()) {
    record.Status = SPacket::Empty;
    return false;
  }
  if (record.Status == SPacket::Waiting) {
    record.Status = SPacket::Empty;
    return true;
  }
  return std::nullopt;
}

void TCommunication::NotifyWaiters()
{
  {
    std::scoped_lock lock(WaitLock);
    ++LinkEvents;
  }
  LinkEvent.notify_all();
}

bool TCommunication::StartRequest(const std::uint8_t *request, int length, std::uint8_t answerType)
{
  if (!IsLinkAlive())
    return false;
  // A late answer to an earlier, given-up request must never pass as this one's.
  SPacket stale = SPacket::MakeEmpty();
  TakeAnswer(stale, answerType);
  return SendRequest(request, length, answerType);
}

bool TCommunication::WaitEcho(SPacket &record, std::uint8_t answerType, int length, const std::uint8_t *request,
                              const std::uint8_t *echo, int echoLength)
{
  int wrongEchoes = 0;
  while (std::memcmp(record.Data, echo, std::size_t(echoLength)) != 0) {
    if (!WaitAnswer(record, answerType, length, request))
      return false;
    if (std::memcmp(record.Data, echo, std::size_t(echoLength)) != 0 && ++wrongEchoes > MaxWrongEchoes)
      return false;
  }
  return true;
}

bool TCommunication::ReadInfo(SInfo &info, SVersionFirmware &identity, const std::function<bool()> &interrupted)
{
  SPacket record = SPacket::MakeEmpty();
  const std::uint8_t request = Protocol::RequestLive;
  if (LiveWanted.exchange(false))
    SendRequest(&request, 1, Protocol::LivePacket);
  const bool came = WaitAnswer(record, Protocol::LivePacket, 1, &request, interrupted);
  if (!came && interrupted && interrupted())
    return false;
  bool identify;
  {
    std::scoped_lock lock(LinkLock);
    identify = LinkAlive && !Identified;
  }
  if (identify) {
    SVersionFirmware read;
    if (ReadVersion(read)) {
      std::scoped_lock lock(LinkLock);
      // Identified only when the identity answer came, so a missed answer is asked again.
      if (LinkAlive) {
        IdentityRecord = read;
        Identified = true;
      }
      identity = read;
      info.EcuIdentity.VersionTextRef = 0;
      info.EcuIdentity.IdTextRef = 0;
      info.EcuIdentity.Flags = read.Flags;
    }
  }
  DecodeLivePacket(record, AFRCorrection(), info);
  info.ReadTime = ToDayCount(QDateTime::currentDateTime());
  info.Raw = record;
  return came;
}

bool TCommunication::ReadVersion(SVersionFirmware &identity)
{
  const std::uint8_t request = Protocol::RequestVersion;
  if (!StartRequest(&request, 1, Protocol::VersionPacket))
    return false;
  SPacket record = SPacket::MakeEmpty();
  if (!WaitAnswer(record, Protocol::VersionPacket, 1, &request))
    return false;
  identity = DecodeVersionAnswer(record);
  return true;
}

int TCommunication::ReadBlock(std::uint8_t requestType, std::uint8_t answerType, std::uint8_t *dest, int size)
{
  try {
    if (!StartRequest(&requestType, 1, answerType))
      return 0;
    SPacket record = SPacket::MakeEmpty();
    while (record.Type != answerType)
      if (!WaitAnswer(record, answerType, 1, &requestType))
        return 0;
    std::memcpy(dest, record.Data, std::size_t(size));   // bytes beyond the answer's length are 0
    return record.Length;
  } catch (...) {
    return 0;
  }
}

bool TCommunication::WriteBlock(std::uint8_t requestType, std::uint8_t answerType, const std::uint8_t *src, int size)
{
  try {
    // The largest block written is the main parameter block.
    static_assert(sizeof(SParams) >= sizeof(SParamsExt));
    std::array<std::uint8_t, 1 + sizeof(SParams)> request{};
    request[0] = requestType;
    std::memcpy(request.data() + 1, src, std::size_t(size));
    if (!StartRequest(request.data(), size + 1, answerType))
      return false;
    SPacket record = SPacket::MakeEmpty();
    return WaitAnswer(record, answerType, size + 1, request.data());
  } catch (...) {
    return false;
  }
}

int TCommunication::ReadParameters(SParams &dest)
{
  return ReadBlock(Protocol::RequestParameters, Protocol::ParametersPacket, reinterpret_cast<std::uint8_t *>(&dest), int(sizeof dest));
}

bool TCommunication::WriteParameters(const SParams &src)
{
  return WriteBlock(Protocol::WriteParameters, Protocol::ParametersWritten, reinterpret_cast<const std::uint8_t *>(&src), int(sizeof src));
}

int TCommunication::ReadExtraParameters(SParamsExt &dest)
{
  return ReadBlock(Protocol::RequestExtraParameters, Protocol::ExtraParametersPacket, reinterpret_cast<std::uint8_t *>(&dest), int(sizeof dest));
}

bool TCommunication::WriteExtraParameters(const SParamsExt &src)
{
  return WriteBlock(Protocol::WriteExtraParameters, Protocol::ExtraParametersWritten, reinterpret_cast<const std::uint8_t *>(&src), int(sizeof src));
}

int TCommunication::ReadAddressed(std::uint8_t requestType, std::uint8_t answerType, const std::uint8_t *address,
                                  int addressLength, std::uint8_t *dest, int capacity)
{
  try {
    std::array<std::uint8_t, 3> request{requestType};
    std::memcpy(request.data() + 1, address, std::size_t(addressLength));
    if (!StartRequest(request.data(), addressLength + 1, answerType))
      return 0;
    SPacket record = SPacket::MakeEmpty();
    if (!WaitEcho(record, answerType, addressLength + 1, request.data(), address, addressLength))
      return 0;
    const int count = std::min(record.Length - addressLength, capacity);
    if (count <= 0)
      return 0;
    std::memcpy(dest, record.Data + addressLength, std::size_t(count));
    return count;
  } catch (...) {
    return 0;
  }
}

bool TCommunication::WriteAddressed(std::uint8_t requestType, std::uint8_t answerType, const std::uint8_t *address,
                                    int addressLength, const std::uint8_t *src, int count)
{
  try {
    if (count < 0 || count > Framing::MaxPayload - addressLength)
      return false;
    std::array<std::uint8_t, 3 + Framing::MaxPayload> request{requestType};
    std::memcpy(request.data() + 1, address, std::size_t(addressLength));
    if (count > 0)
      std::memcpy(request.data() + 1 + addressLength, src, std::size_t(count));
    const int length = count + addressLength + 1;
    if (!StartRequest(request.data(), length, answerType))
      return false;
    SPacket record = SPacket::MakeEmpty();
    return WaitEcho(record, answerType, length, request.data(), address, addressLength);
  } catch (...) {
    return false;
  }
}

int TCommunication::ReadCalibrationBlock(std::uint8_t *dest, int capacity, std::uint8_t block, std::uint8_t part)
{
  const std::uint8_t address[2] = {block, part};
  return ReadAddressed(Protocol::RequestBlock, Protocol::BlockPacket, address, 2, dest, capacity);
}

bool TCommunication::WriteCalibrationBlock(const std::uint8_t *src, int count, std::uint8_t block, std::uint8_t part)
{
  const std::uint8_t address[2] = {block, part};
  return WriteAddressed(Protocol::WriteBlock, Protocol::BlockWritten, address, 2, src, count);
}

bool TCommunication::ReadTable(std::uint8_t *dest, int capacity, std::uint8_t index)
{
  return ReadTableData(dest, capacity, index) > 0;
}

int TCommunication::ReadTableData(std::uint8_t *dest, int capacity, std::uint8_t index)
{
  return ReadAddressed(Protocol::RequestTable, Protocol::TablePacket, &index, 1, dest, capacity);
}

bool TCommunication::WriteTable(const std::uint8_t *src, int count, std::uint8_t index)
{
  return WriteAddressed(Protocol::WriteTable, Protocol::TableWritten, &index, 1, src, count);
}

void TCommunication::SetAFRCorrection(double value)
{
  if (value > -1.6 && value < 1.6) {
    std::scoped_lock lock(LinkLock);
    LambdaCorrection = value;
  }
}

double TCommunication::AFRCorrection() const
{
  std::scoped_lock lock(LinkLock);
  return LambdaCorrection;
}

bool TCommunication::IsIdentified() const
{
  std::scoped_lock lock(LinkLock);
  return Identified;
}

SVersionFirmware TCommunication::Identity() const
{
  std::scoped_lock lock(LinkLock);
  return IdentityRecord;
}

// ---------------------------------------------------------------- firmware upload

int TCommunication::StartFirmwareUpload(const QString &fileName, const QString &portName, QString *error,
                                        EUploadStart *start)
{
  auto why = [start](EUploadStart reason) {
    if (start)
      *start = reason;
    return 0;
  };
  // A failed earlier upload must never leave the link answering live data with firmware blocks.
  Loader.Reset();
  QByteArray bytes;
  if (!ReadFirmwareFile(fileName, bytes, error))
    return why(EUploadStart::FileError);
  QByteArray image;
  if (!BuildFirmwareImage(bytes, image, error))
    return why(EUploadStart::BadImage);
  if (!portName.isEmpty())
    SetPortName(portName);
  // Running before the port opens: the bootloader's first byte must not reach the packet window.
  Loader.Start(image);
  if (!OpenPort(GetPortName(), LoaderBaudRate)) {
    Loader.Reset();
    if (error)
      *error = LastPortError();
    return why(EUploadStart::PortError);
  }
  why(EUploadStart::Started);
  return int(image.size());
}

void TCommunication::GetFirmwareState(SFW &state) const { state = Loader.FirmwareState(); }

void TCommunication::AbortFirmwareUpload() { Loader.Abort(); }

void TCommunication::LoaderRxByte(const QByteArray &batch)
{
  // The reply goes out here, in the receive path, the moment the command byte is handled: the
  // next block follows the "K" without waiting for the watch over the upload to wake.
  const TBootloaderExchange::SStep step = Loader.Received(batch);
  if (!step.Reply.isEmpty())
    SerialLine->Write(step.Reply);
  if (step.NormalRate) {
    SerialLine->SetBaudRate(DefaultBaudRate);
    LineBaud = DefaultBaudRate;
  }
  NotifyWaiters();
}

void TCommunication::WaitForLoader(int timeoutMs)
{
  const std::uint64_t seen = LinkEventCount();
  DispatchUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs), seen);
}
