#pragma once

#include <functional>

// Runs the program's start-up, frame loop and shut-down under the last-resort handlers: an
// exception that escapes ends the program with its text in the log and status 1. For the
// program's own exceptions and thrown texts SDL_net and SDL are shut down first; anything
// else leaves SDL as it is. Returns the process's exit status.
int RunGuarded(const std::function<int()>& program);
