#pragma once
// The first scene: brings up the game-wide singletons in a fixed order, loads the atlases (the
// last one in the background) while a bar fills, then hands over to the main scene through white.
#include <functional>
#include <optional>

#include "engine/core/Scene.h"

namespace engine {
class Layer;
class ProgressMeter;
class Texture;
}  // namespace engine

class ZDLoadingScene : public engine::Scene {
public:
    static constexpr int kBarLayerTag = 2;
    static constexpr float kFirstPercent = 35.0f;
    static constexpr float kFirstSeconds = 1.0f;
    static constexpr float kLastPercent = 99.9f;
    static constexpr float kLastSeconds = 1.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr const char* kBarFrame = "loading/loading-bar-0.png";
    static constexpr const char* kBarFill = "loading/loading-bar-1.png";

    // Null when the scene cannot be set up.
    static ZDLoadingScene* create();
    bool init() override;
    bool initAction();

    // The start-up work; called once, right after the scene was made the running scene.
    void loading();
    // The background atlas is in (null when it could not be read).
    void loadingCallBack(engine::Texture* texture);
    void replaceScene();

    // Builds the scene that follows the loading; the game installs its main scene here.
    using SceneMaker = std::function<engine::Scene*()>;
    static void setNextSceneMaker(SceneMaker maker);
    // A fixed seed for the random draws, used instead of the current time when the scene is
    // created (a host's repeatable run); nullopt goes back to the time.
    static void setLaunchSeed(std::optional<long> seed);

    engine::Layer* getBarLayer() const { return m_pBarLayer; }
    engine::ProgressMeter* getLoadingBar() const { return m_pLoadingBar; }

    ZDLoadingScene() = default;

private:
    engine::Layer* m_pBarLayer = nullptr;
    engine::ProgressMeter* m_pLoadingBar = nullptr;
};
