#include "cli/mod_commands.h"

#include <nlohmann/json.hpp>

#include "assembly/report_text.h"
#include "assembly/restore.h"
#include "cli/report_output.h"
#include "library/game_layout.h"
#include "library/install_layout.h"

namespace loadout::cli {

namespace {

using nlohmann::json;
using platform::ShownPath;

CheckedModName ModNameOf(const Options& options) {
  platform::Files files;
  return ReadModDescription(files, options.library).ModName;
}

}  // namespace

int Restore(const Options& options, std::ostream& out, std::ostream& err,
            const FilesFactory& makeFiles) {
  const CheckedModName modName = ModNameOf(options);
  const std::unique_ptr<platform::Files> files =
      makeFiles ? makeFiles(options.game) : std::make_unique<platform::Files>(options.game);
  const RestoreReport report = RestoreMod(*files, modName);
  const std::string modFolder = ShownPath(ModOutputDir(modName.Text()));
  if (options.json) {
    json failures = json::array();
    for (const WriteFailure& failure : report.failures) {
      failures.push_back({{"path", ShownPath(failure.path)}, {"reason", failure.reason}});
    }
    PrintJson(out, {{"modName", modName.Text()},
                    {"modFolder", modFolder},
                    {"refusal", report.refusal.empty() ? json(nullptr) : json(report.refusal)},
                    {"nothingKnown", report.nothingKnown},
                    {"succeeded", report.Succeeded()},
                    {"foldersRemoved", report.foldersRemoved},
                    {"recordKept", report.recordKept},
                    {"cleanup", CleanupJson(report.cleanup)},
                    {"failures", failures}});
  } else if (report.nothingKnown) {
    out << "Nothing to restore: loadout has no record of applying " << modFolder
        << " in this game folder.\n";
  } else if (report.refusal.empty()) {
    out << "Restored " << modFolder << ": " << CleanupSummary(report.cleanup, CleanupKind::kRestore)
        << ", " << Counted(std::size_t(report.foldersRemoved), "folder", "folders") << " removed, "
        << Counted(report.failures.size(), "failure", "failures") << "\n";
    PrintCleanup(out, report.cleanup);
    for (const WriteFailure& failure : report.failures) {
      out << "failed\t" << ShownPath(failure.path) << "\t" << failure.reason << "\n";
    }
    if (report.recordKept && report.failures.empty()) {
      out << "The record stays: it keeps the mod's own copies of the files changed by hand.\n";
    }
  }
  if (!report.refusal.empty()) {
    err << "loadout-cli: " << report.refusal << "\n";
    return modName.Usable() ? kExitFailed : kExitUsage;
  }
  if (!report.Succeeded()) {
    err << "loadout-cli: " << report.failures.size()
        << " steps failed; run restore again to finish\n";
    return kExitFailed;
  }
  return kExitOk;
}

int Status(const Options& options, std::ostream& out, std::ostream& err) {
  const CheckedModName modName = ModNameOf(options);
  if (!modName.Usable()) {
    err << "loadout-cli: " << modName.Refusal() << "\n";
    return kExitUsage;
  }
  platform::Files files(options.game);
  const ModStatus status = ReadModStatus(files, modName.Text());
  const ModRecord& record = status.record;
  const bool known = record.applies > 0;
  if (options.json) {
    json slots = json::array();
    for (const auto [slot, variant] : record.lastApplied.variants) {
      slots.push_back({{"slot", slot}, {"weapon", SlotAt(slot).weapon}, {"variant", variant}});
    }
    json left = json::array();
    for (const LeftFile& file : status.left) {
      left.push_back({{"path", ShownPath(file.path)},
                      {"source", SourceWords(file.file.source, file.file.variant)},
                      {"slot", file.file.source > 0 ? json(file.file.source) : json(nullptr)},
                      {"variant", file.file.variant},
                      {"changed", file.changed}});
    }
    PrintJson(out, {{"modFolder", ShownPath(ModOutputDir(modName.Text()))},
                    {"recorded", known},
                    {"applies", record.applies},
                    {"lastApplied", known ? slots : json::array()},
                    {"modifiedWeapons", record.lastApplied.useModifiedWeapons},
                    {"left", left}});
    return kExitOk;
  }
  if (!known) {
    out << "record\tnone\n";
    return kExitOk;
  }
  for (const auto [slot, variant] : record.lastApplied.variants) {
    out << slot << "\t" << SlotAt(slot).weapon << "\t" << variant << "\n";
  }
  out << "modified-weapons\t" << (record.lastApplied.useModifiedWeapons ? "on" : "off") << "\n";
  for (const LeftFile& file : status.left) {
    out << "left\t" << ShownPath(file.path) << "\t"
        << SourceWords(file.file.source, file.file.variant) << "\t"
        << (file.changed ? "changed" : "unchanged") << "\n";
  }
  return kExitOk;
}

}  // namespace loadout::cli
