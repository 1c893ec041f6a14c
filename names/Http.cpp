#include "names/Http.h"

// The calls go through a table of pointers, which the macros that check the
// types of curl_easy_setopt's arguments cannot wrap.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <strings.h>
#include <charconv>
#include <cstring>
#include <memory>

#include "platform/dynload/SharedLibrary.h"

namespace names {

namespace {

// libcurl is loaded when a lookup first goes online, not by every run of the
// player: most discs are named by the library, CD-Text or a file. One line a
// function; a new call adds its line here.
struct Curl : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(curl_global_init);
  DYNLOAD_FUNCTION(curl_easy_init);
  DYNLOAD_FUNCTION(curl_easy_cleanup);
  DYNLOAD_FUNCTION(curl_easy_setopt);
  DYNLOAD_FUNCTION(curl_easy_perform);
  DYNLOAD_FUNCTION(curl_easy_getinfo);
  DYNLOAD_FUNCTION(curl_easy_strerror);
  DYNLOAD_FUNCTION(curl_easy_escape);
  DYNLOAD_FUNCTION(curl_free);
};

// The library, set up for the process on first use; nullptr (said once on
// standard error) when it is not installed.
const Curl* TheCurl() {
  static const Curl* const curl = [] {
    const Curl* loaded = dynload::LoadFunctions<Curl>("online lookups", {"libcurl.so.4", "libcurl-gnutls.so.4"});
    if (loaded != nullptr) loaded->curl_global_init(CURL_GLOBAL_DEFAULT);
    return loaded;
  }();
  return curl;
}

struct Transfer {
  HttpAnswer* answer;
  const std::atomic<bool>* stop;
  std::size_t maxBytes;
  bool tooLong = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->answer->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLong = true;
    return 0;
  }
  transfer->answer->body.append(data, bytes);
  return bytes;
}

// Keeps the Retry-After of the answer when it is a number of seconds.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  constexpr std::string_view kName = "retry-after:";
  std::string_view line(data, bytes);
  if (line.size() > kName.size() && strncasecmp(line.data(), kName.data(), kName.size()) == 0) {
    line.remove_prefix(kName.size());
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    int seconds = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), seconds);
    if (error == std::errc() && end != line.data() && seconds >= 0) transfer->answer->retryAfterSeconds = seconds;
  }
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* transfer = static_cast<Transfer*>(user);
  return transfer->stop != nullptr && transfer->stop->load() ? 1 : 0;
}

struct CurlFree {
  const Curl* curl;
  void operator()(CURL* handle) const noexcept { curl->curl_easy_cleanup(handle); }
};

}  // namespace

HttpAnswer HttpGet(const HttpRequest& request) {
  HttpAnswer answer;
  const Curl* const curl = TheCurl();
  if (curl == nullptr) {
    answer.error = "libcurl cannot be loaded";
    return answer;
  }
  std::unique_ptr<CURL, CurlFree> easy(curl->curl_easy_init(), CurlFree{curl});
  if (!easy) {
    answer.error = "libcurl could not start a request";
    return answer;
  }
  Transfer transfer{&answer, request.stop, request.maxBytes};
  CURL* handle = easy.get();
  curl->curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl->curl_easy_setopt(handle, CURLOPT_USERAGENT, request.userAgent.c_str());
  curl->curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
  if (request.maxRedirects > 0) {
    curl->curl_easy_setopt(handle, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    curl->curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, request.redirectToHttp ? "http,https" : "https");
  }
  curl->curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl->curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.timeoutSeconds));
  curl->curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
  curl->curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteBody);
  curl->curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl->curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, ReadHeader);
  curl->curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl->curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, Progress);
  curl->curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  curl->curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  const CURLcode result = curl->curl_easy_perform(handle);
  if (result != CURLE_OK || transfer.tooLong) {
    answer.error = transfer.tooLong ? "the answer was too long" : curl->curl_easy_strerror(result);
    answer.body.clear();
    return answer;
  }
  curl->curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
  answer.transported = true;
  return answer;
}

void PrepareHttp() { (void)TheCurl(); }

std::string UrlEscape(const std::string& text) {
  const Curl* const curl = TheCurl();
  if (curl == nullptr) return {};
  char* escaped = curl->curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  if (escaped == nullptr) return {};
  std::string result(escaped);
  curl->curl_free(escaped);
  return result;
}

}  // namespace names
