/*
 * Ties one slot's selector to the variants on disk: it fills the list, shows the chosen variant's
 * pictures, marks the selector with what is wrong or lacking, and plays the variant's sounds. The
 * text in the selector is the shared input, read afresh by each action and matched against the
 * slot's variants before pictures, statistics or sounds are used. ShowVariant sets the mark as the
 * selector's tooltip; the event filter later joins it with a summary of statistics when the user
 * hovers. Sounds are reached through the same filter, but only once ListenThrough has supplied an
 * icon and a player.
 */
#include "ui/slot_view.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QToolTip>

#include "apply/apply_words.h"
#include "apply/open_line_weapons.h"
#include "library/file_judges.h"
#include "library/install_layout.h"
#include "library/sound_format.h"
#include "library/variant_info.h"
#include "library/variant_text.h"
#include "library/variants.h"
#include "platform/text.h"
#include "ui/picture.h"
#include "ui/preview_list.h"
#include "ui/selector.h"
#include "ui/text_conversion.h"

namespace loadout::ui {

namespace {

constexpr QColor kMarkColour(0xb0, 0x00, 0x00);

}  // namespace

// The selector keeps callbacks that capture this object, so it must not call them once the object
// is gone. The list itself is filled only when it is opened or stepped through.
SlotView::SlotView(int slot, QWidget* parent, QCompleter* placeholder,
                   const std::string& libraryRoot, const ModSelection& applied,
                   std::function<PictureBox*(int)> image, platform::FilesFactory makeFiles)
    : QObject(parent),
      slot_(slot),
      selector_(NewSelector(
          parent, placeholder, [this] { FillList(); },
          [this](const QString& variant) { return Thumbnail(variant); },
          [this](const QString& variant) { return Summary(variant); })),
      libraryRoot_(libraryRoot),
      makeFiles_(std::move(makeFiles)),
      applied_(applied),
      image_(std::move(image)) {
  selector_->installEventFilter(this);
}

// Returns the refusal of the name or else the first picture error, empty when there is neither.
// Findings about statistics and other files go into the mark but not into the result.
QString SlotView::ShowVariant(platform::Files& files, bool atStartUp) {
  const QString text = selector_->currentText();
  // At start-up an empty selector loads nothing and keeps no earlier mark; typed empty, it shows
  // what the slot's own folder holds, which Apply then copies.
  const bool nothing = atStartUp && text.isEmpty();
  const std::string name = ToBytes(text);
  // A name the slot does not offer is said as such, not as a picture it lacks.
  QString error = FromBytes(MatchVariant(files, libraryRoot_, slot_, name).refusal);
  const bool offered = error.isEmpty();
  // The refusal takes place 0 even when it is empty, so that the first picture error lands at
  // index 1, where it is looked up after the loop. The blank entry is removed before the mark is
  // made.
  QStringList problems{error};
  // Files the variant lacks: a plain note, since a variant may lack any file.
  QStringList notes;
  if (!nothing) {
    // Each picture is drawn that can be; one that cannot leaves an empty place, never an earlier
    // variant's picture, and is named once however many places it fills.
    for (const PreviewRow& row : PreviewRows(slot_, atStartUp)) {
      // For a name not offered, the default PictureLoad counts as Ok but holds a null image, so
      // the control is cleared without adding an error.
      const PictureLoad load =
          offered ? LoadBitmap(files, VariantFilePath(libraryRoot_, SlotAt(slot_), name, row.tail))
                  : PictureLoad{};
      // Tested before the error, because a lacking file carries an error text as well and would
      // otherwise be listed as a problem.
      if (offered && load.lacking) {
        const QString note = LackingNote(row.tail);
        // A bullet file that fills three controls is read three times but gives one note.
        if (!notes.contains(note)) notes << note;
      } else if (offered && !load.Ok() && !problems.contains(load.error)) {
        problems << load.error;
      }
      image_(row.image)->SetPicture(load.Ok() ? load.image : QImage());
    }
  }
  if (error.isEmpty() && problems.size() > 1) error = problems[1];
  if (!nothing && offered) {
    problems << StatProblems(files, text);
    for (const FileProblem& problem : VariantFileProblems(files, libraryRoot_, slot_, name)) {
      problems << FromBytes(problem.file + ": " + problem.what);
    }
  }
  problems.removeAll(QString());
  // Follows the returned error, so findings about statistics alone colour the text yet leave this
  // false.
  selector_->setProperty("previewFailed", !error.isEmpty());
  selector_->setProperty("previewLacking", !notes.isEmpty());
  Mark(problems.join(QStringLiteral("\n")), notes.join(QStringLiteral("\n")));
  return error;
}

QString SlotView::LackingNote(std::string_view tail) const {
  // substr(1) drops the leading backslash, so "\1.bmp" is shown from "1.bmp"; the tail must not be
  // empty.
  return QStringLiteral("lacks %1, so nothing is shown there; %2")
      .arg(FromBytes(platform::ShownPath(std::string(tail.substr(1)))),
           line_ == GameLine::kOpen ? QStringLiteral("the game takes it from its base content")
                                    : QStringLiteral("Apply leaves the mod's own copy"));
}

// Problems come first in the tooltip and colour the text; notes alone leave the colour as it was
// by default.
void SlotView::Mark(const QString& problems, const QString& notes) {
  const QString shown = selector_->toolTip();
  const QString tip = problems.isEmpty() || notes.isEmpty()
                          ? problems + notes
                          : problems + QStringLiteral("\n") + notes;
  selector_->setToolTip(tip);
  // A tooltip on screen keeps its text until it is hidden: follow the mark.
  if (shown != tip && !shownTip_.isEmpty() && QToolTip::isVisible() &&
      QToolTip::text() == shownTip_) {
    // Tip reads the selector's tooltip, so this has to come after setToolTip.
    shownTip_ = Tip();
    if (shownTip_.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(QCursor::pos(), shownTip_, selector_);
    }
  }
  // The palette, not a style sheet: a style sheet would also give the box another font for good.
  QPalette palette;
  if (!problems.isEmpty()) {
    palette = selector_->palette();
    palette.setColor(QPalette::Text, kMarkColour);
  }
  selector_->setPalette(palette);
}

QString SlotView::StatProblems(platform::Files& files, const QString& variant) const {
  if (!IsWeaponSlot(slot_)) return {};
  // On every change of the text: the statistics alone are read.
  return FromBytes(FindingsText(
      CheckStatsFor(line_, ReadVariantStats(files, libraryRoot_, slot_, ToBytes(variant)).lines)));
}

// Gives one line for each statistic, in the form "label value", or "label before → value" where it
// differs from the applied variant. With no variant applied, a null pointer is passed and there is
// nothing to compare with.
QString SlotView::Summary(const QString& variant) const {
  if (variant.isEmpty()) return {};
  const std::unique_ptr<platform::Files> filesMade = makeFiles_("");
  platform::Files& files = *filesMade;
  // A name the slot does not offer has no statistics; its mark says so.
  if (!MatchVariant(files, libraryRoot_, slot_, ToBytes(variant)).refusal.empty()) return {};
  const VariantInfo chosen = ReadVariantInfo(files, libraryRoot_, slot_, ToBytes(variant));
  const std::string& appliedName = applied_.Variant(slot_);
  VariantInfo applied;
  if (!appliedName.empty()) applied = ReadVariantInfo(files, libraryRoot_, slot_, appliedName);
  QStringList lines;
  for (const SummaryLine& line :
       VariantSummary(slot_, chosen, appliedName.empty() ? nullptr : &applied)) {
    QString text = FromBytes(line.label) + QLatin1Char(' ');
    if (line.changed) text += FromBytes(line.before) + QStringLiteral(" \u2192 ");
    lines << text + FromBytes(line.value);
  }
  return lines.join(QLatin1Char('\n'));
}

QImage SlotView::Thumbnail(const QString& variant) const {
  const std::unique_ptr<platform::Files> filesMade = makeFiles_("");
  platform::Files& files = *filesMade;
  // The first row outside start-up order is the gun icon, or the team picture for slots 15 and 16.
  // Start-up order would put the bullet first for slot 11.
  const PictureLoad load =
      LoadBitmap(files, VariantFilePath(libraryRoot_, SlotAt(slot_), ToBytes(variant),
                                        PreviewRows(slot_, false).front().tail));
  // The qualifier is needed because the member of the same name hides the free function.
  return load.Ok() ? ui::Thumbnail(load.image, kThumbnailSize) : QImage();
}

// Reads the statistics from disk on each call, so it is called when a tooltip is about to be shown
// or is on screen.
QString SlotView::Tip() const {
  QStringList parts{selector_->toolTip(), Summary(selector_->currentText())};
  parts.removeAll(QString());
  return parts.join(QStringLiteral("\n\n"));
}

void SlotView::ListenThrough(QWidget* icon, SoundPlay play) {
  icon_ = icon;
  play_ = std::move(play);
  icon_->installEventFilter(this);
  icon_->setToolTip(
      QStringLiteral("Click to hear the shot of the chosen variant, right-click to "
                     "hear its reload (F5, F6 in its list)"));
}

// Gives back a text to show in every case: what plays, or why nothing does. The length is zeroed
// at the start, so an early return leaves 0.
QString SlotView::Listen(WeaponSound kind, int* milliseconds) {
  if (milliseconds != nullptr) *milliseconds = 0;
  const QString word = FromBytes(std::string(WeaponSoundWord(kind)));
  const std::string_view tail = WeaponSoundTail(slot_, kind);
  if (tail.empty()) {
    return QStringLiteral("The %1 has no %2 sound")
        .arg(FromBytes(std::string(SlotAt(slot_).weapon)), word);
  }
  const std::unique_ptr<platform::Files> filesMade = makeFiles_("");
  platform::Files& files = *filesMade;
  const QString text = selector_->currentText();
  const std::string name = ToBytes(text);
  const std::string refusal = MatchVariant(files, libraryRoot_, slot_, name).refusal;
  if (!refusal.empty()) return FromBytes(refusal);
  const std::string path = VariantFilePath(libraryRoot_, SlotAt(slot_), name, tail);
  const QString file = FromBytes(platform::ShownPath(std::string(tail.substr(1))));
  // A variant may lack the file, so this gets its own message, apart from that for a file that
  // cannot be played.
  if (!files.IsFile(path)) {
    const QString who = text.isEmpty() ? QStringLiteral("The slot's own folder")
                                       : QStringLiteral("\"%1\"").arg(text);
    return QStringLiteral("%1 has no %2 sound (%3)").arg(who, word, file);
  }
  QString problem = FromBytes(SoundFileProblem(files, path));
  // The player runs only after the file has passed the check, and an empty text from it means that
  // it started.
  if (problem.isEmpty() && play_) problem = play_(files.NativePath(path));
  if (!problem.isEmpty()) return file + QStringLiteral(": ") + problem;
  std::string bytes;
  if (milliseconds != nullptr && files.ReadBytes(path, bytes, platform::kMaxCopySize).Done()) {
    const WavSamples sound = ReadWavSamples(bytes);
    // Bytes per second: 22050 Hz, one channel and 16 bits make 44100, so 88200 bytes last 2000 ms.
    // The wide type keeps size times 1000 from overflowing, and the test for zero guards the
    // division.
    const long long perSecond =
        static_cast<long long>(sound.rate) * sound.channels * sound.bits / 8;
    if (perSecond > 0) {
      *milliseconds =
          static_cast<int>(static_cast<long long>(sound.samples.size()) * 1000 / perSecond);
    }
  }
  return QStringLiteral("Playing the %1: %2").arg(word, file);
}

bool SlotView::eventFilter(QObject* watched, QEvent* event) {
  // Heard in place: what plays, or why nothing does, shows where the user asked.
  const auto say = [](QWidget* where, const QString& note) {
    QToolTip::showText(where->mapToGlobal(QPoint(0, where->height())), note, where);
  };
  // Any button but the right one plays the shot. The note is kept for the release, and returning
  // true keeps the press from the icon.
  if (watched == icon_ && icon_ != nullptr && event->type() == QEvent::MouseButtonPress) {
    const bool right = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    heardNote_ = Listen(right ? WeaponSound::kReload : WeaponSound::kFire, &heardMilliseconds_);
    return true;
  }
  if (watched == icon_ && icon_ != nullptr && event->type() == QEvent::MouseButtonRelease &&
      !heardNote_.isEmpty()) {
    // Shown after the release, which hides a note shown before it: it stays while the pointer is
    // on the icon, as long as the sound plays (or the usual while, when none does).
    QToolTip::showText(icon_->mapToGlobal(QPoint(0, icon_->height())), heardNote_, icon_,
                       icon_->rect(), heardMilliseconds_ > 0 ? heardMilliseconds_ : -1);
    heardNote_.clear();
    return true;
  }
  // Only F5 and F6 are taken; other keys go on to the selector, which needs them for typing and
  // stepping.
  if (watched == selector_ && icon_ != nullptr && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_F5 || key == Qt::Key_F6) {
      say(selector_, Listen(key == Qt::Key_F6 ? WeaponSound::kReload : WeaponSound::kFire));
      return true;
    }
  }
  if (watched != selector_ || event->type() != QEvent::ToolTip) {
    return QObject::eventFilter(watched, event);
  }
  // Remembered so that Mark can tell whether the tooltip on screen is this one and update it.
  shownTip_ = Tip();
  if (shownTip_.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shownTip_, selector_);
  }
  // Stops the selector from also showing its plain tooltip, which lacks the summary.
  return true;
}

void SlotView::FillList() {
  // The selector asks on every key press and wheel step, so the folder is read once and an empty
  // result counts as read.
  if (listed_) return;
  listed_ = true;
  const std::unique_ptr<platform::Files> filesMade = makeFiles_("");
  platform::Files& files = *filesMade;
  const std::vector<std::string> variants = ListSlotVariants(files, libraryRoot_, SlotAt(slot_));
  QStringList names;
  names.reserve(qsizetype(variants.size()));
  for (const std::string& name : variants) names << FromBytes(name);
  SetSelectorNames(selector_, names);
}

}  // namespace loadout::ui
