/*
 * Formats a JSON tree as text, choosing for each container between one line and one entry per
 * line. JsonText starts Write at indent 0, and Write calls itself for nested values. Floats go to
 * Number, while other plain values use the library's own dump.
 */
#include "tools/level-tool/json_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace level_tool {
namespace {

using Ordered = nlohmann::ordered_json;

bool Plain(const Ordered& j) { return !j.is_object() && !j.is_array(); }

// Tests whether the value survives a trip through float. 0.3f widened to double does, so the float
// overload prints 0.3; the double 0.1 does not and keeps its own shortest digits. A whole 5 prints
// as "5" and gets ".0" added.
std::string Number(double value) {
  std::array<char, 64> buffer{};
  const auto asFloat = static_cast<float>(value);
  // Every float field reaches the dump widened to double; its float digits are the authored ones.
  const auto result = static_cast<double>(asFloat) == value
                          ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), asFloat)
                          : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), result.ptr);
  // Keep it a JSON float, so that it reads back as one.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about "literal" + string.
void Key(const std::string& key, std::string& out) {
  out += Ordered(key).dump();
  out += ": ";
}

// The caller has already written up to where `j` begins, so `indent` matters only for later lines:
// entries go at indent + 2 and the closing bracket at indent.
void Write(const Ordered& j, int indent, std::string& out) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  if (j.is_object()) {
    if (j.empty()) {
      out += "{}";
    } else if (j.size() == 1 && Plain(j.begin().value())) {
      out += '{';
      Key(j.begin().key(), out);
      Write(j.begin().value(), indent, out);
      out += "}";
    } else {
      out += "{\n";
      bool first = true;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        Key(it.key(), out);
        Write(it.value(), indent + 2, out);
      }
      out += '\n';
      out += pad;
      out += '}';
    }
  } else if (j.is_array()) {
    // Also true for an empty list, which gives []. One nested container, even an empty one, puts
    // each entry on its own line.
    if (std::all_of(j.begin(), j.end(), Plain)) {
      out += "[";
      for (std::size_t i = 0; i < j.size(); ++i) {
        if (i > 0) out += ", ";
        Write(j[i], indent, out);
      }
      out += "]";
    } else {
      out += "[\n";
      for (std::size_t i = 0; i < j.size(); ++i) {
        if (i > 0) out += ",\n";
        out += inner;
        Write(j[i], indent + 2, out);
      }
      out += '\n';
      out += pad;
      out += ']';
    }
  } else if (j.is_number_float()) {
    out += Number(j.get<double>());
  } else {
    out += j.dump();
  }
}

}  // namespace

std::string JsonText(const Ordered& value) {
  std::string out;
  Write(value, 0, out);
  out += "\n";
  return out;
}

}  // namespace level_tool
