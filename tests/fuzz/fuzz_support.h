// A scratch folder for the fuzz targets that need files, made once per process.
#pragma once

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace loadout::fuzz {

inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path root = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("loadout-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return root;
}

inline void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace loadout::fuzz
