/*
 * Lists failed writes under a heading, one line each up to a limit, then counts the rest.
 */
#include "library/failures.h"

#include <algorithm>

#include "platform/text.h"

namespace loadout {

std::string FailuresText(const std::vector<WriteFailure>& failures, std::size_t maxFailures,
                         std::string_view heading) {
  std::string text(heading);
  const std::size_t take = std::min(failures.size(), maxFailures);
  for (std::size_t i = 0; i < take; ++i) {
    text += "\n" + platform::ShownPath(failures[i].path) + ": " + failures[i].reason;
  }
  // Seven failures with a limit of 5 end in "and 2 more".
  if (take < failures.size())
    text += "\n... and " + std::to_string(failures.size() - take) + " more";
  return text;
}

}  // namespace loadout
