// How the command line tool prints an Apply report: plain lines, or one JSON document.
#pragma once

#include <ostream>

#include "assembly/apply.h"

namespace loadout::cli {

void PrintReport(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                 bool verbose);
void PrintReportJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report);

}  // namespace loadout::cli
