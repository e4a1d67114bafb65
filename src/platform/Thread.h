#pragma once

namespace Platform {

// Scheduling priorities of the calling thread. Linux gives an ordinary process no higher
// priority to ask for, so raising and restoring it changes nothing; the calls keep the
// intent visible where a measurement wants as few interruptions as possible.
enum class ThreadPriority { Normal, Highest };

ThreadPriority GetThreadPriority();
void SetThreadPriority(ThreadPriority priority);

// Suspends the calling thread for at least that many milliseconds.
void Sleep(unsigned milliseconds);

}  // namespace Platform
