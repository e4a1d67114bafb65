#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// A fresh, empty folder for one test, removed with everything in it when the test ends. Only the
// process that made it removes it, so a forked child that exits cannot take it from its parent.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& contents) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
  pid_t owner_;
};

// Runs the rest of a scope in another working directory.
class WorkingDir {
 public:
  explicit WorkingDir(const std::string& path);
  ~WorkingDir();

 private:
  std::string previous_;
};

}  // namespace testsupport
