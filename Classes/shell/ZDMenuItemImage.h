#pragma once
// The picture button used for nearly every button: it shrinks while pressed, turns grey when
// disabled and can show a cool-down sweep.
#include <string>

#include "engine/ui/ImageMenuItem.h"

namespace engine {
class SpriteFrame;
}

class ZDMenuItemImage : public engine::ImageMenuItem {
public:
    static constexpr float kPressedScale = 0.8f;
    static constexpr const char* kCoolDownBase = "daojudiban-youxijiemian.png";

    // Three picture files (an empty name gives no picture of that kind) and the callback.
    static ZDMenuItemImage* create(const std::string& normal, const std::string& selected,
                                   const std::string& disabled, Callback callback);

    // A grey picture of the frame while the item is disabled (and the grey shader is on),
    // a plain one otherwise.
    void setNormalSpriteFrame(engine::SpriteFrame* frame);
    void setEnabled(bool enabled) override;
    void setIsOpenShader(bool open) { m_bIsOpenShader = open; }
    bool isOpenShader() const { return m_bIsOpenShader; }

    void selected() override;
    void unselected() override;
    void activate() override;

    // Two dark sweeps shrink from the top over `duration` seconds, then go away.
    void runLoadingFls(float duration);

    ZDMenuItemImage() = default;

private:
    void setNormalScale(float scale);

    bool m_bIsOpenShader = true;
};
