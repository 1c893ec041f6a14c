#include "platform/dynload/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Declared only, so that a table can name a function that no library has.
extern "C" double vantr_test_no_such_function(double);

namespace {

struct MathFunctions : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(cos);
  DYNLOAD_FUNCTION(sqrt);
};

struct TableWithAGap : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(cos);
  DYNLOAD_FUNCTION(vantr_test_no_such_function);
  DYNLOAD_FUNCTION(sqrt);
};

TEST(SharedLibrary, AMissingLibraryIsNullAndSaidOnceInOneLine) {
  testing::internal::CaptureStderr();
  const auto first = dynload::SharedLibrary::Open("test feature", {"libvantr-absent.so.7", "libvantr-absent.so"});
  const auto again = dynload::SharedLibrary::Open("test feature", {"libvantr-absent.so.7", "libvantr-absent.so"});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(said.rfind("vantr: test feature is off: libvantr-absent.so.7 cannot be loaded (", 0), 0U) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

TEST(SharedLibrary, AnInstalledLibraryGivesItsFunctionsAndIsOpenedOnce) {
  testing::internal::CaptureStderr();
  // The first name is not installed: the next one is taken, without a word.
  const auto library = dynload::SharedLibrary::Open("maths", {"libvantr-absent-maths.so.1", "libm.so.6"});
  const auto again = dynload::SharedLibrary::Open("maths", {"libvantr-absent-maths.so.1", "libm.so.6"});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library, again);
  EXPECT_EQ(library->Name(), "libm.so.6");
  const auto root = library->Function<decltype(sqrt)>("sqrt");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root(6.25), 2.5);
  EXPECT_EQ(library->Symbol("vantr_test_no_such_function"), nullptr);
}

TEST(FunctionTable, EveryFunctionIsTypedByItsDeclaration) {
  // Kept as the product keeps its tables: for the life of the process.
  static const MathFunctions* const maths = dynload::LoadFunctions<MathFunctions>("maths", {"libm.so.6"});
  ASSERT_NE(maths, nullptr);
  EXPECT_EQ(maths->cos(0.0), 1.0);
  EXPECT_EQ(maths->sqrt(2.25), 1.5);
}

TEST(FunctionTable, AFunctionTheLibraryLacksLeavesTheFeatureOffWithOneLine) {
  testing::internal::CaptureStderr();
  const TableWithAGap* table = dynload::LoadFunctions<TableWithAGap>("gap feature", {"libm.so.6"});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(said, "vantr: gap feature is off: libm.so.6 has no vantr_test_no_such_function\n");
}

TEST(SharedLibrary, ALibraryIsMappedOnlyOnceOpened) {
  // Nothing in this program links libcurl.
  ASSERT_FALSE(dynload::IsMapped("libcurl.so"));
  const auto curl = dynload::SharedLibrary::Open("online lookups", {"libcurl.so.4"});
  if (curl == nullptr) GTEST_SKIP() << "libcurl is not installed";
  EXPECT_TRUE(dynload::IsMapped("libcurl.so"));
}

}  // namespace
