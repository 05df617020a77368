// How the command line tool prints an Apply report and a check: plain lines, or one JSON
// document. Paths are shown with the OS's own separator.
#pragma once

#include <ostream>

#include "assembly/apply.h"

namespace loadout::cli {

void PrintReport(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                 bool verbose);
void PrintReportJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report);

// What Apply would lack: SLOT<tab>[WEAPON<tab>]VARIANT<tab>FILE per file, SLOT<tab>[WEAPON<tab>]
// <tab>(no variant chosen) per empty slot, then mod-folder<tab>PATH<tab>present|absent.
void PrintCheck(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                bool modFolderPresent, bool longForm);
void PrintCheckJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                    bool modFolderPresent);

}  // namespace loadout::cli
