// Plays a variant's WAV from the window without waiting; a new sound stops the one playing. One
// implementation per build, chosen by CMake: Qt Multimedia where the build has it (Linux), the
// system's own sound call otherwise (the Windows build, whose static Qt has no multimedia).
#pragma once

#include <QString>
#include <functional>
#include <string>

class QObject;

namespace loadout::ui {

// Plays the file at a native path; says why it cannot, or returns an empty text when it plays.
using SoundPlay = std::function<QString(const std::string& nativePath)>;

// The build's player, owned by `owner`.
SoundPlay NewSoundPlayer(QObject* owner);

}  // namespace loadout::ui
