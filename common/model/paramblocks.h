#pragma once
// The two parameter blocks as the program, its files and its transfers hold them: each with
// whether it holds data (read from the ECU or loaded from a file), and what the ECU and the file
// held at the last transfer, load or save.

#include "protocol/params.h"

#include <optional>

struct SParamBlocks {
  SParams Main{};
  SParamsExt Extra{};
  bool HoldsMain = false;
  bool HoldsExtra = false;

  bool HoldsData() const { return HoldsMain || HoldsExtra; }
  // The bytes of both blocks, whatever they hold.
  bool SameBytes(const SParamBlocks &other) const;
};

// A main block of zeros never came from an ECU (no engine has 0 cylinders): files written before
// a file could say that it carries no parameters hold zeros there instead.
bool IsEmptyBlock(const SParams &block);

struct SParamOrigin {
  std::optional<SParamBlocks> Ecu;    // at the last read or checked write
  std::optional<SParamBlocks> File;   // at the last load (with parameters) or save

  // Holds data that neither the ECU nor a file has.
  bool IsModified(const SParamBlocks &blocks) const;
};
