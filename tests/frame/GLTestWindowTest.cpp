/*
 * Clears a window to red, draws a blue square from 10 to 20 and reads both colours back as RGBA,
 * then saves a screenshot.
 */
#include "support/GLTestWindow.h"

#include <gtest/gtest.h>

TEST(GLTestWindow, ClearedColourReadsBackAndSaves) {
  QUARN_REQUIRE_GL(window);
  window->Begin2D(1, 0, 0);
  glColor3f(0, 0, 1);
  glBegin(GL_QUADS);
  glVertex2f(10, 10);
  glVertex2f(20, 10);
  glVertex2f(20, 20);
  glVertex2f(10, 20);
  glEnd();
  EXPECT_EQ(window->Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(window->Pixel(15, 15), 0x0000FFFFu);
  EXPECT_TRUE(window->SaveScreenshot("gl-test-window"));
}
