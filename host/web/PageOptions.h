#pragma once
// The options a page address carries: "?autoplay&seed=3&clock=1798100000", the browser's stand-in
// for the desktop host's command line.
#include <string>

struct PageOptions {
    bool autoplay = false;
    bool seedGiven = false;
    long seed = 0;
    // A pinned clock also pins the frames to 1/60 s each, as headless on the desktop, so the same
    // address plays the same game frame for frame.
    bool clockGiven = false;
    long long clock = 0;
    long shotFrame = 0;  // shot=N: hand frame N's pixels to the page (0: none)
    bool showFps = false;  // fps: log the frames per second every few seconds
};

// Reads a query string (with or without the leading '?'). Unknown words and malformed values are
// named in `ignored` (space-separated) and left at their defaults; the page still plays.
PageOptions parsePageOptions(const std::string& query, std::string& ignored);
