#pragma once
// A frame sequence: sprite frames shown one after the other, each for the same delay, played a
// number of times. Flipbook plays it on a sprite.
#include <string>
#include <vector>

#include "engine/core/RefCounted.h"

namespace engine {

class SpriteFrame;

class Animation : public RefCounted {
public:
    // Autoreleased. Null frames are skipped.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, int loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame, int loops);

    void addSpriteFrame(SpriteFrame* frame);
    // False (and a log line) when the frame catalogue has no frame of that name.
    bool addSpriteFrameWithName(const std::string& frameName);

    const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }
    float getDelayPerFrame() const { return m_delay; }
    void setDelayPerFrame(float seconds) { m_delay = seconds < 0 ? 0 : seconds; }
    int getLoops() const { return m_loops; }
    void setLoops(int loops) { m_loops = loops < 1 ? 1 : loops; }
    // When on, the sprite gets its picture back once the animation ends or is stopped.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    // One pass over the frames.
    float getDuration() const { return m_delay * static_cast<float>(m_frames.size()); }

    Animation() = default;

protected:
    ~Animation() override;

private:
    std::vector<SpriteFrame*> m_frames;  // retained
    float m_delay = 0;
    int m_loops = 1;
    bool m_restore = false;
};

}  // namespace engine
