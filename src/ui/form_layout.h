// The window's controls as data: kind, name, place, caption and type style, in creation order,
// which is also their stacking and keyboard order.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace loadout::ui {

enum class ControlKind { kPicture, kLabel, kSelector, kGroupBox, kButton, kCheckBox };

enum class TextStyle { kNormal, kConfirmation, kCredit, kTeamAlpha, kTeamBravo };

// A control's objectName says its role ("slot3Selector", "slot12Weapon", "applyButton"). Its
// number keys it among the controls of its kind: a selector's is its slot, a picture's the one the
// preview lists name.
struct ControlSpec {
  ControlKind kind;
  int number;
  std::string_view name;
  int x, y, width, height;
  std::string_view caption;
  TextStyle style;
  bool inGroupBox;  // a member of the soldier graphics' group box, placed relative to it
};

inline constexpr std::size_t kControlCount = 91;
extern const std::array<ControlSpec, kControlCount> kFormLayout;

// The objectName of the control of `kind` numbered `number`; empty where there is none.
std::string_view ControlName(ControlKind kind, int number);

// The objectNames that the window and its tests look controls up by.
inline constexpr char kMainWindow[] = "mainWindow";
inline constexpr char kApplyButton[] = "applyButton";
inline constexpr char kUndoButton[] = "undoButton";
inline constexpr char kCloseButton[] = "closeButton";
inline constexpr char kPlayButton[] = "playButton";
inline constexpr char kModifiedWeaponsBox[] = "modifiedWeaponsBox";
inline constexpr char kCleanApplyBox[] = "cleanApplyBox";
inline constexpr char kOpenLineBox[] = "openLineBox";
inline constexpr char kRestoreButton[] = "restoreButton";
inline constexpr char kConfirmationLabel[] = "confirmationLabel";
inline constexpr char kDetailsButton[] = "detailsButton";
inline constexpr char kImportButton[] = "importModButton";
inline constexpr char kCheckLibraryButton[] = "checkLibraryButton";
inline constexpr char kShareButton[] = "shareButton";
inline constexpr char kImportPackButton[] = "importPackButton";
inline constexpr char kSoldierGroupBox[] = "soldierGraphicsGroup";
inline constexpr char kServerWaitBox[] = "ServerWait";

}  // namespace loadout::ui
