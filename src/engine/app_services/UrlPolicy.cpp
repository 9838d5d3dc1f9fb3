/*
 * Decides whether an address may be opened through checks that get narrower: length, characters,
 * scheme, then the host or package id behind it. The first check that fails supplies the reason,
 * and an empty answer means the address passed. The host and package id helpers see only what
 * follows the prefix.
 */
#include "engine/app_services/UrlPolicy.h"

#include <cstddef>

namespace engine {
namespace {

constexpr std::string_view kStorePrefix = "market://details?id=";

bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The characters of an address: unreserved, reserved and '%' of percent-escapes.
bool IsAddressChar(char c) {
  if (IsAlpha(c) || IsDigit(c)) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Host of an http(s) address: registered name or IPv4 letters, or a bracketed IPv6 literal,
// optionally with user info before '@' and a numeric port after ':'.
bool HasValidHost(std::string_view rest) {
  // Without a '/', '?' or '#', end is npos and substr takes the whole rest.
  const std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  // The last '@' ends the user info, so "a@b@c" leaves "c".
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  if (authority.empty()) return false;
  std::string_view host = authority;
  std::string_view port;
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    // A ']' at index 1 means empty brackets, "[]".
    if (close == std::string_view::npos || close == 1) return false;
    host = authority.substr(0, close + 1);
    port = authority.substr(close + 1);
    if (!port.empty() && port.front() != ':') return false;
  } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon);
  }
  if (!port.empty()) {
    // The port still begins with its ':' here, so "host:" is refused for having no digits, while
    // "host:8080" leaves four to check.
    port.remove_prefix(1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port) {
      if (!IsDigit(c)) return false;
    }
  }
  if (host.empty()) return false;
  if (host.front() == '[') return true;
  for (char c : host) {
    if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.') return false;
  }
  return host.front() != '.' && host.front() != '-';
}

// Wants two or more segments parted by dots, each starting with a letter. "com.a_1" passes;
// "com..a" fails at the second dot, "com." at the end because a segment is still due, and
// "com.a&x=1" at '&', so no further parameter can follow the id.
bool IsPackageId(std::string_view id) {
  int segments = 0;
  bool segmentStart = true;
  for (char c : id) {
    if (c == '.') {
      if (segmentStart) return false;
      segmentStart = true;
      continue;
    }
    if (segmentStart) {
      if (!IsAlpha(c)) return false;
      ++segments;
      segmentStart = false;
    } else if (!IsAlpha(c) && !IsDigit(c) && c != '_') {
      return false;
    }
  }
  return !segmentStart && segments >= 2;
}

}  // namespace

// Every answer is a string literal, so the returned view stays valid after url is gone.
std::string_view UrlPolicy::Refusal(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxLength) return "the address is too long";
  for (char c : url) {
    if (!IsAddressChar(c)) return "the address holds characters not allowed in addresses";
  }
  if (StartsWithNoCase(url, "https://")) {
    return HasValidHost(url.substr(8)) ? "" : "the address has no valid host";
  }
  if (StartsWithNoCase(url, "http://")) {
    return HasValidHost(url.substr(7)) ? "" : "the address has no valid host";
  }
  if (url.substr(0, kStorePrefix.size()) == kStorePrefix) {
    return IsPackageId(url.substr(kStorePrefix.size())) ? ""
                                                        : "the store page has no valid package id";
  }
  return "only http, https and store-page addresses may be opened";
}

}  // namespace engine
