// A variant folder built beside its place in the library and moved there whole, so that a failure
// leaves the whole variant or none, and a reader of the library never sees half of one.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "library/failures.h"
#include "platform/files.h"

namespace loadout {

// Whether `name` is one a variant folder bears while it is built or replaced: such a folder is
// left only by an import that did not finish, and is never offered as a variant.
bool IsVariantBuildLeftover(std::string_view name);

// Sweeps what a build of the variant at `final` that did not finish left beside it, and puts back
// the variant it had set aside to replace where the place is empty; failures are added to
// `failures`. Nothing is done through a link.
void SweepVariantBuildLeftovers(platform::Files& files, const std::string& libraryRoot,
                                const std::string& final, std::vector<WriteFailure>& failures);

class VariantBuild {
 public:
  // Starts the variant that is to lie at `final` (its folder's path, below `libraryRoot`), in a
  // folder beside it; failures are added to `failures`. The library is outside input: where a
  // folder on the way below its root, the variant's place or the names beside it used while it is
  // built is a link, nothing is written or removed, and the failure says so. What a build that did
  // not finish left is swept first, and a variant it had set aside comes back.
  VariantBuild(platform::Files& files, const std::string& libraryRoot, std::string final,
               std::vector<WriteFailure>& failures);

  // Copies `source` to the variant's file at `tail` ("\weapons-gfx\ak74.bmp"); `written`, when
  // given, gets the fingerprint of what was written.
  void Copy(const std::string& source, std::string_view tail,
            platform::FileFingerprint* written = nullptr);
  // Makes the variant's file at `tail` holding `content`.
  void Make(std::string_view tail, const std::string& content);
  // Makes the variant's folder at `tail` ("\sfx"), empty.
  void MakeFolder(std::string_view tail);
  // Moves the variant into place; with `replace`, the variant there is replaced whole, and comes
  // back if the move fails. False, with nothing left of the build, when anything failed.
  bool Finish(bool replace);

 private:
  bool Failed() const { return failures_.size() != before_; }
  // Makes the folders below the variant's own on the way to `target`, each once.
  platform::Result MakeFoldersTo(const std::string& target);

  platform::Files& files_;
  std::string final_;
  std::string building_;
  std::vector<WriteFailure>& failures_;
  std::size_t before_;
  std::set<std::string> made_;
};

}  // namespace loadout
