#pragma once
// HTTP(S) GET through libcurl, loaded on first use; this file and its .cpp
// are the only ones that know libcurl. Requests may run on any thread,
// several at once.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace names {

// Answers of more than this many bytes are cut off and count as failed,
// unless the request sets a cap of its own.
inline constexpr std::size_t kMaxAnswerBytes = 4 * 1024 * 1024;

struct HttpRequest {
  std::string url;
  std::string userAgent;
  int timeoutSeconds = 5;  // for the connection and for the whole answer each
  // Set from another thread to give the request up at once.
  const std::atomic<bool>* stop = nullptr;
  // A longer answer is cut off and counts as failed ("the answer was too long").
  std::size_t maxBytes = kMaxAnswerBytes;
  // Redirects followed, at most this many; 0 takes a redirect as the answer.
  // Beyond the last one the request fails.
  int maxRedirects = 0;
  // Whether a redirect may lead to plain http; otherwise to https only.
  bool redirectToHttp = false;
};

struct HttpAnswer {
  bool transported = false;  // false: no answer came (refused, timed out, stopped)
  long status = 0;
  std::string body;
  std::optional<int> retryAfterSeconds;  // of a 503, when given in seconds
  std::string error;                     // why nothing came
};

[[nodiscard]] HttpAnswer HttpGet(const HttpRequest& request);

// Loads libcurl (and the TLS library under it) and sets it up for the
// process, once; the first request does it otherwise. Nothing loads it before
// a lookup goes online. Without libcurl every request fails with its error. An owner of threads that make requests
// calls it before it starts them, so that the TLS library's clean-up at exit
// comes after those threads have ended and their state has been freed.
void PrepareHttp();

// `text` escaped for a URL's query.
[[nodiscard]] std::string UrlEscape(const std::string& text);

}  // namespace names
