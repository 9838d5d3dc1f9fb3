/*
 * Measures the leading digits and at most one fraction by hand, then converts just that stretch,
 * so "1.3.7" gives 1.3.
 */
#include "remote/VersionNumber.h"

#include <charconv>
#include <cmath>

std::optional<double> VersionNumber(std::string_view text) {
  // Digits, then optionally a point and digits: the major and minor parts only.
  std::size_t end = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == 0) return std::nullopt;
  // The point counts only with a digit after it: "2." and "2.x" both read as 2.
  if (end + 1 < text.size() && text[end] == '.' && text[end + 1] >= '0' && text[end + 1] <= '9') {
    ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  }
  double value = 0;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + end, value);
  if (error != std::errc() || ptr != text.data() + end || !std::isfinite(value))
    return std::nullopt;
  return value;
}
