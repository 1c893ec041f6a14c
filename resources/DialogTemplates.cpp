#include "resources/DialogTemplates.h"

#include <array>
#include <cctype>

#include "resources/Templates.h"

namespace resources {

namespace {

const std::array<const win::DialogTemplate*, 4> templates = {&setupTemplate, &programTemplate, &welcomeTemplate,
                                                             &chooseTemplate};

bool SameName(std::string_view left, std::string_view right) noexcept {
  if (left.size() != right.size()) {
    return false;
  }
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(left[i])) != std::tolower(static_cast<unsigned char>(right[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

const win::DialogTemplate* FindDialogTemplate(std::string_view name) noexcept {
  for (const win::DialogTemplate* candidate : templates) {
    if (SameName(candidate->name, name)) {
      return candidate;
    }
  }
  return nullptr;
}

std::span<const win::DialogTemplate* const> AllDialogTemplates() noexcept { return templates; }

}  // namespace resources
