// One slot of the window: its selector, the preview pictures beside it, the mark that says what
// is wrong with its variant, the summaries of its variants and its list with thumbnails.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "library/game_line.h"
#include "library/selection.h"
#include "library/weapon_sounds.h"
#include "platform/files.h"
#include "ui/sound_player.h"

class QComboBox;
class QCompleter;
class QImage;
class QWidget;

namespace loadout::ui {

class PictureBox;

class SlotView : public QObject {
 public:
  // `libraryRoot` and `applied` belong to the window and outlive the view; `image` finds a
  // picture control by its number; `makeFiles` gives the file services the view reads through.
  SlotView(int slot, QWidget* parent, QCompleter* placeholder, const std::string& libraryRoot,
           const ModSelection& applied, std::function<PictureBox*(int)> image,
           platform::FilesFactory makeFiles);

  QComboBox* Selector() const { return selector_; }
  // The game line whose rules judge the statistics in the slot's marks.
  void Serve(GameLine line) { line_ = line; }

  // Shows the variant the selector names: loads its previews (stopping at the first that fails)
  // and marks the slot with what is wrong. Returns the picture that failed, or an empty text.
  QString ShowVariant(platform::Files& files, bool atStartUp);

  // Lets a click on `icon` (the left button: the shot, the right: the reload) and F5 or F6 in the
  // selector play the chosen variant's sounds through `play`.
  void ListenThrough(QWidget* icon, SoundPlay play);
  // Plays the chosen variant's shot or reload; returns what it plays, or why it cannot.
  // `milliseconds`, when given, is how long the sound plays; 0 when none plays.
  QString Listen(WeaponSound kind, int* milliseconds = nullptr);

  // Marks every list to be read again when next needed: libraries hold thousands of variants,
  // and start-up reads none of them.
  void ForgetList() { listed_ = false; }
  void FillList();

 protected:
  // Hovering the selector shows its marks, then its variant's summary.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Marks the slot red with `problems` in its tooltip, `notes` after them unmarked; empty texts
  // clear the mark.
  void Mark(const QString& problems, const QString& notes = {});
  // What the tooltip says of a preview file (`tail`, below the variant) that the variant lacks.
  QString LackingNote(std::string_view tail) const;
  QString StatProblems(platform::Files& files, const QString& variant) const;
  GameLine line_ = GameLine::kClassic;
  // The variant's name in the game and its statistics, beside those of the variant applied last.
  QString Summary(const QString& variant) const;
  QImage Thumbnail(const QString& variant) const;
  QString Tip() const;

  const int slot_;
  QComboBox* selector_;
  const std::string& libraryRoot_;
  platform::FilesFactory makeFiles_;
  const ModSelection& applied_;
  std::function<PictureBox*(int)> image_;
  QWidget* icon_ = nullptr;  // heard by a click, where the slot is a weapon
  // What a press on the icon played, said when the button is released: a note shown while the
  // button is down goes when it comes up.
  QString heardNote_;
  int heardMilliseconds_ = 0;
  SoundPlay play_;
  bool listed_ = false;
  QString shownTip_;  // the tooltip this view put on screen, while it may still be there
};

}  // namespace loadout::ui
