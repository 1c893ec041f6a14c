#include "platform/access/AccessEvents.h"

#include <algorithm>
#include <array>
#include <utility>

namespace a11y {

namespace {

struct NamedState {
  State state;
  const char* name;
};

// The states whose changes are told as they happen; focus and activation are
// told apart, with their own events.
constexpr std::array<NamedState, 7> kToldStates{{
    {State::Checked, "checked"},
    {State::Pressed, "pressed"},
    {State::Selected, "selected"},
    {State::Showing, "showing"},
    {State::Visible, "visible"},
    {State::Enabled, "enabled"},
    {State::Sensitive, "sensitive"},
}};

std::int32_t IndexIn(const AccessTree& tree, const AccessNode& node) {
  const AccessNode* parent = tree.Find(node.parent);
  if (parent == nullptr) return -1;
  const auto found = std::find(parent->children.begin(), parent->children.end(), node.id);
  return found == parent->children.end() ? -1 : static_cast<std::int32_t>(found - parent->children.begin());
}

Event Make(std::string id, const char* interface, const char* member, std::string detail = {}, std::int32_t detail1 = 0,
           std::int32_t detail2 = 0, bus::Value data = bus::Value{std::int32_t{0}}) {
  return Event{std::move(id), interface, member, std::move(detail), detail1, detail2, std::move(data)};
}

bool IsFrame(const AccessNode& node) { return node.parent == "root"; }

void TellStructure(const AccessTree& before, const AccessTree& now, const std::string& uniqueName,
                   const EventSink& sink) {
  for (const auto& [id, node] : before.Nodes()) {
    if (now.Find(id) != nullptr || now.Find(node.parent) == nullptr) continue;
    if (IsFrame(node)) sink(Make(id, kWindowEvents, "Destroy"));
    sink(Make(node.parent, kObjectEvents, "ChildrenChanged", "remove", IndexIn(before, node), 0,
              Reference(uniqueName, id)));
  }
  for (const auto& [id, node] : now.Nodes()) {
    if (before.Find(id) != nullptr || before.Find(node.parent) == nullptr) continue;
    sink(Make(node.parent, kObjectEvents, "ChildrenChanged", "add", IndexIn(now, node), 0, Reference(uniqueName, id)));
    if (IsFrame(node)) sink(Make(id, kWindowEvents, "Create"));
  }
}

void TellActivation(const AccessTree& before, const AccessTree& now, const EventSink& sink) {
  if (before.Active() == now.Active()) return;
  if (!before.Active().empty() && now.Find(before.Active()) != nullptr) {
    sink(Make(before.Active(), kObjectEvents, "StateChanged", "active", 0));
    sink(Make(before.Active(), kWindowEvents, "Deactivate"));
  }
  if (!now.Active().empty()) {
    sink(Make(now.Active(), kObjectEvents, "StateChanged", "active", 1));
    sink(Make(now.Active(), kWindowEvents, "Activate"));
  }
}

void TellFocus(const AccessTree& before, const AccessTree& now, const EventSink& sink) {
  if (before.Focused() == now.Focused()) return;
  if (!before.Focused().empty() && now.Find(before.Focused()) != nullptr) {
    sink(Make(before.Focused(), kObjectEvents, "StateChanged", "focused", 0));
  }
  if (!now.Focused().empty()) {
    sink(Make(now.Focused(), kObjectEvents, "StateChanged", "focused", 1));
    sink(Make(now.Focused(), kFocusEvents, "Focus"));
  }
}

// One deletion and one insertion for the part between what the two texts
// share at their start and at their end.
void TellText(const AccessNode& was, const AccessNode& is, const EventSink& sink) {
  const std::u32string& a = was.text;
  const std::u32string& b = is.text;
  std::size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
         a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
    ++suffix;
  }
  const auto at = static_cast<std::int32_t>(prefix);
  if (a.size() > prefix + suffix) {
    const std::u32string gone = a.substr(prefix, a.size() - prefix - suffix);
    sink(Make(is.id, kObjectEvents, "TextChanged", "delete", at, static_cast<std::int32_t>(gone.size()),
              bus::Value{Utf8(gone)}));
  }
  if (b.size() > prefix + suffix) {
    const std::u32string come = b.substr(prefix, b.size() - prefix - suffix);
    sink(Make(is.id, kObjectEvents, "TextChanged", "insert", at, static_cast<std::int32_t>(come.size()),
              bus::Value{Utf8(come)}));
  }
}

void TellNode(const AccessNode& was, const AccessNode& is, const EventSink& sink) {
  if (is.quiet) return;
  if (was.name != is.name) {
    sink(Make(is.id, kObjectEvents, "PropertyChange", "accessible-name", 0, 0, bus::Value{is.name}));
  }
  if (is.hasText && was.text != is.text) TellText(was, is, sink);
  if (is.editable && was.caret != is.caret) sink(Make(is.id, kObjectEvents, "TextCaretMoved", {}, is.caret));
  for (const NamedState& told : kToldStates) {
    const bool had = Has(was.states, told.state);
    const bool has = Has(is.states, told.state);
    if (had != has) sink(Make(is.id, kObjectEvents, "StateChanged", told.name, has ? 1 : 0));
  }
}

void TellSelections(const AccessTree& before, const AccessTree& now, const EventSink& sink) {
  for (const auto& [id, node] : now.Nodes()) {
    if (!node.selectable) continue;
    const AccessNode* was = before.Find(id);
    if (was == nullptr) continue;
    const auto selected = [](const AccessTree& tree, const AccessNode& list) {
      std::string chosen;
      for (const std::string& child : list.children) {
        const AccessNode* item = tree.Find(child);
        if (item != nullptr && Has(item->states, State::Selected)) chosen += child + ' ';
      }
      return chosen;
    };
    if (selected(before, *was) != selected(now, node)) sink(Make(id, kObjectEvents, "SelectionChanged"));
  }
}

}  // namespace

std::string ObjectPathOf(const std::string& id) { return std::string(kAccessiblePrefix) + "/" + id; }

bus::Value Reference(const std::string& uniqueName, const std::string& id) {
  return bus::Value{bus::Struct{{bus::Value{uniqueName}, bus::Value{bus::ObjectPath{ObjectPathOf(id)}}}}};
}

bus::Value NullReference() {
  return bus::Value{bus::Struct{{bus::Value{std::string()}, bus::Value{bus::ObjectPath{"/org/a11y/atspi/null"}}}}};
}

void TellChanges(const AccessTree& before, const AccessTree& now, const std::string& uniqueName,
                 const EventSink& sink) {
  TellStructure(before, now, uniqueName, sink);
  TellActivation(before, now, sink);
  TellFocus(before, now, sink);
  for (const auto& [id, node] : now.Nodes()) {
    if (const AccessNode* was = before.Find(id)) TellNode(*was, node, sink);
  }
  TellSelections(before, now, sink);
}

}  // namespace a11y
