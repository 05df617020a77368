/*
 * Builds a zip archive in memory with libzip, and alters the finished bytes where a test wants
 * other names or a false size.
 */
#include "support/raw_zip.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace loadout::test {

std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries,
                   std::uint32_t mode) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  // The archive gives up its own hold on the source when it closes; this second one keeps the
  // bytes readable until zip_source_free.
  zip_source_keep(target);
  for (const auto& [name, bytes] : entries) {
    // The bytes are not copied here, so `entries` must live until zip_close, which reads them.
    zip_source_t* data = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t at = zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(at, 0) << name;
    // The Unix mode sits in the upper 16 bits: 0100644 is 0x81A4 and becomes 0x81A40000.
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(at), 0, ZIP_OPSYS_UNIX,
                                     mode << 16);
  }
  EXPECT_EQ(zip_close(zip), 0);
  zip_stat_t stat;
  zip_source_stat(target, &stat);
  std::string bytes(stat.size, '\0');
  zip_source_open(target);
  zip_source_read(target, bytes.data(), stat.size);
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&error);
  return bytes;
}

std::string Renamed(std::string zip, const std::string& from, const std::string& to) {
  for (std::size_t at = zip.find(from); at != std::string::npos; at = zip.find(from, at + 1)) {
    // Another length would shift the offsets kept in the central directory.
    zip.replace(at, from.size(), to);
  }
  return zip;
}

std::string Understated(std::string zip, std::uint32_t size) {
  const auto put = [&zip, size](std::size_t at) {
    for (int i = 0; i < 4; ++i)
      zip[at + static_cast<std::size_t>(i)] = static_cast<char>(size >> (8 * i));
  };
  // The uncompressed size stands 22 bytes into a local header and 24 into a central one, so the
  // archive needs at least one entry.
  put(zip.find("PK\x03\x04") + 22);
  put(zip.find("PK\x01\x02") + 24);
  return zip;
}

}  // namespace loadout::test
