// How the layout's text styles look: the confirmation, the credit line and the team captions.
#pragma once

#include "ui/form_layout.h"

class QWidget;

namespace loadout::ui {

// Gives `widget` the font and colour of `style`, from the font it has now.
void ApplyTextStyle(QWidget* widget, TextStyle style);

}  // namespace loadout::ui
