/*
 * Compares parameter blocks byte by byte, both blocks together or the main block against all
 * zeros, and decides modification against the ECU and file copies.
 */
#include "model/paramblocks.h"

#include <algorithm>
#include <cstring>

bool SParamBlocks::SameBytes(const SParamBlocks &other) const
{
  return std::memcmp(&Main, &other.Main, sizeof Main) == 0 && std::memcmp(&Extra, &other.Extra, sizeof Extra) == 0;
}

bool IsEmptyBlock(const SParams &block)
{
  const auto *bytes = reinterpret_cast<const std::uint8_t *>(&block);
  return std::all_of(bytes, bytes + sizeof block, [](std::uint8_t b) { return b == 0; });
}

bool SParamOrigin::IsModified(const SParamBlocks &blocks) const
{
  if (!blocks.HoldsData())
    return false;
  auto same = [&blocks](const std::optional<SParamBlocks> &origin) {
    return origin && origin->HoldsMain == blocks.HoldsMain && origin->HoldsExtra == blocks.HoldsExtra &&
           origin->SameBytes(blocks);
  };
  // Modified only when neither origin matches both holds flags and bytes; blocks that hold nothing
  // never count as modified.
  return !same(Ecu) && !same(File);
}
