// File attributes that only some platforms have.
#pragma once

#include <filesystem>
#include <functional>

namespace loadout::test {

// Gives the entry the hidden or system attribute; false where the OS has no such attribute.
bool SetHiddenAttribute(const std::filesystem::path& path);
bool SetSystemAttribute(const std::filesystem::path& path);

// Makes a FIFO; false where the OS has none.
bool MakeFifo(const std::filesystem::path& path);

// Runs `work` in a child process and kills it without warning after `microseconds`, or lets it
// end first; false where the OS cannot fork.
bool RunAndKill(const std::function<void()>& work, long microseconds);

}  // namespace loadout::test
