// What the window's tests share: a library with its mod description and icon, a game folder with
// the game in it, hooks that record every box and "open", and pictures made on the spot.
#pragma once

#include <QImage>
#include <QStringList>
#include <string>
#include <vector>

#include "support/library_fixture.h"
#include "ui/form_layout.h"
#include "ui/main_window.h"

class QWidget;

namespace loadout::ui {
class PictureBox;
}

namespace loadout::test {

using ui::kApplyButton;
using ui::kCleanApplyBox;
using ui::kCloseButton;
using ui::kConfirmationLabel;
using ui::kDetailsButton;
using ui::kImportButton;
using ui::kModifiedWeaponsBox;
using ui::kPlayButton;
using ui::kRestoreButton;
using ui::kSoldierGroupBox;
using ui::kUndoButton;
using ui::MainWindow;

struct WindowRun {
  LibraryFixture lib;
  QStringList errors;
  QStringList infos;
  QStringList warnings;
  QStringList details;              // each Details box: its summary, a blank line, its details
  QList<bool> detailsWithProblems;  // whether each Details box was shown as a warning
  bool answer = true;
  QStringList questions;
  ui::ApplyFirst applyFirst = ui::ApplyFirst::kCancel;
  QStringList applyFirstQuestions;
  std::vector<std::string> opened;
  QString chosenFolder;  // the folder chooser's answer; empty: cancelled
  QStringList folderStarts;
  QString chosenPack;      // the pack chooser's answer; empty: cancelled
  QStringList packStarts;  // each start, with " (save)" when the chooser asked where to write
  QString typedText;       // the text question's answer; empty: cancelled
  QStringList textSuggestions;
  std::vector<std::string> played;  // each sound handed to the player, by its native path
  QString playFailure;              // what the player says; empty: it plays

  // A library with "mod.ini" and a valid icon, so that start-up has nothing to complain of, and
  // a game folder with the game in it.
  WindowRun();
  ui::WindowHooks Hooks();
};

// A picture in one colour whose bottom-left pixel is the transparent key.
QImage Solid(int width, int height, QRgb colour);

// Saves a real BMP into the library; `tail` uses "\".
void Bitmap(const LibraryFixture& lib, int slot, const std::string& variant,
            const std::string& tail, QRgb colour, int width = 20, int height = 10);

// Every preview file of the slot, all in one colour.
void PreviewVariant(const LibraryFixture& lib, int slot, const std::string& variant, QRgb colour);

// What the mouse resting on a widget sends it.
void Hover(QWidget* widget);

// The colour at the middle of a picture control; 0 when it shows none.
QRgb Centre(const ui::PictureBox* box);

}  // namespace loadout::test
