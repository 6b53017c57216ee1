#include "engine/ui/event_trigger.h"

namespace engine {

void EventTrigger::Run(PointerEventType type, PointerEventData& data) {
  // By index: a callback may append entries.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].eventID != type) continue;
    entries_[i].listeners.Invoke();
    if (i < entries_.size()) entries_[i].callback.Invoke(data);
  }
}

}  // namespace engine
