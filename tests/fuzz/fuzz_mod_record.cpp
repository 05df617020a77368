// The mod record's reader on any bytes: what it accepts it writes back to the same text, and
// what it refuses leaves an empty record.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "history/mod_record.h"

using loadout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  loadout::ModRecord record;
  if (!loadout::ParseModRecord(text, record)) {
    Check(record.Empty() && record.applies == 0);
    return 0;
  }
  const std::string written = loadout::ModRecordText(record);
  loadout::ModRecord again;
  Check(loadout::ParseModRecord(written, again));
  Check(loadout::ModRecordText(again) == written);
  return 0;
}
