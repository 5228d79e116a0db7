#include "readlog.h"

#include "logs/datalog.h"
#include "link/messages.h"
#include "prompts.h"

#include <QCoreApplication>

TReadLog::TReadLog(const QString &fileName, TMessages *messages) : FileName(fileName), Messages(messages)
{
  File.setFileName(FileName);
  HasFile = File.open(QIODevice::ReadOnly);
  if (HasFile)
    FRecordCount = DataLog::RecordCountForSize(File.size());
}

void TReadLog::SeekTo(std::int32_t number)
{
  if (number <= 0 || number > FRecordCount)
    return;
  FPlayIndex = number - 1;
  if (IsPaused())
    WakeOnce();
}

bool TReadLog::Cycle()
{
  if (!HasFile)
    return false;
  if (!SignatureChecked) {
    SignatureChecked = true;
    if (!DataLog::ReadSignature(File)) {
      ShowUnsupported();
      return false;
    }
  }
  std::int32_t index = FPlayIndex;
  if (index >= FRecordCount)
    return false;
  SInfo record;
  if (!DataLog::ReadRecord(File, index, record))   // the file shrank under us: nothing partly read is sent
    return false;
  Messages->BroadcastInfo(TMessages::EDelivery::Post, record, SVersionFirmware{});
  // A seek made while paused shows its record and stays there; a seek made meanwhile has moved the
  // index, and that one wins over our own step.
  if (!CycleWhilePaused())
    FPlayIndex.compare_exchange_strong(index, index + 1);
  return true;
}

void TReadLog::AfterLoop()
{
  Messages->BroadcastInfo(TMessages::EDelivery::Post, MakeZeroInfo(), SVersionFirmware{});
  File.close();
}

void TReadLog::ShowUnsupported()
{
  // A box belongs to the UI thread; the playback goes on to its end record without waiting for it.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] { TPrompts::Instance().Inform(nullptr, TReadLog::tr("Attention."), TReadLog::tr("Version of log file is not supported")); },
      Qt::QueuedConnection);
}
