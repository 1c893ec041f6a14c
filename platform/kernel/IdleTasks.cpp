#include "platform/kernel/IdleTasks.h"

#include <deque>

namespace win {

namespace {

std::deque<std::function<void()>>& Waiting() {
  static std::deque<std::function<void()>> tasks;
  return tasks;
}

}  // namespace

void RunWhenIdle(std::function<void()> task) { Waiting().push_back(std::move(task)); }

bool IdleTasksWaiting() noexcept { return !Waiting().empty(); }

std::size_t RunIdleTasks() {
  std::deque<std::function<void()>> taken;
  taken.swap(Waiting());
  for (const std::function<void()>& task : taken) task();
  return taken.size();
}

void DropIdleTasks() noexcept {
  std::deque<std::function<void()>> dropped;
  dropped.swap(Waiting());
}

}  // namespace win
