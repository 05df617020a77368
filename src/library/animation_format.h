// Whether the bytes of a ".poa" animation make one the game loads, judged by walking its lines as
// the game's reader does. That reader stops only at a line "ENDFILE" where it looks for the next
// point: a file without one keeps it reading empty lines for ever, and the game hangs at start.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace loadout {

// An animation larger than this is not read to be judged (the game's own are about 20 KB).
inline constexpr std::size_t kMaxAnimationFileBytes = 4u << 20;

struct AnimationFinding {
  // The game hangs or stops on the file; otherwise it reads something else than was meant.
  bool error;
  std::string message;
};

// Whether a file's name ends in ".poa", in any letter case.
bool EndsWithPoa(std::string_view tail);

// What the game makes of the animation; nothing for one it reads as written.
std::vector<AnimationFinding> JudgeAnimation(std::string_view bytes);

}  // namespace loadout
