#include "platform/access/AccessEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using a11y::AccessNode;
using a11y::AccessTree;
using a11y::Bit;
using a11y::Event;
using a11y::Role;
using a11y::State;

constexpr a11y::StateSet kShown = Bit(State::Showing) | Bit(State::Visible) | Bit(State::Enabled);

// The application with one frame "w1" holding a button "w1i1", the
// running time "w1i12" (quiet) and the title "w1i14".
std::map<std::string, AccessNode> Face() {
  std::map<std::string, AccessNode> nodes;
  auto add = [&nodes](std::string id, std::string parent, Role role, std::string name) -> AccessNode& {
    AccessNode& node = nodes[id];
    node.id = id;
    node.parent = parent;
    node.role = role;
    node.name = std::move(name);
    node.states = kShown;
    if (!parent.empty()) nodes[parent].children.push_back(id);
    return node;
  };
  add("root", "", Role::Application, "Vantor CD");
  add("w1", "root", Role::Frame, "Vantor CD - Album");
  add("w1i1", "w1", Role::PushButton, "Play");
  AccessNode& time = add("w1i12", "w1", Role::Label, "Track time elapsed 0:01");
  time.hasText = true;
  time.text = U"Track time elapsed 0:01";
  time.quiet = true;
  AccessNode& title = add("w1i14", "w1", Role::Label, "Album");
  title.hasText = true;
  title.text = U"Album";
  return nodes;
}

std::vector<Event> Told(const AccessTree& before, const AccessTree& now) {
  std::vector<Event> events;
  a11y::TellChanges(before, now, ":1.9", [&events](const Event& event) { events.push_back(event); });
  return events;
}

std::vector<std::string> Summary(const std::vector<Event>& events) {
  std::vector<std::string> lines;
  for (const Event& e : events) {
    lines.push_back(e.id + " " + e.member + " " + e.detail + " " + std::to_string(e.detail1) + " " +
                    std::to_string(e.detail2));
  }
  return lines;
}

TEST(AccessEvents, EachChangeToldOnceInTheReadersOrder) {
  struct Case {
    const char* name;
    void (*change)(std::map<std::string, AccessNode>& nodes, std::string& focused, std::string& active);
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"nothing changed", [](auto&, auto&, auto&) {}, {}},
      {"the running time sends nothing",
       [](auto& nodes, auto&, auto&) {
         nodes["w1i12"].name = "Track time elapsed 0:02";
         nodes["w1i12"].text = U"Track time elapsed 0:02";
       },
       {}},
      {"a button's new name",
       [](auto& nodes, auto&, auto&) { nodes["w1i1"].name = "Pause"; },
       {"w1i1 PropertyChange accessible-name 0 0"}},
      {"a new title: one deletion and one insertion of what differs",
       [](auto& nodes, auto&, auto&) { nodes["w1i14"].text = U"Albums"; },
       {"w1i14 TextChanged insert 5 1"}},
      {"a title replaced in its middle",
       [](auto& nodes, auto&, auto&) { nodes["w1i14"].text = U"Alxyum"; },
       {"w1i14 TextChanged delete 2 1", "w1i14 TextChanged insert 2 2"}},
      {"the focus moves to a button",
       [](auto&, auto& focused, auto&) { focused = "w1i1"; },
       {"w1 StateChanged focused 0 0", "w1i1 StateChanged focused 1 0", "w1i1 Focus  0 0"}},
      {"a button held down",
       [](auto& nodes, auto&, auto&) { nodes["w1i1"].states |= Bit(State::Pressed); },
       {"w1i1 StateChanged pressed 1 0"}},
      {"a dialog opens and becomes active, with the focus on its button",
       [](auto& nodes, auto& focused, auto& active) {
         nodes["w2"] = AccessNode{};
         nodes["w2"].id = "w2";
         nodes["w2"].parent = "root";
         nodes["w2"].role = Role::Dialog;
         nodes["w2b"] = AccessNode{};
         nodes["w2b"].id = "w2b";
         nodes["w2b"].parent = "w2";
         nodes["w2"].children.push_back("w2b");
         nodes["root"].children.push_back("w2");
         active = "w2";
         focused = "w2b";
       },
       {"root ChildrenChanged add 1 0", "w2 Create  0 0", "w1 StateChanged active 0 0", "w1 Deactivate  0 0",
        "w2 StateChanged active 1 0", "w2 Activate  0 0", "w1 StateChanged focused 0 0", "w2b StateChanged focused 1 0",
        "w2b Focus  0 0"}},
      {"the frame goes",
       [](auto& nodes, auto& focused, auto& active) {
         nodes.erase("w1");
         nodes.erase("w1i1");
         nodes.erase("w1i12");
         nodes.erase("w1i14");
         nodes["root"].children.clear();
         focused.clear();
         active.clear();
       },
       {"w1 Destroy  0 0", "root ChildrenChanged remove 0 0"}},
  };
  const AccessTree before = AccessTree::FromNodes(Face(), "w1", "w1");
  for (const Case& c : cases) {
    std::map<std::string, AccessNode> nodes = Face();
    std::string focused = "w1";
    std::string active = "w1";
    c.change(nodes, focused, active);
    const AccessTree now = AccessTree::FromNodes(nodes, focused, active);
    EXPECT_EQ(Summary(Told(before, now)), c.told) << c.name;
  }
}

TEST(AccessEvents, WhatTheEventsCarry) {
  std::map<std::string, AccessNode> nodes = Face();
  nodes["w1i14"].text = U"Alb\u00e9um";
  nodes["w1i1"].name = "Pause";
  const std::vector<Event> events =
      Told(AccessTree::FromNodes(Face(), "w1", "w1"), AccessTree::FromNodes(nodes, "w1", "w1"));
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0].data, bus::Value{std::string("Pause")});
  EXPECT_EQ(events[1].detail, "insert");
  EXPECT_EQ(events[1].data, bus::Value{std::string("\xC3\xA9")});  // offsets count characters, the text is UTF-8
  EXPECT_EQ(events[1].detail1, 3);
  EXPECT_EQ(events[1].detail2, 1);
  EXPECT_EQ(a11y::Reference(":1.9", "w1"),
            (bus::Value{bus::Struct{
                {bus::Value{std::string(":1.9")}, bus::Value{bus::ObjectPath{"/org/a11y/atspi/accessible/w1"}}}}}));
}

}  // namespace
