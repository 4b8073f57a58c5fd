/*
 * Keeps one retained sprite frame per name and remembers which list brought which names. The list
 * loaders read a property list, check each rectangle against the texture and hand new frames to
 * addFrame, which takes the catalog's reference. The names also go into a per-list record, and
 * removal by list walks that record to release the frames again.
 */
#include "engine/render/FrameCatalog.h"

#include "engine/platform/Log.h"
#include "engine/platform/Plist.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"

namespace engine {

FrameCatalog& FrameCatalog::shared() {
    static FrameCatalog catalog;
    return catalog;
}

FrameCatalog::~FrameCatalog() { removeAll(); }

// Finds the texture from the list and passes on to the two-argument overload, which loads the list
// again for its frames.
int FrameCatalog::addFramesFromList(const std::string& listFile) {
    const PlistValue list = plist::load(listFile);
    const std::string textureFile = list["texture"].asString();
    if (textureFile.empty()) {
        log::write("FrameCatalog: '%s' names no texture", listFile.c_str());
        return 0;
    }
    // The picture sits next to its list.
    const size_t slash = listFile.find_last_of('/');
    // The folder keeps its slash, so "ui/icons.plist" with texture "icons.png" gives
    // "ui/icons.png"; a list path with no slash gives an empty folder.
    const std::string folder = slash == std::string::npos ? "" : listFile.substr(0, slash + 1);
    Texture* texture = TextureStore::shared().addImage(folder + textureFile);
    if (!texture) return 0;
    return addFramesFromList(listFile, texture);
}

int FrameCatalog::addFramesFromList(const std::string& listFile, Texture* texture) {
    if (!texture) {
        log::write("FrameCatalog: no texture for '%s'", listFile.c_str());
        return 0;
    }
    const PlistValue list = plist::load(listFile);
    const PlistValue& frames = list["frames"];
    if (!frames.isDictionary()) {
        log::write("FrameCatalog: '%s' is no frame list", listFile.c_str());
        return 0;
    }
    const Size textureSize = texture->getContentSize();
    // Looked up only after the checks above, so a failed load creates no record.
    std::vector<std::string>& names = m_lists[listFile];
    int added = 0;
    for (const auto& [name, entry] : frames.asDictionary()) {
        const Rect rect(static_cast<float>(entry["x"].asInteger()), static_cast<float>(entry["y"].asInteger()),
                        static_cast<float>(entry["w"].asInteger()), static_cast<float>(entry["h"].asInteger()));
        // An edge that touches the texture's border is accepted: in a texture 64 wide, x 48 with w
        // 16 reaches 64 and passes, w 17 does not.
        if (!entry.isDictionary() || rect.size.width <= 0 || rect.size.height <= 0 || rect.minX() < 0 ||
            rect.minY() < 0 || rect.maxX() > textureSize.width || rect.maxY() > textureSize.height) {
            log::write("FrameCatalog: frame '%s' of '%s' lies outside its texture", name.c_str(),
                       listFile.c_str());
            continue;
        }
        addFrame(SpriteFrame::create(texture, rect), name);
        names.push_back(name);
        ++added;
    }
    return added;
}

void FrameCatalog::addFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old frame is released, so adding the same frame again under its name
    // cannot drop its last reference in between.
    frame->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        it->second->release();
        it->second = frame;
        return;
    }
    m_frames.emplace(name, frame);
}

// The catalog keeps its reference; a caller that holds the frame past its removal or replacement
// needs its own retain.
SpriteFrame* FrameCatalog::getFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        log::write("FrameCatalog: no frame '%s'", name.c_str());
        return nullptr;
    }
    return it->second;
}

std::vector<std::string> FrameCatalog::namesFromList(const std::string& listFile) const {
    auto it = m_lists.find(listFile);
    return it == m_lists.end() ? std::vector<std::string>() : it->second;
}

void FrameCatalog::removeFramesFromList(const std::string& listFile) {
    auto it = m_lists.find(listFile);
    if (it == m_lists.end()) return;
    for (const std::string& name : it->second) removeFrame(name);
    m_lists.erase(it);
}

void FrameCatalog::removeFrame(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    it->second->release();
    m_frames.erase(it);
}

void FrameCatalog::removeAll() {
    for (auto& [name, frame] : m_frames) frame->release();
    m_frames.clear();
    m_lists.clear();
}

}  // namespace engine
