#include "platform/access/NodeObject.h"

#include <algorithm>

#include "platform/access/AccessEvents.h"
#include "platform/access/ControlInput.h"
#include "platform/access/TextUnits.h"
#include "platform/base/Cp1252.h"

namespace a11y {

namespace {

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kApplication = "org.a11y.atspi.Application";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr const char* kText = "org.a11y.atspi.Text";
constexpr const char* kEditable = "org.a11y.atspi.EditableText";
constexpr const char* kSelection = "org.a11y.atspi.Selection";
constexpr const char* kToolkitName = "Vantor CD";
constexpr const char* kToolkitVersion = "1.0";
constexpr const char* kAtspiVersion = "2.1";
constexpr std::uint32_t kLayerWidget = 3;
constexpr std::uint32_t kLayerWindow = 7;

bus::Reply Ok(std::vector<bus::Value> values) { return bus::Reply{std::move(values), {}, {}}; }
bus::Reply Ok(bus::Value value) { return Ok(std::vector<bus::Value>{std::move(value)}); }

std::int32_t IntArg(const std::vector<bus::Value>& args, std::size_t index) {
  if (index >= args.size()) return 0;
  if (const auto* v = std::get_if<std::int32_t>(&args[index].data)) return *v;
  if (const auto* u = std::get_if<std::uint32_t>(&args[index].data)) return static_cast<std::int32_t>(*u);
  return 0;
}

std::uint32_t UintArg(const std::vector<bus::Value>& args, std::size_t index) {
  return static_cast<std::uint32_t>(IntArg(args, index));
}

std::string StringArg(const std::vector<bus::Value>& args, std::size_t index) {
  if (index >= args.size()) return {};
  const auto* text = std::get_if<std::string>(&args[index].data);
  return text != nullptr ? *text : std::string();
}

bus::Value Int(std::int32_t v) { return bus::Value{v}; }
bus::Value Bool(bool v) { return bus::Value{v}; }
bus::Value Text(std::string v) { return bus::Value{std::move(v)}; }

bus::Value EmptyAttributes() { return bus::Value{bus::Array{"{ss}", {}}}; }

std::string Cp1252(const std::string& utf8) { return base::Cp1252FromUtf8(utf8, base::Cp1252Mode::Strict).bytes; }

}  // namespace

bool NodeObject::At(const std::string& path) {
  const std::string prefix = std::string(kAccessiblePrefix) + "/";
  if (path.rfind(prefix, 0) != 0) return false;
  tree_ = source_.Tree();
  id_ = path.substr(prefix.size());
  return tree_.Find(id_) != nullptr;
}

bus::Value NodeObject::Ref(const std::string& id) const {
  if (id.empty() || tree_.Find(id) == nullptr) return NullReference();
  return Reference(source_.UniqueName(), id);
}

std::vector<std::string> NodeObject::Interfaces() const {
  const AccessNode& node = Node();
  std::vector<std::string> names{kAccessible};
  if (node.origin == Origin::Application) {
    names.emplace_back(kApplication);
  } else {
    names.emplace_back(kComponent);
  }
  if (!node.actions.empty()) names.emplace_back(kAction);
  if (node.hasText) names.emplace_back(kText);
  if (node.editable) names.emplace_back(kEditable);
  if (node.selectable) names.emplace_back(kSelection);
  return names;
}

bool NodeObject::Implements(const std::string& interface) const {
  const std::vector<std::string> names = Interfaces();
  return std::find(names.begin(), names.end(), interface) != names.end();
}

std::optional<bus::Reply> NodeObject::Call(const std::string& interface, const std::string& member,
                                           const std::vector<bus::Value>& args) {
  if (!Implements(interface)) return std::nullopt;
  if (interface == kAccessible) return CallAccessible(member, args);
  if (interface == kComponent) return CallComponent(member, args);
  if (interface == kAction) return CallAction(member, args);
  if (interface == kText) return CallText(member, args);
  if (interface == kEditable) return CallEditable(member, args);
  if (interface == kSelection) return CallSelection(member, args);
  if (interface == kApplication) {
    if (member == "GetLocale") return Ok(Text("C"));
    if (member == "GetApplicationBusAddress") return Ok(Text(""));
  }
  return std::nullopt;
}

std::optional<bus::Reply> NodeObject::CallAccessible(const std::string& member, const std::vector<bus::Value>& args) {
  const AccessNode& node = Node();
  if (member == "GetChildAtIndex") {
    const std::int32_t index = IntArg(args, 0);
    if (index < 0 || index >= static_cast<std::int32_t>(node.children.size())) return Ok(NullReference());
    return Ok(Ref(node.children[static_cast<std::size_t>(index)]));
  }
  if (member == "GetChildren") {
    bus::Array children{"(so)", {}};
    for (const std::string& child : node.children) children.items.push_back(Ref(child));
    return Ok(bus::Value{std::move(children)});
  }
  if (member == "GetIndexInParent") {
    const AccessNode* parent = tree_.Find(node.parent);
    if (parent == nullptr) return Ok(Int(-1));
    const auto found = std::find(parent->children.begin(), parent->children.end(), node.id);
    return Ok(Int(found == parent->children.end() ? -1 : static_cast<std::int32_t>(found - parent->children.begin())));
  }
  if (member == "GetRelationSet") {
    bus::Array relations{"(ua(so))", {}};
    for (const auto& [type, target] : node.relations) {
      relations.items.push_back(bus::Value{
          bus::Struct{{bus::Value{static_cast<std::uint32_t>(type)}, bus::Value{bus::Array{"(so)", {Ref(target)}}}}}});
    }
    return Ok(bus::Value{std::move(relations)});
  }
  if (member == "GetRole") return Ok(bus::Value{static_cast<std::uint32_t>(node.role)});
  if (member == "GetRoleName" || member == "GetLocalizedRoleName") return Ok(Text(RoleName(node.role)));
  if (member == "GetState") {
    return Ok(bus::Value{bus::Array{"u",
                                    {bus::Value{static_cast<std::uint32_t>(node.states & 0xFFFFFFFFU)},
                                     bus::Value{static_cast<std::uint32_t>(node.states >> 32)}}}});
  }
  if (member == "GetAttributes") {
    return Ok(bus::Value{bus::Array{"{ss}", {bus::Value{bus::Struct{{Text("toolkit"), Text(kToolkitName)}}}}}});
  }
  if (member == "GetApplication") return Ok(Ref("root"));
  if (member == "GetInterfaces") return Ok(bus::Value{bus::StringList{Interfaces()}});
  return std::nullopt;
}

std::optional<bus::Reply> NodeObject::CallComponent(const std::string& member, const std::vector<bus::Value>& args) {
  const AccessNode& node = Node();
  // The origin that coordinates of the kind asked for are measured from.
  const auto originOf = [this, &node](std::uint32_t kind) -> win::POINT {
    if (kind == static_cast<std::uint32_t>(CoordType::Screen)) return {0, 0};
    std::string at = kind == static_cast<std::uint32_t>(CoordType::Parent) ? node.parent : node.id;
    if (kind == static_cast<std::uint32_t>(CoordType::Window)) {
      while (!at.empty() && tree_.Find(at) != nullptr && tree_.Find(at)->parent != "root") at = tree_.Find(at)->parent;
    }
    const AccessNode* from = tree_.Find(at);
    if (from == nullptr || from->origin == Origin::Application) return {0, 0};
    return {from->extents.left, from->extents.top};
  };
  const win::RECT& r = node.extents;
  if (member == "GetExtents") {
    const win::POINT o = originOf(UintArg(args, 0));
    return Ok(
        bus::Value{bus::Struct{{Int(r.left - o.x), Int(r.top - o.y), Int(r.right - r.left), Int(r.bottom - r.top)}}});
  }
  if (member == "GetPosition") {
    const win::POINT o = originOf(UintArg(args, 0));
    return Ok({Int(r.left - o.x), Int(r.top - o.y)});
  }
  if (member == "GetSize") return Ok({Int(r.right - r.left), Int(r.bottom - r.top)});
  if (member == "Contains" || member == "GetAccessibleAtPoint") {
    const win::POINT o = originOf(UintArg(args, 2));
    const std::int32_t x = IntArg(args, 0) + o.x;
    const std::int32_t y = IntArg(args, 1) + o.y;
    const auto inside = [x, y](const win::RECT& rect) {
      return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    };
    if (member == "Contains") return Ok(Bool(inside(r)));
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
      const AccessNode* child = tree_.Find(*it);
      if (child != nullptr && Has(child->states, State::Showing) && inside(child->extents)) return Ok(Ref(*it));
    }
    return Ok(NullReference());
  }
  if (member == "GetLayer") return Ok(bus::Value{node.parent == "root" ? kLayerWindow : kLayerWidget});
  if (member == "GetMDIZOrder") return Ok(bus::Value{std::int16_t{0}});
  if (member == "GetAlpha") return Ok(bus::Value{1.0});
  if (member == "GrabFocus") {
    const bool can = Has(node.states, State::Focusable) && node.origin == Origin::Window;
    if (can) FocusLater(node.window);
    return Ok(Bool(can));
  }
  if (member == "ScrollTo" || member == "ScrollToPoint" || member == "SetExtents" || member == "SetPosition" ||
      member == "SetSize") {
    return Ok(Bool(false));
  }
  return std::nullopt;
}

std::optional<bus::Reply> NodeObject::CallAction(const std::string& member, const std::vector<bus::Value>& args) {
  const AccessNode& node = Node();
  if (member == "GetActions") {
    bus::Array actions{"(sss)", {}};
    for (const AccessAction& action : node.actions) {
      actions.items.push_back(
          bus::Value{bus::Struct{{Text(action.name), Text(action.description), Text(action.keyBinding)}}});
    }
    return Ok(bus::Value{std::move(actions)});
  }
  const std::int32_t index = IntArg(args, 0);
  if (index < 0 || index >= static_cast<std::int32_t>(node.actions.size())) {
    return member == "DoAction" ? Ok(Bool(false)) : Ok(Text(""));
  }
  const AccessAction& action = node.actions[static_cast<std::size_t>(index)];
  if (member == "GetName" || member == "GetLocalizedName") return Ok(Text(action.name));
  if (member == "GetDescription") return Ok(Text(action.description));
  if (member == "GetKeyBinding") return Ok(Text(action.keyBinding));
  if (member == "DoAction") {
    if (!Has(node.states, State::Enabled)) return Ok(Bool(false));
    if (node.origin == Origin::Item) {
      PressItemLater(node.provider, node.window, node.item);
    } else {
      PressLater(node.window);
    }
    return Ok(Bool(true));
  }
  return std::nullopt;
}

std::optional<bus::Reply> NodeObject::CallText(const std::string& member, const std::vector<bus::Value>& args) {
  const AccessNode& node = Node();
  const std::u32string& text = node.text;
  const auto length = static_cast<std::int32_t>(text.size());
  const auto piece = [&text](TextRange range) {
    return Utf8(text.substr(static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.end - range.start)));
  };
  if (member == "GetText") return Ok(Text(piece(Clamp(text, IntArg(args, 0), IntArg(args, 1)))));
  if (member == "GetCharacterAtOffset") {
    const std::int32_t at = IntArg(args, 0);
    return Ok(Int(at >= 0 && at < length ? static_cast<std::int32_t>(text[static_cast<std::size_t>(at)]) : 0));
  }
  if (member == "GetTextAtOffset" || member == "GetTextBeforeOffset" || member == "GetTextAfterOffset" ||
      member == "GetStringAtOffset") {
    const TextUnit unit =
        member == "GetStringAtOffset" ? UnitOfGranularity(UintArg(args, 1)) : UnitOfBoundary(UintArg(args, 1));
    const int shift = member == "GetTextBeforeOffset" ? -1 : (member == "GetTextAfterOffset" ? 1 : 0);
    const TextRange range = UnitAt(text, IntArg(args, 0), unit, shift);
    return Ok({Text(piece(range)), Int(range.start), Int(range.end)});
  }
  if (member == "GetAttributes" || member == "GetAttributeRun") return Ok({EmptyAttributes(), Int(0), Int(length)});
  if (member == "GetDefaultAttributes" || member == "GetDefaultAttributeSet") return Ok(EmptyAttributes());
  if (member == "GetAttributeValue") return Ok(Text(""));
  // The characters share the object's width evenly: the program's fonts on
  // the face and in the dialogs are near enough to fixed width for a reader
  // that shows where it reads.
  const win::RECT& r = node.extents;
  const std::int32_t width = length > 0 ? (r.right - r.left) / length : 0;
  if (member == "GetCharacterExtents" || member == "GetRangeExtents") {
    const bool range = member == "GetRangeExtents";
    const TextRange span =
        range ? Clamp(text, IntArg(args, 0), IntArg(args, 1)) : Clamp(text, IntArg(args, 0), IntArg(args, 0) + 1);
    return Ok(
        {Int(r.left + span.start * width), Int(r.top), Int((span.end - span.start) * width), Int(r.bottom - r.top)});
  }
  if (member == "GetOffsetAtPoint") {
    const std::int32_t x = IntArg(args, 0);
    if (width <= 0 || x < r.left || x >= r.right) return Ok(Int(-1));
    return Ok(Int(std::min(length - 1, (x - r.left) / width)));
  }
  const bool selected = node.selectionEnd > node.selectionStart;
  if (member == "GetNSelections") return Ok(Int(selected ? 1 : 0));
  if (member == "GetSelection") {
    if (!selected || IntArg(args, 0) != 0) return Ok({Int(0), Int(0)});
    return Ok({Int(node.selectionStart), Int(node.selectionEnd)});
  }
  if (member == "GetBoundedRanges") return Ok(bus::Value{bus::Array{"(iisv)", {}}});
  if (member == "ScrollSubstringTo" || member == "ScrollSubstringToPoint") return Ok(Bool(false));
  if (!node.editable) {
    if (member == "SetCaretOffset" || member == "AddSelection" || member == "SetSelection" ||
        member == "RemoveSelection") {
      return Ok(Bool(false));
    }
    return std::nullopt;
  }
  if (member == "SetCaretOffset") {
    const TextRange at = Clamp(text, IntArg(args, 0), IntArg(args, 0));
    SelectTextLater(node.window, at.start, at.start);
    return Ok(Bool(true));
  }
  if (member == "AddSelection" || member == "SetSelection") {
    const std::size_t first = member == "SetSelection" ? 1 : 0;
    if (member == "SetSelection" && IntArg(args, 0) != 0) return Ok(Bool(false));
    const TextRange span = Clamp(text, IntArg(args, first), IntArg(args, first + 1));
    SelectTextLater(node.window, span.start, span.end);
    return Ok(Bool(true));
  }
  if (member == "RemoveSelection") {
    if (!selected || IntArg(args, 0) != 0) return Ok(Bool(false));
    SelectTextLater(node.window, node.caret, node.caret);
    return Ok(Bool(true));
  }
  return std::nullopt;
}

std::optional<bus::Reply> NodeObject::CallEditable(const std::string& member, const std::vector<bus::Value>& args) {
  const AccessNode& node = Node();
  const std::u32string& text = node.text;
  if (!Has(node.states, State::Enabled)) return Ok(Bool(false));
  if (member == "SetTextContents") {
    TypeLater(node.window, 0, static_cast<std::int32_t>(text.size()), Cp1252(StringArg(args, 0)));
    return Ok(Bool(true));
  }
  if (member == "InsertText") {
    // The length counts characters of the text given; the text is cut to it.
    const std::int32_t at = Clamp(text, IntArg(args, 0), IntArg(args, 0)).start;
    std::u32string inserted = Characters(Cp1252(StringArg(args, 1)));
    const std::int32_t count = IntArg(args, 2);
    if (count >= 0 && static_cast<std::size_t>(count) < inserted.size())
      inserted.resize(static_cast<std::size_t>(count));
    TypeLater(node.window, at, at, Cp1252(Utf8(inserted)));
    return Ok(Bool(true));
  }
  const TextRange span = Clamp(text, IntArg(args, 0), IntArg(args, 1));
  if (member == "DeleteText") {
    TypeLater(node.window, span.start, span.end, {});
    return Ok(Bool(true));
  }
  if (member == "CutText" || member == "CopyText") {
    ClipboardLater(node.window, span.start, span.end,
                   member == "CutText" ? ClipboardAction::Cut : ClipboardAction::Copy);
    return member == "CopyText" ? Ok(std::vector<bus::Value>{}) : Ok(Bool(true));
  }
  if (member == "PasteText") {
    const std::int32_t at = Clamp(text, IntArg(args, 0), IntArg(args, 0)).start;
    ClipboardLater(node.window, at, at, ClipboardAction::Paste);
    return Ok(Bool(true));
  }
  return std::nullopt;
}

std::optional<bus::Reply> NodeObject::CallSelection(const std::string& member, const std::vector<bus::Value>& args) {
  const AccessNode& node = Node();
  std::int32_t chosen = -1;
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    const AccessNode* child = tree_.Find(node.children[i]);
    if (child != nullptr && Has(child->states, State::Selected)) chosen = static_cast<std::int32_t>(i);
  }
  const std::int32_t index = IntArg(args, 0);
  const bool valid = index >= 0 && index < static_cast<std::int32_t>(node.children.size());
  if (member == "GetSelectedChild") {
    if (chosen < 0 || index != 0) return Ok(NullReference());
    return Ok(Ref(node.children[static_cast<std::size_t>(chosen)]));
  }
  if (member == "IsChildSelected") return Ok(Bool(valid && index == chosen));
  if (!Has(node.states, State::Enabled)) return Ok(Bool(false));
  if (member == "SelectChild") {
    if (!valid) return Ok(Bool(false));
    ChooseLater(node.window, index);
    return Ok(Bool(true));
  }
  if (member == "DeselectSelectedChild" || member == "DeselectChild" || member == "ClearSelection") {
    const bool clears = member == "ClearSelection" || (member == "DeselectSelectedChild" && index == 0) ||
                        (member == "DeselectChild" && index == chosen);
    if (!clears || chosen < 0) return Ok(Bool(false));
    ChooseLater(node.window, -1);
    return Ok(Bool(true));
  }
  if (member == "SelectAll") return Ok(Bool(false));  // one item at a time
  return std::nullopt;
}

std::optional<bus::Value> NodeObject::Get(const std::string& interface, const std::string& name) {
  const bus::Dict all = GetAll(interface);
  for (const bus::DictEntry& entry : all) {
    if (entry.key == name) return entry.value;
  }
  return std::nullopt;
}

bus::Dict NodeObject::GetAll(const std::string& interface) {
  if (!Implements(interface)) return {};
  const AccessNode& node = Node();
  if (interface == kAccessible) {
    const bus::Value parent = node.origin == Origin::Application ? source_.RegistryRoot() : Ref(node.parent);
    return {{"Name", Text(node.name)}, {"Description", Text(node.description)},
            {"Parent", parent},        {"ChildCount", Int(static_cast<std::int32_t>(node.children.size()))},
            {"Locale", Text("C")},     {"AccessibleId", Text(node.id)},
            {"HelpText", Text("")}};
  }
  if (interface == kApplication) {
    return {{"ToolkitName", Text(kToolkitName)},
            {"Version", Text(kToolkitVersion)},
            {"AtspiVersion", Text(kAtspiVersion)},
            {"Id", Int(applicationId_)}};
  }
  if (interface == kText) {
    return {{"CharacterCount", Int(static_cast<std::int32_t>(node.text.size()))}, {"CaretOffset", Int(node.caret)}};
  }
  if (interface == kAction) return {{"NActions", Int(static_cast<std::int32_t>(node.actions.size()))}};
  if (interface == kSelection) {
    std::int32_t selected = 0;
    for (const std::string& child : node.children) {
      const AccessNode* item = tree_.Find(child);
      if (item != nullptr && Has(item->states, State::Selected)) ++selected;
    }
    return {{"NSelectedChildren", Int(selected)}};
  }
  return {};
}

bus::Reply NodeObject::Set(const std::string& interface, const std::string& name, const bus::Value& value) {
  // The registry gives the application its id.
  if (interface == kApplication && name == "Id" && Node().origin == Origin::Application) {
    if (const auto* id = std::get_if<std::int32_t>(&value.data)) {
      applicationId_ = *id;
      return Ok(std::vector<bus::Value>{});
    }
  }
  return bus::ErrorReply("org.freedesktop.DBus.Error.PropertyReadOnly", "read-only property");
}

std::string NodeObject::Introspection() {
  std::string xml = "<node>";
  for (const std::string& interface : Interfaces()) xml += "<interface name=\"" + interface + "\"/>";
  return xml + "</node>";
}

}  // namespace a11y
