/*
 * Fetches one address over HTTP or HTTPS through libcurl, which is bound at run time. The first
 * HttpGet opens the library and fills one function table shared by the whole process; later calls
 * reuse it, also when opening failed, so a failed load is not tried again. Each call then makes
 * its own handle, gathers the body through a write callback that enforces the size cap, and turns
 * the outcome into either a body or an error text.
 */
#include "services/backend/HttpGet.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <string>

namespace services::detail {
namespace {

// libcurl is opened when the first address is fetched, not when the program starts: with its
// TLS, Kerberos and LDAP libraries it costs every run start-up time and several megabytes, and
// most runs read their remote configuration from a file.
struct Curl {
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  std::string error;  // why it cannot be used, when it cannot
};

// The pointer type comes from the variable passed in, which is declared from curl's own prototype,
// so a call through it matches the header.
template <class Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

Curl Open() {
  Curl c;
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);  // kept for the process
  if (!library) {
    const char* why = dlerror();
    c.error = std::string("libcurl cannot be loaded (") + (why ? why : "not found") + ")";
    return c;
  }
  decltype(&curl_global_init) global_init = nullptr;
  if (!Bind(library, "curl_global_init", global_init) ||
      !Bind(library, "curl_easy_init", c.easy_init) ||
      !Bind(library, "curl_easy_setopt", c.easy_setopt) ||
      !Bind(library, "curl_easy_perform", c.easy_perform) ||
      !Bind(library, "curl_easy_getinfo", c.easy_getinfo) ||
      !Bind(library, "curl_easy_cleanup", c.easy_cleanup) ||
      !Bind(library, "curl_easy_strerror", c.easy_strerror)) {
    c.error = "libcurl lacks a function this program calls";
    // HttpGet tests only easy_init to see whether the library can be used, so it is cleared here
    // even if it was bound before a later name was missing.
    c.easy_init = nullptr;
    return c;
  }
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    c.error = "libcurl did not start";
    c.easy_init = nullptr;
  }
  return c;
}

const Curl& Library() {
  // The static is initialized once even when several threads arrive together; the others wait
  // until Open has returned.
  static const Curl curl = Open();
  return curl;
}

struct Body {
  std::string text;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const std::size_t bytes = size * count;
  // A chunk is taken whole or refused whole: with a cap of 10 and 8 bytes held, 2 more are kept
  // and 3 more end the transfer.
  if (body->text.size() + bytes > body->maxBytes) {
    body->tooLarge = true;
    return 0;  // ends the transfer with an error
  }
  body->text.append(data, bytes);
  return bytes;
}

}  // namespace

HttpResult HttpGet(const std::string& url, std::chrono::milliseconds timeout,
                   std::size_t maxBytes) {
  const Curl& lib = Library();
  HttpResult result;
  if (!lib.easy_init) {
    result.error = lib.error;
    return result;
  }
  CURL* curl = lib.easy_init();
  if (!curl) {
    result.error = "cannot start an HTTP transfer";
    return result;
  }
  Body body;
  body.maxBytes = maxBytes;
  // Starts empty, so a first character of 0 after the transfer means that curl wrote no detail.
  char errorText[CURL_ERROR_SIZE] = {};
  lib.easy_setopt(curl, CURLOPT_URL, url.c_str());
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM, safe in threads
  // Stops an answer whose announced length is over the cap; Collect catches those that announce
  // none.
  lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  lib.easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  lib.easy_setopt(curl, CURLOPT_USERAGENT, "haulpark-remote-config");
  const CURLcode code = lib.easy_perform(curl);
  long status = 0;
  lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  lib.easy_cleanup(curl);
  // The cap is tested first, because a chunk refused by Collect also makes easy_perform fail, and
  // its general write error would hide the real reason.
  if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = errorText[0] ? errorText : lib.easy_strerror(code);
  } else if (status != 200) {
    // Redirects have been followed by now, so this is the last answer's status; other success
    // codes such as 204 count as failures too.
    result.error = "HTTP status " + std::to_string(status);
  } else {
    result.ok = true;
    result.body = std::move(body.text);
  }
  return result;
}

}  // namespace services::detail
