/*
 * Tests candidate folders on disk, counting a failed lookup as absent; the result may still not
 * exist, so callers must check it.
 */
#include "AssetFolder.h"

namespace fs = std::filesystem;

fs::path assetFolderBesideBinary(const fs::path& binaryFolder, const fs::path& installedFromBinary) {
    std::error_code error;
    // Normalising edits only the text, so nothing need exist yet: /opt/bin with ../share/quillmoor
    // gives /opt/share/quillmoor.
    const fs::path installed = (binaryFolder / installedFromBinary).lexically_normal();
    const fs::path built = (binaryFolder / ".." / "assets").lexically_normal();
    if (fs::is_directory(installed, error)) return installed;
    if (fs::is_directory(built, error)) return built;
    return fs::is_directory(installed.parent_path(), error) ? installed : built;
}
