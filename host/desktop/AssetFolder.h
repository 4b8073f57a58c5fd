#pragma once
// Where the game finds its assets when no --assets is given: beside its own binary, so an
// installed tree works wherever its prefix was moved and the build tree works as it stands.
#include <filesystem>

// `binaryFolder`/`installedFromBinary` (an installed game: bin/../share/quillmoor) when it exists,
// else `binaryFolder`/../assets (the build tree: build/bin/../assets) when that exists. With
// neither, the one a player would look for: the installed folder when its share folder exists.
std::filesystem::path assetFolderBesideBinary(const std::filesystem::path& binaryFolder,
                                              const std::filesystem::path& installedFromBinary);
