/*
 * Builds one list row from the mode's record and the item's state. A panel holds the button, and
 * everything else is a child of that button. Placement runs in order: the icon takes the frame's
 * position, the name fits between icon and badge, and the level follows the name.
 */
#include "menus/KORUpgradeRow.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBox.h"
#include "menus/KORUpgradeMode.h"
#include "shell/ZDDictionary.h"

namespace {

constexpr engine::Rgb kRowTextColor{34, 106, 171};

engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size{}; }

}  // namespace

// `id` must stay below the mode's item count, since the picture names past it are null.
engine::Widget* KORUpgradeRow::create(int mode, int id, int shownLevel, State state) {
    const KORUpgradeMode& info = KORUpgradeMode::of(mode);
    engine::Button* button =
        engine::Button::create(state.shown ? kShownRowPicture : kRowPicture, kShownRowPicture);
    const engine::Size size = sizeOf(button);
    // A button 100 high gets a panel 114 high and sits at 57, leaving spare height between rows.
    engine::Panel* row = engine::Panel::create({size.width, size.height * 1.14f});
    row->setTouchEnabled(true);
    button->setTag(kRowButtonTag);
    button->setName("Title Button");
    button->setPosition(size.width / 2, size.height * 1.14f / 2);
    row->addChild(button);

    engine::ImageView* frame = engine::ImageView::create("diban-2-touxiang.png");
    const engine::Size frameSize = sizeOf(frame);
    if (mode == KORUpgradeMode::kWeapons) {
        // Transparent but still present, because the icon and both texts take their positions from
        // the frame.
        frame->setOpacity(0);
        frame->setPosition(frameSize.width * 0.83f, size.height * 0.52f);
    } else {
        frame->setPosition(frameSize.width * 0.8f, size.height / 2);
    }
    button->addChild(frame);
    engine::ImageView* icon = engine::ImageView::create(info.listIcons[id]);
    icon->setPosition(frame->getPosition());
    button->addChild(icon);
    const float iconWidth = sizeOf(icon).width;

    // The name sits between the icon and the in-use badge; a long one takes a smaller size.
    engine::ImageView* badge = engine::ImageView::create(info.badge);
    const engine::Size badgeSize = sizeOf(badge);
    const float iconRight = icon->getBoundingBox().maxX();
    // The badge's width is reserved even while it is hidden. With width 300, badge 40 and icon
    // edge 90, room is 166.
    const float room = size.width - badgeSize.width - iconRight - 4;
    engine::TextBox* name =
        engine::TextBox::create(ZDDictionary::getInstance()->request(info.nameKey, id), "", 19);
    // Stops at the first size that fits; a name still too wide at 13 stays at 13.
    for (float fontSize = 18; sizeOf(name).width > room && fontSize >= 13; --fontSize) name->setFontSize(fontSize);
    name->setTextColor(kRowTextColor);
    const engine::Rect frameBox = frame->getBoundingBox();
    // With those numbers and an icon 60 wide, the choices are 186 and 175; the smaller keeps a
    // fitted name clear of the badge.
    const float nameX = std::min(iconRight + (size.width - 1.8f * iconWidth) / 2, iconRight + 2 + room / 2);
    name->setPosition(nameX, frameBox.maxY() - sizeOf(name).height / 2);
    button->addChild(name);
    engine::TextBox* level = engine::TextBox::create(std::to_string(shownLevel) + " lvl", "", 15);
    level->setTextColor(kRowTextColor);
    level->setTag(kRowLevelTag);
    level->setPosition(1.1f * nameX, frameBox.minY() + sizeOf(level).height / 2);
    button->addChild(level);

    badge->setTag(kRowBadgeTag);
    badge->setPosition(size.width - badgeSize.width * 0.52f, size.height - badgeSize.height * 0.48f);
    // Badge and lock are built for every row and merely hidden, so a change of state needs only
    // their visibility.
    badge->setVisible(state.inUse);
    button->addChild(badge);
    engine::ImageView* lock = engine::ImageView::create("tubiao12-zhuangbeijiemian2.png");
    const engine::Size lockSize = sizeOf(lock);
    lock->setTag(kRowLockTag);
    lock->setPosition(size.width - lockSize.width * 0.9f, lockSize.height * 0.7f);
    lock->setVisible(!state.unlocked);
    button->addChild(lock);
    return row;
}

