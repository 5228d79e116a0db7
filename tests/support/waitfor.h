#pragma once
// Waiting for conditions, never for time: spins the event loop until the predicate holds or a
// generous deadline passes (the program's own WaitUntil, with the tests' default deadline).

#include "link/waituntil.h"

template <typename Pred> bool WaitFor(Pred &&pred, int timeoutMs = 5000)
{
  return WaitUntil(std::forward<Pred>(pred), timeoutMs);
}
