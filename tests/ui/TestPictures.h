#pragma once
// Plain pictures made in memory and registered as atlas frames, for widgets and sprites.
#include <string>

namespace engine {
class Texture;
}

namespace uitest {

engine::Texture* makeTexture(int width, int height);
// Registers a frame of that size under `name` in the frame catalogue.
void addFrame(const std::string& name, int width, int height);

}  // namespace uitest
