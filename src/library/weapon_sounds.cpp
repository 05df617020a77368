#include "library/weapon_sounds.h"

#include <array>

#include "library/slot_table.h"

namespace loadout {

namespace {

struct SlotSounds {
  std::string_view fire;
  std::string_view reload;
};

// Slots 1 to 14, each a row of the slot's copy list. The knife has no reload; its slash is its
// shot. The chainsaw's running sound and the LAW's launch stand for their shots, the LAW's
// loading start for its reload.
constexpr std::array<SlotSounds, 14> kSounds = {{
    {"\\sfx\\deserteagle-fire.wav", "\\sfx\\deserteagle-reload.wav"},
    {"\\sfx\\mp5-fire.wav", "\\sfx\\mp5-reload.wav"},
    {"\\sfx\\ak74-fire.wav", "\\sfx\\ak74-reload.wav"},
    {"\\sfx\\steyraug-fire.wav", "\\sfx\\steyraug-reload.wav"},
    {"\\sfx\\spas12-fire.wav", "\\sfx\\spas12-reload.wav"},
    {"\\sfx\\ruger77-fire.wav", "\\sfx\\ruger77-reload.wav"},
    {"\\sfx\\m79-fire.wav", "\\sfx\\m79-reload.wav"},
    {"\\sfx\\barretm82-fire.wav", "\\sfx\\barretm82-reload.wav"},
    {"\\sfx\\m249-fire.wav", "\\sfx\\m249-reload.wav"},
    {"\\sfx\\minigun-fire.wav", "\\sfx\\minigun-reload.wav"},
    {"\\sfx\\colt1911-fire.wav", "\\sfx\\colt1911-reload.wav"},
    {"\\sfx\\slash.wav", ""},
    {"\\sfx\\chainsaw-m.wav", ""},
    {"\\sfx\\law.wav", "\\sfx\\law-start.wav"},
}};

}  // namespace

std::string_view WeaponSoundTail(int slot, WeaponSound kind) {
  if (!IsWeaponSlot(slot)) return {};
  const SlotSounds& sounds = kSounds[static_cast<std::size_t>(slot - 1)];
  return kind == WeaponSound::kFire ? sounds.fire : sounds.reload;
}

std::string_view WeaponSoundWord(WeaponSound kind) {
  return kind == WeaponSound::kFire ? "shot" : "reload";
}

}  // namespace loadout
