/*
 * Holds retained sprite frames together with the delay and loop count for playing them. Frames
 * arrive directly or by name from the shared FrameCatalog; both ways end in addSpriteFrame, which
 * takes the reference that the destructor gives back.
 */
#include "engine/render/Animation.h"

#include "engine/platform/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, int loops) {
    auto* animation = new Animation();
    if (!animation->init(frames, delayPerFrame, loops)) {
        animation->release();
        return nullptr;
    }
    return autoreleased(animation);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame, int loops) {
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    // The setters clamp: a negative delay becomes 0 and a loop count below 1 becomes 1.
    setDelayPerFrame(delayPerFrame);
    setLoops(loops);
    return true;
}

Animation::~Animation() {
    for (SpriteFrame* frame : m_frames) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // One reference per entry, so a frame listed twice is retained twice and released twice.
    frame->retain();
    m_frames.push_back(frame);
}

bool Animation::addSpriteFrameWithName(const std::string& frameName) {
    SpriteFrame* frame = FrameCatalog::shared().getFrame(frameName);
    if (!frame) {
        log::write("Animation: no frame '%s'", frameName.c_str());
        return false;
    }
    addSpriteFrame(frame);
    return true;
}

}  // namespace engine
