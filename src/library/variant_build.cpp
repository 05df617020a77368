/*
 * Builds a variant in a folder beside its final place and renames it there at the end. The
 * constructor refuses links, sweeps what an earlier build left and makes the folder; Copy, Make
 * and MakeFolder fill it, and Finish must be called last to move it. Failures go to a list the
 * caller owns: once it has grown since the start, the filling calls do nothing and Finish discards
 * the build. So nothing may add to or take from that list elsewhere while a build runs.
 */
#include "library/variant_build.h"

#include <vector>

namespace loadout {

namespace {

// Beside the variant's folder while it is built, and while the one it replaces goes.
constexpr char kBuilding[] = ".loadout-import";
constexpr char kReplacing[] = ".loadout-replaced";

bool EndsWith(std::string_view name, std::string_view end) {
  // The name must be longer than the ending: a folder called just ".loadout-import" belongs to no
  // variant.
  return name.size() > end.size() && name.substr(name.size() - end.size()) == end;
}

// The first of the paths a build of `final` writes through that is a link; empty when none is.
std::string LinkOnTheWay(platform::Files& files, const std::string& libraryRoot,
                         const std::string& final) {
  std::vector<std::string> paths;
  // The search starts behind the separator that follows the root, so the root itself is not
  // checked. For root "L" and final "L\a\b" it yields "L\a"; the variant's place and its two
  // neighbours are added below.
  for (std::size_t at = final.find('\\', libraryRoot.size() + 1); at != std::string::npos;
       at = final.find('\\', at + 1)) {
    paths.push_back(final.substr(0, at));
  }
  for (const std::string& path : {final, final + kBuilding, final + kReplacing}) {
    paths.push_back(path);
  }
  for (const std::string& path : paths) {
    if (files.IsLink(path)) return path;
  }
  return {};
}

void RemoveTree(platform::Files& files, const std::string& folder,
                std::vector<WriteFailure>& failures) {
  const platform::Result removed = files.RemoveTree(folder);
  if (!removed.Done() && !removed.Absent()) failures.push_back({folder, removed.reason});
}

}  // namespace

bool IsVariantBuildLeftover(std::string_view name) {
  return EndsWith(name, kBuilding) || EndsWith(name, kReplacing);
}

void SweepVariantBuildLeftovers(platform::Files& files, const std::string& libraryRoot,
                                const std::string& final, std::vector<WriteFailure>& failures) {
  if (!LinkOnTheWay(files, libraryRoot, final).empty()) return;  // a build refuses, and says so
  if (files.IsFolder(final + kBuilding)) RemoveTree(files, final + kBuilding, failures);
  const std::string old = final + kReplacing;
  if (!files.IsFolder(old)) return;
  // Set aside by a replacing build stopped before its own variant took the place.
  if (files.IsFolder(final)) {
    RemoveTree(files, old, failures);
  } else if (const platform::Result back = files.Rename(old, final); !back.Done()) {
    failures.push_back({old, back.reason});
  }
}

// Members are initialised in the order the class declares them: `final` is moved from, so
// building_ takes final_, and made_ takes building_. before_ is counted ahead of the checks in the
// body, so that their failures stop the build too.
VariantBuild::VariantBuild(platform::Files& files, const std::string& libraryRoot,
                           std::string final, std::vector<WriteFailure>& failures)
    : files_(files),
      final_(std::move(final)),
      building_(final_ + kBuilding),
      failures_(failures),
      before_(failures.size()),
      made_({building_}) {
  if (const std::string link = LinkOnTheWay(files_, libraryRoot, final_); !link.empty()) {
    failures_.push_back({link, "is a link: loadout writes nothing through a link in the library"});
    return;
  }
  SweepVariantBuildLeftovers(files_, libraryRoot, final_, failures_);
  if (Failed()) return;
  platform::Result result = platform::Result::Ok();
  // The folders on the way to it, and it.
  if (!platform::MakeFoldersTo(files_, building_ + "\\x", result)) {
    failures_.push_back({building_, result.reason});
  }
}

platform::Result VariantBuild::MakeFoldersTo(const std::string& target) {
  platform::Result done = platform::Result::Ok();
  // Each separator below the build's folder ends one folder to make: "\sfx\a.wav" makes "\sfx" and
  // leaves the last piece to the caller. made_ spares a second attempt at a folder, and the first
  // failure ends the loop.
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
  // The added separator turns the last piece into a folder on the way, so MakeFoldersTo makes it
  // as well.
  const platform::Result done = MakeFoldersTo(target + "\\");
  if (!done.Done()) failures_.push_back({target, done.reason});
}

bool VariantBuild::Finish(bool replace) {
  const bool replacing = replace && files_.IsFolder(final_);
  const std::string old = final_ + kReplacing;
  if (!Failed() && replacing) {
    if (files_.IsFolder(old)) RemoveTree(files_, old, failures_);
    // The old variant is set aside and not removed yet, so that it can come back if the second
    // rename fails.
    const platform::Result moved = files_.Rename(final_, old);
    if (!moved.Done()) failures_.push_back({final_, moved.reason});
  }
  if (!Failed()) {
    const platform::Result moved = files_.Rename(building_, final_);
    if (!moved.Done()) {
      failures_.push_back({final_, moved.reason});
      // The result is not looked at: should this fail as well, the old variant stays under its
      // set-aside name, where SweepVariantBuildLeftovers looks for it.
      if (replacing) files_.Rename(old, final_);
    }
  }
  if (Failed()) {
    // The failure that matters is already recorded, so trouble with the cleanup is not added to
    // it.
    std::vector<WriteFailure> ignored;
    RemoveTree(files_, building_, ignored);
    return false;
  }
  // The new variant is in place by now, so a failure here is recorded but the result stays true.
  if (replacing) RemoveTree(files_, old, failures_);
  return true;
}

}  // namespace loadout
