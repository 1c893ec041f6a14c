#pragma once
// Work that can wait until the screen is up: the program's windows painted
// and handed to the desktop, and no input pending. Whatever a program does
// when it starts and no one has to see before its first face (the sound
// device's probe, the session bus) is queued here, so that it does not hold
// the first paint.
//
// Program's thread only. The message loop (platform/user) runs the tasks when
// its queues are empty and the backend, having shown the screen, has nothing
// pending, in the order they came, inside modal loops too.

#include <cstddef>
#include <functional>

namespace win {

// Queues `task` to run once the loop is idle.
void RunWhenIdle(std::function<void()> task);

// Whether a task waits for the loop to be idle.
[[nodiscard]] bool IdleTasksWaiting() noexcept;

// Runs every task queued so far (those they queue wait for the next idle
// moment). Returns how many ran.
std::size_t RunIdleTasks();

// Forgets every task not yet run (the platform's reset).
void DropIdleTasks() noexcept;

}  // namespace win
