#include "session/paramstransfer.h"

#include "link/communication.h"

#include <cstring>

namespace {

// Each read is made this many times before it fails; every call already resends four times.
constexpr int MaxAttempts = 3;

// Only a whole block is an answer: the bytes a short one leaves out read as zeros the ECU does not
// hold, and a write of them, checked by an equally short read-back, would pass.
template <typename TBlock, typename FRead> bool ReadWhole(TBlock &block, FRead &&read)
{
  for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
    block = TBlock{};
    if (read(block) >= int(sizeof block))
      return true;
  }
  return false;
}

}   // namespace

EParamsTransfer ReadParamBlocks(TCommunication &link, SParams &params, SParamsExt &paramsExt)
{
  // Read into buffers of their own: a failed read must never leave zeroed blocks behind that a
  // later write or save would push out as if they were the car's.
  SParams main{};
  SParamsExt extra{};
  if (!ReadWhole(main, [&](SParams &b) { return link.ReadParameters(b); }))
    return EParamsTransfer::MainFailed;
  if (!ReadWhole(extra, [&](SParamsExt &b) { return link.ReadExtraParameters(b); }))
    return EParamsTransfer::ExtraFailed;
  params = main;
  paramsExt = extra;
  return EParamsTransfer::Done;
}

EParamsTransfer WriteParamBlocks(TCommunication &link, const SParams &params, const SParamsExt &paramsExt)
{
  if (!link.WriteParameters(params))
    return EParamsTransfer::MainFailed;
  if (!link.WriteExtraParameters(paramsExt))
    return EParamsTransfer::ExtraFailed;
  SParams main{};
  SParamsExt extra{};
  if (ReadParamBlocks(link, main, extra) != EParamsTransfer::Done)
    return EParamsTransfer::NotReadBack;
  if (std::memcmp(&main, &params, sizeof main) != 0 || std::memcmp(&extra, &paramsExt, sizeof extra) != 0)
    return EParamsTransfer::Differs;
  return EParamsTransfer::Done;
}

EParamsTransfer ReadParamBlocks(TCommunication &link, SParamBlocks &blocks)
{
  const EParamsTransfer result = ReadParamBlocks(link, blocks.Main, blocks.Extra);
  if (result == EParamsTransfer::Done)
    blocks.HoldsMain = blocks.HoldsExtra = true;
  return result;
}

EParamsTransfer WriteParamBlocks(TCommunication &link, const SParamBlocks &blocks)
{
  if (blocks.HoldsMain && !link.WriteParameters(blocks.Main))
    return EParamsTransfer::MainFailed;
  if (blocks.HoldsExtra && !link.WriteExtraParameters(blocks.Extra))
    return EParamsTransfer::ExtraFailed;
  SParamBlocks ecu;
  if (ReadParamBlocks(link, ecu) != EParamsTransfer::Done)
    return EParamsTransfer::NotReadBack;
  if ((blocks.HoldsMain && std::memcmp(&ecu.Main, &blocks.Main, sizeof ecu.Main) != 0) ||
      (blocks.HoldsExtra && std::memcmp(&ecu.Extra, &blocks.Extra, sizeof ecu.Extra) != 0))
    return EParamsTransfer::Differs;
  return EParamsTransfer::Done;
}
