#pragma once
// A serial port over QSerialPort: received bytes come out on the port's (UI) thread in ordered
// batches of at most 96 bytes; writes may come from any thread.

#include "link/serialline.h"

#include <QSerialPort>
#include <atomic>

class TBComPort : public TSerialLine {
  Q_OBJECT
public:
  static constexpr int BatchSize = 96;
  static constexpr int DriverBufferSize = 2048;

  explicit TBComPort(QObject *parent = nullptr);
  ~TBComPort() override;

  bool Open(const QString &name, qint32 baudRate, QString *error) override;
  bool Close(QString *error) override;
  bool IsOpen() const override { return Opened.load(); }
  bool SetBaudRate(qint32 baudRate) override;
  bool Write(const QByteArray &bytes) override;
  void PurgeInput() override;
  void PurgeOutput() override;
  bool IsLost() const override;

  // Names of the serial ports present on the computer, by-id where the system gives one.
  static QStringList EnumPorts();

private:
  void ReadBatch();
  // The driver's receive and transmit buffers, DriverBufferSize each, where the system lets
  // a program size them.
  void SizeDriverBuffers();
  void WriteNow(const QByteArray &bytes);
  // Any thread: a call from another thread is handed to the port's own.
  void Clear(QSerialPort::Directions directions);

  QSerialPort Port;
  std::atomic<bool> Opened{false};
  std::atomic<bool> Lost{false};
  bool BatchQueued = false;
};
