#pragma once
// What a host drives: the game (or the engine showcase) implements this; the desktop host calls it.

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // The stage has its renderer and window size; set the design resolution and run the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    // Window minimised or lost focus.
    virtual void applicationDidEnterBackground() = 0;
    // Window restored.
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
