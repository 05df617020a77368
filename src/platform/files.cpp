/*
 * Fingerprints bytes, makes missing parent folders and words a size refusal, reaching the disk
 * only through the Files it is handed.
 */
#include "platform/files.h"

namespace loadout::platform {

void FileFingerprint::Add(const char* data, std::size_t length) {
  size += length;
  for (std::size_t i = 0; i < length; ++i) {
    // Where char is signed, the cast keeps bytes from 0x80 up from being sign-extended into the
    // hash's upper bits.
    hash ^= static_cast<unsigned char>(data[i]);
    hash *= 0x100000001b3ull;
  }
}

FileFingerprint FingerprintOf(std::string_view bytes) {
  FileFingerprint print;
  print.Add(bytes.data(), bytes.size());
  return print;
}

bool MakeFoldersTo(Files& files, const std::string& path, Result& failure) {
  // "a\b\c.txt" asks for "a", then "a\b"; the part after the last separator is never made.
  for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1)) {
    const std::string folder = path.substr(0, at);
    if (files.IsFolder(folder)) continue;
    failure = files.MakeFolder(folder);
    if (!failure.Done()) return false;
  }
  return true;
}

bool IsEmptyFolder(Files& files, const std::string& folder) {
  const Listing listing = files.List(folder);
  // A listing that failed is not taken for an empty folder.
  return listing.result.Done() && listing.entries.empty();
}

std::string TooLarge(std::size_t size, std::size_t limit) {
  return "the file holds " + std::to_string(size) + " bytes, more than the " +
         std::to_string(limit) + " this tool reads";
}

}  // namespace loadout::platform
