#include "platform/user/LoopTasks.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/backend/Backend.h"
#include "platform/user/Desktop.h"

namespace win::user {

namespace {

// Shared between threads, so kept apart from the window manager's state, which
// only the program's thread touches.
struct TaskQueue {
  std::mutex mutex;
  std::condition_variable queued;
  std::deque<std::function<void()>> tasks;
  backend::Backend* backend = nullptr;
};

TaskQueue& Queue() {
  static TaskQueue queue;
  return queue;
}

}  // namespace

void SetLoopTaskBackend(backend::Backend* backend) {
  TaskQueue& queue = Queue();
  const std::lock_guard lock(queue.mutex);
  queue.backend = backend;
}

void RunOnLoop(std::function<void()> task) {
  TaskQueue& queue = Queue();
  const std::lock_guard lock(queue.mutex);
  queue.tasks.push_back(std::move(task));
  queue.queued.notify_all();
  // Woken under the lock, so that the backend cannot be detached (and
  // destroyed) between the look and the call.
  if (queue.backend != nullptr) queue.backend->Wake();
}

std::size_t RunLoopTasks() {
  TaskQueue& queue = Queue();
  std::deque<std::function<void()>> taken;
  {
    const std::lock_guard lock(queue.mutex);
    taken.swap(queue.tasks);
  }
  for (const std::function<void()>& task : taken) task();
  return taken.size();
}

void DropLoopTasks() noexcept {
  TaskQueue& queue = Queue();
  std::deque<std::function<void()>> dropped;
  const std::lock_guard lock(queue.mutex);
  dropped.swap(queue.tasks);
}

bool WaitForLoopTask(std::int64_t timeoutMs) {
  TaskQueue& queue = Queue();
  std::unique_lock lock(queue.mutex);
  return queue.queued.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !queue.tasks.empty(); });
}

}  // namespace win::user
