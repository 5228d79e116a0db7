#include "link/readinfo.h"

#include "link/communication.h"
#include "link/messages.h"

TReadInfo::TReadInfo(TMessages *messages, TCommunication *link)
    : Messages(messages), Link(link), Record(MakeZeroInfo())
{
}

void TReadInfo::PauseRequested() { Link->WakeWaiters(); }

bool TReadInfo::Cycle()
{
  const auto interrupted = [this] { return IsPaused() || IsStopRequested(); };
  if (Link->IsLinkAlive()) {
    if (Link->ReadInfo(Record, Identity, interrupted)) {
      Record.Valid = 1;
      Messages->BroadcastInfo(TMessages::EDelivery::Post, Record, Identity);
    } else if (!interrupted()) {
      // A wait that found no live packet is no live data: receivers get a zero record, while
      // the thread keeps the identity it read for the records that follow.
      Messages->BroadcastInfo(TMessages::EDelivery::Post, MakeZeroInfo(), SVersionFirmware{});
    }
  } else {
    Record = MakeZeroInfo();
    Identity = SVersionFirmware{};
    Messages->BroadcastInfo(TMessages::EDelivery::Post, Record, Identity);
  }
  return true;
}
