// The files a variant brings that the game loads by content, judged as the game loads them:
// sounds (which it does without when it cannot load them) and animations (on which it can hang).
// The library check, Apply and the window all judge through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace loadout {

struct FileProblem {
  std::string file;  // below the variant folder, "sfx\ak74-fire.wav"
  // The game hangs or stops on the file; otherwise it does without it or misreads it.
  bool stopsGame = false;
  std::string what;
};

// Why the game cannot load the sound file at `path`; empty when it can.
std::string SoundFileProblem(platform::Files& files, const std::string& path);

// What the game makes of the file at `path`, named `file` in the problems, by the kind its name
// says; nothing for a kind no judge reads or a file the game reads as written.
std::vector<FileProblem> JudgeVariantFile(platform::Files& files, const std::string& path,
                                          const std::string& file);

// The problems of the files the slot's rows read from the variant of `slot`, each file once.
std::vector<FileProblem> VariantFileProblems(platform::Files& files, const std::string& libraryRoot,
                                             int slot, const std::string& variant);

}  // namespace loadout
