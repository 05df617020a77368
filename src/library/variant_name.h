// A variant's folder name, as a new variant (new-variant, import) may take it: a plain name that
// every platform and the stored selection can hold.
#pragma once

#include <string>

namespace loadout {

// Why `name` cannot be a new variant's folder name; empty when it can. The characters a folder
// name, a line of the stored selection and the launch script's command line can hold, no
// device name of Windows, no space or "." at the end, at most 64 characters.
std::string VariantNameRefusal(const std::string& name);

}  // namespace loadout
