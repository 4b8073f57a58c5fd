#include "menus/KORGiftManager.h"

ZDFgLayer* KORGiftManager::getGiftByCurChapter() { return nullptr; }

ZDFgLayer* KORGiftManager::getFreeGift(int) { return nullptr; }

ZDFgLayer* KORGiftManager::getToolLayer(bool) { return nullptr; }

ZDFgLayer* KORGiftManager::getBulletLayer() { return nullptr; }

ZDFgLayer* KORGiftManager::getUpdateCurItem() { return nullptr; }
