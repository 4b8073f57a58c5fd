#pragma once
// The radial ring a battle button carries over its face, and the sweep of a recharge: the ring
// and the HUD bar beside it fill up over the cooldown, then the button is told it is ready.
#include <functional>

namespace engine {
class ImageMenuItem;
class ProgressMeter;
}  // namespace engine

// A full, transparent radial ring centred on `button`, added to it; null if the frame is missing.
engine::ProgressMeter* addCooldownRing(engine::ImageMenuItem* button, const char* frame);

// Ring (when there is one) and HUD bar (when set) sweep up to full over `seconds`; `done` runs
// when the ring is full, or at once without a ring.
void sweepCooldown(engine::ProgressMeter* ring, engine::ProgressMeter* hudBar, float seconds,
                   std::function<void()> done);
