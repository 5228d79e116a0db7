/*
 * Moves the main and extra parameter blocks between the host and the ECU over a TCommunication
 * link. Reads land in local buffers first and reach the caller only when both blocks have arrived.
 * Writes send the main block, then the extra block, then read both back; the result is Done only
 * when the bytes read back equal the bytes sent. The SParamBlocks overloads do the same for a pair
 * that may hold only one block: a full read marks both blocks held, and a write sends and compares
 * only the held ones.
 */
#include "paramstransfer.h"

#include "communication.h"

#include <cstring>

EParamsTransfer ReadParamBlocks(TCommunication &link, SParams &params, SParamsExt &paramsExt)
{
  // Read into buffers of their own: a failed read must never leave zeroed blocks behind that a
  // later write or save would push out as if they were the car's.
  SParams main{};
  SParamsExt extra{};
  if (link.ReadParameters(main) <= 0)
    return EParamsTransfer::MainFailed;
  if (link.ReadExtraParameters(extra) <= 0)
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
  // The read-back goes into fresh locals, so a failed read cannot touch the caller's blocks, and
  // it reports NotReadBack rather than the write-side codes.
  if (ReadParamBlocks(link, main, extra) != EParamsTransfer::Done)
    return EParamsTransfer::NotReadBack;
  if (std::memcmp(&main, &params, sizeof main) != 0 || std::memcmp(&extra, &paramsExt, sizeof extra) != 0)
    return EParamsTransfer::Differs;
  return EParamsTransfer::Done;
}

EParamsTransfer ReadParamBlocks(TCommunication &link, SParamBlocks &blocks)
{
  const EParamsTransfer result = ReadParamBlocks(link, blocks.Main, blocks.Extra);
  // The flags are set only on Done; on failure the inner read has left Main and Extra as they
  // were.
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
  // Both blocks are always read back, even when only one was written, and the read must succeed
  // for both.
  SParamBlocks ecu;
  if (ReadParamBlocks(link, ecu) != EParamsTransfer::Done)
    return EParamsTransfer::NotReadBack;
  // Only the held blocks are compared, so an unheld block that differs on the ECU does not count
  // as Differs.
  if ((blocks.HoldsMain && std::memcmp(&ecu.Main, &blocks.Main, sizeof ecu.Main) != 0) ||
      (blocks.HoldsExtra && std::memcmp(&ecu.Extra, &blocks.Extra, sizeof ecu.Extra) != 0))
    return EParamsTransfer::Differs;
  return EParamsTransfer::Done;
}
