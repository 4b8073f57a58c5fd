#pragma once
// The gift packs and quick offers the battle may open. Every function returns a new overlay for
// the caller to add at z-order 999 (tag 999), or null when there is nothing to offer. Until the
// packs are in the game, nothing is ever offered.
class ZDFgLayer;

class KORGiftManager {
public:
    // The pack of the floor that is starting (the first run's free pack on the first floor).
    static ZDFgLayer* getGiftByCurChapter();
    // The free pack of the given floor index, handed out once.
    static ZDFgLayer* getFreeGift(int chapter);
    // The offer for a tool the player has none of: the bomb offer when `isBomb`.
    static ZDFgLayer* getToolLayer(bool isBomb);
    // The clip refill offer after repeated presses on an empty clip.
    static ZDFgLayer* getBulletLayer();
    // The upgrade offer after a passed floor; the overlay later calls gamePassFls() on the battle.
    static ZDFgLayer* getUpdateCurItem();
};
