/*
 * Makes a sprite from a frame and swaps its shader program for one built from the two grey shader
 * files.
 */
#include "shell/ZDSprite.h"

#include "engine/platform/Log.h"
#include "engine/render/ShaderProgram.h"

ZDSprite* ZDSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* sprite = new ZDSprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        sprite->release();
        return nullptr;
    }
    return engine::autoreleased(sprite);
}

bool ZDSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!engine::Sprite::initWithSpriteFrame(frame)) return false;
    // The program binds position, colour and texture coordinate to 0, 1, 2 and links itself.
    engine::ShaderProgram* grey = engine::ShaderProgram::createFromFiles(kVertexShader, kFragmentShader);
    // A program that can't be built is no failure: the sprite keeps the one it had and init still
    // succeeds.
    if (grey) setShaderProgram(grey);
    else engine::log::write("ZDSprite: no grey program; drawing in colour");
    return true;
}
