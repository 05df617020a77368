// How the layout's text styles look: the confirmation, the credit line and the team captions.
#pragma once

#include "ui/form_layout.h"

class QFont;
class QWidget;

namespace loadout::ui {

// Before the application starts: under Wine, Qt's FreeType font engine, which draws every glyph of
// the fonts Wine has, where the Windows engine leaves some out (a capital "I" among them). A
// platform asked for by name is left as it is.
void ChooseFontEngine();

// Gives `widget` the font and colour of `style`, from the font it has now.
void ApplyTextStyle(QWidget* widget, TextStyle style);

// Tooltips and message boxes in the font of the controls, `controls`, tooltips dark on light. Under
// Wine the system's tooltip and message fonts may be missing (a serif stands in) and its tooltip
// text light grey.
void UseReadableToolTipsAndBoxes(const QFont& controls);

// Draws the confirmation faint while the selectors differ from what it confirms.
void MarkStaleConfirmation(QWidget* label, bool stale);

// Marks the Apply button while changes are not applied: bold, in a colour seen at a glance.
void MarkUnappliedButton(QWidget* button, bool unapplied);

}  // namespace loadout::ui
