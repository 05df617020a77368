// Windows: PlaySoundW, asynchronous, never the system's default sound in place of a file.
#include "platform/win32_shared.h"

// After windows.h, which it needs.
#include <mmsystem.h>

#include "platform/sound.h"

namespace loadout::platform {

Result PlayWavFile(const std::string& nativePath) {
  const std::wstring path = Wide(nativePath);
  if (PlaySoundW(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT)) {
    return Result::Ok();
  }
  return Result::Fail("the system could not play it");
}

}  // namespace loadout::platform
