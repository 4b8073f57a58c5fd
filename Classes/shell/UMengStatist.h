#pragma once
// Game events for the analytics service on the host side. The library formats each event as a
// kind and one line of text; the host hands it on (or drops it). Nothing comes back.
#include <functional>
#include <string>

enum UMengEnum {
    UMENG_CHAPTER = 4,  // floor started, passed or failed
    UMENG_TOOL = 5,     // a tool used
};

class UMengStatist {
public:
    using HostHandler = std::function<void(int kind, const std::string& text)>;

    // The host's receiving end; an empty handler unplugs it.
    static void setHostHandler(HostHandler handler);
    static bool hasHostHandler();

    // Logs the text, then passes kind and text to the host; without a host the event is dropped.
    static void sendStatistics(int kind, const std::string& text);
    static void sendChapter(const std::string& prefix, int chapter);
    static void startChapter(int chapter);
    static void endChapter(int chapter);
    static void failChapter(int chapter);
    static void sendTool(const std::string& name, int count, double value);
    static void useToolById(int toolId);
};
