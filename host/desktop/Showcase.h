#pragma once
// The engine showcase the host runs until the game's own scenes exist: sprites from an atlas
// painted in code, actions, a menu, triangles, clipping, the grey shader and a colour layer.
#include "HostOptions.h"
#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

class Showcase : public engine::Application {
public:
    explicit Showcase(const HostOptions& options) : m_options(options) {}
    ~Showcase() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    engine::Scene* buildScene();

    HostOptions m_options;
};
