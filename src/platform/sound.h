// The system's own sound call: the Windows window plays a variant's WAV through it, with no
// extra Qt module in its static build. The Linux window plays through Qt instead.
#pragma once

#include <string>

#include "platform/files.h"

namespace loadout::platform {

// Starts playing the WAV file at `nativePath` without waiting, in place of any sound this
// process is playing; a failure says why it cannot be played.
Result PlayWavFile(const std::string& nativePath);

}  // namespace loadout::platform
