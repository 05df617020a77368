// The window's controls as data: kind, name, place, caption and type style, in creation order,
// which is also their stacking and keyboard order.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace loadout::ui {

enum class ControlKind { kPicture, kLabel, kSelector, kGroupBox, kButton, kCheckBox };

enum class TextStyle { kNormal, kConfirmation, kCredit, kTeamAlpha, kTeamBravo };

// A control's objectName is its kind's word and its number ("Image37", "ComboBox3"); a
// selector's number is its slot.
struct ControlSpec {
  ControlKind kind;
  int number;
  int x, y, width, height;
  std::string_view caption;
  TextStyle style;
  bool inGroupBox;  // a member of GroupBox1, placed relative to it
};

inline constexpr std::size_t kControlCount = 91;
extern const std::array<ControlSpec, kControlCount> kFormLayout;

std::string ControlName(ControlKind kind, int number);
inline std::string ControlName(const ControlSpec& control) {
  return ControlName(control.kind, control.number);
}

// The objectNames that the window and its tests look controls up by.
inline constexpr char kApplyButton[] = "Button1";
inline constexpr char kUndoButton[] = "Button2";
inline constexpr char kCloseButton[] = "Button3";
inline constexpr char kPlayButton[] = "Button4";
inline constexpr char kModifiedWeaponsBox[] = "CheckBox1";
inline constexpr char kCleanApplyBox[] = "CheckBox2";
inline constexpr char kOpenLineBox[] = "CheckBox3";
inline constexpr char kRestoreButton[] = "Button5";
inline constexpr char kConfirmationLabel[] = "Label19";
inline constexpr char kDetailsButton[] = "Button6";
inline constexpr char kImportButton[] = "Button7";
inline constexpr char kCheckLibraryButton[] = "Button8";
inline constexpr char kShareButton[] = "Button9";
inline constexpr char kImportPackButton[] = "Button10";
inline constexpr char kSoldierGroupBox[] = "GroupBox1";
inline constexpr char kServerWaitBox[] = "ServerWait";

}  // namespace loadout::ui
