#pragma once
// The fight's 800-wide play area, centred in the visible width: where it starts and where it ends.
// Worked in double as the fight's positions are, so every caller lands on the same edge.
#include "engine/core/Stage.h"

inline double playAreaOriginX() { return (engine::Stage::instance().getVisibleSize().width - 800.0) * 0.5; }

inline float playAreaRightEdge() { return static_cast<float>(playAreaOriginX() + 800); }
