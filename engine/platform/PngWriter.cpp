/*
 * Checks an RGBA picture against its stated size and hands it to stb_image_write, logging a line
 * for each failure.
 */
#include "engine/platform/PngWriter.h"

#include <stb_image_write.h>

#include "engine/platform/Log.h"

namespace engine::png {

bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The cast comes first so that the product is computed in size_t, not int. Extra bytes at the
    // end are accepted and ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        log::write("png::write: a %dx%d picture needs more than %zu bytes", width, height, rgba.size());
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        log::write("png::write: cannot write '%s'", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine::png
