#pragma once
// Sprite frames by name, filled from atlas frame lists. A frame list is a property list with
// "texture" (the picture's file name) and "frames" (name -> x, y, w, h in pixels, y from the top).
#include <map>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;
class Texture;

class FrameCatalog {
public:
    static FrameCatalog& shared();
    ~FrameCatalog();
    FrameCatalog(const FrameCatalog&) = delete;
    FrameCatalog& operator=(const FrameCatalog&) = delete;

    // Adds the frames of `listFile` cut from `texture`. Returns how many were added; 0 (and a log
    // line) when the list is missing or malformed. Entries with a bad rectangle are skipped and logged.
    int addFramesFromList(const std::string& listFile, Texture* texture);
    // Same, with the texture named by the list itself (loaded through the texture store).
    int addFramesFromList(const std::string& listFile);
    void addFrame(SpriteFrame* frame, const std::string& name);

    // The frame, or null and a log line when there is none of that name.
    SpriteFrame* getFrame(const std::string& name) const;
    bool hasFrame(const std::string& name) const { return m_frames.count(name) != 0; }
    // The names that a list added (sorted by name).
    std::vector<std::string> namesFromList(const std::string& listFile) const;

    void removeFramesFromList(const std::string& listFile);
    void removeFrame(const std::string& name);
    void removeAll();
    size_t size() const { return m_frames.size(); }

private:
    FrameCatalog() = default;
    std::map<std::string, SpriteFrame*> m_frames;  // retained
    std::map<std::string, std::vector<std::string>> m_lists;
};

}  // namespace engine
