// A write that failed, and how every report of the tool lists such writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace loadout {

struct WriteFailure {
  std::string path;
  std::string reason;
};

// Each failed write with its reason ("path: reason") after `heading`, at most `maxFailures`, then
// how many more.
std::string FailuresText(const std::vector<WriteFailure>& failures, std::size_t maxFailures,
                         std::string_view heading = "Apply could not write everything:");

}  // namespace loadout
