/*
 * Checks the host that runs scripts for the program: starting it, registering natives, loading
 * scripts and calling their functions by name. The test script reports through the native record,
 * which fills a shared vector, and the log is read by capturing standard error. Init comes first,
 * then the natives, then the script that uses them. Several cases follow what happens after a
 * failed load or registration, when the host is switched off and calls return -1.
 */
#include "csl/host/CSLHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Exceptions.h"
#include "FatalErrors.h"
#include "support/ScratchDir.h"

namespace {

// The natives receive only the engine, so those that call back into the host reach it through this
// pointer. It must point to the host under test before a script calls load or call.
CSLHandler* host = nullptr;
// Outlives the single case, so SetUp clears it.
std::vector<std::string> recorded;

std::string Text(const ZString& value) { return std::string(value.text(), static_cast<size_t>(value.length())); }

ZString Record(ZCsl* csl) {
  recorded.push_back(Text(csl->get("text")));
  return ZString();
}
ZString Load(ZCsl* csl) {
  host->LoadScript(csl->get("file").text());
  return ZString();
}
// Passes the host's result to the script as a value, so a refused call shows up there as -1.
ZString Call(ZCsl* csl) { return ZString(static_cast<int32_t>(host->ExecuteFunction(csl->get("function").text()))); }
// Raises the program's own exception type, not a script error, so it takes a different way out of
// the engine.
ZString Fail(ZCsl*) { THROWEXCEPTION("the native failed"); }

const std::vector<NativeEntry> kTestNatives = {
    {"record(const text)", Record},
    {"load(const file)", Load},
    {"call(const function)", Call},
    {"fail()", Fail},
};

// args joins the argument count and the arguments, so an empty first argument and "2" give "2:,2".
// lines throws two lines, one with percent signs that would be mangled if the logger used the text
// as a format. The functions that load broken.csl do so while they are running themselves.
const char kScript[] =
    "var args([const a1, const a2, const a3, const a4, const a5, const a6, const a7, const a8]) {\n"
    "  var s = argCount;\n"
    "  if (argCount > 0) s |= \":\" | a1;\n"
    "  if (argCount > 1) s |= \",\" | a2;\n"
    "  if (argCount > 2) s |= \",\" | a3;\n"
    "  if (argCount > 3) s |= \",\" | a4;\n"
    "  if (argCount > 4) s |= \",\" | a5;\n"
    "  if (argCount > 5) s |= \",\" | a6;\n"
    "  if (argCount > 6) s |= \",\" | a7;\n"
    "  if (argCount > 7) s |= \",\" | a8;\n"
    "  record(s);\n"
    "}\n"
    "var ping() { record(\"pong\"); }\n"
    "var lines() { var text = {\"first line\", \"100% %s %n second\"}; throw text; }\n"
    "var loadBroken() { load(\"broken.csl\"); record(\"still running\"); record(call(\"ping\")); }\n"
    "var native() { fail(); }\n"
    "var loadBrokenThenFail() { load(\"broken.csl\"); fail(); }\n";

const char kSwitchedOff[] = "CSL | scripts are switched off for the rest of the run\n";

// A host started with the test natives and the test script, in a scratch folder that also
// holds a script that does not compile.
class ScriptHost : public testing::Test {
 protected:
  void SetUp() override {
    host = &host_;
    recorded.clear();
    dir_.Write("t.csl", kScript);
    // The semicolon after 1 is missing; the error is noticed at the closing brace, hence the
    // position 3:1 in the expected messages.
    dir_.Write("broken.csl", "var f() {\n  return 1\n}\n");
    testing::internal::CaptureStderr();
    host_.Init();
    host_.RegisterNatives(kTestNatives);
    host_.LoadScript(dir_.File("t.csl").c_str());
    // Nothing but the start message may be logged, which shows that the natives and the script
    // were taken without errors.
    ASSERT_EQ(testing::internal::GetCapturedStderr(), "CSL | initializing...\n");
  }
  void TearDown() override { host = nullptr; }

  // What the action writes to the log.
  template <typename Action>
  std::string Logged(Action action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
  }

  testsupport::ScratchDir dir_;
  // Declared after dir_ because it needs its path. Members go in reverse order, so the host is
  // destroyed first and the working directory is left before the scratch folder goes.
  testsupport::WorkingDir cwd_{dir_.Path()};
  CSLHandler host_;
};

TEST_F(ScriptHost, ArgumentsEndAtTheFirstNull) {
  // Null marks the end of the arguments, so "3" is not passed on and the script sees one. An empty
  // string is an ordinary argument and counts.
  EXPECT_EQ(host_.ExecuteFunction("args", "1", nullptr, "3"), 0);
  EXPECT_EQ(host_.ExecuteFunction("args", "", "2"), 0);
  EXPECT_EQ(host_.ExecuteFunction("args"), 0);
  EXPECT_EQ(host_.ExecuteFunction("args", nullptr, "2"), 0);
  EXPECT_EQ(host_.ExecuteFunction("args", "w", "x", "y", "z"), 0);
  EXPECT_EQ(host_.ExecuteFunction8("args", "a", "b", "c", "d", "e", "f", "g", "h"), 0);
  EXPECT_EQ(host_.ExecuteFunction8("args", "a", "b", "c", "d", "e", nullptr, "g", "h"), 0);
  EXPECT_EQ(recorded, (std::vector<std::string>{"1:1", "2:,2", "0", "0", "4:w,x,y,z", "8:a,b,c,d,e,f,g,h",
                                                "5:a,b,c,d,e"}));
}

TEST_F(ScriptHost, AScriptErrorIsLoggedLineByLineAndReportedAsMinusOne) {
  int result = 0;
  // The percent signs must come out unchanged, and each line of the thrown array ends its own log
  // line.
  EXPECT_EQ(Logged([&] { result = host_.ExecuteFunction("lines"); }), "first line\n100% %s %n second\n");
  EXPECT_EQ(result, -1);

  std::string missing = Logged([&] { result = host_.ExecuteFunction("nosuch"); });
  EXPECT_EQ(result, -1);
  EXPECT_NE(missing.find("(nosuch)"), std::string::npos) << missing;

  // A script error does not switch the host off; the next call works.
  EXPECT_EQ(Logged([&] { result = host_.ExecuteFunction("ping"); }), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(recorded, std::vector<std::string>{"pong"});
}

TEST_F(ScriptHost, AScriptThatDoesNotLoadSwitchesTheHostOff) {
  struct Case {
    const char* file;
    const char* error;
  } cases[] = {
      {"broken.csl", "broken.csl(3:1) : ; expected \n"},
      {"missing.csl", "file not found  (missing.csl)\n"},
  };
  for (const Case& c : cases) {
    // Each case needs a new host, since one failed load switches it off for good.
    CSLHandler other;
    host = &other;
    Logged([&] {
      other.Init();
      other.RegisterNatives(kTestNatives);
    });
    EXPECT_EQ(Logged([&] { other.LoadScript(c.file); }), c.error + std::string(kSwitchedOff)) << c.file;
    // Once off, the host ignores even a good script, and it logs nothing more.
    std::string after = Logged([&] {
      other.LoadScript(dir_.File("t.csl").c_str());
      other.RegisterNatives(kTestNatives);
      EXPECT_EQ(other.ExecuteFunction("ping"), -1);
    });
    EXPECT_EQ(after, "") << c.file;
  }
  EXPECT_TRUE(recorded.empty());
}

TEST_F(ScriptHost, AFailedLoadInsideARunningScriptDeletesTheEngineOnlyAfterTheCall) {
  int result = 0;
  std::string log = Logged([&] { result = host_.ExecuteFunction("loadBroken"); });
  // The load fails while the script that asked for it is still running on the same engine, so the
  // engine has to last until the outer call returns. That call finishes normally and gives 0,
  // although the nested call to ping was refused with -1.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(log, "broken.csl(3:1) : ; expected \n" + std::string(kSwitchedOff));
  // The running script went on; its call back into the host found the host off.
  EXPECT_EQ(recorded, (std::vector<std::string>{"still running", "-1"}));
  EXPECT_EQ(Logged([&] { result = host_.ExecuteFunction("ping"); }), "");
  EXPECT_EQ(result, -1);
}

TEST_F(ScriptHost, AProgramExceptionFromANativePassesThroughToMain) {
  testing::internal::CaptureStderr();
  // The exception crosses the script engine and is caught by RunGuarded, which logs it and turns
  // it into status 1.
  int status = RunGuarded([&] { return host_.ExecuteFunction("native"); });
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(log.rfind("an exception occured: the native failed(", 0), 0u) << log;
  EXPECT_EQ(host_.ExecuteFunction("ping"), 0) << "the host stays on";

  // The engine that a failed load switched off goes once the exception has left it.
  EXPECT_EQ(Logged([&] { EXPECT_THROW(host_.ExecuteFunction("loadBrokenThenFail"), cException); }),
            "broken.csl(3:1) : ; expected \n" + std::string(kSwitchedOff));
  EXPECT_EQ(host_.ExecuteFunction("ping"), -1);
  EXPECT_EQ(recorded, std::vector<std::string>{"pong"});
}

TEST_F(ScriptHost, ABadSignatureStopsTheRegistrationAndSwitchesTheHostOff) {
  ZCsl::Native later = [](ZCsl*) -> ZString {
    recorded.push_back("later");
    return ZString();
  };
  // Entries are taken in order, and the unfinished signature "bad(" ends the registration before
  // "later()" is reached.
  std::string log = Logged([&] { host_.RegisterNatives({{"good(const text)", Record}, {"bad(", Record}, {"later()", later}}); });
  EXPECT_EQ(log, "'var' or 'const' expected \n" + std::string(kSwitchedOff));
  EXPECT_EQ(host_.ExecuteFunction("later"), -1);
}

// Natives are functions of the module: a call by name reaches them as it reaches the script's.
TEST_F(ScriptHost, TheProgramsNativesRegister) {
  // Without an argument the program's own natives are added beside those of the test, and the
  // loaded script keeps working.
  EXPECT_EQ(Logged([&] { host_.RegisterNatives(); }), "");
  EXPECT_EQ(host_.ExecuteFunction("ping"), 0);
  int result = -1;
  // The text goes to the log as it stands, percent signs included.
  EXPECT_EQ(Logged([&] { result = host_.ExecuteFunction("log", "100% %s %n"); }), "CSL | 100% %s %n\n");
  EXPECT_EQ(result, 0);
}

TEST_F(ScriptHost, ASecondInitKeepsTheFirstEngine) {
  // A second start logs nothing, and ping still answers, so the loaded script was not lost.
  EXPECT_EQ(Logged([&] { host_.Init(); }), "");
  EXPECT_EQ(host_.ExecuteFunction("ping"), 0);
  EXPECT_EQ(recorded, std::vector<std::string>{"pong"});
}

// Uses no fixture, because the fixture would start the host. A host not yet started and one
// already shut down behave alike: calls return -1 and leave no message.
TEST(ScriptHostOff, DoesNothingAndReportsMinusOne) {
  testsupport::ScratchDir dir;
  dir.Write("t.csl", kScript);
  CSLHandler off;
  testing::internal::CaptureStderr();
  off.RegisterNatives(kTestNatives);
  off.LoadScript(dir.File("t.csl").c_str());
  EXPECT_EQ(off.ExecuteFunction("ping"), -1);
  EXPECT_EQ(off.ExecuteFunction8("ping"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  testing::internal::CaptureStderr();
  off.Init();
  off.DeInit();
  EXPECT_EQ(off.ExecuteFunction("ping"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "CSL | initializing...\n");
}

}  // namespace
