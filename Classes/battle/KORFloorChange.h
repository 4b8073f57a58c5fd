#pragma once
// The boards of a floor change over the battle: the top and bottom panels, four floor strips that
// scroll like a lift shaft (down on the way up, up on the way down) and the cabin door closing.
// Hidden while the floor is played.
#include <array>
#include <functional>

#include "engine/core/Geometry.h"

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

class KORFloorChange {
public:
    enum Board { kTopPanel, kBottomPanel, kStrip1, kStrip2, kStrip3, kStrip4, kDoor, kBoardCount };
    // The cabin door's picture (also the door frame beside the shield).
    static constexpr const char* kDoorFrame = "gualanmen01.png";

    // Adds every board to `layer`, hidden; the door closes at `doorAt`.
    void build(engine::Layer* layer, engine::Vec2 doorAt);
    void hide();
    // Lays the strips out for the way up (`win`) or down and shows every board, still transparent.
    void show(bool win);
    // Fades the boards in, scrolls and fades them out. `midway` runs as the middle strip starts to
    // scroll, `scrolled` once it has, `done` after its fade.
    void run(bool win, std::function<void()> midway, std::function<void()> scrolled, std::function<void()> done);

    const std::array<engine::Sprite*, kBoardCount>& boards() const { return m_boards; }

private:
    std::array<engine::Sprite*, kBoardCount> m_boards{};
};
