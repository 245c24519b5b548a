#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A parameter value of an analytics event.
using EventValue = std::variant<int, float, double, bool, std::string>;

// An event's parameters in their order; setting a name that is present replaces its value.
class EventParameters {
 public:
  using Entry = std::pair<std::string, EventValue>;

  EventParameters() = default;
  EventParameters(std::initializer_list<Entry> entries);

  void Set(std::string_view name, EventValue value);
  const EventValue* Find(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

// The value's text form: ints in decimal, floats and doubles in the general form, bools as
// "True"/"False", texts unchanged.
std::string EventValueText(const EventValue& value);

}  // namespace platform
