// Every plain line the command line tool prints on standard output: a summary line, then one
// tab-separated line per item, with paths shown with the OS's own separator.
#pragma once

#include <ostream>

#include "assembly/apply.h"
#include "assembly/restore.h"
#include "library/variants.h"

namespace loadout::cli {

// SLOT<tab>[WEAPON<tab>]NAME per offered variant.
void PrintVariantLists(std::ostream& out, const VariantLists& lists, bool longForm);
// SLOT<tab>WEAPON<tab>VARIANT per slot, then modified-weapons<tab>on|off.
void PrintSelection(std::ostream& out, const ModSelection& selection);

// The summary line, then the statistics findings, the files kept as changed by hand and the
// failures; `verbose` adds a line per file a variant lacks and per file removed or put back.
void PrintReport(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                 bool verbose);

// What Apply would lack: SLOT<tab>[WEAPON<tab>]VARIANT<tab>FILE per file, SLOT<tab>[WEAPON<tab>]
// <tab>(no variant chosen) per empty slot, then mod-folder<tab>PATH<tab>present|absent.
void PrintCheck(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                bool modFolderPresent, bool longForm);

// The summary line, the files kept as changed by hand and the failures; `verbose` adds a line per
// file removed or put back.
void PrintRestore(std::ostream& out, const std::string& modFolder, const RestoreReport& report,
                  bool verbose);
// record<tab>none, or the selection applied last and a left<tab>… line per file it left.
void PrintStatus(std::ostream& out, const ModStatus& status);
void PrintUndo(std::ostream& out, const std::string& modFolder, const UndoReport& report,
               bool verbose);

}  // namespace loadout::cli
