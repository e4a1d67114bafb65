/*
 * Gives a test its own temporary folder with simple file reading and writing, and switches the
 * working directory for a scope.
 */
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

ScratchDir::ScratchDir() : owner_(getpid()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quarn-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a scratch folder";
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  if (getpid() != owner_) return;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::Write(const std::string& name, const std::string& contents) const {
  std::filesystem::path file = std::filesystem::path(path_) / name;
  // A name may contain subfolders, which are made here.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
}

std::string ScratchDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

WorkingDir::WorkingDir(const std::string& path) : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

WorkingDir::~WorkingDir() { std::filesystem::current_path(previous_); }

}  // namespace testsupport
