#pragma once
// The showcase's own little atlas, painted in code: shapes in a flat palette, registered as
// sprite frames "showcase/<name>".
#include <string>
#include <vector>

// Paints the atlas and registers its frames; false (and a log line) when the texture cannot be made.
bool loadShowcaseAtlas();
// The frame names it registers, without the prefix.
const std::vector<std::string>& showcaseFrameNames();
