#include "link/bcomport.h"

#include "link/serialports.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <poll.h>
#endif

TBComPort::TBComPort(QObject *parent) : TSerialLine(parent)
{
  connect(&Port, &QSerialPort::readyRead, this, &TBComPort::ReadBatch);
  // Line errors are not the link's business: a framing error only costs the bytes it spoiled,
  // and the receive window skips them. A device that vanished (cable pulled, adapter gone) is
  // let go of quietly but the port stays open for the program: the link goes silent, and the
  // user ends it with Disconnect as after any lost line.
  connect(&Port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
    if (e == QSerialPort::ResourceError && Port.isOpen()) {
      Lost.store(true);
      Port.close();
    }
  });
}

TBComPort::~TBComPort() { Close(nullptr); }

bool TBComPort::Open(const QString &name, qint32 baudRate, QString *error)
{
  if (Port.isOpen())
    Close(nullptr);
  Lost.store(false);
  // A by-id name is opened as the device it leads to: the port's lock is the device's, so two
  // programs cannot share one adapter by calling it by two names.
  const QString device = SerialPorts::Resolve(name);
  Port.setPortName(device);
  Port.setBaudRate(baudRate);
  Port.setDataBits(QSerialPort::Data8);
  Port.setParity(QSerialPort::NoParity);
  Port.setStopBits(QSerialPort::OneStop);
  Port.setFlowControl(QSerialPort::NoFlowControl);
  if (!Port.open(QIODevice::ReadWrite)) {
    if (error) {
      const auto failure = SerialPorts::Classify(device, Port.error() == QSerialPort::PermissionError,
                                                 Port.error() == QSerialPort::DeviceNotFoundError);
      *error = SerialPorts::OpenFailureText(failure, Port.errorString(), QFileInfo(device).group());
    }
    Port.clearError();
    return false;
  }
  // A pseudo-terminal has no modem lines; failing to raise them is not a failure to open.
  Port.setDataTerminalReady(true);
  Port.setRequestToSend(true);
  Port.clearError();
  SizeDriverBuffers();
  Port.clear(QSerialPort::AllDirections);
  Opened.store(true);
  return true;
}

void TBComPort::SizeDriverBuffers()
{
#ifdef Q_OS_WIN
  // A hint the driver may round up; a driver that refuses keeps its own sizes, and the port
  // works all the same.
  ::SetupComm(reinterpret_cast<HANDLE>(Port.handle()), DriverBufferSize, DriverBufferSize);
#else
  // Linux has no such call: the terminal layer's receive buffer (4096 bytes) and the transmit
  // buffer of the UART or USB-serial driver (a page or a fixed FIFO) are sized by the kernel, and
  // user space can only read how full they are (TIOCINQ, TIOCOUTQ). QSerialPort's read buffer
  // is no driver buffer, and bounding it only adds a way to stall reading; it stays unbounded.
#endif
}

bool TBComPort::Close(QString *error)
{
  Opened.store(false);
  if (!Port.isOpen())
    return true;
  // Only what closing itself reports: restoring the line's settings, releasing the device.
  Port.clearError();
  Port.close();
  const bool closed = Port.error() == QSerialPort::NoError;
  if (!closed && error)
    *error = Port.errorString();
  Port.clearError();
  return closed;
}

bool TBComPort::IsLost() const
{
  if (Lost.load())
    return true;
#ifndef Q_OS_WIN
  // A device that went away is seen by a read only as the end of the input, which QSerialPort
  // does not report, and by a write, which the upload has no reason to make while it waits for
  // the bootloader: the hang-up the terminal reports is asked for instead.
  if (QThread::currentThread() == thread() && Port.isOpen()) {
    pollfd line{int(Port.handle()), 0, 0};
    if (::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)))
      return true;
  }
#endif
  return false;
}

bool TBComPort::SetBaudRate(qint32 baudRate) { return Port.setBaudRate(baudRate); }

bool TBComPort::Write(const QByteArray &bytes)
{
  if (!IsOpen())
    return false;
  if (QThread::currentThread() == thread()) {
    WriteNow(bytes);
    return true;
  }
  // QSerialPort belongs to its own thread; a write from the polling thread is handed over.
  QMetaObject::invokeMethod(this, [this, bytes] { WriteNow(bytes); }, Qt::QueuedConnection);
  return true;
}

void TBComPort::WriteNow(const QByteArray &bytes)
{
  if (!Port.isOpen())
    return;
  Port.write(bytes);
  // QSerialPort would hand the bytes to the driver only on the next pass of the event loop; the
  // ECU answers no sooner than it has the whole request, so every pass saved is turnaround saved.
  Port.flush();
}

void TBComPort::PurgeInput() { Clear(QSerialPort::Input); }

void TBComPort::PurgeOutput() { Clear(QSerialPort::Output); }

void TBComPort::Clear(QSerialPort::Directions directions)
{
  auto clear = [this, directions] {
    if (Port.isOpen())
      Port.clear(directions);
  };
  if (QThread::currentThread() == thread())
    clear();
  else
    // Queued like a write from that thread, so a purge before a write is done before it.
    QMetaObject::invokeMethod(this, clear, Qt::QueuedConnection);
}

void TBComPort::ReadBatch()
{
  BatchQueued = false;
  if (!Port.isOpen())
    return;
  const QByteArray batch = Port.read(BatchSize);
  // readyRead does not fire again for bytes already buffered: come back for them at once,
  // after whatever else waits in the event queue.
  if (Port.bytesAvailable() > 0 && !BatchQueued) {
    BatchQueued = true;
    QMetaObject::invokeMethod(this, &TBComPort::ReadBatch, Qt::QueuedConnection);
  }
  if (!batch.isEmpty())
    Q_EMIT BytesReceived(batch);
}

QStringList TBComPort::EnumPorts()
{
  QStringList names;
  for (const SSerialPort &port : TSerialPorts().Present())
    names << port.Name;
  return names;
}
