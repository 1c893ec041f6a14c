#pragma once
// Work handed to the program's one thread from other threads (the session
// bus's watcher, the signal watcher). A task is queued from any thread and the
// backend is woken (Backend::Wake), so that a loop blocked in GetMessage looks
// at its queues again; the message loop runs the queued tasks, in the order
// they came, before it asks the backend for the next event, inside modal loops
// too, as it does with timers.

#include <cstdint>
#include <functional>

namespace win::backend {
class Backend;
}

namespace win::user {

// The backend that RunOnLoop wakes; SetBackend keeps it up to date.
void SetLoopTaskBackend(backend::Backend* backend);

// Queues `task` to run on the program's thread and wakes the backend in force.
// Thread-safe; may be called at any time, also before a backend exists (the
// task then waits for the next look at the queues).
void RunOnLoop(std::function<void()> task);

// Runs every task queued so far, on the program's thread. Returns how many ran.
std::size_t RunLoopTasks();

// Forgets every task not yet run (the platform's reset).
void DropLoopTasks() noexcept;

// Blocks the calling thread until a task is queued or `timeoutMs` of real time
// have passed; true when a task is waiting.
bool WaitForLoopTask(std::int64_t timeoutMs);

}  // namespace win::user
