#pragma once
// A scene that plays while one scene gives way to another. The incoming scene enters when the
// transition starts; the outgoing one leaves when it ends; then the stage runs the incoming scene.
#include "engine/core/Scene.h"

namespace engine {

class Transition : public Scene {
public:
    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    float getDuration() const { return static_cast<float>(m_duration); }
    // 0 at the start .. 1 at the end.
    float getProgress() const;
    bool isFinished() const { return m_finished; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentTransform, bool parentDirty = true) override;

protected:
    ~Transition() override;
    bool initWithScene(float duration, Scene* scene);
    // Draws the two scenes (either may be null) for the current progress.
    virtual void drawScenes(Renderer& renderer, const Affine& parentTransform) = 0;
    // Called after every step with the new progress.
    virtual void onProgress(float progress) { (void)progress; }
    // Called once when the time is up, before the outgoing scene leaves.
    virtual void onFinish() {}

private:
    friend class Stage;
    void setOutScene(Scene* scene);
    void finish();
    void dropScene(Scene*& scene);

    Scene* m_inScene = nullptr;   // retained
    Scene* m_outScene = nullptr;  // retained
    double m_duration = 0;
    double m_elapsed = 0;
    bool m_finished = false;
};

}  // namespace engine
