// How the command line tool prints an Apply report and a check: plain lines, or one JSON
// document. Paths are shown with the OS's own separator.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "assembly/apply.h"

namespace loadout::cli {

// One JSON document, indented; bytes that are no UTF-8 are replaced.
void PrintJson(std::ostream& out, const nlohmann::json& document);

void PrintReport(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                 bool verbose);
void PrintReportJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report);

// One line per file a clean Apply or a restore dealt with: removed, put-back or kept, then the
// path and where the file came from.
void PrintCleanup(std::ostream& out, const Cleanup& cleanup);
nlohmann::json CleanupJson(const Cleanup& cleanup);

// What Apply would lack: SLOT<tab>[WEAPON<tab>]VARIANT<tab>FILE per file, SLOT<tab>[WEAPON<tab>]
// <tab>(no variant chosen) per empty slot, then mod-folder<tab>PATH<tab>present|absent.
void PrintCheck(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                bool modFolderPresent, bool longForm);
void PrintCheckJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                    bool modFolderPresent);

}  // namespace loadout::cli
