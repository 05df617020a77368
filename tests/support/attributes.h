// File attributes that only some platforms have.
#pragma once

#include <filesystem>

namespace loadout::test {

// Gives the entry the hidden or system attribute; false where the OS has no such attribute.
bool SetHiddenAttribute(const std::filesystem::path& path);
bool SetSystemAttribute(const std::filesystem::path& path);

// Makes a FIFO; false where the OS has none.
bool MakeFifo(const std::filesystem::path& path);

}  // namespace loadout::test
