/*
 * Turns each snippet into a script function named after its index and runs it by that name through
 * the script host. Functions writes the script text, the constructor hands it to the event script
 * with the program's natives, and Run calls one case and returns the last recorded text. A snippet
 * can also be looked up by its exact text, which finds the first match.
 */
#include "NativeCases.h"

#include <algorithm>
#include <set>

#include "csl/host/CSLHandler.h"
#include "csl/host/ProgramNatives.h"

namespace hosttest {

namespace {

std::string Functions(const std::vector<std::string>& snippets) {
  std::string text;
  for (size_t i = 0; i < snippets.size(); ++i) {
    const std::string& snippet = snippets[i];
    const std::string body = !snippet.empty() && snippet[0] == '{' ? snippet : "{ record(" + snippet + "); }";
    text += "var case_" + std::to_string(i) + "() " + body + "\n";
  }
  return text;
}

// The event functions that the extra text defines itself.
std::set<std::string> Defined(const std::string& extra) {
  std::set<std::string> names;
  for (size_t at = extra.find("var net_"); at != std::string::npos; at = extra.find("var net_", at + 1)) {
    // Skips the four characters of "var " and stops at the bracket: "var net_on_x(code)" gives
    // "net_on_x".
    names.insert(extra.substr(at + 4, extra.find('(', at) - at - 4));
  }
  return names;
}

}  // namespace

NativeCases::NativeCases(const std::vector<std::string>& snippets, const std::string& extra)
    : snippets_(snippets), script_(Functions(snippets) + extra, ProgramNatives(), Defined(extra)) {}

std::string NativeCases::Run(size_t i) {
  // Clears the texts of the case before, so calls.back() belongs to this one.
  testsupport::EventScript::Calls().clear();
  const std::string function = "case_" + std::to_string(i);
  if (pCSLHandler.ExecuteFunction(function.c_str()) != 0) return "<error>";
  const std::vector<std::string>& calls = testsupport::EventScript::Calls();
  return calls.empty() ? "" : calls.back();
}

std::string NativeCases::Run(const std::string& snippet) {
  const auto found = std::find(snippets_.begin(), snippets_.end(), snippet);
  return found == snippets_.end() ? "<no such case>" : Run(size_t(found - snippets_.begin()));
}

}  // namespace hosttest
