#pragma once

#include <string>
#include <vector>

#include "support/EventScript.h"

namespace hosttest {

// Script snippets run with the program's natives, beside the recording event functions of the
// event script. A snippet is an expression whose value is recorded, or a block of statements
// in braces that records what it wants with record(). Event functions that the extra script
// text defines take the place of the recording ones.
class NativeCases {
 public:
  explicit NativeCases(const std::vector<std::string>& snippets, const std::string& extra = "");

  // Runs snippet i and gives the last text it recorded, or "<error>" when the call failed.
  std::string Run(size_t i);
  std::string Run(const std::string& snippet);

 private:
  std::vector<std::string> snippets_;
  testsupport::EventScript script_;
};

}  // namespace hosttest
