/*
 * Builds a small library on disk and gives the window hooks that answer its prompts from fields
 * instead of opening boxes. A test sets the answers, passes Hooks() to the window, acts on it and
 * then reads the recorded lists. The picture helpers save one-colour BMPs into the same tree, and
 * Centre reads a control's middle pixel back, which tells which variant is on show.
 */
#include "ui/window_fixture.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTest>
#include <filesystem>

#include "library/copy_lists.h"
#include "ui/picture.h"

namespace loadout::test {

namespace fs = std::filesystem;

WindowRun::WindowRun() {
  lib.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
  lib.tree.Write("game/soldat.exe", "");
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::darkGreen);
  icon.save(QString::fromStdString((lib.tree.Root() / "loadout" / "icon.ico").string()), "ICO");
}

// The lambdas capture `this`, so the WindowRun must stay in place and outlive the hooks. Answers
// are read at call time: changing `answer` between two clicks affects the second.
ui::WindowHooks WindowRun::Hooks() {
  ui::WindowHooks hooks;
  hooks.executablePath = (lib.tree.Root() / "loadout.bin").string();
  hooks.gameFolder = lib.GameFolder();
  hooks.showError = [this](const QString& caption, const QString& message) {
    errors << caption + "|" + message;
  };
  hooks.showInfo = [this](const QString&, const QString& message) { infos << message; };
  hooks.showWarning = [this](const QString&, const QString& message) { warnings << message; };
  hooks.showDetails = [this](const QString&, const QString& summary, const QString& text,
                             bool problems) {
    details << summary + "\n\n" + text;
    detailsWithProblems << problems;
  };
  hooks.confirm = [this](const QString&, const QString& question) {
    questions << question;
    return answer;
  };
  hooks.askApplyFirst = [this](const QString&, const QString& question) {
    applyFirstQuestions << question;
    return applyFirst;
  };
  hooks.playSound = [this](const std::string& path) {
    played.push_back(path);
    return playFailure;
  };
  hooks.chooseFolder = [this](const QString&, const QString& start) {
    folderStarts << start;
    return chosenFolder;
  };
  hooks.choosePack = [this](const QString&, const QString& start, bool saving) {
    packStarts << start + (saving ? " (save)" : "");
    return chosenPack;
  };
  hooks.askText = [this](const QString&, const QString&, const QString& suggestion) {
    textSuggestions << suggestion;
    return typedText;
  };
  hooks.openScript = [this](const std::string& script) {
    opened.push_back(script);
    return platform::Result::Ok();
  };
  return hooks;
}

QImage Solid(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  // At the default 20 by 10 this is pixel (0, 9), well away from (10, 5), where Centre looks.
  image.setPixel(0, height - 1, qRgb(255, 0, 255));  // the transparent key
  return image;
}

void Bitmap(const LibraryFixture& lib, int slot, const std::string& variant,
            const std::string& tail, QRgb colour, int width, int height) {
  // Comes before the save because QImage::save creates no directories.
  lib.AddVariantFile(slot, variant, tail, "");
  const fs::path path = lib.tree.Root() / "loadout" / std::string(SlotAt(slot).folder) / variant /
                        fs::path(SlashPath(tail)).make_preferred();
  // On failure QVERIFY returns from this helper only; the calling test is marked failed but runs
  // on.
  QVERIFY(Solid(width, height, colour).save(QString::fromStdString(path.string()), "BMP"));
}

void PreviewVariant(const LibraryFixture& lib, int slot, const std::string& variant, QRgb colour) {
  for (const char* tail : {"\\1.bmp", "\\2.bmp", "\\10.bmp", "\\pic.bmp"}) {
    Bitmap(lib, slot, variant, tail, colour);
  }
  // A source named by two rows is simply saved again with the same picture.
  for (const CopyRow& row : CopyListFor(slot)) {
    if (std::string(row.source).find(".bmp") != std::string::npos) {
      Bitmap(lib, slot, variant, std::string(row.source), colour);
    }
  }
}

void Hover(QWidget* widget) {
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
  // sendEvent delivers synchronously, so the handler has finished when Hover returns, with no
  // tooltip delay to wait out.
  QCoreApplication::sendEvent(widget, &help);
}

QRgb Centre(const ui::PictureBox* box) {
  const QImage& picture = box->Picture();
  // Opaque black reads as 0xff000000, so it can't be mistaken for the 0 of an empty control.
  return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
}

}  // namespace loadout::test
