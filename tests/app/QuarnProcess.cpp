/*
 * Forks and executes the program, then follows it through its process id and its error file.
 * HasEnded collects the exit status without blocking, so ExitStatus means something only after it
 * has returned true.
 */
#include "QuarnProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

// The argument pointers borrow from strings that outlive the exec.
QuarnProcess::QuarnProcess(const std::string& folder, const std::vector<std::string>& arguments) : folder_(folder) {
  const std::string program = std::string(QUARN_BINARY_DIR) + "/quarn";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string errors = folder + "/stderr.txt";

  pid_ = fork();
  if (pid_ == 0) {
    int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The file is opened before chdir, so a relative folder still resolves. _exit keeps the child
    // from running the test's exit handlers.
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0 || chdir(folder.c_str()) != 0) _exit(127);
    // The GL driver is unloaded when the window closes, which leaves its own allocations
    // without a name the leak checker's suppressions could match; the unit tests check ours.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
}

QuarnProcess::~QuarnProcess() {
  if (Started() && !HasEnded()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

// A child can be reaped only once, so the result is kept. One that never started counts as ended,
// with status -1.
bool QuarnProcess::HasEnded() {
  if (ended_ || !Started()) return true;
  int wstatus = 0;
  if (waitpid(pid_, &wstatus, WNOHANG) != pid_) return false;
  ended_ = true;
  status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return true;
}

std::vector<std::string> QuarnProcess::StandardErrorLines() const {
  std::ifstream in(folder_ + "/stderr.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
