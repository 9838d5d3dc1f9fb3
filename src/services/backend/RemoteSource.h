#pragma once
// Reading the remote values from their source: a JSON file or an http(s) address whose body
// is a JSON object of key -> value. Values become text as the service hands them out: strings
// as they are, numbers in their JSON form, true/false, null as "", objects and arrays as JSON.
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/backend/BackendState.h"

namespace services::detail {

struct SourceRead {
  std::optional<Values> values;  // empty on failure
  std::string error;
};

bool IsAddress(const std::string& source);
SourceRead ReadSource(const std::string& source, std::chrono::milliseconds timeout,
                      std::size_t maxBytes);
// The values of a JSON text, or the reason it is not an object of values.
SourceRead ParseValues(const std::string& text);
// The values of a JSON object.
Values ValuesOf(const nlohmann::json& object);

}  // namespace services::detail
