/*
 * Runs small programs through RunGuarded and checks the status and stderr it leaves. A cException
 * logs its debug text, a thrown string logs itself, and other types give one fixed line, all with
 * status 1.
 */
#include "FatalErrors.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Exceptions.h"

namespace {

struct Outcome {
  int status;
  std::string log;
};

Outcome RunCaptured(const std::function<int()>& program) {
  testing::internal::CaptureStderr();
  int status = RunGuarded(program);
  return {status, testing::internal::GetCapturedStderr()};
}

TEST(FatalErrors, EveryEscapingExceptionEndsWithStatusOneAndItsText) {
  struct Case {
    std::function<int()> program;
    // Only the start of the expected log: the first case stops at the bracket because the macro
    // fills in the file and line. The percent signs must come out unchanged.
    std::string log;
  } cases[] = {
      {[]() -> int { THROWEXCEPTION("Could not load art file: ./art%s.mul"); },
       "an exception occured: Could not load art file: ./art%s.mul("},
      {[]() -> int { throw cAssertException("Loader.cpp", 12); }, "an exception occured: Assertion failed(Loader.cpp, 12)\n"},
      {[]() -> int { throw std::string("100% broken"); }, "100% broken\n"},
      {[]() -> int { throw std::runtime_error("not ours"); }, "Unhandled exception\n"},
      {[]() -> int { throw 5; }, "Unhandled exception\n"},
  };
  for (const Case& c : cases) {
    Outcome outcome = RunCaptured(c.program);
    EXPECT_EQ(outcome.status, 1) << c.log;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(outcome.log.rfind(c.log, 0), 0u) << outcome.log;
  }
}

TEST(FatalErrors, ANormalEndKeepsItsStatus) {
  Outcome outcome = RunCaptured([] { return 0; });
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.log, "");
}

}  // namespace
