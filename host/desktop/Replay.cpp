/*
 * Ties the input kinds and keys to the words a replay file uses, and works out where a replay
 * stops. Writer and reader share the two tables, so a recorded word reads back as the same value,
 * while changing a word makes existing recordings that use it unreadable.
 */
#include "Replay.h"

#include <algorithm>

namespace {

using Kind = engine::WindowInput::Kind;

constexpr std::pair<Kind, const char*> kKindWords[] = {
    {Kind::TouchBegan, "down"},      {Kind::TouchMoved, "move"},         {Kind::TouchEnded, "up"},
    {Kind::KeyPressed, "key-down"},  {Kind::KeyReleased, "key-up"},      {Kind::Background, "background"},
    {Kind::Foreground, "foreground"},
};

// A new key needs a row here before it is recorded: the writer appends the word just as wordFor
// returns it.
constexpr std::pair<engine::Key, const char*> kKeyWords[] = {
    {engine::Key::Back, "back"},     {engine::Key::Menu, "menu"},   {engine::Key::Other, "other"},
    {engine::Key::Confirm, "confirm"}, {engine::Key::Fire, "fire"},   {engine::Key::Shield, "shield"},
    {engine::Key::Tool1, "tool1"},   {engine::Key::Tool2, "tool2"}, {engine::Key::Tool3, "tool3"},
    {engine::Key::Tool4, "tool4"},   {engine::Key::Pause, "pause"}, {engine::Key::Up, "up"},
    {engine::Key::Down, "down"},     {engine::Key::Left, "left"},   {engine::Key::Right, "right"},
    {engine::Key::Mute, "mute"},
};

}  // namespace

long Replay::lastFrame() const {
    if (endFrame >= 0) return endFrame;
    long last = 0;
    // Input stamped 41 reaches the game before frame 42, so the replay has to run to 42. With
    // nothing recorded the answer is 0.
    for (const ReplayEvent& event : events) last = std::max(last, event.frame + 1);
    for (const ReplayStep& step : steps) last = std::max(last, step.frame + 1);
    return last;
}

const char* Replay::wordFor(Kind kind) {
    for (const auto& [known, word] : kKindWords)
        if (known == kind) return word;
    return nullptr;
}

const char* Replay::wordFor(engine::Key key) {
    for (const auto& [known, word] : kKeyWords)
        if (known == key) return word;
    return nullptr;
}

bool Replay::kindFor(std::string_view word, Kind& kind) {
    for (const auto& [known, name] : kKindWords)
        if (word == name) {
            kind = known;
            return true;
        }
    return false;
}

bool Replay::keyFor(std::string_view word, engine::Key& key) {
    for (const auto& [known, name] : kKeyWords)
        if (word == name) {
            key = known;
            return true;
        }
    return false;
}
