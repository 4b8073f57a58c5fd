/*
 * Lays out one card of a gift overlay and works out how full its value bars are. init takes the
 * card frame as the sprite's own picture, then hands over to initTool or initEquipment, which
 * place everything relative to that frame's size. The raw figures come from the data tables or
 * from the fixed top-level ones here, and both go through the same fill functions, so a bar and
 * its mark share one scale. growBars later moves the stored fills on after an upgrade.
 */
#include "menus/KORFgGiftItem.h"

#include <array>
#include <string>

#include "common/KORProgressBar.h"
#include "data/KORXMLReader.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/TextLabel.h"
#include "menus/KORGiftManager.h"
#include "profile/ZDEncrypt.h"
#include "shell/ZDDictionary.h"

namespace {

constexpr float kFontSize = 20 / 1.1f;
constexpr float kBarScale = 0.1f;
// Where the bars start, in card widths from the card's left edge.
constexpr float kBarColumn = 1.8f;

// The picture tables are indexed by 0-based item id, and the numbers in the file names need not
// follow it: weapon 1 shows wuqi-6.png and character 3 shows touxiang-1.png.
constexpr const char* kToolPictures[] = {"daoju1-youxijiemian.png", "daoju2-youxijiemian.png",
                                         "daoju3-youxijiemian.png", "daoju4-youxijiemian.png"};
constexpr const char* kShieldPictures[] = {"tubiao6-hudun.png", "tubiao7-hudun.png", "tubiao8-hudun.png",
                                           "tubiao9-hudun.png"};
constexpr const char* kWeaponIcons[] = {"wuqi-1.png", "wuqi-6.png", "wuqi-3.png", "wuqi-4.png",
                                        "wuqi-5.png", "wuqi-2.png", "wuqi-7.png"};
constexpr const char* kCharacterHeads[] = {"touxiang-2.png", "touxiang-3.png", "touxiang-5.png", "touxiang-1.png",
                                           "touxiang-4.png"};
// These three tables are indexed by item type and stop at characters; init sends tools elsewhere
// before they are read.
constexpr const char* kNameKeys[] = {"szShield", "szWeapon", "szCharacter"};
constexpr const char* kCaptionKeys[] = {"szShieldValue", "szWeaponValue", "szCharacterValue"};
constexpr int kBarsByType[] = {2, 3, 4};

// What each item reaches at its top level, the same figures the upgrade scene marks.
constexpr float kShieldTop[2][4] = {{150, 210, 300, 400}, {4050, 3350, 3000, 2000}};
// One row per value, one column per weapon id: the rows are attack, clip and rate, in the order
// weaponFills takes them.
constexpr float kWeaponTop[3][7] = {{365, 527, 702, 1038, 1215, 1600, 2000},
                                    {100, 200, 240, 280, 360, 420, 500},
                                    {200, 150, 180, 150, 130, 150, 100}};
constexpr float kCharacterTop[4][5] = {
    {100, 120, 140, 170, 200}, {100, 200, 250, 400, 500}, {0, 40, 50, 75, 100}, {100, 300, 500, 700, 1000}};

template <size_t N>
const char* pick(const char* const (&names)[N], int id) {
    // An id outside the table gives an empty name instead of reading past its end.
    return id >= 0 && id < static_cast<int>(N) ? names[id] : "";
}

float ratio(float value, float scale) { return scale > 0 ? value / scale : 0; }
// For values where less is better: the bar fills as the value falls towards the scale. A scale of
// 2000 gives 0.5 for 4000 and 1 for 2000; zero or less gives an empty bar.
float inverse(float scale, float value) { return value > 0 ? scale / value : 0; }

// Shield 0 at its top level has 150 and 4050, which makes 150 / 400 = 0.375 and 2000 / 4050, about
// 0.49.
std::vector<float> shieldFills(float shie, float reco) { return {ratio(shie, 400), inverse(2000, reco)}; }
std::vector<float> weaponFills(float attack, float clip, float rate) {
    return {ratio(attack, 2300), ratio(clip, 500), inverse(100, rate)};
}
std::vector<float> characterFills(float life, float harm, float crit, float profit) {
    return {ratio(life, 200), ratio(harm, 500), ratio(crit, 100), ratio(profit, 1000)};
}

}  // namespace

KORFgGiftItem* KORFgGiftItem::create(int type, int id, bool showCurrent, int count) {
    return engine::makeAutoreleased<KORFgGiftItem>(type, id, showCurrent, count);
}

const char* KORFgGiftItem::pictureName(int type, int id) {
    switch (type) {
        case KORGiftManager::kShield: return pick(kShieldPictures, id);
        case KORGiftManager::kWeapon: return pick(kWeaponIcons, id);
        case KORGiftManager::kCharacter: return pick(kCharacterHeads, id);
        case KORGiftManager::kTool: return pick(kToolPictures, id);
        default: return "";
    }
}

// Item ids are 0-based here while the tables count from 1, hence id + 1; level is passed on as it
// comes, already 1-based.
std::vector<float> KORFgGiftItem::valueFills(int type, int id, int level) {
    KORXMLReader* reader = KORXMLReader::getInstance();
    switch (type) {
        case KORGiftManager::kShield:
            if (auto record = reader->getSheildData(id + 1, level)) return shieldFills(record->getShie(), record->getReco());
            break;
        case KORGiftManager::kWeapon:
            if (auto record = reader->getWeaponData(id + 1, level))
                return weaponFills(record->getAttack(), record->getClip(), record->getRate());
            break;
        case KORGiftManager::kCharacter:
            if (auto record = reader->getCharacterData(id + 1, level))
                return characterFills(record->getLife(), record->getHarm(), record->getCrit(), record->getProfit());
            break;
        default: break;
    }
    return {};
}

// Reads the fixed figures above and not the tables, so the id is checked against each array's
// width first; an unknown item gives an empty list.
std::vector<float> KORFgGiftItem::topFills(int type, int id) {
    switch (type) {
        case KORGiftManager::kShield:
            if (id >= 0 && id < 4) return shieldFills(kShieldTop[0][id], kShieldTop[1][id]);
            break;
        case KORGiftManager::kWeapon:
            if (id >= 0 && id < 7) return weaponFills(kWeaponTop[0][id], kWeaponTop[1][id], kWeaponTop[2][id]);
            break;
        case KORGiftManager::kCharacter:
            if (id >= 0 && id < 5)
                return characterFills(kCharacterTop[0][id], kCharacterTop[1][id], kCharacterTop[2][id],
                                      kCharacterTop[3][id]);
            break;
        default: break;
    }
    return {};
}

bool KORFgGiftItem::init(int type, int id, bool showCurrent, int count) {
    if (!engine::Sprite::initWithSpriteFrame(engine::FrameCatalog::shared().getFrame(kCardFrame))) return false;
    // Later steps index arrays by type, so anything outside shield to tool is refused before a
    // member is set.
    if (type < KORGiftManager::kShield || type > KORGiftManager::kTool) return false;
    m_iType = type;
    m_iId = id;
    m_bShowCurrent = showCurrent;
    if (type == KORGiftManager::kTool) initTool(count);
    else initEquipment();
    return true;
}

void KORFgGiftItem::initTool(int count) {
    const engine::Size card = getContentSize();
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(pictureName(m_iType, m_iId))) {
        picture->setPosition(card.width / 2, card.height / 2);
        addChild(picture);
    }
    if (engine::TextLabel* amount = engine::TextLabel::create("X" + std::to_string(count), "", kFontSize)) {
        amount->setColor({0, 0, 255});
        // The count stands just outside the card's right edge, level with its bottom.
        const engine::Size size = amount->getContentSize();
        amount->setPosition(size.width / 2 + card.width, size.height / 2);
        addChild(amount);
    }
    const std::string name = ZDDictionary::getInstance()->request("szValueTool", m_iId);
    if (engine::TextLabel* label = engine::TextLabel::create(name, "", kFontSize)) {
        label->setColor(kNameColor);
        label->setPosition(card.width / 2, -label->getContentSize().height / 2);
        addChild(label);
    }
}

// The profile's level is 0-based, so callers add 1 before showing it or looking it up.
int KORFgGiftItem::currentLevel() const {
    ZDEncrypt* profile = ZDEncrypt::getInstance();
    switch (m_iType) {
        case KORGiftManager::kShield: return profile->getSheildLVLById(m_iId);
        case KORGiftManager::kWeapon: return profile->getWeaponLVLById(m_iId);
        default: return profile->getCharLVLById(m_iId);
    }
}

void KORFgGiftItem::initEquipment() {
    // Hides the card's own plate; its content size still drives the whole layout below.
    setOpacity(0);
    const engine::Size card = getContentSize();
    const engine::Vec2 centre{card.width / 2, card.height / 2};
    if (m_iType == KORGiftManager::kCharacter) {
        if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("diban-1-touxiang.png")) {
            frame->setPosition(centre);
            addChild(frame);
        }
    }
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(pictureName(m_iType, m_iId))) {
        picture->setPosition(centre);
        if (m_iType == KORGiftManager::kShield) picture->setScale(0.4f);
        addChild(picture, 1);
    }

    // The present level is raised by one to be 1-based, so a stored 2 shows as LV3. The level
    // count needs no such step, since it already equals the highest 1-based level.
    const int level = m_bShowCurrent ? currentLevel() + 1 : KORGiftManager::levelCount(m_iType, m_iId);
    m_vFills = valueFills(m_iType, m_iId, level);
    const std::vector<float> tops = topFills(m_iType, m_iId);
    const int bars = kBarsByType[m_iType];
    // An item without a table record gives no fills; padding with zeros keeps the loop's index
    // valid and draws empty bars.
    m_vFills.resize(bars, 0);
    const char* fill = m_bShowCurrent ? "jindutiao2-1-libaojiemian.png" : "jindutiao1-1-libaojiemian.png";
    const char* board = m_bShowCurrent ? "jindutiao2-2-libaojiemian.png" : "jindutiao1-2-libaojiemian.png";
    for (int i = 0; i < bars; ++i) {
        const std::string caption = ZDDictionary::getInstance()->request(kCaptionKeys[m_iType], i);
        KORProgressBar* bar = KORProgressBar::create(caption, m_vFills[i], {card.width, 0}, fill, board, kBarScale);
        if (!bar) continue;
        bar->setFontColor(kNameColor);
        // Only the card of the present level marks the top level on the bar's board; the other
        // card already shows that level as its fill.
        if (m_bShowCurrent && i < static_cast<int>(tops.size())) bar->setBoardPersent(tops[i]);
        // Every bar starts on one column right of the picture, its caption right-aligned before it
        // (the bar puts its fill captionWidth * (1.4 + gap) from its origin, the caption just under
        // its origin's line).
        const engine::Size captionSize = bar->getLabel()->getContentSize();
        // Spreads the rows evenly with a margin at both ends: on a card 100 high, three bars get
        // 75, 50 and 25.
        const float rowY = card.height - (i + 1) * card.height / (bars + 1);
        // With a card 100 wide and a caption 40 wide, the bar goes to 180 - 60 = 120 and its fill
        // starts 60 further on, at 180, whatever the caption's length.
        bar->setPosition(kBarColumn * card.width - captionSize.width * (1.4f + kBarScale), rowY + captionSize.height * 0.6f);
        addChild(bar, 2);
        m_vBars.push_back(bar);
    }

    if (m_bShowCurrent) {
        if (engine::TextLabel* levelLabel = engine::TextLabel::create("LV" + std::to_string(level), "", kFontSize)) {
            levelLabel->setColor(kNameColor);
            const engine::Size size = levelLabel->getContentSize();
            levelLabel->setPosition(card.width - size.width / 2, size.height / 2);
            addChild(levelLabel, 3);
            m_pLevelLabel = levelLabel;
        }
    }
    const std::string name = ZDDictionary::getInstance()->request(kNameKeys[m_iType], m_iId);
    if (engine::TextLabel* label = engine::TextLabel::create(name, "", kFontSize)) {
        label->setColor(kNameColor);
        // Centred under the picture: long names stay on the plate.
        label->setPosition(card.width / 2, -label->getContentSize().height / 2);
        addChild(label, 3);
    }
}

// The fills are moved by step and not read again from the tables, whereas the label takes its
// number from the profile. The new level must therefore be in the profile before this is called.
void KORFgGiftItem::growBars(float step) {
    for (size_t i = 0; i < m_vBars.size(); ++i) {
        m_vFills[i] += step;
        m_vBars[i]->setPersent(m_vFills[i]);
    }
    // Null on cards made without showCurrent, which have no level label to renew.
    if (auto* levelLabel = dynamic_cast<engine::TextLabel*>(m_pLevelLabel))
        levelLabel->setString("LV" + std::to_string(currentLevel() + 1));
}
