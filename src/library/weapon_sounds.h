// The sounds a weapon variant is heard by before it is applied: its shot and its reload, as the
// files of the variant that give the mod those sounds.
#pragma once

#include <string_view>

namespace loadout {

enum class WeaponSound { kFire, kReload };

// The tail ("\sfx\ak74-fire.wav") of the variant's file that gives the weapon of `slot` its shot
// or reload sound; empty for a slot that is no weapon or a weapon without that sound.
std::string_view WeaponSoundTail(int slot, WeaponSound kind);

// "shot" or "reload", as the window names the sound.
std::string_view WeaponSoundWord(WeaponSound kind);

}  // namespace loadout
