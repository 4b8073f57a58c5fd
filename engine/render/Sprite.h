#pragma once
// A textured quad: a whole picture, a rectangle of it or a named atlas frame.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;
class SpriteFrame;
class ShaderProgram;

class Sprite : public Node {
public:
    // All autoreleased; a missing file or frame is logged and gives null.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& pixelRect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool initWithTexture(Texture* texture, const Rect& pixelRect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setSpriteFrame(SpriteFrame* frame);
    // False (and a log line) when the frame is unknown; the sprite keeps its picture.
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture; }
    void setTextureRect(const Rect& pixelRect);
    const Rect& getTextureRect() const { return m_textureRect; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }
    // Null means the default textured shader.
    void setShaderProgram(ShaderProgram* shader);
    ShaderProgram* getShaderProgram() const { return m_shader; }

    void draw(Renderer& renderer, const Affine& world) override;

protected:
    Sprite() = default;
    ~Sprite() override;

private:
    Texture* m_texture = nullptr;        // retained
    SpriteFrame* m_frame = nullptr;      // retained
    ShaderProgram* m_shader = nullptr;   // retained
    Rect m_textureRect;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blend = BlendFunc::premultiplied;
};

}  // namespace engine
