#include "ecuresponder.h"

#include "ecumemory.h"
#include "enginemodel.h"
#include "faultinjector.h"
#include "packetreplay.h"
#include "transmitter.h"

#include <algorithm>

namespace {

int NextTable(int table)
{
  const auto &numbers = TEcuMemory::TableNumbers;
  const int slot = TEcuMemory::TableSlot(table);
  return numbers[(slot + 1) % numbers.size()];
}

}   // namespace

int TEcuResponder::Feed(const std::uint8_t *bytes, int n, std::int64_t nowMs)
{
  return Window.Feed(bytes, n, [&](const TReceiveWindow::SFound &p) { Handle(p.Type, p.Payload, p.Length, nowMs); });
}

void TEcuResponder::Handle(std::uint8_t type, const std::uint8_t *payload, int length, std::int64_t nowMs)
{
  std::vector<std::uint8_t> answer;
  bool wrote = false;
  const bool answered = Answer(type, payload, length, nowMs, answer, &wrote);
  if (wrote && MemoryWritten)
    MemoryWritten();
  if (!answered)
    return;
  // A dropped answer is lost on the line: a write has still been stored. The decision is drawn
  // for every request, so the same requests meet the same drops whatever the timing.
  if (Faults.DropAnswer())
    return;
  const std::uint8_t answerType = Protocol::AnswerTo(Protocol::ERequest(type));
  // Like the ECU's single transmit buffer: a resent request whose answer is still waiting or on
  // its way out gets no second one. Queueing one answer per resend would pile up more bytes than
  // 9600 baud carries, and every later answer would come too late.
  if (Out.Waiting(answerType))
    return;
  // The request still goes to the memory (a write is kept), but the recorded session's answer is
  // what the manager sees; only an answer that goes out takes one from the log.
  if (Replay)
    Replay->Next(answerType, answer);
  if (const int keep = Faults.Settings().ShortAnswers; keep >= 0) {
    const std::size_t echo = type == Protocol::RequestBlock ? 2 : type == Protocol::RequestTable ? 1 : 0;
    const bool carriesData = type == Protocol::RequestBlock || type == Protocol::RequestTable || type == Protocol::RequestParameters || type == Protocol::RequestExtraParameters;
    if (carriesData && answer.size() > echo + std::size_t(keep))
      answer.resize(echo + std::size_t(keep));
  }
  const std::int64_t due = nowMs + Faults.Settings().AnswerDelayMs;
  if (Faults.Settings().WrongEchoFirst) {
    const std::vector<std::uint8_t> wrong = WrongEchoAnswer(type, payload, length);
    if (!wrong.empty())
      Out.Send(answerType, wrong, due);
  }
  Out.Send(answerType, answer, due);
  if (type != Protocol::RequestLive)
    LastTransfer = due;
}

std::vector<std::uint8_t> TEcuResponder::VersionAnswer() const
{
  std::vector<std::uint8_t> out(17, 0);
  std::copy_n(Identity.Version.begin(), std::min<std::size_t>(Identity.Version.size(), 12), out.begin());
  for (int k = 0; k < 4; ++k)
    out[12 + k] = static_cast<std::uint8_t>((Identity.Id >> (8 * k)) & 0xFF);
  out[16] = Identity.Flags;
  return out;
}

bool TEcuResponder::Answer(std::uint8_t type, const std::uint8_t *payload, int length, std::int64_t nowMs,
                           std::vector<std::uint8_t> &answer, bool *wrote)
{
  answer.clear();
  *wrote = false;
  // Requests the ECU does not know, addresses without memory and data of the wrong size go
  // unanswered: the manager resends and reports the failure, and nothing half-written is kept.
  switch (type) {
  case Protocol::RequestLive:
    answer = Engine.LivePayload(nowMs);
    return true;
  case Protocol::RequestVersion:
    answer = VersionAnswer();
    return true;
  case Protocol::RequestParameters:
    answer.assign(Memory.Params.begin(), Memory.Params.end());
    return true;
  case Protocol::RequestExtraParameters:
    answer.assign(Memory.ParamsExt.begin(), Memory.ParamsExt.end());
    return true;
  case Protocol::WriteParameters:
    if (length != TEcuMemory::ParamsSize)
      return false;
    std::copy_n(payload, length, Memory.Params.begin());
    *wrote = true;
    return true;
  case Protocol::WriteExtraParameters:
    if (length != TEcuMemory::ParamsExtSize)
      return false;
    std::copy_n(payload, length, Memory.ParamsExt.begin());
    *wrote = true;
    return true;
  case Protocol::RequestBlock: {
    if (length < 2)
      return false;
    answer.assign(2 + TEcuMemory::BlockSize, 0);
    answer[0] = payload[0];
    answer[1] = payload[1];
    return Memory.ReadBlock(payload[0], payload[1], answer.data() + 2);
  }
  case Protocol::WriteBlock:
    if (length != 2 + TEcuMemory::BlockSize || !Memory.WriteBlock(payload[0], payload[1], payload + 2))
      return false;
    answer = {payload[0], payload[1]};
    *wrote = true;
    return true;
  case Protocol::RequestTable: {
    const std::vector<std::uint8_t> *table = length >= 1 ? Memory.Table(payload[0]) : nullptr;
    if (!table)
      return false;
    answer.push_back(payload[0]);
    answer.insert(answer.end(), table->begin(), table->end());
    return true;
  }
  case Protocol::WriteTable:
    if (length < 1 || !Memory.WriteTable(payload[0], payload + 1, length - 1))
      return false;
    answer = {payload[0]};
    *wrote = true;
    return true;
  default:
    return false;
  }
}

std::vector<std::uint8_t> TEcuResponder::WrongEchoAnswer(std::uint8_t type, const std::uint8_t *payload,
                                                          int length) const
{
  std::vector<std::uint8_t> out;
  switch (type) {
  case Protocol::RequestBlock:
  case Protocol::WriteBlock: {
    if (length < 2)
      break;
    // The same flow pair of the next map: a real address with real data, only not the one asked.
    const std::uint8_t other = static_cast<std::uint8_t>((payload[0] + 1) % TEcuMemory::MapCount);
    out = {other, payload[1]};
    if (type == Protocol::RequestBlock) {
      out.resize(2 + TEcuMemory::BlockSize);
      if (!Memory.ReadBlock(other, payload[1], out.data() + 2))
        out.clear();
    }
    break;
  }
  case Protocol::RequestTable:
  case Protocol::WriteTable: {
    if (length < 1 || TEcuMemory::TableSlot(payload[0]) < 0)
      break;
    const int other = NextTable(payload[0]);
    out = {static_cast<std::uint8_t>(other)};
    if (type == Protocol::RequestTable) {
      const std::vector<std::uint8_t> *table = Memory.Table(other);
      out.insert(out.end(), table->begin(), table->end());
    }
    break;
  }
  default:
    break;
  }
  return out;
}
