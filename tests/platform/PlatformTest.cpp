/*
 * Checks the platform counter, sleep, thread priority and message box by calling them directly,
 * with no fixture or state shared between the tests.
 */
#include <gtest/gtest.h>

#include "platform/Counter.h"
#include "platform/MessageBox.h"
#include "platform/Thread.h"

namespace {

TEST(Platform, CounterCountsNanosecondsAcrossASleep) {
  EXPECT_EQ(Platform::CounterFrequency(), 1000000000);
  int64_t before = Platform::ReadCounter();
  Platform::Sleep(20);
  int64_t after = Platform::ReadCounter();
  EXPECT_GE(after - before, 20 * 1000000);  // a sleep lasts at least as long as asked
}

TEST(Platform, ThreadPriorityIsRememberedAndRestoredWithoutEffect) {
  // The value read here is put back before the final check, so the test also requires the thread
  // to have started at Normal.
  Platform::ThreadPriority priority = Platform::GetThreadPriority();
  Platform::SetThreadPriority(Platform::ThreadPriority::Highest);
  Platform::SetThreadPriority(priority);
  EXPECT_EQ(Platform::GetThreadPriority(), Platform::ThreadPriority::Normal);
}

TEST(Platform, MessageBoxGoesToStandardError) {
  testing::internal::CaptureStderr();
  Platform::ShowMessageBox("Error", "Timer not supported");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Timer not supported\n");
}

}  // namespace
