#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The built program, started in a folder of its own with its standard error in a file there.
class QuarnProcess {
 public:
  QuarnProcess(const std::string& folder, const std::vector<std::string>& arguments);
  ~QuarnProcess();  // kills the program if it still runs
  QuarnProcess(const QuarnProcess&) = delete;
  QuarnProcess& operator=(const QuarnProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Whether it has ended; its status is then in ExitStatus (-1 when killed by a signal).
  bool HasEnded();
  int ExitStatus() const { return status_; }
  std::vector<std::string> StandardErrorLines() const;

 private:
  std::string folder_;
  pid_t pid_ = -1;
  int status_ = -1;
  bool ended_ = false;
};
