#pragma once
// The accessibility tree at one moment: the application, a frame for each
// shown top-level window, the controls inside by their class, and the items
// that providers describe. Built anew from the window manager each time it is
// looked at (the tree is small), so it can never disagree with the screen.
// Texts are UTF-8 here, offsets count characters.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Types.h"
#include "platform/access/AccessProvider.h"
#include "platform/access/Atspi.h"

namespace a11y {

struct AccessAction {
  std::string name;
  std::string description;
  std::string keyBinding;
};

// What an object stands for, so that a call on it can reach it.
enum class Origin : std::uint8_t { Application, Window, Item, ListItem, Announcement };

struct AccessNode {
  std::string id;      // the tail of its object path: "root", "w10004", "w10004i3"
  std::string parent;  // empty for the application
  std::vector<std::string> children;
  Role role = Role::Unknown;
  std::string name;
  std::string description;
  StateSet states = 0;
  std::vector<std::pair<Relation, std::string>> relations;
  win::RECT extents{};  // desktop pixels
  bool hasText = false;
  std::u32string text;
  std::int32_t caret = 0;
  std::int32_t selectionStart = 0;  // a selection of the text; equal ends: none
  std::int32_t selectionEnd = 0;
  bool editable = false;
  bool quiet = false;       // its text changes send nothing
  bool selectable = false;  // a list whose children are chosen (Selection)
  std::vector<AccessAction> actions;

  Origin origin = Origin::Application;
  win::HWND window = nullptr;  // the window; for an item or a list item, the one it is in
  std::int32_t item = 0;       // the provider's item id, or the list item's index
  AccessProvider* provider = nullptr;
};

// What the announcement object shows.
struct AnnouncementState {
  std::string text;  // Windows-1252
  bool showing = false;
};

class AccessTree {
 public:
  // The tree of the program's windows now, with the providers' items.
  [[nodiscard]] static AccessTree Build(const std::string& applicationName,
                                        const std::vector<AccessProvider*>& providers,
                                        const AnnouncementState& announcement);

  // A tree of the nodes given (each with its children listed), for the
  // comparisons of the events.
  [[nodiscard]] static AccessTree FromNodes(std::map<std::string, AccessNode> nodes, std::string focused,
                                            std::string active);

  [[nodiscard]] const AccessNode* Find(const std::string& id) const;
  [[nodiscard]] const std::map<std::string, AccessNode>& Nodes() const noexcept { return nodes_; }
  // The object with the keyboard focus, and the active frame; empty for none.
  [[nodiscard]] const std::string& Focused() const noexcept { return focused_; }
  [[nodiscard]] const std::string& Active() const noexcept { return active_; }

 private:
  AccessNode& Add(AccessNode node);
  [[nodiscard]] std::string FocusAt(const std::string& window) const;
  void AddWindow(win::HWND window, const std::string& parent, const std::vector<AccessProvider*>& providers);
  void AddControls(win::HWND window, const std::string& parent);
  void AddItems(win::HWND window, const std::string& parent, AccessProvider* provider);
  void AddListItems(AccessNode& list);
  void RelateLabels(const std::vector<std::string>& controls);

  std::map<std::string, AccessNode> nodes_;
  std::string focused_;
  std::string active_;
};

// The id of a window's object.
[[nodiscard]] std::string WindowId(win::HWND window);

// Windows-1252 bytes as the characters the tree keeps, and those as UTF-8.
[[nodiscard]] std::u32string Characters(const std::string& cp1252);
[[nodiscard]] std::string Utf8(const std::u32string& text);
[[nodiscard]] std::string Utf8FromBytes(const std::string& cp1252);

}  // namespace a11y
