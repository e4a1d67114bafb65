/*
 * Runs script text in an engine and turns results and ZExceptions into strings, so a test can
 * compare either with one expectation. run() goes through load(), which writes the source to the
 * scratch folder first, and reaches call() only when loading gave no error text. The native out()
 * appends to one list for the process, which harnesses alive together share.
 */
#include "ScriptHarness.h"

namespace csltest {

namespace {

std::vector<std::string> collected;

ZString out(ZCsl* csl) {
  collected.push_back(text(csl->get("text")));
  return ZString();
}

}  // namespace

std::string text(const ZString& value) { return std::string(value.text(), static_cast<size_t>(value.length())); }

std::string lines(const ZException& e) {
  std::string joined;
  for (int32_t i = 0; i < e.count(); ++i) joined += (i ? "\n" : "") + text(e[i]);
  return joined;
}

std::string raised(const std::function<void()>& action) {
  try {
    action();
  } catch (const ZException& e) {
    return lines(e);
  }
  return "";
}

ScriptHarness::ScriptHarness() : csl_(new ZCsl(0)) {
  // Drops the lines of an earlier harness, since the list outlives it.
  collected.clear();
  csl_->addFunc("test", "out(const text)", out);
}

ScriptHarness::~ScriptHarness() { delete csl_; }

const std::vector<std::string>& ScriptHarness::output() const { return collected; }

std::string ScriptHarness::load(const std::string& name, const std::string& source) {
  dir_.Write(name, source);
  try {
    csl_->loadScript(dir_.File(name).c_str());
  } catch (const ZException& e) {
    return "error: " + lines(e);
  }
  return "";
}

std::string ScriptHarness::run(const std::string& source) {
  std::string loaded = load("t.csl", source);
  return loaded.empty() ? call("main") : loaded;
}

std::string ScriptHarness::call(const std::string& function, const std::vector<std::string>& args) {
  std::vector<const char*> texts;
  std::vector<int32_t> lengths;
  for (const std::string& arg : args) {
    texts.push_back(arg.data());
    lengths.push_back(static_cast<int32_t>(arg.size()));
  }
  try {
    // The pointers refer into args, which must stay unchanged until the call returns.
    return text(csl_->call("t", function.c_str(), static_cast<int32_t>(args.size()), texts.data(), lengths.data()));
  } catch (const ZException& e) {
    return "error: " + lines(e);
  }
}

}  // namespace csltest
