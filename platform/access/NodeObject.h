#pragma once
// One object of the tree as the bus sees it: the AT-SPI2 interfaces that fit
// it (Accessible, Application, Component, Action, Text, EditableText,
// Selection), answered from the tree built for the call. What a call changes
// (a press, typing) is done from the program's loop after the answer, as the
// user's own input would be.

#include <optional>
#include <string>
#include <vector>

#include "platform/access/AccessTree.h"
#include "platform/bus/BusObject.h"

namespace a11y {

// What the objects read: the tree now and the names on the bus.
class TreeSource {
 public:
  virtual ~TreeSource() = default;
  [[nodiscard]] virtual AccessTree Tree() = 0;
  [[nodiscard]] virtual const std::string& UniqueName() const = 0;
  // The registry's root, the application's parent.
  [[nodiscard]] virtual const bus::Value& RegistryRoot() const = 0;
};

class NodeObject final : public bus::BusObject {
 public:
  explicit NodeObject(TreeSource& source) : source_(source) {}

  // Makes the object the one at `path` for the next call; false when the
  // tree has no object there.
  bool At(const std::string& path);

  std::optional<bus::Reply> Call(const std::string& interface, const std::string& member,
                                 const std::vector<bus::Value>& args) override;
  std::optional<bus::Value> Get(const std::string& interface, const std::string& name) override;
  bus::Dict GetAll(const std::string& interface) override;
  bus::Reply Set(const std::string& interface, const std::string& name, const bus::Value& value) override;
  std::string Introspection() override;

 private:
  [[nodiscard]] const AccessNode& Node() const { return *tree_.Find(id_); }
  [[nodiscard]] bus::Value Ref(const std::string& id) const;
  [[nodiscard]] std::vector<std::string> Interfaces() const;
  [[nodiscard]] bool Implements(const std::string& interface) const;

  std::optional<bus::Reply> CallAccessible(const std::string& member, const std::vector<bus::Value>& args);
  std::optional<bus::Reply> CallComponent(const std::string& member, const std::vector<bus::Value>& args);
  std::optional<bus::Reply> CallAction(const std::string& member, const std::vector<bus::Value>& args);
  std::optional<bus::Reply> CallText(const std::string& member, const std::vector<bus::Value>& args);
  std::optional<bus::Reply> CallEditable(const std::string& member, const std::vector<bus::Value>& args);
  std::optional<bus::Reply> CallSelection(const std::string& member, const std::vector<bus::Value>& args);

  TreeSource& source_;
  AccessTree tree_;
  std::string id_;
  std::int32_t applicationId_ = 0;
};

}  // namespace a11y
