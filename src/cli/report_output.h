// Every JSON document the command line tool prints: one per command, indented, with paths shown
// with the OS's own separator.
#pragma once

#include <ostream>

#include "assembly/apply.h"
#include "assembly/import.h"
#include "assembly/library_check.h"
#include "assembly/restore.h"
#include "library/variants.h"

namespace loadout::cli {

// Names that differ in letter case alone, in one slot.
struct CaseClash {
  int slot;
  std::vector<std::string> names;
};

void PrintVariantListsJson(std::ostream& out, const VariantLists& lists,
                           const std::vector<CaseClash>& clashes);
void PrintSelectionJson(std::ostream& out, const ModSelection& selection);

void PrintReportJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report);
void PrintCheckJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                    bool modFolderPresent);
void PrintRestoreJson(std::ostream& out, const CheckedModName& modName,
                      const RestoreReport& report);
void PrintStatusJson(std::ostream& out, const std::string& modName, const ModStatus& status);
void PrintImportJson(std::ostream& out, const std::string& variant, bool dryRun,
                     const ImportReport& report);
void PrintLibraryCheckJson(std::ostream& out, const LibraryCheckReport& report);
void PrintUndoJson(std::ostream& out, const CheckedModName& modName, const UndoReport& report);

}  // namespace loadout::cli
