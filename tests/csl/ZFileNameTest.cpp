/*
 * Checks how file names are split, resolved and looked up along a path variable, and how shared
 * libraries are loaded through reference-counted handles. The path cases work in a scratch
 * directory, and the lookup case sets its variable through a guard that puts the environment back
 * on scope exit. The library cases match each acquire with a release, including the one whose load
 * fails.
 */
#include "csl/ZFileName.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ScriptHarness.h"
#include "csl/ZDynLink.h"
#include "csl/ZException.h"
#include "support/ScratchDir.h"

namespace {

using csltest::text;

// Holds an environment variable at a value for one scope. The old value is copied into a string
// before setenv, since the pointer from getenv may not survive the change. A variable that was not
// set before is removed again rather than left empty. The name is kept as a bare pointer, so it
// must outlive the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    const char* old = getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

TEST(ZFileName, SplitsExtensionsAndPaths) {
  // The dot in "dir.old/name" belongs to the directory, so there is no extension. "name." yields
  // "." so that stem plus extension still gives back the whole name.
  struct Case {
    const char* name;
    const char* stem;
    const char* extension;
  } cases[] = {{"lib/name.csl", "lib/name", ".csl"}, {"dir.old/name", "dir.old/name", ""}, {"name.", "name", "."}};
  for (const Case& c : cases) {
    ZString stem, extension;
    splitExtension(c.name, stem, extension);
    EXPECT_EQ(text(stem), c.stem);
    EXPECT_EQ(text(extension), c.extension);
  }
  ZString directory, file;
  splitPath("a/b/c.dll", directory, file);
  EXPECT_EQ(text(directory), "a/b/");
  EXPECT_EQ(text(file), "c.dll");
  splitPath("c.dll", directory, file);
  EXPECT_EQ(text(directory), "");
  EXPECT_EQ(text(fileNameOf("x/y/Main.CSL")), "Main.CSL");
  EXPECT_EQ(text(withDefaultExtension("main", ".csl")), "main.csl");
  EXPECT_EQ(text(withDefaultExtension("main.x", ".csl")), "main.x");
}

TEST(ZFileName, FullPathsAreLexical) {
  testsupport::ScratchDir dir;
  testsupport::WorkingDir cwd(dir.Path());
  // Neither a nor b exists here: the "." is dropped and ".." cancels b by text alone.
  EXPECT_EQ(text(fullPath("a/./b/../c.csl")), dir.Path() + "/a/c.csl");
  EXPECT_EQ(text(fullPath("/x//y/")), "/x/y");
}

TEST(ZFileName, FindsAlongTheVariable) {
  testsupport::ScratchDir dir;
  dir.Write("b/inc.csl", "");
  dir.Write("c/inc.csl", "");
  // The list holds an empty entry, a directory that was not created, b with a trailing slash, and
  // c. The file in b wins over the one in c, and the slash is not doubled.
  ScopedVariable path("QUARN_TEST_PATH", ":" + dir.File("a") + ":" + dir.File("b") + "/:" + dir.File("c"));
  EXPECT_EQ(text(findFile("inc.csl", "QUARN_TEST_PATH")), dir.File("b/inc.csl"));
  EXPECT_EQ(text(findFile("x/inc.csl", "QUARN_TEST_PATH")), "");
  EXPECT_EQ(text(findFile("none.csl", "QUARN_TEST_PATH")), "");
  EXPECT_EQ(text(findFile("inc.csl", "QUARN_TEST_UNSET")), "");
  // An absolute name is found even though the variable is not set.
  EXPECT_EQ(text(findFile(dir.File("c/inc.csl").c_str(), "QUARN_TEST_UNSET")), dir.File("c/inc.csl"));
}

TEST(ZDynLink, SharedByNameAndLoadedOnce) {
  ZDynLink* first = ZDynLink::acquire("libm.so.6");
  ZDynLink* second = ZDynLink::acquire("libm.so.6");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->useCount(), 2);
  EXPECT_NE(first->procAddress("cos"), nullptr);
  EXPECT_NE(text(first->moduleName()).find("libm"), std::string::npos);
  ZDynLink::release(second);
  EXPECT_EQ(first->useCount(), 1);
  ZDynLink::release(first);
}

TEST(ZDynLink, FailuresRaiseWithTheLoadersText) {
  ZDynLink* missing = ZDynLink::acquire("no-such-library.dll");
  try {
    missing->load();
    ADD_FAILURE();
  } catch (const ZException& e) {
    // Only the start is compared, because the loader's own wording follows it.
    EXPECT_EQ(csltest::lines(e).rfind("LoadLibrary(no-such-library.dll): ", 0), 0u);
  }
  ZDynLink::release(missing);
  ZDynLink* math = ZDynLink::acquire("libm.so.6");
  try {
    math->procAddress("no_such_entry");
    ADD_FAILURE();
  } catch (const ZException& e) {
    EXPECT_EQ(csltest::lines(e).rfind("GetProcAddress(no_such_entry): ", 0), 0u);
  }
  // For the same missing name procAddress raises, while findEntry returns null.
  EXPECT_EQ(math->findEntry("no_such_entry"), nullptr);
  ZDynLink::release(math);
}

}  // namespace
