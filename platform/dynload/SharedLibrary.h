#pragma once
// An outside library loaded when its feature is first used, not when the
// program starts: a run that never needs the feature never maps the library.
// Each library has one wrapper file of its own that includes the library's
// header for its declarations, opens it here and takes its functions by name;
// nothing links against it.
//
// A library that is not installed leaves its feature off: Open says so once,
// in one line on standard error, and returns nullptr every time it is asked
// again, without trying a second time.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace dynload {

class SharedLibrary {
 public:
  // Loads the first installed of `sonames` (tried in order, "libcurl.so.4"
  // before "libcurl.so"), once for the process; later calls with the same
  // first name return the same library. nullptr when none loads; the first
  // such call writes "vantr: <feature> is off: <soname> cannot be loaded
  // (<why>)" to standard error. Safe from any thread.
  [[nodiscard]] static std::shared_ptr<const SharedLibrary> Open(std::string_view feature,
                                                                 std::initializer_list<const char*> sonames);

  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of the symbol `name`; nullptr when the library lacks it.
  [[nodiscard]] void* Symbol(const char* name) const noexcept;

  // The function `name`, typed by the declaration in the library's header
  // without referring to its symbol (so the library need not be linked):
  // Function<decltype(curl_easy_init)>("curl_easy_init"). A wrapper of
  // several functions uses a FunctionTable instead.
  template <typename F>
  [[nodiscard]] F* Function(const char* name) const noexcept {
    return reinterpret_cast<F*>(Symbol(name));
  }

  [[nodiscard]] const std::string& Name() const noexcept { return soname_; }

 private:
  SharedLibrary(void* handle, std::string soname) : handle_(handle), soname_(std::move(soname)) {}
  void* handle_ = nullptr;
  std::string soname_;
};

// A library's functions as one table: one line a function, each typed by the
// declaration in the library's own header and looked up by its name, so that
// a wrapper calls `curl->curl_easy_init()` as it would call the library.
//
//   struct Curl : dynload::FunctionTable {
//     using FunctionTable::FunctionTable;
//     DYNLOAD_FUNCTION(curl_easy_init);
//     DYNLOAD_FUNCTION(curl_easy_cleanup);
//   };
//   const Curl* TheCurl() {
//     static const Curl* curl = dynload::LoadFunctions<Curl>("online lookups", {"libcurl.so.4"});
//     return curl;  // nullptr: the feature is off (said once on standard error)
//   }
//
// The declarations are only looked at (decltype), never referred to, so the
// library need not be linked, in optimised builds or not.
class FunctionTable {
 public:
  explicit FunctionTable(std::shared_ptr<const SharedLibrary> library) : library_(std::move(library)) {}
  FunctionTable(const FunctionTable&) = delete;
  FunctionTable& operator=(const FunctionTable&) = delete;

  // The first function of the table that the library lacks; empty when it
  // has them all.
  [[nodiscard]] const std::string& Missing() const noexcept { return missing_; }

 protected:
  // The address of `name` in the library; nullptr, remembered in Missing(),
  // when the library lacks it.
  [[nodiscard]] void* Resolve(const char* name);

 private:
  std::shared_ptr<const SharedLibrary> library_;
  std::string missing_;
};

// One line of a FunctionTable: the member `name`, a pointer of the type of the
// global function `name`, looked up when the table is made.
#define DYNLOAD_FUNCTION(name) decltype(&::name) name = reinterpret_cast<decltype(&::name)>(Resolve(#name))

// Says on standard error that `feature` is off because `soname` lacks `function`.
void ReportMissingFunction(std::string_view feature, const std::string& soname, const std::string& function);

// Opens the library (SharedLibrary::Open) and makes its table `Table` (a
// FunctionTable); nullptr, said once on standard error, when the library does
// not load or lacks one of the table's functions. Call it once and keep the
// table (a function-local static): it is never freed, as the library is
// never unloaded.
template <typename Table>
[[nodiscard]] const Table* LoadFunctions(std::string_view feature, std::initializer_list<const char*> sonames) {
  std::shared_ptr<const SharedLibrary> library = SharedLibrary::Open(feature, sonames);
  if (library == nullptr) return nullptr;
  std::unique_ptr<Table> table = std::make_unique<Table>(library);
  if (!table->Missing().empty()) {
    ReportMissingFunction(feature, library->Name(), table->Missing());
    return nullptr;
  }
  return table.release();
}

// Whether `soname` is mapped into this process now (read from
// /proc/self/maps); for tests and benchmarks that check that a run which does
// not use a feature never loads its library.
[[nodiscard]] bool IsMapped(std::string_view soname);

}  // namespace dynload
