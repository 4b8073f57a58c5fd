/*
 * Builds and runs one scene that puts the engine's drawing, actions, text, particles and input to
 * work. Launch sets the design resolution, registers the atlas frames, builds the scene and then
 * hands it to the stage, in that order, because buildScene() measures the visible area and looks
 * its sprites up by frame name. If a sprite of the main parts or a menu button cannot be made,
 * buildScene() returns null and the launch fails; the labels, meters, fire and grey shader are
 * merely left out.
 */
#include "Showcase.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "InputFeed.h"
#include "ShowcaseAtlas.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Actions.h"
#include "engine/core/InputListeners.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/platform/Log.h"
#include "engine/window/SdlGlWindow.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/GlyphLabel.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ProgressMeter.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"

using namespace engine;

namespace {

constexpr float kDesignWidth = 800;
constexpr float kDesignHeight = 480;

Sprite* frame(const char* name) { return Sprite::createWithSpriteFrameName(std::string("showcase/") + name); }

// A menu item drawn by two atlas frames, pressed and released, with an icon on top.
class PictureItem : public MenuItem {
public:
    // Gives null when a frame is missing, after releasing the half-made item. On success the item
    // is autoreleased, so the caller has to add it to a parent that keeps it.
    static PictureItem* create(const char* icon, Callback callback) {
        auto* item = new PictureItem();
        if (!item->init(std::move(callback)) || !item->build(icon)) {
            item->release();
            return nullptr;
        }
        return autoreleased(item);
    }
    // Both faces stay attached and only their visibility swaps, so the icon above them is
    // untouched. unselected() must undo exactly this.
    void selected() override {
        MenuItem::selected();
        m_up->setVisible(false);
        m_down->setVisible(true);
    }
    void unselected() override {
        MenuItem::unselected();
        m_up->setVisible(true);
        m_down->setVisible(false);
    }

private:
    // Looks up all three pictures before attaching any. The item takes its size from the released
    // face, and both faces are anchored at their corner so that they cover the same area. With a
    // size of 128 by 40 the icon sits at (64, 20).
    bool build(const char* icon) {
        m_up = frame("button");
        m_down = frame("button-down");
        Sprite* picture = frame(icon);
        if (!m_up || !m_down || !picture) return false;
        setAnchorPoint({0.5f, 0.5f});
        setContentSize(m_up->getContentSize());
        for (Sprite* face : {m_up, m_down}) {
            face->setAnchorPoint({0, 0});
            addChild(face);
        }
        m_down->setVisible(false);
        picture->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(picture, 1);
        return true;
    }
    Sprite* m_up = nullptr;
    Sprite* m_down = nullptr;
};

// A spinning fan of coloured triangles: indexed triangles without a texture.
class Pinwheel : public Node {
public:
    // The radius is kept only as half the content width, which draw() reads back. The centred
    // anchor makes the wheel turn about its hub, and without scheduleUpdate() the rotation in
    // update() would not be driven.
    static Pinwheel* create(float radius) {
        auto* wheel = new Pinwheel();
        wheel->setContentSize({radius * 2, radius * 2});
        wheel->setAnchorPoint({0.5f, 0.5f});
        wheel->scheduleUpdate();
        return autoreleased(wheel);
    }
    void update(float dt) override { setRotation(getRotation() + 90 * dt); }
    void draw(Renderer& renderer, const Affine& world) override {
        constexpr int kBlades = 8;
        const float r = getContentSize().width / 2;
        const Rgba colours[] = {{240, 96, 92, 255}, {255, 184, 56, 255}, {46, 184, 174, 255}, {102, 168, 250, 255}};
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        // A blade starts every 45 degrees and spans 22.5, so the gaps are as wide as the blades.
        // Its second tip reaches only 0.8 of the radius, which gives the slanted outer edge. The
        // points go through the world transform here because the submit call below is given no
        // matrix.
        for (int i = 0; i < kBlades; ++i) {
            const float a0 = i * 2 * 3.14159265f / kBlades, a1 = a0 + 3.14159265f / kBlades;
            const Vec2 points[3] = {world.apply({r, r}), world.apply({r + r * std::cos(a0), r + r * std::sin(a0)}),
                                    world.apply({r + r * 0.8f * std::cos(a1), r + r * 0.8f * std::sin(a1)})};
            for (const Vec2& p : points) {
                // Taken before the vertex is pushed, so it names the one about to be added. No
                // vertices are shared: the indices simply run from 0 to 23.
                indices.push_back(static_cast<uint16_t>(vertices.size()));
                vertices.push_back({p.x, p.y, 0, colours[i % 4], 0, 0});
            }
        }
        renderer.submitTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(), nullptr, nullptr,
                                 BlendFunc::premultiplied, getGlobalZOrder());
    }
};

// Cuts its children to its own rectangle (a scrolling window).
class ClipBox : public Node {
public:
    static ClipBox* create(Size size) {
        auto* box = new ClipBox();
        box->setContentSize(size);
        return autoreleased(box);
    }
    // The clip has to be pushed before the children are visited and popped after them. A hidden
    // box returns before the push, so pushes and pops stay paired.
    void visit(Renderer& renderer, const Affine& parentTransform, bool parentDirty) override {
        if (!isVisible()) return;
        const Affine world = parentTransform * nodeToParentTransform();
        const Size size = getContentSize();
        renderer.pushClip(world.applyToRect({0, 0, size.width, size.height}), getGlobalZOrder());
        Node::visit(renderer, parentTransform, parentDirty);
        renderer.popClip(getGlobalZOrder());
    }
};

// Repeats the steps without resetting the node, so relative steps must cancel out over one round
// or the node drifts further with each loop.
Action* forever(std::initializer_list<FiniteAction*> steps) { return Forever::create(Sequence::create(steps)); }

}  // namespace

Showcase::~Showcase() = default;

bool Showcase::applicationDidFinishLaunching() {
    Stage& stage = Stage::instance();
    stage.setDesignResolution({kDesignWidth, kDesignHeight}, ResolutionPolicy::FixedHeight);
    stage.setClearColor({24, 26, 44, 255});
    // Must come before buildScene(), since frame() finds sprites by the names registered here.
    if (!loadShowcaseAtlas()) return false;
    Scene* scene = buildScene();
    if (!scene) return false;
    stage.runWithScene(scene);
    return true;
}

// Stops animation and music together; applicationWillEnterForeground() starts both again.
void Showcase::applicationDidEnterBackground() {
    Stage::instance().stopAnimation();
    AudioEngine::instance().pauseMusic();
}

void Showcase::applicationWillEnterForeground() {
    Stage::instance().startAnimation();
    AudioEngine::instance().resumeMusic();
}

Scene* Showcase::buildScene() {
    Scene* scene = Scene::create();
    // Read after the design resolution is set, so the layout follows the area really visible and
    // not the fixed 800 by 480.
    const Size visible = Stage::instance().getVisibleSize();
    const float w = visible.width, h = visible.height;

    // Backdrop: bands of colour layers, the lower ones see-through.
    scene->addChild(ColorLayer::create({34, 38, 66, 255}), -10);
    // The bands are 40 high but only 36 apart, at y 20, 56, 92 and 128, so neighbours overlap by 4
    // and the see-through colours add up there. Red climbs from 60 to 180 while blue falls from
    // 140 to 80, all within a byte.
    for (int i = 0; i < 4; ++i) {
        ColorLayer* band = ColorLayer::create({static_cast<uint8_t>(60 + 40 * i), 70, static_cast<uint8_t>(140 - 20 * i), 90},
                                              w, 40);
        band->setPosition(0, 20 + 36.f * i);
        scene->addChild(band, -9);
    }

    // A field of stars, all from one atlas: one draw call however many there are.
    Node* field = Node::create();
    scene->addChild(field, -5);
    for (int i = 0; i < 60; ++i) {
        Sprite* s = frame(i % 3 == 0 ? "ring" : "star");
        if (!s) return nullptr;
        // Keeps the stars in the upper part, from 0.55 to 0.97 of the height: 264 to about 466
        // when the height is 480. The random draws here and below share one process-wide sequence,
        // so an added draw shifts all later ones.
        s->setPosition(static_cast<float>(drand48() * w), static_cast<float>(h * 0.55 + drand48() * h * 0.42));
        s->setScale(0.4f + static_cast<float>(drand48()) * 0.5f);
        // The remainder is at most 135, so the sum stops at 255 and the cast cannot wrap.
        s->setOpacity(static_cast<uint8_t>(120 + lrand48() % 136));
        // Growing by 1.3 and then by 1 / 1.3 brings each star back to its own random size. The
        // step time runs from 0.6 to 1.4 seconds by i % 5, so neighbours do not pulse together.
        s->runAction(forever({Scale::by(0.6f + i % 5 * 0.2f, 1.3f), Scale::by(0.6f + i % 5 * 0.2f, 1 / 1.3f)}));
        field->addChild(s);
    }

    // A parade of orbs, each on its own timeline.
    const float row = h * 0.36f;
    struct Step {
        const char* frameName;
        FiniteAction* action;
    };
    // Six figures at one to six sevenths of the width leave the same gap at both edges as between
    // them.
    const float gap = w / 7;
    std::vector<Step> parade = {
        {"orb", Sequence::create({Move::by(1, {0, 80}), Move::by(1, {0, -80})})},
        {"orb", Jump::by(1.5f, {0, 0}, 70, 2)},
        {"gem", Sequence::create({Bezier::by(1.2f, {{40, 90}, {-40, 90}, {0, 0}}), Delay::create(0.3f)})},
        {"ring", Sequence::create({Ease::backOut(Scale::to(0.8f, 1.8f)), Ease::exponentialIn(Scale::to(0.8f, 1))})},
        {"star", Sequence::create({Blink::create(1.2f, 4), Delay::create(0.4f)})},
        {"orb", Sequence::create({Fade::to(0.8f, 40), Fade::in(0.8f)})},
    };
    for (size_t i = 0; i < parade.size(); ++i) {
        Sprite* s = frame(parade[i].frameName);
        if (!s) return nullptr;
        s->setPosition(gap * (i + 1), row);
        // The ring keeps this size only until its first loop: its Scale::to steps are absolute, so
        // it goes to 1.8 and from then on returns to 1.
        s->setScale(1.6f);
        s->runAction(Forever::create(parade[i].action));
        // Order 1 is also how the jump button recognises the parade; another direct child of the
        // scene at that order would jump along.
        scene->addChild(s, 1);
    }

    // Grey shader next to the plain picture; flips mirror the gem.
    ShaderProgram* grey = ShaderProgram::createFromFiles("gl/gray.vsh", "gl/gray.fsh");
    if (!grey) log::write("Showcase: no grey shader; the grey row stays in colour");
    // The order is orb, gem, orb, gem, and the flip begins at i = 2, so the upper row shows the
    // gem plain at x 84 and mirrored at x 172.
    for (int i = 0; i < 4; ++i) {
        Sprite* plain = frame(i % 2 ? "gem" : "orb");
        Sprite* greyed = frame(i % 2 ? "gem" : "orb");
        if (!plain || !greyed) return nullptr;
        plain->setPosition(40 + 44.f * i, 60);
        greyed->setPosition(40 + 44.f * i, 20 + 2);
        plain->setFlippedX(i >= 2);
        if (grey) greyed->setShaderProgram(grey);
        scene->addChild(plain, 2);
        scene->addChild(greyed, 2);
    }

    // Triangles, spinning.
    Pinwheel* wheel = Pinwheel::create(46);
    wheel->setPosition(w - 70, h - 70);
    scene->addChild(wheel, 2);

    // A clipped window with a column of tiles scrolling through it.
    ClipBox* window = ClipBox::create({96, 120});
    window->setPosition(w - 130, 20);
    scene->addChild(window, 2);
    ColorLayer* inside = ColorLayer::create({12, 14, 28, 255}, 96, 120);
    window->addChild(inside, -1);
    Node* strip = Node::create();
    // Tiles doubled to 32 units climb in steps of 32, alternating between x 16 and 48. The strip
    // covers -200 to 312 at rest and 0 to 512 when raised by 200, so the 120-high window has tiles
    // along its full height throughout the scroll.
    for (int i = 0; i < 16; ++i) {
        Sprite* t = frame("tile");
        if (!t) return nullptr;
        t->setAnchorPoint({0, 0});
        t->setScale(2);
        t->setPosition(static_cast<float>(16 + (i % 2) * 32), 32.f * i - 200);
        strip->addChild(t);
    }
    strip->runAction(forever({Move::by(3, {0, 200}), Move::by(3, {0, -200})}));
    window->addChild(strip);

    // Text: a TTF title and a bitmap-font counter of whole seconds.
    if (TextLabel* title = TextLabel::create("Quillmoor engine showcase", "", 22)) {
        title->setAnchorPoint({0, 1});
        title->setPosition(16, h - 12);
        title->setColor({255, 244, 220});
        scene->addChild(title, 4);
    }
    if (GlyphLabel* counter = GlyphLabel::create("0", "fonts/number.fnt")) {
        counter->setAnchorPoint({0, 1});
        counter->setPosition(16, h - 44);
        scene->addChild(counter, 4);
        // Held by a shared pointer so that copies of the callback go on with the same count. It is
        // raised before it is shown, so the first tick displays 1.
        auto seconds = std::make_shared<int>(0);
        counter->schedule([counter, seconds](float) { counter->setString(std::to_string(++*seconds)); }, "count", 1);
    }

    // Progress: a bar filling from the left and a radial sweep, both on a loop.
    if (Sprite* barPicture = frame("button")) {
        if (ProgressMeter* bar = ProgressMeter::create(barPicture)) {
            bar->setType(ProgressType::Bar);
            // Pins the left edge, while the change rate below lets only the width vary; at 50
            // percent the left half of the picture shows.
            bar->setMidpoint({0, 0.5f});
            bar->setBarChangeRate({1, 0});
            bar->setPosition(w / 2, h * 0.52f);
            // The action begins at 0 each time round, so the loop needs no step back from 100.
            bar->runAction(forever({ProgressAction::fromTo(2.5f, 0, 100), Delay::create(0.5f)}));
            scene->addChild(bar, 3);
        }
    }
    if (Sprite* dialPicture = frame("orb")) {
        if (ProgressMeter* dial = ProgressMeter::create(dialPicture)) {
            dial->setType(ProgressType::Radial);
            dial->setMidpoint({0.5f, 0.5f});
            dial->setScale(1.6f);
            dial->setPosition(w / 2 + 130, h * 0.52f);
            dial->runAction(forever({ProgressAction::fromTo(2, 0, 100)}));
            scene->addChild(dial, 3);
        }
    }

    // A fire from the emitter description.
    if (ParticleEmitter* fire = ParticleEmitter::create("effect/fire2.plist")) {
        fire->setPosition(w * 0.32f, 110);
        scene->addChild(fire, 3);
    }

    // A menu: the star button throws the parade into a jump, the gem button tints the stars.
    auto* jump = PictureItem::create("star", [scene](MenuItem*) {
        // Picks out the parade by its local order. The jump has no net movement and runs beside
        // each figure's endless action.
        for (Node* child : scene->getChildren())
            if (child->getLocalZOrder() == 1) child->runAction(Jump::by(0.6f, {0, 0}, 40, 1));
    });
    auto* tint = PictureItem::create("gem", [field](MenuItem*) {
        // True while the stars are still white, that is when this press is about to tint them; the
        // next press turns them white again.
        const bool tinted = field->getColor() == Rgb{255, 255, 255};
        // The field is a plain node with no picture of its own, so its colour shows only if it is
        // passed on to the stars.
        field->setCascadeColorEnabled(true);
        field->setColor(tinted ? Rgb{140, 220, 255} : Rgb{255, 255, 255});
    });
    if (!jump || !tint) return nullptr;
    jump->setPosition(w / 2 - 80, 40);
    tint->setPosition(w / 2 + 80, 40);
    Menu* menu = Menu::create({jump, tint});
    scene->addChild(menu, 5);

    // Back leaves the showcase.
    auto* keys = KeyListener::create();
    keys->onKeyPressed = [](Key key) {
        if (key == Key::Back) Stage::instance().end();
    };
    Stage::instance().getInputRouter().addListener(keys, scene);

    if (m_options.autoplay) {
        // Taps the two buttons in turn, as a player would.
        auto taps = std::make_shared<int>(0);
        scene->schedule(
            [jump, tint, taps](float) {
                // Even counts tap jump and odd ones tint, beginning with jump. The count moves on
                // even when there is no feed and the tap is dropped.
                MenuItem* item = (*taps)++ % 2 ? tint : jump;
                // The item's position is in its parent's space, so the parent converts it. As the
                // item is anchored at its middle, the tap lands on its centre.
                const Vec2 at = item->getParent()->convertToWorldSpace(item->getPosition());
                // Through the host's feed, like a person's taps, so a recording keeps them.
                InputFeed* feed = InputFeed::current();
                if (!feed) return;
                // Both events carry the same touch id and point, so they make up one tap that ends
                // where it began.
                feed->push({WindowInput::Kind::TouchBegan, 90, at, Key::Other});
                feed->push({WindowInput::Kind::TouchEnded, 90, at, Key::Other});
            },
            "autoplay", 1.5f);
    }
    return scene;
}
