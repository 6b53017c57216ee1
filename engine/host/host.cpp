/*
 * Turns host calls into log text and holds the process-wide pointer to the host in use.
 * DescribeHostCall builds its text through HostValue::ToLogString, so secrets are hidden in one
 * place.
 */
#include "engine/host/host.h"

#include <fmt/format.h>

namespace engine {
namespace {

Host* g_current = nullptr;

}  // namespace

std::string HostValue::ToLogString() const {
  // Tested before the kind, because a secret is stored as Kind::Text and would otherwise be
  // printed in quotes.
  if (secret_) return "<hidden>";
  switch (kind()) {
    case Kind::Int: return std::to_string(asInt());
    case Kind::Text: return fmt::format("\"{}\"", asText());
    case Kind::TextList: {
      std::string out = "[";
      for (std::size_t i = 0; i < asTextList().size(); ++i) {
        if (i) out += ", ";
        out += fmt::format("\"{}\"", asTextList()[i]);
      }
      return out + "]";
    }
  }
  return {};
}

std::string DescribeHostCall(std::string_view method, HostArgs args) {
  std::string out(method);
  out += '(';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    out += args[i].ToLogString();
  }
  out += ')';
  return out;
}

Host* CurrentHost() { return g_current; }

Host* SetCurrentHost(Host* host) {
  Host* previous = g_current;
  g_current = host;
  return previous;
}

}  // namespace engine
