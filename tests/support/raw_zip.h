// Zip archives as someone else may have made them, for the tests of what reads archives from
// outside: any names, a Unix mode per entry, a size that lies.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace loadout::test {

// Each entry deflated under its name as given; `mode` is the Unix mode every entry bears.
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries,
                   std::uint32_t mode = 0100644);

// Every place `from` stands in the archive's bytes, its entries' headers and central directory,
// replaced by `to` of the same length.
std::string Renamed(std::string zip, const std::string& from, const std::string& to);

// The first entry says, in both its headers, that it holds `size` bytes.
std::string Understated(std::string zip, std::uint32_t size);

}  // namespace loadout::test
