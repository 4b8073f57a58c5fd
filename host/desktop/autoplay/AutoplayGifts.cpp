// The built-in player's rules for the gift packs and offers, on whatever scene they open, and for
// the social scenes: free packs are claimed, offers closed, stamina gifts accepted.
#include "autoplay/Autoplay.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

constexpr int kFinger = 3;
// Long enough for the window to have grown and for a person to have read it.
constexpr long kReadFrames = 45;
constexpr long kAnswerPause = 30;

engine::Node* shownOverlay(AutoplayTurn& turn) {
    for (engine::Node* child : turn.scene()->getChildren())
        if (child->getName() == "gift" && AutoplayTurn::isShown(child)) return child;
    return nullptr;
}

bool playGift(AutoplayTurn& turn) {
    engine::Node* gift = shownOverlay(turn);
    long& seenSince = turn.counter("gift-seen");
    if (!gift) {
        seenSince = 0;
        return false;
    }
    if (seenSince == 0) seenSince = turn.frame();
    if (turn.frame() - seenSince < kReadFrames) return true;
    // A pack with a claim button is free; anything else is an offer the player closes.
    engine::Node* claim = turn.find("gift-claim", gift);
    engine::Node* button = claim ? claim : turn.find("gift-close", gift);
    if (button && AutoplayTurn::isShown(button)) turn.tap(button, kFinger);
    return true;
}

// Inside the list's view: rows scrolled out of it cannot be pressed.
bool inView(engine::Node* button) {
    engine::Node* list = button;
    for (int up = 0; list && up < 3; ++up) list = list->getParent();  // button, row, rows' holder, list
    if (!list || !list->getParent()) return true;
    const engine::Vec2 at = AutoplayTurn::centerOf(button);
    const engine::Rect box = list->getBoundingBox();
    const engine::Vec2 local = list->getParent()->convertToNodeSpace(at);
    return box.contains(local);
}

bool playMessages(AutoplayTurn& turn) {
    if (turn.scene()->getName() != "messages") return false;
    long& lastAnswer = turn.counter("message-answer");
    if (lastAnswer != 0 && turn.frame() - lastAnswer < kAnswerPause) return true;
    lastAnswer = turn.frame();
    for (engine::Node* accept : turn.findAll("message-accept-gift"))
        if (AutoplayTurn::isShown(accept) && inView(accept)) {
            turn.tap(accept, kFinger);
            return true;
        }
    turn.tap(turn.find("social-back"), kFinger);
    return true;
}

bool playFriends(AutoplayTurn& turn) {
    long& entered = turn.counter("friends-entered");
    if (turn.scene()->getName() != "friends") {
        entered = 0;
        return false;
    }
    if (entered == 0) entered = turn.frame();
    if (turn.frame() - entered >= kAnswerPause) turn.tap(turn.find("social-back"), kFinger);
    return true;
}

}  // namespace

AUTOPLAY_RULE("gifts", 50, playGift);
AUTOPLAY_RULE("messages", 300, playMessages);
AUTOPLAY_RULE("friends", 300, playFriends);
