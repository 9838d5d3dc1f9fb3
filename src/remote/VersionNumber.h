#pragma once
// The running version as the number the remote "VersionUpdate" is compared with: the
// version text's major.minor read culture-neutrally ("0.1.0" -> 0.1, "1.3" -> 1.3), whatever
// the process's locale. Empty when the text does not begin with a number.
#include <optional>
#include <string_view>

std::optional<double> VersionNumber(std::string_view versionText);
