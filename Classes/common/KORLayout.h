#pragma once
// Tags and z-orders every scene folder shares, so an overlay one folder adds is found by another.
namespace kor_layout {

// An overlay (a gift pack, the shop, a panel) goes over its scene at this z-order with this tag;
// a scene has an overlay open when it has a child with the tag.
constexpr int kOverlayTag = 999;
constexpr int kOverlayZOrder = 999;
// The battle's pause panel, apart from the other overlays: a pack may open over it.
constexpr int kPauseTag = 9999;
// The battle scene itself.
constexpr int kBattleSceneTag = 999;
// A scene's menu, a panel's buttons and the battle's end picture: above everything else beside them.
constexpr int kMenuZOrder = 999;

}  // namespace kor_layout
