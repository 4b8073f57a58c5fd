#pragma once
// Every layout is given in an 800 x 480 frame centred in the visible area: a design point
// (x, y) sits at ((W - 800) / 2 + x, (H - 480) / 2 + y) for a visible size W x H.
#include "engine/core/Geometry.h"
#include "engine/core/Stage.h"

namespace zd_design {

constexpr float kWidth = 800;
constexpr float kHeight = 480;

inline engine::Vec2 point(engine::Size visible, float x, float y) {
    return {(visible.width - kWidth) * 0.5f + x, (visible.height - kHeight) * 0.5f + y};
}

inline engine::Vec2 point(float x, float y) { return point(engine::Stage::instance().getVisibleSize(), x, y); }

}  // namespace zd_design
