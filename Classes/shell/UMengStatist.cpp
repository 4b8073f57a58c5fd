/*
 * Turns game events into comma-separated lines for one handler shared by the whole program.
 * Chapter and tool calls all end in sendStatistics(), which logs the text before it looks for the
 * handler.
 */
#include "shell/UMengStatist.h"

#include <cstdio>

#include "engine/platform/Log.h"

namespace {

UMengStatist::HostHandler& hostHandler() {
    static UMengStatist::HostHandler handler;
    return handler;
}

}  // namespace

void UMengStatist::setHostHandler(HostHandler handler) { hostHandler() = std::move(handler); }

bool UMengStatist::hasHostHandler() { return static_cast<bool>(hostHandler()); }

void UMengStatist::sendStatistics(int kind, const std::string& text) {
    // Passed as an argument, so a percent sign in the text is printed as it is.
    engine::log::write("%s", text.c_str());
    const HostHandler& handler = hostHandler();
    if (!handler) {
        engine::log::write("SendStatistics JNI ERROR");
        return;
    }
    handler(kind, text);
}

// Chapter 12 with prefix "S" becomes "S,ch12".
void UMengStatist::sendChapter(const std::string& prefix, int chapter) {
    char number[24];
    snprintf(number, sizeof number, "ch%d", chapter);
    sendStatistics(UMENG_CHAPTER, prefix + "," + number);
}

void UMengStatist::startChapter(int chapter) { sendChapter("S", chapter); }
void UMengStatist::endChapter(int chapter) { sendChapter("E", chapter); }
void UMengStatist::failChapter(int chapter) { sendChapter("F", chapter); }

void UMengStatist::sendTool(const std::string& name, int count, double value) {
    char text[64];
    snprintf(text, sizeof text, "%d,%f", count, value);
    sendStatistics(UMENG_TOOL, name + "," + text);
}

// Tool 3 is sent as "tool3,1,1.000000", since %f prints six decimals.
void UMengStatist::useToolById(int toolId) { sendTool("tool" + std::to_string(toolId), 1, 1.0); }
