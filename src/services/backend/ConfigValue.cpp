/*
 * Reads a configuration value's text as a truth value or a number. Text that does not fit gives
 * nullopt, not a default, so the caller can tell a bad value from a real false or 0.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/backend/Backend.h"

namespace backend {
namespace {

// Only text is lowered, so word must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  return text.size() == word.size() &&
         std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
           const char lower = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
           return lower == b;
         });
}

constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
constexpr std::array<std::string_view, 6> kFalse = {"0", "false", "f", "no", "n", "off"};

}  // namespace

// Empty text counts as false. Nothing is trimmed, so " true" matches no word and gives nullopt.
std::optional<bool> ConfigValue::BooleanValue() const {
  if (StringValue.empty()) return false;
  for (auto word : kTrue)
    if (EqualsIgnoringCase(StringValue, word)) return true;
  for (auto word : kFalse)
    if (EqualsIgnoringCase(StringValue, word)) return false;
  return std::nullopt;
}

std::optional<double> ConfigValue::DoubleValue() const {
  std::string_view text = StringValue;
  // std::from_chars accepts no leading plus, so "+5" is read as "5".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Only digits, one sign, a point and an exponent: no words (nan, inf) and no hex.
  if (text.empty() || text.front() == '+') return std::nullopt;
  // Needed because std::from_chars would itself accept "inf" and "nan".
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
  });
  if (!plain) return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The whole text must be used: "1.2.3" stops after "1.2" and is refused. "1e999" is out of range
  // and is refused as well.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace backend
