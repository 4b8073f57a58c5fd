#pragma once
// Encodes a track as an Ogg Vorbis file.
#include <cstdint>
#include <string>

#include "Track.h"

namespace sounds {

// The stream serial is fixed by the caller so that the same track always gives the same bytes.
// False (with a message on stderr) when the file cannot be written.
bool writeOggVorbis(const std::string& path, const Track& track, uint32_t serial, float quality,
                    const std::string& title);

}  // namespace sounds
