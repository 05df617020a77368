// export-pack: the chosen variants, the selection and a manifest in one file to share.
#include "cli/command.h"
#include "cli/output.h"
#include "pack/pack_export.h"
#include "pack/pack_report.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::ShownPath;

// Lives for one command line: AddOptions binds the fields to the parser, Settle makes the paths
// absolute, and Run then reads them. Run gathers the selection, has ExportPack build the whole
// pack in memory, and touches the target only with the final Replace, so the earlier exits leave
// FILE as it was.
class ExportPackCommand : public Command {
 public:
  const char* Name() const override { return "export-pack"; }
  const char* Description() const override {
    return "Write the stored selection (or the preset given with --selection) and each variant "
           "it names, whole, to FILE: a pack to share. Prints variant<tab>SLOT<tab>VARIANT<tab>"
           "FINGERPRINT per variant, left-out<tab>PATH per link or special file not packed, "
           "then the pack's size. Exit 1 when a variant is missing or a file cannot be read or "
           "written: then FILE is as it was";
  }
  void AddOptions(CLI::App& app) override {
    app.add_option("FILE", file_, "The pack to write; an existing file is replaced whole")
        ->required();
    app.add_option("--selection", preset_, "A preset (see save) in place of the stored selection");
    AddJsonFlag(app, json_);
  }
  // No two options here exclude each other, so the answer is always empty. A preset_ that was not
  // given stays empty through MakeAbsolute, and Run relies on that to tell the two sources apart.
  std::string Settle() override {
    MakeAbsolute(file_);
    MakeAbsolute(preset_);
    return {};
  }

  int Run(const Context& context) override {
    const std::unique_ptr<platform::Files> filesMade = context.FilesIn();
    platform::Files& files = *filesMade;
    ModSelection selection;
    // An empty preset_ means the stored selection. A preset asked for by name must be readable, or
    // the run ends here rather than packing something else.
    if (preset_.empty()) {
      ReadSelectionFile(files, context.library, selection);
    } else if (const platform::Result read = ReadSelectionFrom(files, preset_, selection);
               !read.Done()) {
      return Fail(context, "cannot read the preset \"" + preset_ + "\": " + read.reason);
    }
    if (selection.NoVariant()) return Fail(context, "the selection names no variant to pack");
    // Tested before ExportPack, so that a target which a file cannot replace is refused before the
    // variants are packed.
    if (files.IsFolder(file_)) return Fail(context, "\"" + file_ + "\" is a folder");
    const PackExport pack = ExportPack(files, context.library, selection, LOADOUT_VERSION);
    if (!pack.Done()) return Fail(context, "nothing was written: " + pack.failure);
    // Written beside and renamed over the target: a pack is whole or not there.
    const platform::Result written = files.Replace(file_, pack.bytes);
    if (!written.Done()) {
      return Fail(context, "cannot write \"" + file_ + "\": " + written.reason);
    }
    if (json_) {
      json variants = json::array();
      for (const PackVariant& variant : pack.variants) {
        variants.push_back({{"slot", variant.slot},
                            {"variant", variant.name},
                            {"fingerprint", FingerprintWords(variant.fingerprint)}});
      }
      PrintJson(context.out, {{"succeeded", true},
                              {"refusal", nullptr},
                              {"pack", ShownPath(file_)},
                              {"bytes", pack.bytes.size()},
                              {"files", pack.files},
                              {"modifiedWeapons", selection.useModifiedWeapons},
                              {"variants", variants},
                              {"leftOut", ShownPaths(pack.leftOut)}});
      return kExitOk;
    }
    for (const PackVariant& variant : pack.variants) {
      context.out << "variant\t" << variant.slot << "\t" << variant.name << "\t"
                  << FingerprintWords(variant.fingerprint) << "\n";
    }
    // Paths left out do not fail the run: they are listed and the exit code is still 0.
    for (const std::string& path : pack.leftOut) {
      context.out << "left-out\t" << ShownPath(path) << "\n";
    }
    context.out << PackExportSummary(pack, ShownPath(file_)) << "\n";
    return kExitOk;
  }

 private:
  // With --json the refusal goes to out as the document, so a caller that parses the output gets
  // JSON on failure too; otherwise it is a line on err. Returning the exit code lets Run end with
  // it directly at each early exit.
  int Fail(const Context& context, const std::string& message) const {
    if (json_) {
      PrintJson(context.out, {{"succeeded", false}, {"refusal", message}});
    } else {
      context.err << "loadout-cli: " << message << "\n";
    }
    return kExitFailed;
  }

  std::string file_;
  std::string preset_;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> NewExportPackCommand() {
  return std::make_unique<ExportPackCommand>();
}

}  // namespace loadout::cli
