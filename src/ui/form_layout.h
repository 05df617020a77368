// The window's controls as data: kind, name, place, caption and type style, in creation order,
// which is also their stacking and keyboard order.
#pragma once

#include <array>
#include <string_view>

namespace loadout::ui {

enum class ControlKind { kPicture, kLabel, kSelector, kGroupBox, kButton, kCheckBox };

enum class TextStyle { kNormal, kConfirmation, kCredit, kTeamAlpha, kTeamBravo };

struct ControlSpec {
  ControlKind kind;
  std::string_view name;
  int x, y, width, height;
  std::string_view caption;
  TextStyle style;
  bool inGroupBox;  // a member of GroupBox1, placed relative to it
};

inline constexpr std::size_t kControlCount = 83;
extern const std::array<ControlSpec, kControlCount> kFormLayout;

}  // namespace loadout::ui
