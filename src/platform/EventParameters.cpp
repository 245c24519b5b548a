/*
 * Keeps an event's parameters as a short list searched from the front, so the order of first
 * setting is preserved.
 */
#include "platform/EventParameters.h"

#include "engine/NumberFormat.h"

namespace platform {

EventParameters::EventParameters(std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) Set(e.first, e.second);
}

void EventParameters::Set(std::string_view name, EventValue value) {
  for (Entry& e : entries_)
    if (e.first == name) {
      // A replaced value keeps its old place in the order.
      e.second = std::move(value);
      return;
    }
  entries_.emplace_back(std::string(name), std::move(value));
}

// The pointer leads into the vector, so a later Set that appends can invalidate it.
const EventValue* EventParameters::Find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.first == name) return &e.second;
  return nullptr;
}

std::string EventValueText(const EventValue& value) { return engine::ToText(value); }

}  // namespace platform
