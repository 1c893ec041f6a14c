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

  // The function `name`, typed as the declaration `function` of the library's
  // header says (pass the function itself: Function(curl_easy_init, "...")).
  template <typename F>
  [[nodiscard]] F* Function(F* /*declaration*/, const char* name) const noexcept {
    return reinterpret_cast<F*>(Symbol(name));
  }

  [[nodiscard]] const std::string& Name() const noexcept { return soname_; }

 private:
  SharedLibrary(void* handle, std::string soname) : handle_(handle), soname_(std::move(soname)) {}
  void* handle_ = nullptr;
  std::string soname_;
};

// Whether `soname` is mapped into this process now (read from
// /proc/self/maps); for tests and benchmarks that check that a run which does
// not use a feature never loads its library.
[[nodiscard]] bool IsMapped(std::string_view soname);

}  // namespace dynload
