#pragma once
// The backends of the platform, one row each. Which one runs is data: the
// program names it (or takes it from VANTR_BACKEND), never an #ifdef.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/backend/Backend.h"

namespace win::backend {

struct BackendRow {
  const char* name = "";
  // Makes the backend; nullptr when it cannot start (no display, say).
  std::unique_ptr<Backend> (*create)() = nullptr;
};

[[nodiscard]] const std::vector<BackendRow>& Backends();

// The backend of that name, or nullptr when the name is unknown or the backend
// cannot start.
[[nodiscard]] std::unique_ptr<Backend> CreateBackend(std::string_view name);

// What runs when the desktop's display goes away under the program (the
// session ended): on the program's thread, once, and the process then ends
// with status 0. Only a desktop backend calls it.
void SetDisplayLossHandler(std::function<void()> handler);

// The backend named by $VANTR_BACKEND, else `fallback`.
[[nodiscard]] std::unique_ptr<Backend> CreateBackendFromEnvironment(std::string_view fallback);

}  // namespace win::backend
