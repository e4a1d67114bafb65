#pragma once

#include <set>
#include <string>
#include <vector>

#include "csl/host/CSLHandler.h"
#include "support/ScratchDir.h"

namespace testsupport {

// The main script of a test: the program's script host started with the native
// "record(const text)" and a script that defines every event function of the forwarders. Each
// function records its name and arguments as "net_status(7,2)". The host is switched off again
// when the script goes.
class EventScript {
 public:
  // `omit` names event functions that the script leaves out; `extra` is more script text,
  // which may define them differently; `natives` are registered after record().
  explicit EventScript(const std::string& extra = "", const std::vector<NativeEntry>& natives = {},
                       const std::set<std::string>& omit = {});
  ~EventScript();
  EventScript(const EventScript&) = delete;
  EventScript& operator=(const EventScript&) = delete;

  // Every text recorded since the script was loaded, in order.
  static std::vector<std::string>& Calls();

 private:
  ScratchDir dir_;
};

}  // namespace testsupport
