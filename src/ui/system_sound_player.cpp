// The system's own sound call, which stops the sound playing when it starts another.
#include "platform/sound.h"
#include "ui/sound_player.h"

namespace loadout::ui {

SoundPlay NewSoundPlayer(QObject*) {
  return [](const std::string& nativePath) {
    const platform::Result played = platform::PlayWavFile(nativePath);
    return played.Done() ? QString() : QString::fromStdString(played.reason);
  };
}

}  // namespace loadout::ui
