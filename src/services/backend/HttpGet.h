#pragma once
// One GET of an http:// or https:// address with libcurl (loaded on the first GET): TLS peers
// verified, a time-out, a cap on the body's size, at most three redirects and only to http or
// https.
#include <chrono>
#include <string>

namespace services::detail {

struct HttpResult {
  bool ok = false;
  std::string body;   // when ok
  std::string error;  // why not, when not ok
};

HttpResult HttpGet(const std::string& url, std::chrono::milliseconds timeout, std::size_t maxBytes);

}  // namespace services::detail
