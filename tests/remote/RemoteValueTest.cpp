// Remote values read as switches and numbers, and the running version, whatever the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <string>

#include "platform/backend/Backend.h"
#include "remote/VersionNumber.h"

namespace {

// A number format with the comma as the decimal point and the point as the thousands
// separator, for C++ streams, and the C library's own when such a locale is installed.
class CommaLocale {
 public:
  // The C++ locale is saved before the body replaces it, so the destructor can put back whatever
  // was global when the test began.
  CommaLocale() : saved_(std::locale()) {
    struct Comma : std::numpunct<char> {
      char do_decimal_point() const override { return ','; }
      char do_thousands_sep() const override { return '.'; }
      // The grouping is a byte of value 3, not the digit, and means groups of three digits, so a
      // stream using this facet takes the point for a separator inside the number.
      std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the facet and deletes it, so nothing here frees it. A locale built from a
    // bare facet has no name, and making such a locale global leaves the C library's setting
    // alone, hence the separate setlocale below.
    std::locale::global(std::locale(std::locale::classic(), new Comma));
    // setlocale returns null for a locale that is not installed, and the decimal point is checked
    // because C.UTF-8 uses a point. If no name gives a comma, only the C++ side of the test
    // differs from the default.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
      if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') break;
  }
  // The saved locale goes back first, because making a named locale global also sets the C
  // library's. LC_NUMERIC then ends as "C", the value a C program starts with.
  ~CommaLocale() {
    std::locale::global(saved_);
    std::setlocale(LC_NUMERIC, "C");
  }

 private:
  std::locale saved_;
};

// Letter case is ignored, but the whole text must match: "yes " and " 1" are not trimmed and "tru"
// is not completed. Empty text is a plain false, while an unknown word gives no value, so a caller
// can tell the two apart.
TEST(RemoteValue, SwitchTexts) {
  struct Case {
    const char* text;
    std::optional<bool> value;
  };
  const Case cases[] = {{"1", true},
                        {"true", true},
                        {"TRUE", true},
                        {"t", true},
                        {"Yes", true},
                        {"y", true},
                        {"On", true},
                        {"0", false},
                        {"False", false},
                        {"F", false},
                        {"no", false},
                        {"N", false},
                        {"OFF", false},
                        {"", false},
                        {"2", std::nullopt},
                        {"yes ", std::nullopt},
                        {" 1", std::nullopt},
                        {"tru", std::nullopt},
                        {"enabled", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(backend::ConfigValue{c.text}.BooleanValue(), c.value) << '"' << c.text << '"';
}

// A text and the number it must give, with nullopt for a text that must be refused. Two tests
// share the table, so a row added here is checked under both locales.
struct NumberCase {
  const char* text;
  std::optional<double> value;
};
// "1,3" and "1.000,5" matter most under the comma locale, where a reader that follows the locale
// could accept them. "1e999" is too large for a double and must be refused instead of becoming
// infinity.
const NumberCase kNumbers[] = {{"1.4", 1.4},
                               {"0", 0.0},
                               {"-0.5", -0.5},
                               {"+3", 3.0},
                               {"1e2", 100.0},
                               {"2.5E-1", 0.25},
                               {"", std::nullopt},
                               {"1,3", std::nullopt},
                               {"nan", std::nullopt},
                               {"NaN", std::nullopt},
                               {"inf", std::nullopt},
                               {"-Infinity", std::nullopt},
                               {"1e999", std::nullopt},
                               {"0x10", std::nullopt},
                               {"1.3.2", std::nullopt},
                               {" 1", std::nullopt},
                               {"1 ", std::nullopt},
                               {"++1", std::nullopt},
                               {"1.000,5", std::nullopt}};

TEST(RemoteValue, NumberTextsInTheCultureNeutralForm) {
  for (const auto& c : kNumbers)
    EXPECT_EQ(backend::ConfigValue{c.text}.DoubleValue(), c.value) << '"' << c.text << '"';
}

TEST(RemoteValue, NumbersReadTheSameUnderACommaLocale) {
  // The guard must live through all the checks; its destructor restores the locale at the end of
  // the test, also when a check fails.
  CommaLocale comma;
  for (const auto& c : kNumbers)
    EXPECT_EQ(backend::ConfigValue{c.text}.DoubleValue(), c.value) << '"' << c.text << '"';
  EXPECT_EQ(VersionNumber("1.3"), 1.3);
}

// Reading starts at a digit and ends after the minor part, so "1.3.2" and "1.3-beta" both give
// 1.3, and "1." gives 1. A text that starts with a letter, a sign or a point gives no number at
// all.
TEST(RunningVersion, MajorAndMinorAsANumber) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {{"0.1.0", 0.1},       {"1.3", 1.3},          {"1.3.2", 1.3},
                        {"2", 2.0},           {"10.04", 10.04},      {"1.3-beta", 1.3},
                        {"1.", 1.0},          {"", std::nullopt},    {"v1.3", std::nullopt},
                        {".5", std::nullopt}, {"-1.0", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(VersionNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
