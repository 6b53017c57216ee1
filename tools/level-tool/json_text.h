// JSON text for authored data files: two-space indent, lists of plain values and objects of one
// plain value on one line, numbers that came from 32-bit floats in their shortest form (0.3,
// not 0.30000001192092896). Keys keep the order they were inserted in.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace level_tool {

std::string JsonText(const nlohmann::ordered_json& value);

}  // namespace level_tool
