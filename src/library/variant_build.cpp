#include "library/variant_build.h"

namespace loadout {

namespace {

// Beside the variant's folder while it is built, and while the one it replaces goes.
constexpr char kBuilding[] = ".loadout-import";
constexpr char kReplacing[] = ".loadout-replaced";

}  // namespace

VariantBuild::VariantBuild(platform::Files& files, std::string final,
                           std::vector<WriteFailure>& failures)
    : files_(files),
      final_(std::move(final)),
      building_(final_ + kBuilding),
      failures_(failures),
      before_(failures.size()),
      made_({building_}) {
  if (files_.IsFolder(building_)) RemoveTree(building_, failures_);  // a killed import's
  platform::Result result = platform::Result::Ok();
  // The folders on the way to it, and it.
  if (!platform::MakeFoldersTo(files_, building_ + "\\x", result)) {
    failures_.push_back({building_, result.reason});
  }
}

void VariantBuild::RemoveTree(const std::string& folder, std::vector<WriteFailure>& failures) {
  const platform::Result removed = files_.RemoveTree(folder);
  if (!removed.Done() && !removed.Absent()) failures.push_back({folder, removed.reason});
}

platform::Result VariantBuild::MakeFoldersTo(const std::string& target) {
  platform::Result done = platform::Result::Ok();
  for (std::size_t at = target.find('\\', building_.size() + 1);
       done.Done() && at != std::string::npos; at = target.find('\\', at + 1)) {
    if (made_.insert(target.substr(0, at)).second) done = files_.MakeFolder(target.substr(0, at));
  }
  return done;
}

void VariantBuild::Copy(const std::string& source, std::string_view tail,
                        platform::FileFingerprint* written) {
  if (Failed()) return;
  const std::string target = building_ + std::string(tail);
  platform::Result done = MakeFoldersTo(target);
  if (done.Done()) {
    // The variant is built in a folder of its own and moved into place whole: its files need no
    // temporary files of their own.
    platform::CopyWatch watch;
    watch.inPlace = true;
    done = files_.Copy(source, target, &watch);
    if (done.Done() && written != nullptr) *written = watch.written;
  }
  if (!done.Done()) failures_.push_back({target, done.reason});
}

void VariantBuild::Make(std::string_view tail, const std::string& content) {
  if (Failed()) return;
  const std::string target = building_ + std::string(tail);
  platform::Result done = MakeFoldersTo(target);
  if (done.Done()) done = files_.MakeFile(target, content);
  if (!done.Done()) failures_.push_back({target, done.reason});
}

void VariantBuild::MakeFolder(std::string_view tail) {
  if (Failed()) return;
  const std::string target = building_ + std::string(tail);
  const platform::Result done = MakeFoldersTo(target + "\\");
  if (!done.Done()) failures_.push_back({target, done.reason});
}

bool VariantBuild::Finish(bool replace) {
  const bool replacing = replace && files_.IsFolder(final_);
  const std::string old = final_ + kReplacing;
  if (!Failed() && replacing) {
    if (files_.IsFolder(old)) RemoveTree(old, failures_);
    const platform::Result moved = files_.Rename(final_, old);
    if (!moved.Done()) failures_.push_back({final_, moved.reason});
  }
  if (!Failed()) {
    const platform::Result moved = files_.Rename(building_, final_);
    if (!moved.Done()) {
      failures_.push_back({final_, moved.reason});
      if (replacing) files_.Rename(old, final_);
    }
  }
  if (Failed()) {
    std::vector<WriteFailure> ignored;
    RemoveTree(building_, ignored);
    return false;
  }
  if (replacing) RemoveTree(old, failures_);
  return true;
}

}  // namespace loadout
