// The window's boxes fit their text: the longest line each box shows is whole inside it, on a
// small screen and a large one, never cut at the right edge.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <string>
#include <vector>

#include "history/history_words.h"
#include "history/restore.h"
#include "history/undo.h"
#include "ui/text_conversion.h"
#include "ui/text_style.h"
#include "ui/window_hooks.h"

namespace loadout::test {

class BoxesTest : public QObject {
  Q_OBJECT

  // The texts of the boxes that were seen cut, at their longest: the Undo question, the Undo
  // result and the Restore result, for a mod of a long name with files changed since.
  static std::vector<std::string> LongestTexts() {
    const std::string folder = "mods/" + std::string(40, 'm');
    HistoryStep step;
    step.number = 10;
    step.kind = "clean apply";
    step.when = 1797000000;
    UndoReport undone;
    undone.step = step;
    RestoreReport restored;
    for (const char* file : {"gostek-gfx/team2/ramie-dolne.bmp", "weapons-gfx/deserteagle-2.bmp"}) {
      const TouchedFile touched{folder + "/" + file, "slot 15 (Team Alpha), variant Camo Gold"};
      undone.cleanup.changedByHand.push_back(touched);
      restored.cleanup.changedByHand.push_back(touched);
      restored.cleanup.putBack.push_back(touched);
    }
    return {UndoQuestion(folder, step), UndoOutcomeText(folder, undone, 12),
            RestoreOutcomeText(folder, restored, 12), std::string(300, 'x')};
  }

 private Q_SLOTS:
  void everyBoxHoldsItsWholeText() {
    for (const std::string& text : LongestTexts()) {
      QMessageBox box(QMessageBox::Question, QStringLiteral("My Mod"), ui::FromBytes(text),
                      QMessageBox::Yes | QMessageBox::No);
      ui::FitToText(box);
      box.show();
      QVERIFY(QTest::qWaitForWindowExposed(&box));
      auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      QVERIFY(label != nullptr);
      const QRect inside = box.contentsRect();
      QVERIFY2(label->geometry().right() <= inside.right(),
               qPrintable(QStringLiteral("label to %1, box to %2, screen %3: %4")
                              .arg(label->geometry().right())
                              .arg(inside.right())
                              .arg(box.screen()->availableGeometry().width())
                              .arg(label->text().left(60))));
      QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
               qPrintable(label->text().left(60)));
      // Long lines wrap rather than stretch the box past three fifths of the screen.
      QVERIFY2(label->width() <= box.screen()->availableGeometry().width() * 3 / 5,
               qPrintable(QString::number(label->width())));
    }
  }

  // A box's details (the library check's findings) get room to read, and stay inside the box.
  void detailsGetRoomInsideTheBox() {
    QString details;
    for (int line = 0; line < 12; ++line) {
      details += QStringLiteral(
          "1\tGood\tweapons-gfx/deserteagle.bmp\tthe pixels are cut short: "
          "16 bytes are needed, 6 are there\n");
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Check Library"),
                    QStringLiteral("12 findings"), QMessageBox::Ok);
    box.setDetailedText(details);
    ui::FitToText(box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* area = box.findChild<QTextEdit*>();
    QVERIFY(area != nullptr);
    // Shown as the user's click on "Show Details..." shows it.
    for (QAbstractButton* button : box.buttons()) {
      if (box.buttonRole(button) == QMessageBox::ActionRole) button->click();
    }
    QTRY_VERIFY(area->isVisible());
    const int screenHeight = box.screen()->availableGeometry().height();
    QVERIFY2(area->height() >= std::min(300, screenHeight / 2),
             qPrintable(QString::number(area->height())));
    QVERIFY2(area->width() >= std::min(600, box.screen()->availableGeometry().width() - 60),
             qPrintable(QString::number(area->width())));
    QVERIFY2(area->geometry().right() <= box.contentsRect().right(),
             qPrintable(QStringLiteral("details to %1, box to %2")
                            .arg(area->geometry().right())
                            .arg(box.contentsRect().right())));
  }

  // Qt's own file dialog, which serves under Wine and on Linux: room for "Look in" to show the
  // path, and the window's font in its lists too (under Wine they took the system's, a serif).
  void aFileDialogShowsItsPathInTheWindowsFont() {
    const QFont system = QApplication::font("QAbstractItemView");
    QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 11), "QAbstractItemView");
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    ui::UseReadableToolTipsAndBoxes(font);  // as the window does
    QWidget window;
    window.setFont(font);
    QFileDialog dialog(&window, QStringLiteral("Share"), QDir::tempPath(),
                       QStringLiteral("Packs (*.zip)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(304, 408);  // as Wine's gave it
    ui::FitPathDialog(dialog, window.font());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect room = dialog.screen()->availableGeometry();
    QVERIFY2(dialog.width() >= std::min(600, room.width() * 9 / 10),
             qPrintable(QString::number(dialog.width())));
    QVERIFY(dialog.height() <= room.height());
    auto* lookIn = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    QVERIFY(lookIn != nullptr);
    QVERIFY2(lookIn->width() >= dialog.width() / 3, qPrintable(QString::number(lookIn->width())));
    const auto views = dialog.findChildren<QAbstractItemView*>();
    QVERIFY(!views.isEmpty());
    for (const QAbstractItemView* view : views) {
      QVERIFY2(view->font().family() == font.family() && view->font().pixelSize() == 11,
               qPrintable(view->objectName() + QLatin1Char(' ') + view->font().toString()));
    }
    QApplication::setFont(system, "QAbstractItemView");
  }
};

}  // namespace loadout::test

using loadout::test::BoxesTest;
QTEST_MAIN(BoxesTest)
#include "boxes_test.moc"
