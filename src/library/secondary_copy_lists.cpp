// What Apply copies for the four secondary weapons; the knife also brings its animation.
#include "library/copy_lists.h"

namespace loadout {

namespace {

// Slot 11, USSOCOM.
constexpr CopyRow kUssocomRows[] = {
    {"\\10.bmp", "\\interface-gfx\\guns\\10.bmp"},
    Same("\\weapons-gfx\\colt1911-2.bmp"),
    Same("\\weapons-gfx\\colt1911.bmp"),
    Same("\\weapons-gfx\\colt1911-clip2.bmp"),
    Same("\\weapons-gfx\\colt1911-clip.bmp"),
    Same("\\weapons-gfx\\colt-bullet.bmp"),
    Same("\\weapons-gfx\\colt-shell.bmp"),
    Same("\\weapons-gfx\\n-colt1911.bmp"),
    Same("\\weapons-gfx\\n-colt1911-2.bmp"),
    Same("\\sfx\\colt1911-fire.wav"),
    Same("\\sfx\\colt1911-reload.wav"),
    Same("\\weapons-gfx\\colt1911-fire.bmp"),
};

// Slot 12, Combat Knife.
constexpr CopyRow kCombatKnifeRows[] = {
    {"\\knife.bmp", "\\interface-gfx\\guns\\knife.bmp"},
    Same("\\weapons-gfx\\knife.bmp"),
    Same("\\weapons-gfx\\knife2.bmp"),
    Same("\\sfx\\knife.wav"),
    Same("\\sfx\\slash.wav"),
    {"\\bije.poa", "\\anims\\bije.poa"},
};

// Slot 13, Chainsaw.
constexpr CopyRow kChainsawRows[] = {
    {"\\chainsaw.bmp", "\\interface-gfx\\guns\\chainsaw.bmp"},
    Same("\\weapons-gfx\\chainsaw2.bmp"),
    Same("\\weapons-gfx\\chainsaw.bmp"),
    Same("\\sfx\\chainsaw-o.wav"),
    Same("\\sfx\\chainsaw-r.wav"),
    Same("\\sfx\\chainsaw-m.wav"),
    Same("\\sfx\\chainsaw-d.wav"),
    Same("\\weapons-gfx\\chainsaw-fire.bmp"),
};

// Slot 14, M72 LAW.
constexpr CopyRow kM72LawRows[] = {
    {"\\law.bmp", "\\interface-gfx\\guns\\law.bmp"},
    Same("\\weapons-gfx\\law-2.bmp"),
    Same("\\weapons-gfx\\law.bmp"),
    Same("\\weapons-gfx\\missile.bmp"),
    Same("\\sfx\\law.wav"),
    Same("\\weapons-gfx\\law-fire.bmp"),
    Same("\\sfx\\law-start.wav"),
    Same("\\sfx\\law-end.wav"),
};

}  // namespace

// The index is the slot number minus 11: entry 0 is the USSOCOM of slot 11 and entry 3 the M72 LAW
// of slot 14, so a reordering here would hand one weapon the files of another. Icon names do not
// give the slot, since slot 11 uses "\10.bmp" and the other three use words. Row counts run from 6
// for the knife to 12 for the USSOCOM. The icon and the knife's "\bije.poa" are the rows whose two
// paths differ, as they move from the top level into a subfolder; the rest keep one path on both
// sides.
const CopyList kSecondaryCopyLists[4] = {
    {kUssocomRows},
    {kCombatKnifeRows},
    {kChainsawRows},
    {kM72LawRows},
};

}  // namespace loadout
