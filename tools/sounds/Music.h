#pragma once
// The main theme: a stereo loop whose end runs straight into its start.
#include "Track.h"

namespace sounds {

Track mainTheme();

}  // namespace sounds
