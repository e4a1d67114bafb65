#include "csl/host/ProgramNatives.h"

const std::vector<NativeEntry>& ProgramNatives() {
  // Each family of natives adds its rows here, in registration order.
  static const std::vector<NativeEntry> natives = {};
  return natives;
}
