// What Apply copies for the ten primary weapons: gun icon, weapon bitmaps and sounds.
#include "library/copy_lists.h"

namespace loadout {

namespace {

// Slot 1, Desert Eagles.
constexpr CopyRow kDesertEaglesRows[] = {
    {"\\1.bmp", "\\interface-gfx\\guns\\1.bmp"}, Same("\\sfx\\deserteagle-fire.wav"),
    Same("\\sfx\\deserteagle-reload.wav"),       Same("\\weapons-gfx\\deserteagle-2.bmp"),
    Same("\\weapons-gfx\\deserteagle.bmp"),      Same("\\weapons-gfx\\deserteagle-clip2.bmp"),
    Same("\\weapons-gfx\\deserteagle-clip.bmp"), Same("\\weapons-gfx\\eagles-bullet.bmp"),
    Same("\\weapons-gfx\\eagles-fire.bmp"),      Same("\\weapons-gfx\\eagles-shell.bmp"),
    Same("\\weapons-gfx\\n-deserteagle-2.bmp"),  Same("\\weapons-gfx\\n-deserteagle.bmp"),
};

// Slot 2, HK MP5.
constexpr CopyRow kHkMp5Rows[] = {
    {"\\2.bmp", "\\interface-gfx\\guns\\2.bmp"},
    Same("\\weapons-gfx\\mp5-2.bmp"),
    Same("\\weapons-gfx\\mp5.bmp"),
    Same("\\weapons-gfx\\mp5-clip.bmp"),
    Same("\\weapons-gfx\\mp5-clip2.bmp"),
    Same("\\weapons-gfx\\mp5-bullet.bmp"),
    Same("\\weapons-gfx\\mp5-shell.bmp"),
    Same("\\weapons-gfx\\fire2.bmp"),
    {"\\weapons-gfx\\fire2.bmp", "\\weapons-gfx\\mp5-fire.bmp"},
    Same("\\sfx\\mp5-fire.wav"),
    Same("\\sfx\\mp5-reload.wav"),
};

// Slot 3, Ak-74.
constexpr CopyRow kAk74Rows[] = {
    {"\\3.bmp", "\\interface-gfx\\guns\\3.bmp"},
    Same("\\weapons-gfx\\ak74-2.bmp"),
    Same("\\weapons-gfx\\ak74.bmp"),
    Same("\\weapons-gfx\\ak74-clip2.bmp"),
    Same("\\weapons-gfx\\ak74-clip.bmp"),
    Same("\\weapons-gfx\\ak74-bullet.bmp"),
    Same("\\weapons-gfx\\ak74-shell.bmp"),
    Same("\\sfx\\ak74-fire.wav"),
    Same("\\sfx\\ak74-reload.wav"),
    Same("\\weapons-gfx\\ak74-fire.bmp"),
};

// Slot 4, Steyr AUG.
constexpr CopyRow kSteyrAugRows[] = {
    {"\\4.bmp", "\\interface-gfx\\guns\\4.bmp"}, Same("\\weapons-gfx\\steyraug-2.bmp"),
    Same("\\weapons-gfx\\steyraug.bmp"),         Same("\\weapons-gfx\\steyraug-clip2.bmp"),
    Same("\\weapons-gfx\\steyraug-clip.bmp"),    Same("\\weapons-gfx\\steyraug-bullet.bmp"),
    Same("\\weapons-gfx\\steyraug-shell.bmp"),   Same("\\sfx\\steyraug-fire.wav"),
    Same("\\sfx\\steyraug-reload.wav"),          Same("\\weapons-gfx\\steyraug-fire.bmp"),
};

// Slot 5, Spas-12.
constexpr CopyRow kSpas12Rows[] = {
    {"\\5.bmp", "\\interface-gfx\\guns\\5.bmp"},
    Same("\\weapons-gfx\\spas12-2.bmp"),
    Same("\\weapons-gfx\\spas12.bmp"),
    Same("\\weapons-gfx\\spas12-bullet.bmp"),
    Same("\\weapons-gfx\\spas12-shell.bmp"),
    Same("\\sfx\\spas12-fire.wav"),
    Same("\\sfx\\spas12-reload.wav"),
    Same("\\sfx\\gaugeshell.wav"),
    Same("\\weapons-gfx\\spas12-fire.bmp"),
};

// Slot 6, Ruger 77.
constexpr CopyRow kRuger77Rows[] = {
    {"\\6.bmp", "\\interface-gfx\\guns\\6.bmp"},
    Same("\\weapons-gfx\\ruger77-2.bmp"),
    Same("\\weapons-gfx\\ruger77.bmp"),
    Same("\\weapons-gfx\\ruger77-bullet.bmp"),
    Same("\\sfx\\ruger77-fire.wav"),
    Same("\\sfx\\ruger77-reload.wav"),
    Same("\\weapons-gfx\\ruger77-fire.bmp"),
    Same("\\weapons-gfx\\ruger77-shell.bmp"),
};

// Slot 7, M79.
constexpr CopyRow kM79Rows[] = {
    {"\\7.bmp", "\\interface-gfx\\guns\\7.bmp"},
    Same("\\weapons-gfx\\m79-2.bmp"),
    Same("\\weapons-gfx\\m79.bmp"),
    Same("\\weapons-gfx\\m79-clip.bmp"),
    Same("\\weapons-gfx\\m79-clip2.bmp"),
    Same("\\weapons-gfx\\m79-shell.bmp"),
    Same("\\weapons-gfx\\m79-bullet.bmp"),
    Same("\\sfx\\m79-fire.wav"),
    Same("\\sfx\\m79-explosion.wav"),
    Same("\\sfx\\m79-reload.wav"),
    Same("\\weapons-gfx\\m79-fire.bmp"),
};

// Slot 8, Barret M82A1.
constexpr CopyRow kBarretM82a1Rows[] = {
    {"\\8.bmp", "\\interface-gfx\\guns\\8.bmp"},
    Same("\\weapons-gfx\\barret-fire.bmp"),
    Same("\\weapons-gfx\\barretm82-bullet.bmp"),
    Same("\\weapons-gfx\\barretm82.bmp"),
    Same("\\weapons-gfx\\barretm82-2.bmp"),
    Same("\\weapons-gfx\\barretm82-shell.bmp"),
    Same("\\weapons-gfx\\barretm82-clip2.bmp"),
    Same("\\weapons-gfx\\barretm82-clip.bmp"),
    Same("\\sfx\\scope.wav"),
    Same("\\sfx\\scopeback.wav"),
    Same("\\sfx\\barretm82-fire.wav"),
    Same("\\sfx\\barretm82-reload.wav"),
};

// Slot 9, FN Minimi.
constexpr CopyRow kFnMinimiRows[] = {
    {"\\9.bmp", "\\interface-gfx\\guns\\9.bmp"},
    Same("\\weapons-gfx\\m249-2.bmp"),
    Same("\\weapons-gfx\\m249.bmp"),
    Same("\\weapons-gfx\\m249-clip2.bmp"),
    Same("\\weapons-gfx\\m249-clip.bmp"),
    Same("\\weapons-gfx\\m249-bullet.bmp"),
    Same("\\weapons-gfx\\m249-shell.bmp"),
    Same("\\sfx\\m249-fire.wav"),
    Same("\\sfx\\m249-reload.wav"),
    Same("\\weapons-gfx\\m249-fire.bmp"),
};

// Slot 10, XM214 Minigun.
constexpr CopyRow kXm214MinigunRows[] = {
    {"\\0.bmp", "\\interface-gfx\\guns\\0.bmp"},
    Same("\\weapons-gfx\\minigun-2.bmp"),
    Same("\\weapons-gfx\\minigun.bmp"),
    Same("\\weapons-gfx\\minigun-clip.bmp"),
    Same("\\weapons-gfx\\minigun-fire.bmp"),
    Same("\\weapons-gfx\\minigun-shell.bmp"),
    Same("\\weapons-gfx\\minigun-bullet.bmp"),
    Same("\\sfx\\minigun-end.wav"),
    Same("\\sfx\\minigun-fire.wav"),
    Same("\\sfx\\minigun-reload.wav"),
    Same("\\sfx\\minigun-start.wav"),
    Same("\\sfx\\minigun-empty.wav"),
};

}  // namespace

// A weapon's list sits at its slot number minus one, so the order here has to follow the slots:
// entry 0 is the Desert Eagles of slot 1 and entry 9 the minigun of slot 10. Swapping two entries
// would compile and give each weapon the other's files. The icon's name is no guide to the index,
// as slot 10 takes "\0.bmp". The lists differ in length, from 8 rows for the Ruger 77 to 12 for
// the Desert Eagles, so a loop must take its bound from the list. In the HK MP5's rows "fire2.bmp"
// is the source twice, once under its own name and once for "mp5-fire.bmp".
const CopyList kPrimaryCopyLists[10] = {
    {kDesertEaglesRows}, {kHkMp5Rows}, {kAk74Rows},        {kSteyrAugRows}, {kSpas12Rows},
    {kRuger77Rows},      {kM79Rows},   {kBarretM82a1Rows}, {kFnMinimiRows}, {kXm214MinigunRows},
};

}  // namespace loadout
