// Where the window and its captions go when the screen or the fonts are not those the layout was
// made for.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace loadout::ui {

// The top-left corner for a window whose frame is `frame`: its own place where the frame fits in
// `available`; else moved just enough to fit, or to the top-left corner of `available` where the
// frame is larger.
QPoint FittedPosition(const QRect& frame, const QRect& available);

// Moves each label that would reach within a few pixels of a selector or a button to its right to
// the left, so that a caption drawn wider by a stand-in font stays clear of it.
void KeepCaptionsClear(QWidget* form);

}  // namespace loadout::ui
