#pragma once

namespace Platform {

// Ends the process at once with that status: standard streams are flushed, but nothing is
// unwound and no destructor of a global runs, since a fatal stop may come at any moment,
// also while the globals are still being built.
[[noreturn]] void EndProcess(int status);

}  // namespace Platform
