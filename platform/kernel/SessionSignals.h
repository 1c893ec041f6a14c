#pragma once
// The desktop session's end as the signals of the operating system bring it:
// SIGTERM (a logout, a service manager), SIGINT (Ctrl+C in a terminal) and
// SIGHUP (the terminal went away). The signals are taken on a thread of their
// own (sigwait), never in a handler, so that what they cause can run as
// ordinary code on the program's thread.

#include <functional>
#include <memory>

namespace win {

// Blocks the three signals in the calling thread, and so in every thread it
// makes from now on. SessionSignals does it as well; a program that makes its
// watcher later, after other threads, calls this first, on its own thread.
void BlockSessionSignals() noexcept;

class SessionSignals {
 public:
  // Blocks the three signals in the calling thread, and so in every thread
  // it makes from now on: construct it on the program's thread before any
  // other thread exists, or call BlockSessionSignals before those. `onSignal` is called on the watching thread, once
  // for each signal that comes; it must only hand the work on (LoopTasks).
  explicit SessionSignals(std::function<void(int signal)> onSignal);
  // Stops the watching thread and puts the signal mask back.
  ~SessionSignals();
  SessionSignals(const SessionSignals&) = delete;
  SessionSignals& operator=(const SessionSignals&) = delete;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

}  // namespace win
