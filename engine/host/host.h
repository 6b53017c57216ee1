// Host: the application that embeds the game (the Android activity on phones, a simulated host
// on desktop, a recording host in tests).
//
// Contract: the game calls the host's methods by name with integer and text arguments; calls are
// fire-and-forget except queries (CallText), which return the host's text at once. The host
// answers later through callbacks: a message (method name + one text) to a scene object found by
// name, delivered on the main thread (host_callbacks.h). Texts marked secret (deployment keys,
// ids) are passed to the host as they are but never written to a log: every description of a
// call shows them as "<hidden>".
// The current host is process-wide and not owned here; it must outlive every use. Main thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HostValue {
 public:
  enum class Kind { Int, Text, TextList };

  static HostValue Int(std::int32_t value) {
    HostValue v(Kind::Int, false);
    v.int_ = value;
    return v;
  }
  static HostValue Text(std::string value) {
    HostValue v(Kind::Text, false);
    v.text_ = std::move(value);
    return v;
  }
  // A text that is passed on but never logged.
  static HostValue Secret(std::string value) {
    HostValue v(Kind::Text, true);
    v.text_ = std::move(value);
    return v;
  }
  static HostValue TextList(std::vector<std::string> values) {
    HostValue v(Kind::TextList, false);
    v.list_ = std::move(values);
    return v;
  }

  Kind kind() const { return kind_; }
  bool secret() const { return secret_; }
  // Wrong-kind reads yield 0 / empty.
  std::int32_t asInt() const { return int_; }
  const std::string& asText() const { return text_; }
  const std::vector<std::string>& asTextList() const { return list_; }

  // 17, "text", ["a", "b"]; a secret reads <hidden>.
  std::string ToLogString() const;

  bool operator==(const HostValue&) const = default;

 private:
  HostValue(Kind kind, bool secret) : kind_(kind), secret_(secret) {}
  // One of these is in use, as kind_ says; the others stay empty.
  Kind kind_;
  bool secret_;
  std::int32_t int_ = 0;
  std::string text_;
  std::vector<std::string> list_;
};

using HostArgs = std::span<const HostValue>;

// "method(17, "text")" with secrets hidden.
std::string DescribeHostCall(std::string_view method, HostArgs args);

class Host {
 public:
  virtual ~Host() = default;
  // A request; returns at once.
  virtual void Call(std::string_view method, HostArgs args) = 0;
  // A query answered with text ("getChannel"); an unknown query answers empty.
  virtual std::string CallText(std::string_view method, HostArgs args) = 0;

  void Call(std::string_view method, std::initializer_list<HostValue> args) {
    Call(method, HostArgs(args.begin(), args.size()));
  }
  std::string CallText(std::string_view method, std::initializer_list<HostValue> args) {
    return CallText(method, HostArgs(args.begin(), args.size()));
  }
};

// The host in use; null when the game runs without one (calls are then skipped by the caller).
Host* CurrentHost();
// Installs a host (null removes it) and returns the previous one. Not owned.
Host* SetCurrentHost(Host* host);

// Installs a host for a scope and puts the previous one back (tests).
class ScopedHost {
 public:
  explicit ScopedHost(Host* host) : previous_(SetCurrentHost(host)) {}
  ~ScopedHost() { SetCurrentHost(previous_); }
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;

 private:
  Host* previous_;
};

}  // namespace engine
