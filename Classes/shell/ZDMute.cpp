/*
 * Flips both volumes between zero and the pair held before muting, writing each change to the
 * profile and to the running audio together.
 */
#include "shell/ZDMute.h"

#include "profile/ZDEncrypt.h"
#include "shell/ZDAudio.h"

namespace {

constexpr float kFullVolume = 1.0f;

// Starts at full volume, so unmuting before this run has muted anything applies 1 and 1.
struct Remembered {
    float music = kFullVolume;
    float effects = kFullVolume;
};

Remembered& remembered() {
    static Remembered volumes;
    return volumes;
}

void apply(float music, float effects) {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    profile->setMusicVolume(music);
    profile->setSoundVolume(effects);
    ZDAudio::setMusicVolume(music);
    ZDAudio::setEffectVolume(effects);
}

}  // namespace

bool ZDMute::isMuted() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    return profile->getMusicVolume() <= 0 && profile->getSoundVolume() <= 0;
}

void ZDMute::toggle() {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    if (isMuted()) {
        const Remembered& before = remembered();
        // Nothing worth coming back to: full volume.
        if (before.music <= 0 && before.effects <= 0) apply(kFullVolume, kFullVolume);
        else apply(before.music, before.effects);
        return;
    }
    // Read before apply(0, 0) overwrites the profile. Music 0 with effects 0.6 does not count as
    // muted, so that pair is kept and comes back on the next toggle.
    remembered() = {profile->getMusicVolume(), profile->getSoundVolume()};
    apply(0, 0);
}
