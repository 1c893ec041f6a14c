#include "platform/access/AccessTree.h"

#include <cstdio>

#include "platform/access/ControlKinds.h"
#include "platform/backend/Backend.h"
#include "platform/base/Cp1252.h"
#include "platform/bwcc/Bwcc.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"
#include "platform/user/controls/Dialog.h"

namespace a11y {

namespace {

constexpr win::UINT kPushedState = 0x0004;  // BM_GETSTATE: held down

std::string ClassOf(win::HWND window) {
  char name[64] = {};
  (void)win::GetClassName(window, name, sizeof name);
  return name;
}

std::string TextOf(win::HWND window) {
  const int length = win::GetWindowTextLength(window);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int got = win::GetWindowText(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

win::RECT OnDesktop(win::RECT core) {
  const win::backend::Backend* backend = win::user::CurrentBackend();
  return backend != nullptr ? backend->DesktopRect(core) : core;
}

win::RECT ScreenRectOf(win::HWND window) {
  win::RECT rect{};
  (void)win::GetWindowRect(window, &rect);
  return rect;
}

StateSet ShownStates(win::HWND window) {
  StateSet states = 0;
  if (win::IsWindowEnabled(window) != win::FALSE) states |= Bit(State::Enabled) | Bit(State::Sensitive);
  if (win::IsWindowVisible(window) != win::FALSE) states |= Bit(State::Visible) | Bit(State::Showing);
  return states;
}

Role RoleOfWindow(win::HWND window) {
  if (win::bwcc::IsMessageBoxWindow(window)) return Role::Alert;
  if (win::IsDialog(window) != win::FALSE) return Role::Dialog;
  return Role::Frame;
}

std::string ListItemText(win::HWND list, int index) {
  const auto length = win::SendMessage(list, win::LB_GETTEXTLEN, static_cast<win::WPARAM>(index), 0);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const auto got = win::SendMessage(list, win::LB_GETTEXT, static_cast<win::WPARAM>(index),
                                    reinterpret_cast<win::LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

void PutCharacter(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void SetText(AccessNode& node, const std::string& cp1252) {
  node.hasText = true;
  node.text = Characters(cp1252);
}

}  // namespace

std::u32string Characters(const std::string& cp1252) {
  std::u32string text;
  text.reserve(cp1252.size());
  for (char byte : cp1252) {
    text += base::UnicodeFromCp1252(static_cast<std::uint8_t>(byte), base::Cp1252Mode::Strict);
  }
  return text;
}

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) PutCharacter(out, c);
  return out;
}

std::string Utf8FromBytes(const std::string& cp1252) { return Utf8(Characters(cp1252)); }

std::string WindowId(win::HWND window) {
  char id[32];
  std::snprintf(id, sizeof id, "w%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
  return id;
}

AccessTree AccessTree::Build(const std::string& applicationName, const std::vector<AccessProvider*>& providers,
                             const AnnouncementState& announcement) {
  AccessTree tree;
  AccessNode root;
  root.id = "root";
  root.role = Role::Application;
  root.name = applicationName;
  tree.Add(std::move(root));
  // Bottom of the stack first: the order in which the windows came, roughly,
  // and the order in which a reader lists them.
  const std::vector<win::user::WindowInfo> windows = win::user::TopLevelWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!it->visible) continue;
    tree.AddWindow(it->window, "root", providers);
  }
  // The announcement lives in the window its provider names.
  for (auto& [id, node] : tree.nodes_) {
    if (node.origin != Origin::Window || node.provider == nullptr || !node.provider->Announces(node.window)) continue;
    AccessNode notice;
    notice.id = "announce";
    notice.parent = id;
    notice.role = Role::Notification;
    notice.name = Utf8FromBytes(announcement.text);
    SetText(notice, announcement.text);
    notice.origin = Origin::Announcement;
    notice.window = node.window;
    notice.extents = node.extents;
    if (announcement.showing) notice.states = Bit(State::Visible) | Bit(State::Showing) | Bit(State::Enabled);
    tree.Add(std::move(notice));
    break;
  }
  const std::string active = WindowId(win::GetActiveWindow());
  if (tree.Find(active) != nullptr) tree.active_ = active;
  // With no window focused, the keys go to the active window: its items
  // may hold the focus.
  const win::HWND focus = win::GetFocus();
  tree.focused_ = tree.FocusAt(focus != nullptr ? WindowId(focus) : tree.active_);
  // Items keep a focus of their own only inside the window with the focus.
  for (auto& [id, node] : tree.nodes_) {
    if (id != tree.focused_) node.states &= ~Bit(State::Focused);
  }
  if (!tree.focused_.empty()) tree.nodes_[tree.focused_].states |= Bit(State::Focused);
  if (!tree.active_.empty()) tree.nodes_[tree.active_].states |= Bit(State::Active);
  return tree;
}

AccessTree AccessTree::FromNodes(std::map<std::string, AccessNode> nodes, std::string focused, std::string active) {
  AccessTree tree;
  tree.nodes_ = std::move(nodes);
  tree.focused_ = std::move(focused);
  tree.active_ = std::move(active);
  return tree;
}

std::string AccessTree::FocusAt(const std::string& window) const {
  const AccessNode* focused = Find(window);
  if (focused == nullptr) return {};
  // Inside a window whose items have a focus of their own (the face's
  // buttons), and in a list (its chosen item), the focus is on the child.
  for (const std::string& child : focused->children) {
    const AccessNode* node = Find(child);
    const bool owns = (node->origin == Origin::Item && Has(node->states, State::Focused)) ||
                      (node->origin == Origin::ListItem && Has(node->states, State::Selected));
    if (owns) return child;
  }
  return window;
}

const AccessNode* AccessTree::Find(const std::string& id) const {
  const auto found = nodes_.find(id);
  return found == nodes_.end() ? nullptr : &found->second;
}

AccessNode& AccessTree::Add(AccessNode node) {
  const std::string id = node.id;
  if (!node.parent.empty()) nodes_[node.parent].children.push_back(id);
  AccessNode& added = nodes_[id];
  added = std::move(node);
  return added;
}

void AccessTree::AddWindow(win::HWND window, const std::string& parent, const std::vector<AccessProvider*>& providers) {
  AccessNode node;
  node.id = WindowId(window);
  node.parent = parent;
  node.role = RoleOfWindow(window);
  node.name = Utf8FromBytes(StripAccessLetter(TextOf(window)).text);
  node.states = ShownStates(window);
  // A dialog that holds its owner disabled is modal.
  const win::HWND owner = win::GetWindow(window, win::GW_OWNER);
  if (node.role != Role::Frame && owner != nullptr && win::IsWindowEnabled(owner) == win::FALSE) {
    node.states |= Bit(State::Modal);
  }
  node.extents = OnDesktop(ScreenRectOf(window));
  node.origin = Origin::Window;
  node.window = window;
  for (AccessProvider* provider : providers) {
    if (provider->Describes(window)) {
      node.provider = provider;
      break;
    }
  }
  AccessProvider* provider = node.provider;
  const std::string id = Add(std::move(node)).id;
  if (provider != nullptr) AddItems(window, id, provider);
  AddControls(window, id);
}

void AccessTree::AddItems(win::HWND window, const std::string& parent, AccessProvider* provider) {
  for (const AccessItem& item : provider->Items(window)) {
    AccessNode node;
    node.id = parent + "i" + std::to_string(item.id);
    node.parent = parent;
    node.name = Utf8FromBytes(item.name);
    win::POINT from{item.rect.left, item.rect.top};
    win::POINT to{item.rect.right, item.rect.bottom};
    (void)win::ClientToScreen(window, &from);
    (void)win::ClientToScreen(window, &to);
    node.extents = OnDesktop({from.x, from.y, to.x, to.y});
    node.states = Bit(State::Visible) | Bit(State::Showing);
    if (item.enabled) node.states |= Bit(State::Enabled) | Bit(State::Sensitive);
    if (item.focused) node.states |= Bit(State::Focused);
    node.quiet = item.quiet;
    node.origin = Origin::Item;
    node.window = window;
    node.item = item.id;
    node.provider = provider;
    if (item.kind == ItemKind::Button) {
      node.role = Role::PushButton;
      node.states |= Bit(State::Focusable);
      if (item.pressed) node.states |= Bit(State::Pressed);
      node.actions.push_back({"click", "Presses the button", AccessKeyBinding(0, item.keyBinding)});
    } else {
      node.role = Role::Label;
      SetText(node, item.text);
    }
    Add(std::move(node));
  }
}

void AccessTree::AddControls(win::HWND window, const std::string& parent) {
  std::vector<std::string> controls;
  for (win::HWND child = win::GetWindow(window, win::GW_CHILD); child != nullptr;
       child = win::GetWindow(child, win::GW_HWNDNEXT)) {
    if (win::IsWindowVisible(child) == win::FALSE) continue;
    const win::DWORD style = win::GetWindowLong(child, win::GWL_STYLE);
    const ControlKind kind = KindOfControl(ClassOf(child), style);
    if (kind == ControlKind::Hidden) continue;
    AccessNode node;
    node.id = WindowId(child);
    node.parent = parent;
    node.role = RoleOf(kind);
    node.states = ShownStates(child);
    node.extents = OnDesktop(ScreenRectOf(child));
    node.origin = Origin::Window;
    node.window = child;
    const std::string caption = TextOf(child);
    const Caption stripped = StripAccessLetter(caption);
    switch (kind) {
      case ControlKind::PushButton:
      case ControlKind::CheckBox: {
        node.name = Utf8FromBytes(stripped.text);
        node.states |= Bit(State::Focusable);
        const auto state = static_cast<win::UINT>(win::SendMessage(child, win::BM_GETSTATE, 0, 0));
        if ((state & kPushedState) != 0) node.states |= Bit(State::Pressed);
        if (kind == ControlKind::CheckBox) {
          node.states |= Bit(State::Checkable);
          if (win::SendMessage(child, win::BM_GETCHECK, 0, 0) != 0) node.states |= Bit(State::Checked);
        } else if ((style & 0x000F) == win::BS_DEFPUSHBUTTON) {
          node.states |= Bit(State::IsDefault);
        }
        node.actions.push_back({kind == ControlKind::CheckBox ? "toggle" : "click",
                                kind == ControlKind::CheckBox ? "Checks or clears the box" : "Presses the button",
                                AccessKeyBinding(stripped.letter)});
        break;
      }
      case ControlKind::Group:
      case ControlKind::Separator:
        node.name = Utf8FromBytes(stripped.text);
        break;
      case ControlKind::Label:
        node.name = Utf8FromBytes((style & win::SS_NOPREFIX) != 0 ? caption : stripped.text);
        SetText(node, (style & win::SS_NOPREFIX) != 0 ? caption : stripped.text);
        break;
      case ControlKind::Edit: {
        SetText(node, caption);
        node.editable = true;
        node.states |=
            Bit(State::Focusable) | Bit(State::Editable) | Bit(State::SingleLine) | Bit(State::SelectableText);
        const auto selection = static_cast<win::DWORD>(win::SendMessage(child, win::EM_GETSEL, 0, 0));
        node.selectionStart = static_cast<std::int32_t>(win::LOWORD(selection));
        node.selectionEnd = static_cast<std::int32_t>(win::HIWORD(selection));
        node.caret = node.selectionEnd;
        break;
      }
      case ControlKind::List:
        node.states |= Bit(State::Focusable);
        node.selectable = true;
        break;
      case ControlKind::Hidden:
        break;
    }
    AccessNode& added = Add(std::move(node));
    if (kind == ControlKind::List) AddListItems(added);
    controls.push_back(added.id);
  }
  RelateLabels(controls);
}

void AccessTree::AddListItems(AccessNode& list) {
  const win::HWND window = list.window;
  const std::string listId = list.id;
  const StateSet listStates = list.states;
  const auto count = win::SendMessage(window, win::LB_GETCOUNT, 0, 0);
  const auto current = win::SendMessage(window, win::LB_GETCURSEL, 0, 0);
  for (win::LRESULT index = 0; index < count; ++index) {
    AccessNode item;
    item.id = listId + "l" + std::to_string(index);
    item.parent = listId;
    item.role = Role::ListItem;
    const std::string text = ListItemText(window, static_cast<int>(index));
    item.name = Utf8FromBytes(text);
    SetText(item, text);
    item.states =
        (listStates & (Bit(State::Enabled) | Bit(State::Sensitive) | Bit(State::Visible) | Bit(State::Showing))) |
        Bit(State::Selectable) | Bit(State::Focusable);
    if (index == current) item.states |= Bit(State::Selected);
    item.extents = Find(listId)->extents;
    item.origin = Origin::ListItem;
    item.window = window;
    item.item = static_cast<std::int32_t>(index);
    Add(std::move(item));
  }
}

void AccessTree::RelateLabels(const std::vector<std::string>& controls) {
  std::vector<std::string> labels;
  std::vector<std::string> fields;
  std::vector<win::RECT> labelRects;
  std::vector<win::RECT> fieldRects;
  for (const std::string& id : controls) {
    const AccessNode& node = nodes_[id];
    if (node.role == Role::Label) {
      labels.push_back(id);
      labelRects.push_back(ScreenRectOf(node.window));
    } else if (node.role == Role::Entry || node.role == Role::List) {
      fields.push_back(id);
      fieldRects.push_back(ScreenRectOf(node.window));
    }
  }
  const std::vector<int> targets = LabelTargets(labelRects, fieldRects);
  for (std::size_t l = 0; l < labels.size(); ++l) {
    if (targets[l] < 0) continue;
    AccessNode& label = nodes_[labels[l]];
    AccessNode& field = nodes_[fields[static_cast<std::size_t>(targets[l])]];
    label.relations.emplace_back(Relation::LabelFor, field.id);
    field.relations.emplace_back(Relation::LabelledBy, label.id);
    if (field.name.empty()) field.name = label.name;
  }
}

}  // namespace a11y
