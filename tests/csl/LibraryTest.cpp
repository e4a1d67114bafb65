/*
 * Loads small shared libraries into an engine and checks the natives they register, their cleanup
 * and the errors of loading. Cleanup runs when the engine is destroyed, so engines live in inner
 * scopes and the effects are looked at after the closing brace. Those effects are an environment
 * variable and a line on stderr, both shared by the process, so they are reset or captured before
 * the engine exists.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScriptHarness.h"
#include "csl/ZCsl.h"

namespace {

using csltest::raised;
using csltest::text;

std::string library(const char* kind) { return std::string(QUARN_BINARY_DIR) + "/tests/csl/library/test" + kind; }

TEST(Library, ApiKindRegistersNativesAndIsCleanedUp) {
  unsetenv("CSL_LIBRARY_CLEANUP");
  {
    ZCsl csl(0);
    csl.loadLibrary(library("api").c_str());
    csl.loadLibrary((library("api") + ".DLL").c_str());  // the same file name: loaded once
    EXPECT_EQ(text(csl.call("x", "lib_hello", 1, "you")), "hello you");
    // Still unset here: the cleanup must not run while the engine lives.
    EXPECT_EQ(getenv("CSL_LIBRARY_CLEANUP"), nullptr);
  }
  // ASSERT ends the test on null, which the string comparison below should not be given.
  ASSERT_NE(getenv("CSL_LIBRARY_CLEANUP"), nullptr);
  EXPECT_STREQ(getenv("CSL_LIBRARY_CLEANUP"), "api");
}

TEST(Library, LoadedByADirective) {
  testing::internal::CaptureStderr();  // the native kind's cleanup fails when the engine goes
  {
    csltest::ScriptHarness h;
    EXPECT_EQ(h.run("#loadLibrary \"" + library("native") + "\"\nvar main() { return lib_native(\"me\"); }\n"),
              "hello me");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "cleanup failed\n");
}

TEST(Library, AFailingCleanupIsReportedAndTheRestGoOn) {
  unsetenv("CSL_LIBRARY_CLEANUP");
  testing::internal::CaptureStderr();
  {
    ZCsl csl(0);
    csl.loadLibrary(library("api").c_str());
    csl.loadLibrary(library("native").c_str());
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "cleanup failed\n");
  EXPECT_NE(getenv("CSL_LIBRARY_CLEANUP"), nullptr);
}

TEST(Library, Errors) {
  ZCsl csl(0);
  EXPECT_EQ(raised([&] { csl.loadLibrary(library("failing").c_str()); }), "first problem\nsecond problem");
  EXPECT_EQ(raised([&] { csl.loadLibrary("no-such-library"); }), "error loading library no-such-library.dll");
  // A name without an extension is reported with .dll added, while libm.so.6 keeps its own.
  EXPECT_EQ(raised([&] { csl.loadLibrary("libm.so.6"); }), "no 'initialize' entry found in libm.so.6");
  // A failed library is not kept: loading it again tries again.
  EXPECT_EQ(raised([&] { csl.loadLibrary(library("failing").c_str()); }), "first problem\nsecond problem");
}

TEST(Library, NativesOfAFailedInitialisationStayCallable) {
  ZCsl csl(0);
  EXPECT_EQ(raised([&] { csl.loadLibrary(library("registering").c_str()); }), "failed after registering");
  EXPECT_EQ(text(csl.call("x", "lib_registered", 1, "still")), "hello still");
}

}  // namespace
