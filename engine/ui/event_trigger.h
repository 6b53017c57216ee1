// EventTrigger: per-object lists of callbacks for pointer events, editable by data and code.
//
// The trigger receives every pointer event that reaches its object (it implements every
// handler interface, so it also stops events bubbling past it, like any handler). For each
// event it runs, in list order, every entry of that event type: first the entry's authored
// listeners (scene data: target object + message), then its run-time callbacks (an
// Event<PointerEventData&>). Game code edits the list directly through entries(): to add a
// callback find the entry for the type or append one; to remove, disconnect the callback from
// every entry of the type. Copies of a trigger (templates) copy the authored listeners only.
//
// JSON: "entries": [ { "eventID": "PointerClick", "listeners": [ <listener>, ... ] } ]
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/listeners.h"
#include "engine/ui/pointer_events.h"

#include <vector>

namespace engine {

class EventTrigger final : public Component,
                           public PointerEnterHandler,
                           public PointerExitHandler,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public PointerClickHandler,
                           public InitializePotentialDragHandler,
                           public BeginDragHandler,
                           public DragHandler,
                           public EndDragHandler,
                           public DropHandler {
  LONGSHOT_COMPONENT(EventTrigger)

 public:
  struct Entry {
    PointerEventType eventID = PointerEventType::PointerClick;
    ListenerList listeners;                 // authored
    Event<PointerEventData&> callback;      // run time

    Entry() = default;
    explicit Entry(PointerEventType type) : eventID(type) {}
    Entry(const Entry& other) : eventID(other.eventID), listeners(other.listeners) {}
    Entry& operator=(const Entry& other) {
      eventID = other.eventID;
      listeners = other.listeners;
      return *this;
    }
    Entry(Entry&&) noexcept = default;
    Entry& operator=(Entry&&) noexcept = default;

    void Fields(FieldVisitor& v) {
      v.Field("eventID", eventID);
      v.Field("listeners", listeners);
    }
  };

  std::vector<Entry>& entries() { return entries_; }
  const std::vector<Entry>& entries() const { return entries_; }

  void OnPointerEnter(PointerEventData& data) override { Run(PointerEventType::PointerEnter, data); }
  void OnPointerExit(PointerEventData& data) override { Run(PointerEventType::PointerExit, data); }
  void OnPointerDown(PointerEventData& data) override { Run(PointerEventType::PointerDown, data); }
  void OnPointerUp(PointerEventData& data) override { Run(PointerEventType::PointerUp, data); }
  void OnPointerClick(PointerEventData& data) override { Run(PointerEventType::PointerClick, data); }
  void OnInitializePotentialDrag(PointerEventData& data) override {
    Run(PointerEventType::InitializePotentialDrag, data);
  }
  void OnBeginDrag(PointerEventData& data) override { Run(PointerEventType::BeginDrag, data); }
  void OnDrag(PointerEventData& data) override { Run(PointerEventType::Drag, data); }
  void OnEndDrag(PointerEventData& data) override { Run(PointerEventType::EndDrag, data); }
  void OnDrop(PointerEventData& data) override { Run(PointerEventType::Drop, data); }

  void Fields(FieldVisitor& v) override { v.Field("entries", entries_); }

 private:
  void Run(PointerEventType type, PointerEventData& data);

  std::vector<Entry> entries_;
};

}  // namespace engine
