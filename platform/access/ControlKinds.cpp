#include "platform/access/ControlKinds.h"

#include <cctype>
#include <limits>

namespace a11y {

namespace {

bool Same(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

constexpr win::DWORD kButtonTypeMask = 0x000F;
constexpr win::DWORD kShadeTypeMask = 0x00FF;
constexpr win::DWORD kShadeGroupType = 0x0001;
constexpr std::int32_t kLabelGapPx = 24;  // how far a label may stand from its field

bool Overlap(std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1) noexcept { return a0 < b1 && b0 < a1; }

// The distance from a label to a field it could name, or the largest int
// when it could not.
std::int32_t Distance(const win::RECT& label, const win::RECT& field) noexcept {
  constexpr std::int32_t none = std::numeric_limits<std::int32_t>::max();
  if (Overlap(label.top, label.bottom, field.top, field.bottom) && field.left >= label.left) {
    const std::int32_t gap = field.left - label.right;
    return gap >= -2 && gap <= kLabelGapPx ? gap : none;
  }
  if (Overlap(label.left, label.right, field.left, field.right) && field.top >= label.top) {
    const std::int32_t gap = field.top - label.bottom;
    return gap >= -2 && gap <= kLabelGapPx ? gap : none;
  }
  return none;
}

}  // namespace

ControlKind KindOfControl(std::string_view className, win::DWORD style) noexcept {
  if (Same(className, "BorBtn")) return ControlKind::PushButton;
  if (Same(className, "BorCheck")) return ControlKind::CheckBox;
  if (Same(className, "Button")) {
    const win::DWORD type = style & kButtonTypeMask;
    return type == 0x2 || type == 0x3 ? ControlKind::CheckBox : ControlKind::PushButton;
  }
  if (Same(className, "BorShade")) {
    return (style & kShadeTypeMask) == kShadeGroupType ? ControlKind::Group : ControlKind::Separator;
  }
  if (Same(className, "BorStatic") || Same(className, "Static")) return ControlKind::Label;
  if (Same(className, "Edit")) return ControlKind::Edit;
  if (Same(className, "ListBox")) return ControlKind::List;
  return ControlKind::Hidden;
}

Role RoleOf(ControlKind kind) noexcept {
  switch (kind) {
    case ControlKind::PushButton:
      return Role::PushButton;
    case ControlKind::CheckBox:
      return Role::CheckBox;
    case ControlKind::Group:
      return Role::Panel;
    case ControlKind::Separator:
      return Role::Separator;
    case ControlKind::Label:
      return Role::Label;
    case ControlKind::Edit:
      return Role::Entry;
    case ControlKind::List:
      return Role::List;
    case ControlKind::Hidden:
      break;
  }
  return Role::Unknown;
}

Caption StripAccessLetter(std::string_view caption) {
  Caption result;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      result.text += caption[i];
      continue;
    }
    if (i + 1 >= caption.size()) break;  // a mark at the end marks nothing
    ++i;
    if (caption[i] != '&' && result.letter == 0) {
      result.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i])));
    }
    result.text += caption[i];
  }
  return result;
}

std::string AccessKeyBinding(char letter, std::string_view shortcut) {
  if (letter == 0 && shortcut.empty()) return {};
  std::string binding;
  if (letter != 0) binding = std::string("<Alt>") + letter;
  return binding + ";;" + std::string(shortcut);
}

std::vector<int> LabelTargets(const std::vector<win::RECT>& labels, const std::vector<win::RECT>& fields) {
  constexpr std::int32_t none = std::numeric_limits<std::int32_t>::max();
  std::vector<int> targets(labels.size(), -1);
  std::vector<std::int32_t> best(fields.size(), none);
  std::vector<int> owner(fields.size(), -1);
  for (std::size_t l = 0; l < labels.size(); ++l) {
    std::int32_t nearest = none;
    int chosen = -1;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const std::int32_t distance = Distance(labels[l], fields[f]);
      if (distance < nearest) {
        nearest = distance;
        chosen = static_cast<int>(f);
      }
    }
    if (chosen < 0 || nearest >= best[static_cast<std::size_t>(chosen)]) continue;
    const auto field = static_cast<std::size_t>(chosen);
    if (owner[field] >= 0) targets[static_cast<std::size_t>(owner[field])] = -1;
    best[field] = nearest;
    owner[field] = static_cast<int>(l);
    targets[l] = chosen;
  }
  return targets;
}

const char* RoleName(Role role) noexcept {
  switch (role) {
    case Role::Alert:
      return "alert";
    case Role::CheckBox:
      return "check box";
    case Role::Dialog:
      return "dialog";
    case Role::Frame:
      return "frame";
    case Role::Label:
      return "label";
    case Role::List:
      return "list";
    case Role::ListItem:
      return "list item";
    case Role::Panel:
      return "panel";
    case Role::PushButton:
      return "push button";
    case Role::Separator:
      return "separator";
    case Role::StatusBar:
      return "status bar";
    case Role::Text:
      return "text";
    case Role::Unknown:
      return "unknown";
    case Role::Application:
      return "application";
    case Role::Entry:
      return "entry";
    case Role::Notification:
      return "notification";
  }
  return "unknown";
}

}  // namespace a11y
