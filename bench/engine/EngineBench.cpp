// Sprites from one atlas, 2000 and 10000 of them at 16 and 64 pixels, drawn each frame through
// three paths: the engine's batched renderer, the same renderer with one draw call per sprite,
// and SDL_Renderer (GLES2 backend) copying the same rectangles with the same linear filtering.
// Every path clears once per frame and ends with the GPU work finished, so the times include the
// rasteriser; Time is wall time, CPU the benchmark (main) thread's own. The CPU-only case walks
// the same scene into the null renderer: traversal, transforms and the batch build without any GL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/RefCounted.h"
#include "engine/window/SdlGlWindow.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kAtlasSize = 128;

// A 128x128 atlas: a 64x64 picture at (0,0) and a 16x16 one at (64,0), soft-edged discs.
std::vector<uint8_t> atlasPixels() {
    std::vector<uint8_t> rgba(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    auto disc = [&](int ox, int size, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
                const float d = dx * dx + dy * dy;
                const uint8_t a = d < 0.2f ? 255 : d < 0.25f ? 128 : 0;
                uint8_t* p = rgba.data() + (static_cast<size_t>(y) * kAtlasSize + ox + x) * 4;
                p[0] = static_cast<uint8_t>(r * a / 255);
                p[1] = static_cast<uint8_t>(g * a / 255);
                p[2] = static_cast<uint8_t>(b * a / 255);
                p[3] = a;
            }
    };
    disc(0, 64, 240, 120, 90);
    disc(64, 16, 90, 200, 240);
    return rgba;
}

Rect frameFor(int size) { return size == 64 ? Rect(0, 0, 64, 64) : Rect(64, 0, 16, 16); }

struct Placement {
    float x, y;
};

std::vector<Placement> placements(int count) {
    srand48(1);
    std::vector<Placement> out(static_cast<size_t>(count));
    for (Placement& p : out) p = {static_cast<float>(drand48() * kWidth), static_cast<float>(drand48() * kHeight)};
    return out;
}

// The offscreen GL window, the atlas and an SDL_Renderer on a second window, made once.
struct Backends {
    SdlGlWindow window;
    Texture* atlas = nullptr;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Texture* sdlAtlas = nullptr;
    bool ok = false;

    Backends() {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.headless = true;
        if (!window.open(settings)) return;
        window.renderer().setViewport({kWidth, kHeight}, {0, 0, kWidth, kHeight});
        atlas = Texture::createWithPremultipliedPixels(kAtlasSize, kAtlasSize, atlasPixels());
        atlas->retain();
        ok = openSdlRenderer();
        window.makeCurrent();
    }

    bool openSdlRenderer() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        sdlWindow = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!sdlWindow) return false;
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED);
        if (!sdlRenderer) return false;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdlRenderer, &info);
        sdlAtlas = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize,
                                     kAtlasSize);
        if (!sdlAtlas) return false;
        const std::vector<uint8_t> pixels = atlasPixels();
        SDL_UpdateTexture(sdlAtlas, nullptr, pixels.data(), kAtlasSize * 4);
        // The engine samples its textures linearly; SDL's default would be nearest.
        SDL_SetTextureScaleMode(sdlAtlas, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(sdlAtlas, SDL_ComposeCustomBlendMode(
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
        return std::string(info.name) == "opengles2";
    }
};

Backends& backends() {
    static auto* shared = new Backends();
    return *shared;
}

// A root node holding `count` sprites of one atlas frame.
Node* buildScene(int count, int size) {
    Node* root = Node::create();
    root->retain();
    for (const Placement& p : placements(count)) {
        Sprite* sprite = Sprite::createWithTexture(backends().atlas, frameFor(size));
        sprite->setPosition(p.x, p.y);
        root->addChild(sprite);
    }
    ReleasePool::current().drain();
    return root;
}

void drawWithEngine(benchmark::State& state, bool batching) {
    Backends& b = backends();
    if (!b.window.isOpen()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    b.window.makeCurrent();
    Node* root = buildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GlRenderer& renderer = b.window.renderer();
    renderer.setBatching(batching);
    for (auto _ : state) {
        renderer.beginFrame({0, 0, 0, 255});
        root->visit(renderer, Affine::identity());
        renderer.endFrame();
        gl::api().Finish();
    }
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    state.counters["sprites"] = static_cast<double>(state.range(0));
    renderer.setBatching(true);
    root->release();
}

void BM_EngineBatched(benchmark::State& state) { drawWithEngine(state, true); }
void BM_EnginePerSpriteDraw(benchmark::State& state) { drawWithEngine(state, false); }

void BM_SdlRendererGles2(benchmark::State& state) {
    Backends& b = backends();
    if (!b.ok) {
        state.SkipWithError("no SDL_Renderer with the opengles2 backend");
        return;
    }
    const int size = static_cast<int>(state.range(1));
    const Rect frame = frameFor(size);
    const SDL_Rect source{static_cast<int>(frame.minX()), static_cast<int>(frame.minY()), size, size};
    const std::vector<Placement> spots = placements(static_cast<int>(state.range(0)));
    uint32_t pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(b.sdlRenderer, 0, 0, 0, 255);
        SDL_RenderClear(b.sdlRenderer);
        for (const Placement& p : spots) {
            const SDL_FRect target{p.x - size / 2.f, kHeight - p.y - size / 2.f, static_cast<float>(size),
                                   static_cast<float>(size)};
            SDL_RenderCopyF(b.sdlRenderer, b.sdlAtlas, &source, &target);
        }
        // Reading a pixel waits for the GPU, as glFinish does on the engine's side.
        SDL_RenderReadPixels(b.sdlRenderer, &corner, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    }
    benchmark::DoNotOptimize(pixel);
    state.counters["sprites"] = static_cast<double>(state.range(0));
    b.window.makeCurrent();
}

void BM_EngineCpuOnly(benchmark::State& state) {
    Backends& b = backends();
    if (!b.window.isOpen()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Node* root = buildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    NullRenderer renderer;
    renderer.setViewport({kWidth, kHeight}, {0, 0, kWidth, kHeight});
    for (auto _ : state) {
        renderer.beginFrame({0, 0, 0, 255});
        root->visit(renderer, Affine::identity());
        renderer.endFrame();
    }
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    state.counters["sprites"] = static_cast<double>(state.range(0));
    root->release();
}

void sizes(benchmark::internal::Benchmark* bench) {
    for (int count : {2000, 10000})
        for (int size : {16, 64}) bench->Args({count, size});
    bench->ArgNames({"sprites", "px"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_EngineBatched)->Apply(sizes);
BENCHMARK(BM_EnginePerSpriteDraw)->Apply(sizes);
BENCHMARK(BM_SdlRendererGles2)->Apply(sizes);
BENCHMARK(BM_EngineCpuOnly)->Apply(sizes);

BENCHMARK_MAIN();
