// Registers the aiming aids' component types (shot review, "why you missed" line, holding the
// breath). Idempotent; call once at start-up before loading scenes.
#pragma once

namespace game {

void RegisterMarksmanComponents();

}  // namespace game
