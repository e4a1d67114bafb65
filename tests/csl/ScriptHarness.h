#pragma once

#include <functional>
#include <string>
#include <vector>

#include "csl/ZCsl.h"
#include "support/ScratchDir.h"

namespace csltest {

// The text of a ZString, NUL bytes included.
std::string text(const ZString& value);
// The lines of an exception joined with line feeds.
std::string lines(const ZException& e);
// The lines of the ZException that the action raises; empty when it raises none.
std::string raised(const std::function<void()>& action);

// An engine with the native out(const text), which collects its lines, and scripts written
// to a scratch folder.
class ScriptHarness {
 public:
  ScriptHarness();
  ~ScriptHarness();

  ZCsl& engine() { return *csl_; }
  const std::vector<std::string>& output() const;
  testsupport::ScratchDir& dir() { return dir_; }

  // Writes the file and loads it as a script; an error comes back as its text.
  std::string load(const std::string& name, const std::string& source);
  // Loads t.csl and calls main(); the result, or "error: " and the error lines.
  std::string run(const std::string& source);
  // Calls a function of the loaded scripts; the result or "error: " and the error lines.
  std::string call(const std::string& function, const std::vector<std::string>& args = {});

 private:
  testsupport::ScratchDir dir_;
  ZCsl* csl_;
};

}  // namespace csltest
