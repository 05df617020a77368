// A folder of its own for each test, with helpers to lay out files byte for byte.
#pragma once

#include <filesystem>
#include <string>

namespace loadout::test {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // The root as the tool joins paths: an OS path string without a trailing separator.
  std::string Path() const { return root_.string(); }
  // `relative` uses "/" and is made below the root, with its folders.
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeFolder(const std::string& relative) const;

 private:
  std::filesystem::path root_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace loadout::test
