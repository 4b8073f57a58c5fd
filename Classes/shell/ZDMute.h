#pragma once
// The mute key: both volumes to silence and back, stored in the profile as the pause screen's
// sliders store them. The volumes from before are remembered while the game runs; a game started
// muted comes back at full volume.
class ZDMute {
public:
    static void toggle();
    static bool isMuted();
};
