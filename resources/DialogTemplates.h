#pragma once
// The dialog templates of the program: "setup", "program", "welcome" and "choose".

#include <span>
#include <string_view>

#include "platform/user/controls/DialogTemplate.h"

namespace resources {

// The template of that name (resource names are compared without regard to
// case, as the platform's resource look-up does); nullptr when there is none.
[[nodiscard]] const win::DialogTemplate* FindDialogTemplate(std::string_view name) noexcept;

// Every template, in a fixed order.
[[nodiscard]] std::span<const win::DialogTemplate* const> AllDialogTemplates() noexcept;

}  // namespace resources
