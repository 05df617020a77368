// POSIX: no system sound call; the Linux window plays through Qt Multimedia.
#include "platform/sound.h"

namespace loadout::platform {

Result PlayWavFile(const std::string&) {
  return Result::Fail("this build has no sound player");
}

}  // namespace loadout::platform
