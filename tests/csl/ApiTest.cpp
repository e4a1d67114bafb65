// The engine as its host sees it: natives, calls by name, variables by name, modules and the
// directives that reach files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScriptHarness.h"
#include "csl/ZCsl.h"

namespace {

using csltest::raised;
using csltest::ScriptHarness;
using csltest::text;

// Filled by the sysLog native and read by the listing tests. The natives are free functions with
// no state of their own, so the lines are kept at file scope, and a test that reads them clears
// them first.
std::vector<std::string> listed;

// Optional parameters are read only when argCount says they were passed, since reading an absent
// one raises an error. With opt(1, 2, 3) the count is 3, so c is appended and d is left alone,
// giving "3:123".
ZString optionalNative(ZCsl* csl) {
  ZString count = csl->get("argCount");
  ZString result = count + ":" + csl->get("a") + csl->get("b");
  if (count == "3" || count == "4") result += csl->get("c");
  if (count == "4") result += csl->get("d");
  return result;
}

// Serves two purposes: called as missing with three arguments it asks for the absent fourth, and
// elsewhere it is merely a body for natives that are declared but never run.
ZString readsMissing(ZCsl* csl) { return csl->get("d"); }

// Writing r changes the caller's variable, while the return value is the name of the native being
// run. The two effects can therefore be checked apart.
ZString setsReference(ZCsl* csl) {
  csl->set("r", csl->get("r") + "!");
  return csl->get("cslFunction");
}

// A native that calls back into a script, which calls another native.
ZString callsBack(ZCsl* csl) { return "<" + csl->call("t", "inner", 1, csl->get("x").text()) + ">"; }

// A native that calls the script function that called it, without end.
ZString callsDeeper(ZCsl* csl) { return csl->call("t", "deeper", 1, csl->get("n").text()); }

// Declares a native while a script is running. It succeeds once per engine; a second call raises
// because the name is taken, which the re-entrancy test relies on.
ZString loadsAgain(ZCsl* csl) {
  csl->addFunc("late", "late_native()", readsMissing);
  return "added";
}

// The parameter name must match the one in the signature given to addFunc, because get finds
// arguments by name. The flag argument is not used.
ZString sysLog(ZCsl* csl) {
  listed.push_back(text(csl->get("line")));
  return ZString();
}

TEST(Api, NativesWithOptionalParameters) {
  ScriptHarness h;
  h.engine().addFunc("test", "opt(const a, const b, [const c, const d])", optionalNative);
  EXPECT_EQ(h.run("var main() { return opt(1, 2, 3) | \",\" | opt(1, 2, 3, 4); }"), "3:123,4:1234");
  EXPECT_EQ(h.call("opt", {"x", "y"}), "2:xy");
  // The three arguments fill a, b and c, so d is declared but has no value. The error names the
  // module and the native in place of a line and column.
  h.engine().addFunc("test", "missing(const a, [const b, const c, const d])", readsMissing);
  EXPECT_EQ(h.call("missing", {"1", "2", "3"}), "error: test(missing) : variable or constant not found  (d)");
}

TEST(Api, NativeWritesAReferenceParameter) {
  ScriptHarness h;
  h.engine().addFunc("test", "mark(var &r)", setsReference);
  // The call is stored in n before v is read, so v already holds "a!" when the two are joined with
  // "mark".
  EXPECT_EQ(h.run("var main() { var v = \"a\"; var n = mark(v); return v | n; }"), "a!mark");
}

TEST(Api, SignatureErrors) {
  ScriptHarness h;
  ZCsl& csl = h.engine();
  EXPECT_EQ(raised([&] { csl.addFunc("m", "out(const text)", readsMissing); }),
            "function allready declared  (out)");  // raised after the end of the text
  // A signature is parsed like source text, and the module name stands where a file name would.
  // The stray x is the twelfth character, hence 1:12.
  EXPECT_EQ(raised([&] { csl.addFunc("m", "f(const a) x", readsMissing); }), "m(1:12) : unexpected symbol ");
  EXPECT_EQ(raised([&] { csl.addFunc("m", "(const a)", readsMissing); }), "m(1:1) : identifier expected ");
  EXPECT_EQ(raised([&] { csl.addFunc("m", "g(a)", readsMissing); }), "m(1:3) : 'var' or 'const' expected ");
  // A static native can be declared but is not visible to scripts of another module: t.csl does
  // not find what m declared.
  csl.addFunc("m", "static hidden()", readsMissing);
  EXPECT_EQ(h.run("var main() { return hidden(); }"), "error: t.csl(1:27) : function not found  (hidden)");
}

TEST(Api, CallsByName) {
  ScriptHarness h;
  // f accepts one to three arguments, so two give "2xy", while four and none are both refused. The
  // static s cannot be reached by a call from the host.
  EXPECT_EQ(h.load("t.csl", "var f(const a, [const b, const c]) { return argCount | a | b; }\n"
                            "var echo(const s) { return s; }\n"
                            "static var s() { return 1; }\n"),
            "");
  EXPECT_EQ(h.call("f", {"x", "y"}), "2xy");
  EXPECT_EQ(h.call("f", {"x", "y", "z", "w"}), "error: invalid # of arguments  (f)");
  EXPECT_EQ(h.call("f"), "error: invalid # of arguments  (f)");
  EXPECT_EQ(h.call("nope"), "error: function not found  (nope)");
  EXPECT_EQ(h.call("s"), "error: function not found  (s)");
  // The text holds a NUL in the middle, so it comes back whole only if its length travels with it.
  EXPECT_EQ(h.call("echo", {std::string("a\0b", 3)}), std::string("a\0b", 3));
  EXPECT_EQ(text(h.engine().call("t", "echo", 1, "plain")), "plain");
  // A null argument is an empty text, whichever form of call it reaches.
  EXPECT_EQ(text(h.engine().call("t", "echo", 1, nullptr)), "");
  EXPECT_EQ(text(h.engine().call("t", "echo", 1, static_cast<const char*>(nullptr))), "");
}

TEST(Api, ReentrantCallsAndStateAfterErrors) {
  ScriptHarness h;
  h.engine().addFunc("test", "back(const x)", callsBack);
  h.engine().addFunc("test", "again()", loadsAgain);
  EXPECT_EQ(h.load("t.csl", "var inner(const x) { out(x); return x * 2; }\n"
                            "var main() { return back(21) | again(); }\n"
                            "var bad() { return back(\"x\"); }\n"),
            "");
  // back(21) enters the native, which calls inner; inner writes 21 and returns 42, and the native
  // wraps it as "<42>". again() then adds "added".
  EXPECT_EQ(h.call("main"), "<42>added");
  EXPECT_EQ(h.output(), std::vector<std::string>({"21"}));
  // The error is raised in inner, two calls below bad, and passes through the native on its way
  // out.
  EXPECT_EQ(h.call("bad"), "error: t.csl(inner) : invalid operator for strings ");
  // The engine is usable again, idle, with its stack where it was.
  EXPECT_EQ(h.call("main"), "error: function allready declared  (late_native)");
  EXPECT_EQ(h.call("inner", {"5"}), "10");
  // With no function running, the message has no module or function in front of it.
  EXPECT_EQ(raised([&] { h.engine().get("nothing"); }), "variable or constant not found  (nothing)");
}

TEST(Api, RecursionThroughANativeIsBoundedToo) {
  ScriptHarness h;
  h.engine().addFunc("test", "again(const n)", callsDeeper);
  EXPECT_EQ(h.load("t.csl", "var deeper(const n) { return again(n + 1); }\n"), "");
  // Script and native call each other, so each level also uses the host's own stack. The test
  // checks the message but not the depth at which it comes.
  std::string result = h.call("deeper", {"0"});
  EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
  EXPECT_NE(result.find(" : function calls nested too deep  ("), std::string::npos) << result;
  EXPECT_EQ(h.call("deeper", {"x"}).substr(0, 7), "error: ");  // usable again
}

// An error names the module of the function that raised it, also after an error of another
// module has passed through the call.
TEST(Api, TheCurrentModuleComesBackAfterAnErrorFromAnother) {
  ScriptHarness h;
  EXPECT_EQ(h.load("b.csl", "var fail() { throw \"from b\"; }\n"), "");
  // The error from b.csl is caught inside main, so the later division has to be reported under
  // t.csl. If the current module were not restored, the message would name b.csl.
  EXPECT_EQ(h.load("t.csl", "var main() { try { fail(); } catch (var e[]) { } var z = 0; return 1 / z; }\n"), "");
  EXPECT_EQ(h.call("main"), "error: t.csl(main) : divide by zero ");
}

TEST(Api, GlobalsByName) {
  ScriptHarness h;
  EXPECT_EQ(h.load("t.csl", "var g[3];\nconst k = 1;\nvar read() { return g[1]; }\n"), "");
  // The index is part of the name. g has three elements, 0 to 2, so g[1] is valid and g[3] further
  // down is one past the end.
  h.engine().set("g[1]", "set");
  EXPECT_EQ(h.call("read"), "set");
  EXPECT_EQ(text(h.engine().get("g[1]")), "set");
  EXPECT_EQ(raised([&] { h.engine().set("k", "2"); }), "attemp to change a const  (k)");
  EXPECT_EQ(raised([&] { h.engine().set("g[3]", "x"); }), "invalid array index  (g[3])");
}

TEST(Api, ReferenceParameterWithoutACaller) {
  ScriptHarness h;
  EXPECT_EQ(h.load("t.csl", "var f(var &r) { return r; }\n"), "");
  // For a reference parameter the argument is taken as a variable's name. No variable g exists, so
  // the error appears within f.
  EXPECT_EQ(h.call("f", {"g"}), "error: t.csl(f) : variable or constant not found  (g)");
}

TEST(Api, ModulesLoadOnce) {
  ScriptHarness h;
  h.dir().Write("lib/Main.CSL", "var once = 1;\nvar main() { return cslFileName; }\n");
  h.dir().Write("other/main.csl", "var once = 2;\n");
  ZCsl& csl = h.engine();
  // The two files differ in directory and letter case but share the module name main.csl. The
  // second load is therefore passed over, and once keeps the value 1.
  csl.loadScript(h.dir().File("lib/Main.CSL").c_str());
  csl.loadScript(h.dir().File("other/main.csl").c_str());
  // The module name given by the host need not be a loaded one: x was never loaded, yet main is
  // found.
  EXPECT_EQ(text(csl.call("x", "main", 0)), "main.csl");
  EXPECT_EQ(text(csl.get("once")), "1");
  EXPECT_EQ(raised([&] { csl.loadScript("none"); }), "file not found  (none)");
}

TEST(Api, ScriptsAreFoundAlongTheSearchPaths) {
  ScriptHarness h;
  h.dir().Write("a/first.css", "var first() { return \"css\"; }\n");
  h.dir().Write("b/second.cmd", "var second() { return \"cmd\"; }\n");
  setenv("CSLPATH", h.dir().File("none").c_str(), 1);
  setenv("CSSPATH", h.dir().File("a").c_str(), 1);
  // Copied into a string before PATH is changed, because setenv may invalidate the pointer that
  // getenv returned.
  std::string path = getenv("PATH");
  setenv("PATH", (h.dir().File("b") + ":" + path).c_str(), 1);
  h.engine().loadScript("first").loadScript("second");
  // The environment belongs to the whole process, so it is put back before the checks; later tests
  // would otherwise search these directories too.
  setenv("PATH", path.c_str(), 1);
  unsetenv("CSLPATH");
  unsetenv("CSSPATH");
  EXPECT_EQ(h.call("first") + h.call("second"), "csscmd");
}

TEST(Api, ExternDefinedByAnotherModule) {
  ScriptHarness h;
  // extern declares x without giving it storage, so getx compiles but fails when it runs. Once
  // b.csl defines x, the same compiled function reads 3.
  EXPECT_EQ(h.load("a.csl", "extern var x;\nvar getx() { return x; }\n"), "");
  EXPECT_EQ(h.call("getx"), "error: a.csl(getx) : accessing unallocated external  (x)");
  EXPECT_EQ(h.load("b.csl", "var x = 3;\n"), "");
  EXPECT_EQ(h.call("getx"), "3");
  EXPECT_EQ(h.load("c.csl", "extern var y[];\nvar y = 1;\n"), "error: c.csl(2:10) : identifier differs from previous extern declaration  (y)");
}

TEST(Api, IncludeAndLoadScriptDirectives) {
  ScriptHarness h;
  h.dir().Write("inc/lib.hss", "var fromLib() { return \"lib\"; }\n");
  h.dir().Write("inc/two.csl", "var fromTwo() { return \"two\"; }\n");
  h.dir().Write("other.csl", "var fromOther() { return cslFileName; }\n");
  setenv("CSLPATH", (h.dir().Path() + ":" + h.dir().File("inc")).c_str(), 1);
  setenv("CSSPATH", h.dir().File("inc").c_str(), 1);
  // The includes name no extension; the search finds lib.hss and two.csl. A file brought in by
  // #loadScript is a module of its own, so cslFileName there gives other.csl and not t.csl.
  std::string loaded = h.load("t.csl", "#include \"lib\"\n#include \"two\"\n#loadScript \"" + h.dir().File("other.csl") +
                                           "\"\nvar main() { return fromLib() | fromTwo() | fromOther(); }\n");
  unsetenv("CSLPATH");
  unsetenv("CSSPATH");
  EXPECT_EQ(loaded, "");
  EXPECT_EQ(h.call("main"), "libtwoother.csl");
}

TEST(Api, IncludeErrors) {
  ScriptHarness h;
  // The file includes itself without a condition, so only the nesting limit ends it.
  h.dir().Write("self.csl", "#include \"" + h.dir().File("self.csl") + "\"\n");
  h.dir().Write("bad.csl", "#!shebang\n");
  EXPECT_EQ(h.load("t.csl", "#include \"nowhere\"\nvar x;"), "error: t.csl(2:1) : file not found  (nowhere)");
  std::string deep = h.load("u.csl", "#include \"" + h.dir().File("self.csl") + "\"\n");
  EXPECT_NE(deep.find("include nesting too deep "), std::string::npos) << deep;
  // The error carries the name and position of the included file, not of v.csl, which includes it.
  EXPECT_EQ(h.load("v.csl", "#include \"" + h.dir().File("bad.csl") + "\"\n"),
            "error: " + h.dir().File("bad.csl") + "(1:2) : directive expected ");
}

TEST(Api, DirectivesSwitchedOffByFlags) {
  struct Case {
    uint32_t flag;
    const char* source;
    const char* expected;
  } cases[] = {
      {ZCsl::noInclude, "#include \"x\"\nvar a;", "t.csl(2:1) : unknown directive  (include)"},
      {ZCsl::noMessage, "#message \"m\"\nvar a;", "t.csl(2:1) : unknown directive  (message)"},
      {ZCsl::noConditional, "#if 1\nvar a;", "t.csl(2:1) : unknown directive "},
      {ZCsl::noConditional, "#endif\nvar a;", "t.csl(1:2) : unknown directive  (endif)"},
      {ZCsl::noError, "#error \"e\"\nvar a;", "t.csl(2:1) : unknown directive  (error)"},
  };
  for (const Case& c : cases) {
    // The flags are given to the constructor, so each case builds its own engine instead of using
    // the harness. Its messages thus lack the "error: " that the harness results begin with.
    ZCsl csl(c.flag);
    std::istringstream in(c.source);
    EXPECT_EQ(raised([&] { csl.compile("t.csl", in); }), c.expected) << c.source;
  }
}

TEST(Api, MessageDirectiveWritesToStandardOutput) {
  ScriptHarness h;
  testing::internal::CaptureStdout();
  // The skipped branch must write nothing, so A is absent. The last message is an expression,
  // computed before it is written: 2 * 3 gives 6.
  std::string loaded = h.load("t.csl", "#if 0\n#message \"A\"\n#else\n#message \"B\"\n#endif\n#message 2 * 3\nvar x;");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "B\n6\n");
  EXPECT_EQ(loaded, "");
}

TEST(Api, ListingGoesToSysLog) {
  ScriptHarness h;
  listed.clear();
  // Must be registered before the load, because the listing is written while the script is
  // compiled.
  h.engine().addFunc("test", "sysLog(const line, const flag)", sysLog);
  EXPECT_EQ(h.load("t.csl", "#list 1\nvar g() { return 1; }\n"
                            "static var h(const a, var &b[], [const c]) { return \"a\" | \"a\" | \"b\" | \"x\\0y\"; }\n"),
            "");
  // The four constants of h are joined at compile time into one push. The NUL is listed as the
  // byte DF followed by 0, so the text shows seven bytes and counts 8, just as "1" counts 2. The
  // literal is split after \xDF because the 0 would otherwise belong to the hex escape.
  std::vector<std::string> expected = {
      "", "t.csl: var g()", "", "address  opcode parameter",
      "-------- ------ --------------------------------------------------------------",
      "       0 push   1", "       1 ret    ", "", "code: 16  text: 2  total: 18",
      "", "t.csl: static var h(const a, var &b[], [const c])", "", "address  opcode parameter",
      "-------- ------ --------------------------------------------------------------",
      "       0 push   aabx\xDF" "0y", "       1 ret    ", "", "code: 16  text: 8  total: 24"};
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(h.load("u.csl", "#list 1\nvar f() { return \"a\"; }\n"), "");
}

TEST(Api, ListingWithoutSysLogFails) {
  ScriptHarness h;
  EXPECT_EQ(h.load("t.csl", "#list 1\nvar g() { return 1; }\nvar x;"), "error: function not found  (sysLog)");
}

TEST(Api, LogFileAndBlockDirectives) {
  ScriptHarness h;
  listed.clear();
  h.engine().addFunc("test", "sysLog(const line, const flag)", sysLog);
  // Here sysLogFile is a script function. The first #logFile calls it with one argument and writes
  // "1:run.log"; the second calls it without one, so reading name raises and the load stops before
  // #list.
  EXPECT_EQ(h.load("t.csl", "var sysLogFile([const name]) { out(argCount | \":\" | name); }\n"
                            "#logFile \"run.log\"\n#logFile \"\"\n"
                            "#list 1\nvar f() { { \n#block \"inner\"\n } return 1; }\n"),
            "error: t.csl(sysLogFile) : variable or constant not found  (name)");
  EXPECT_EQ(h.output(), std::vector<std::string>({"1:run.log"}));
  EXPECT_EQ(h.load("u.csl", "#list 1\nvar g() { { \n#block \"inner\"\n } return 1; }\n"), "");
  ASSERT_GE(listed.size(), 6u);
  // Entries 0 to 4 are the blank lines, the function's heading and the table head, so 5 is the
  // first instruction. This holds because the failed load above listed nothing.
  EXPECT_EQ(listed[5], "       0 open   inner");
}

TEST(Api, StepsBoundLoopsCallsStorageAndTexts) {
  std::vector<std::string> endless = {
      "var main() { while (1) ; }",
      "var main() { for (var i = 0; i < 1000000000; i++) ; }",
      "var main() { var i = 0; do i++; while (1) }",
      "var f(var n) { return n; }\nvar main() { for (;;) f(1); }",
      "var main() { var s = \"x\"; for (;;) s |= s; }",
      "var main() { for (;;) { var a[1000000]; } }",
      "var main() { var a[1]; var n = 1; for (;;) { n = n * 2; resize a[n]; } }",
  };
  // Constants joined while compiling count too.
  std::string doubling = "const c0 = \"0123456789\";\n";
  // Each constant is twice as long as the one before: c7 has 1280 characters and c24 would have
  // 167772160. The 25 declarations are far too few to reach 1000 steps by number, so the length of
  // the texts has to count.
  for (int k = 1; k < 25; ++k) {
    doubling += "const c" + std::to_string(k) + " = c" + std::to_string(k - 1) + " | c" + std::to_string(k - 1) + ";\n";
  }
  endless.push_back(doubling);
  for (const std::string& source : endless) {
    // A fresh engine for each source, so neither the steps used nor the error of one case affects
    // the next.
    ScriptHarness h;
    h.engine().limitSteps(1000);
    std::string result = h.run(source);
    EXPECT_NE(result.find("step limit reached "), std::string::npos) << result << "\n" << source;
  }
  ScriptHarness h;
  h.engine().limitSteps(1000);
  // The limit must leave ordinary work alone: 100 turns fit into 1000 steps, and 0 to 99 add up to
  // 4950.
  EXPECT_EQ(h.run("var main() { var s = 0; for (var i = 0; i < 100; i++) s += i; return s; }"), "4950");
}

TEST(Api, TextWithNulAndEscapeBytesSurvivesThePool) {
  ScriptHarness h;
  // \337 is octal for DF, the byte that marks an escaped NUL in the listing, so it must itself
  // survive alone and doubled. The result has six bytes: a, NUL, b and three times DF.
  EXPECT_EQ(h.run("var main() { return \"a\\0b\" | \"\\337\" | \"\\337\\337\"; }"), std::string("a\0b\xDF\xDF\xDF", 6));
}

}  // namespace
