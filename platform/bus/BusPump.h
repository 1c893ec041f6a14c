#pragma once
// Serves a session bus connection from the program's loop without a timer:
// a watcher thread sleeps in poll(2) on the connection's descriptor and, when
// it is ready, hands one Process() to the program's thread (LoopTasks) and
// sleeps again only once the loop has asked for the next wait. An idle bus
// costs nothing but the sleeping thread.

#include <memory>

namespace bus {

class SessionBus;

class BusPump {
 public:
  // Starts watching `bus`, which must outlive the pump. Program's thread.
  explicit BusPump(SessionBus& bus);
  // Stops the watcher; a hand-over already queued does nothing when it runs.
  ~BusPump();
  BusPump(const BusPump&) = delete;
  BusPump& operator=(const BusPump&) = delete;

  // Processes what is pending now and waits anew. Program's thread; for the
  // owner after it sent something (a signal, a call).
  void ProcessNow();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace bus
