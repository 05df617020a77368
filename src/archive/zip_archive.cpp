/*
 * Packs named byte strings into a zip archive in memory, and unpacks one again, through libzip.
 * PackZip checks the names, lets libzip write into a buffer source, and reads the bytes back once
 * the archive is closed. UnpackZip opens the given bytes read-only, holds the entries' names and
 * stated sizes against the limits, and only then decompresses. Both share NameFault, carry failure
 * as text where empty means success, and give no partial result. The order of the libzip calls
 * follows ownership: a successful open takes over the source, a failed one leaves it to the
 * caller.
 */
#include "archive/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <set>

namespace loadout::archive {

namespace {

// One date for every entry: an archive is the same bytes whenever its entries are.
constexpr std::time_t kEntryTime = 946728000;  // 2000-01-01, noon UTC

// A zip that holds nothing is its end record alone; libzip writes no archive then.
const std::string kEmptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');

// Gives the end of a sentence that callers put after the quoted name. The test for empty comes
// first because front() and back() need a character.
std::string NameFault(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return "is no file name";
  if (name.find('\\') != std::string::npos) return "holds \"\\\", which the game refuses";
  // With a slash at both ends, one search finds a dot part anywhere: "../a" becomes "/../a/" and
  // "a/.." becomes "/a/../", while "a..b" passes.
  const std::string wrapped = "/" + name + "/";
  if (wrapped.find("/../") != std::string::npos || wrapped.find("/./") != std::string::npos ||
      wrapped.find("//") != std::string::npos) {
    return "is no plain path";
  }
  return {};
}

std::string ErrorText(zip_error_t* error) {
  // Copied first, since the message belongs to `error` and goes with zip_error_fini.
  const std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

// The bytes libzip wrote into `source`, which it keeps after the archive is closed.
bool ReadSource(zip_source_t* source, std::string& bytes) {
  zip_stat_t stat;
  if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) return false;
  if (zip_source_open(source) != 0) return false;
  bytes.resize(stat.size);
  const zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
  zip_source_close(source);
  // A read error (-1) or a short read both count as failure.
  return read == static_cast<zip_int64_t>(stat.size);
}

std::string AddEntry(zip_t* zip, const ZipEntry& entry) {
  // The last 0 leaves the bytes with the caller: libzip neither copies nor frees them, and reads
  // them only in zip_close, so `entries` must last until then.
  zip_source_t* data = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
  if (data == nullptr) return zip_strerror(zip);
  const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // zip_file_add takes the source over only when it succeeds, so it is freed here and on no
    // later path.
    zip_source_free(data);
    return zip_strerror(zip);
  }
  const auto at = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, 6) != 0 ||
      zip_file_set_mtime(zip, at, kEntryTime, 0) != 0) {
    return zip_strerror(zip);
  }
  return {};
}

}  // namespace

ZipPacked PackZip(const std::vector<ZipEntry>& entries) {
  std::set<std::string> names;
  for (const ZipEntry& entry : entries) {
    if (const std::string fault = NameFault(entry.name); !fault.empty()) {
      return {{}, "\"" + entry.name + "\" " + fault};
    }
    if (!names.insert(entry.name).second) return {{}, "\"" + entry.name + "\" comes twice"};
  }
  if (entries.empty()) return {kEmptyZip, {}};

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (target == nullptr) return {{}, ErrorText(&error)};
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (zip == nullptr) {
    zip_source_free(target);
    return {{}, ErrorText(&error)};
  }
  zip_error_fini(&error);
  // Adds a second reference, since zip_close and zip_discard each drop the archive's own. Without
  // it, ReadSource would use a freed source; zip_source_free below gives it back.
  zip_source_keep(target);
  std::string failure;
  for (const ZipEntry& entry : entries) {
    failure = AddEntry(zip, entry);
    if (!failure.empty()) break;
  }
  if (!failure.empty()) {
    zip_discard(zip);
  } else if (zip_close(zip) != 0) {
    // A failed zip_close leaves the archive open, so its message is taken before zip_discard frees
    // it.
    failure = zip_strerror(zip);
    zip_discard(zip);
  }
  ZipPacked packed;
  if (failure.empty() && !ReadSource(target, packed.bytes)) failure = "the archive was not made";
  zip_source_free(target);
  packed.failure = failure;
  // ReadSource may have sized the buffer before it failed.
  if (!failure.empty()) packed.bytes.clear();
  return packed;
}

namespace {

// Entries of up to 1,048,576 bytes are not held to the ratio limit.
constexpr std::uint64_t kRatioFloor = 1u << 20;
// A Unix file's type in the high half of an entry's external attributes.
constexpr zip_uint32_t kUnixType = 0170000;
constexpr zip_uint32_t kUnixLink = 0120000;

// Why the entry at `index` may not be read; empty when it may.
std::string EntryRefusal(zip_t* zip, zip_uint64_t index, const std::string& name,
                         const UnpackLimits& limits, std::uint64_t& total) {
  // A folder's name ends in a slash, which NameFault refuses, so exactly one is taken off: "a/" is
  // judged as "a", but "a//" and "/" are still refused.
  const std::string folderless =
      name.empty() || name.back() != '/' ? name : name.substr(0, name.size() - 1);
  if (const std::string fault = NameFault(folderless); !fault.empty()) {
    return "\"" + name + "\" " + fault;
  }
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // The Unix mode is the upper 16 bits: 0xA1FF0000 shifts to 0xA1FF, and the mask leaves 0xA000,
  // which is 0120000, a link.
  if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) == 0 &&
      system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kUnixType) == kUnixLink) {
    return "\"" + name + "\" is a link";
  }
  zip_stat_t stat;
  if (zip_stat_index(zip, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
      (stat.valid & ZIP_STAT_COMP_SIZE) == 0) {
    return "\"" + name + "\": " + zip_strerror(zip);
  }
  if (stat.size > limits.maxEntryBytes) {
    return "\"" + name + "\" holds " + std::to_string(stat.size) + " bytes, more than " +
           std::to_string(limits.maxEntryBytes);
  }
  // `total` runs on across the calls for one archive. The first entry to pass the limit ends the
  // loop, so each addition starts from a sum within it.
  total += stat.size;
  if (total > limits.maxTotalBytes) {
    return "its files hold more than " + std::to_string(limits.maxTotalBytes) + " bytes";
  }
  // The division rounds down: with a maxRatio of 100, 10,099,999 bytes from 100,000 give 100 and
  // pass, and 10,100,000 give 101 and are refused. A compressed size of 0 counts as 1, to avoid
  // dividing by zero.
  if (stat.size > kRatioFloor &&
      stat.size / std::max<zip_uint64_t>(stat.comp_size, 1) > limits.maxRatio) {
    return "\"" + name + "\" expands " +
           std::to_string(stat.size / std::max<zip_uint64_t>(stat.comp_size, 1)) +
           " times over, as no picture or sound does";
  }
  return {};
}

// The entry's bytes, read as they come and never past what the archive says it holds.
std::string ReadEntry(zip_t* zip, zip_uint64_t index, const std::string& name, std::string& bytes) {
  zip_stat_t stat;
  zip_stat_index(zip, index, 0, &stat);
  zip_file_t* file = zip_fopen_index(zip, index, 0);
  if (file == nullptr) return "\"" + name + "\": " + zip_strerror(zip);
  std::string failure;
  char chunk[64 * 1024];
  zip_int64_t read = 0;
  while ((read = zip_fread(file, chunk, sizeof chunk)) > 0) {
    bytes.append(chunk, static_cast<std::size_t>(read));
    // The limits were checked against the stated size, so the real one is held to it after each
    // chunk; reading stops at most 65,536 bytes beyond.
    if (bytes.size() > stat.size) {
      failure = "\"" + name + "\" holds more than the archive says";
      break;
    }
  }
  if (failure.empty() && read < 0) failure = "\"" + name + "\": " + zip_file_strerror(file);
  zip_fclose(file);
  return failure;
}

}  // namespace

ZipUnpacked UnpackZip(const std::string& bytes, const UnpackLimits& limits) {
  // libzip takes an empty file for an empty archive; the game does not.
  if (bytes.empty()) return {{}, "an empty file is no zip archive"};
  zip_error_t error;
  zip_error_init(&error);
  // The source refers to `bytes` without copying, so the string must stay unchanged until
  // zip_discard.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) return {{}, ErrorText(&error)};
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (zip == nullptr) {
    zip_source_free(source);
    return {{}, "not a zip archive that can be read: " + ErrorText(&error)};
  }
  zip_error_fini(&error);
  ZipUnpacked unpacked;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  // A failure set here keeps both loops below from running.
  if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
    unpacked.failure = "it holds " + std::to_string(count) + " entries, more than " +
                       std::to_string(limits.maxEntries);
  }
  // Every entry is judged before any is read.
  std::uint64_t total = 0;
  for (zip_int64_t index = 0; index < count && unpacked.failure.empty(); ++index) {
    const auto at = static_cast<zip_uint64_t>(index);
    const char* name = zip_get_name(zip, at, ZIP_FL_ENC_GUESS);
    if (name == nullptr) {
      unpacked.failure = zip_strerror(zip);
    } else {
      unpacked.failure = EntryRefusal(zip, at, name, limits, total);
    }
  }
  for (zip_int64_t index = 0; index < count && unpacked.failure.empty(); ++index) {
    const auto at = static_cast<zip_uint64_t>(index);
    ZipEntry entry{zip_get_name(zip, at, ZIP_FL_ENC_GUESS), {}};
    // Folders are judged and counted like files but not returned. back() has a character to look
    // at, because EntryRefusal turned empty names away.
    if (entry.name.back() == '/') continue;
    unpacked.failure = ReadEntry(zip, at, entry.name, entry.bytes);
    if (unpacked.failure.empty()) unpacked.entries.push_back(std::move(entry));
  }
  // Frees the source too, as no extra reference was kept here.
  zip_discard(zip);
  // One bad entry drops those already read.
  if (!unpacked.failure.empty()) unpacked.entries.clear();
  return unpacked;
}

}  // namespace loadout::archive
