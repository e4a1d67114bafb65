/*
 * Runs the script host with generated recorder functions, so a test can check which event
 * functions the program called and with what arguments. The constructor builds script text from
 * the name table, adds the caller's own, starts the host and loads the result. Each generated
 * function formats its call and hands it to the native Record, which appends it to the static list
 * behind Calls.
 */
#include "support/EventScript.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

const char* const kEventFunctions[] = {
    "net_onserverlist", "net_oncharlist",   "net_startgame",        "net_error",       "net_onlightlevel",
    "net_paperdoll",    "net_status",       "net_tradestart",       "net_tradecheck",  "net_tradeadd",
    "net_skills",       "net_spellbookdisplay", "net_statchange",   "net_opencontainer", "net_containercontent",
    "net_onstatusdrag", "net_onaostooltip", "net_ondynamicdrag",    "net_warmodechange", "net_attackreply",
    "net_buywinadd",    "net_buywindow",    "net_sellwinadd",       "net_sellwindow",  "net_speech",
    "net_dyewindow",    "net_menuitems",    "net_displaypopup",
};

ZString Record(ZCsl* csl) {
  const ZString text = csl->get("text");
  EventScript::Calls().emplace_back(text.text(), static_cast<size_t>(text.length()));
  return ZString();
}

// A function that records its name and whatever arguments it was given.
std::string Recorder(const std::string& name) {
  // The brackets make the parameters optional and argCount bounds what is joined: a call with 7
  // and 2 starts with "net_status(", adds "7", then ",2", and records "net_status(7,2)".
  std::string text = "var " + name + "([const a1, const a2, const a3, const a4, const a5, const a6]) {\n";
  text += "  var s = \"" + name + "(\";\n";
  text += "  if (argCount > 0) s |= a1;\n";
  for (int i = 2; i <= 6; ++i) {
    text += "  if (argCount > " + std::to_string(i - 1) + ") s |= \",\" | a" + std::to_string(i) + ";\n";
  }
  return text + "  record(s | \")\");\n}\n";
}

}  // namespace

EventScript::EventScript(const std::string& extra, const std::vector<NativeEntry>& natives,
                         const std::set<std::string>& omit) {
  // The list is static and outlives each instance, so calls left by an earlier test are dropped
  // first.
  Calls().clear();
  std::string script;
  for (const char* name : kEventFunctions) {
    if (!omit.count(name)) script += Recorder(name);
  }
  dir_.Write("events.csl", script + extra);
  // Everything the host logs from Init to LoadScript is captured; one line beyond the initializing
  // message fails the test.
  testing::internal::CaptureStderr();
  pCSLHandler.Init();
  std::vector<NativeEntry> all = {{"record(const text)", Record}};
  all.insert(all.end(), natives.begin(), natives.end());
  pCSLHandler.RegisterNatives(all);
  pCSLHandler.LoadScript(dir_.File("events.csl").c_str());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, "CSL | initializing...\n") << "the event script did not load";
}

EventScript::~EventScript() { pCSLHandler.DeInit(); }

std::vector<std::string>& EventScript::Calls() {
  static std::vector<std::string> calls;
  return calls;
}

}  // namespace testsupport
