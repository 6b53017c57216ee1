// RecordingHost: a host for tests. Records every call in order (secrets included, so tests can
// check what is passed) and answers queries from a script of method → text.
//
// Contract: main thread; not thread-safe. Unscripted queries answer empty text.
#pragma once

#include "engine/host/host.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

struct HostCall {
  std::string method;
  std::vector<HostValue> args;
  bool query = false;  // made through CallText
  bool operator==(const HostCall&) const = default;
};

class RecordingHost final : public Host {
 public:
  void Call(std::string_view method, HostArgs args) override;
  std::string CallText(std::string_view method, HostArgs args) override;
  using Host::Call;
  using Host::CallText;

  void SetAnswer(std::string method, std::string answer) { answers_[std::move(method)] = std::move(answer); }

  const std::vector<HostCall>& calls() const { return calls_; }
  // Method names in call order.
  std::vector<std::string> Methods() const;
  // The calls of one method, in order.
  std::vector<HostCall> CallsTo(std::string_view method) const;
  std::size_t Count(std::string_view method) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<HostCall> calls_;
  std::map<std::string, std::string, std::less<>> answers_;
};

}  // namespace engine
