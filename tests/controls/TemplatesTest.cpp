#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/user/User.h"
#include "resources/DialogTemplates.h"

namespace {

TEST(Templates, FoundByNameWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* caption;  // nullptr: not found
  };
  const Case cases[] = {
      {"setup", "Setup"},
      {"SETUP", "Setup"},
      {"program", "Program Track Order"},
      {"Welcome", "Welcome to Vantor CD"},
      {"setup ", nullptr},
      {"", nullptr},
      {"vantr", nullptr},
  };
  for (const Case& c : cases) {
    const win::DialogTemplate* found = resources::FindDialogTemplate(c.name);
    if (c.caption == nullptr) {
      EXPECT_EQ(found, nullptr) << '"' << c.name << '"';
    } else {
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_STREQ(found->caption, c.caption) << c.name;
    }
  }
}

// The dialog code addresses controls by id: within a template every id but -1
// must be unique, and every control must be a visible child except the
// welcome notice's hidden default button.
TEST(Templates, IdsAreUniqueAndControlsAreChildren) {
  for (const win::DialogTemplate* dialog : resources::AllDialogTemplates()) {
    std::set<int> ids;
    int hidden = 0;
    for (const win::DialogItemTemplate& item : dialog->items) {
      EXPECT_NE(item.style & win::WS_CHILD, 0u) << dialog->name << " " << item.id;
      if ((item.style & win::WS_VISIBLE) == 0) {
        ++hidden;
      }
      if (item.id != -1) {
        EXPECT_TRUE(ids.insert(item.id).second) << dialog->name << " repeats " << item.id;
      }
    }
    EXPECT_EQ(hidden, std::string(dialog->name) == "welcome" ? 1 : 0) << dialog->name;
    EXPECT_EQ(dialog->style, 0x80C80080u) << dialog->name;
    EXPECT_STREQ(dialog->className, "bordlg") << dialog->name;
  }
}

}  // namespace
