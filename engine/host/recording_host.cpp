/*
 * Keeps a log of the calls made to it and answers queries from a prepared table. Requests and
 * queries go into the same vector, so they share one order, and the lookups filter that vector by
 * method name.
 */
#include "engine/host/recording_host.h"

#include <algorithm>

namespace engine {

void RecordingHost::Call(std::string_view method, HostArgs args) {
  // The arguments are copied, since the span may view an initializer list that is gone after the
  // call.
  calls_.push_back({std::string(method), {args.begin(), args.end()}, false});
}

std::string RecordingHost::CallText(std::string_view method, HostArgs args) {
  calls_.push_back({std::string(method), {args.begin(), args.end()}, true});
  auto it = answers_.find(method);
  return it == answers_.end() ? std::string() : it->second;
}

std::vector<std::string> RecordingHost::Methods() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const HostCall& call : calls_) out.push_back(call.method);
  return out;
}

std::vector<HostCall> RecordingHost::CallsTo(std::string_view method) const {
  std::vector<HostCall> out;
  for (const HostCall& call : calls_)
    if (call.method == method) out.push_back(call);
  return out;
}

std::size_t RecordingHost::Count(std::string_view method) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) { return c.method == method; }));
}

}  // namespace engine
