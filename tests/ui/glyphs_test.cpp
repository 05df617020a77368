// Every character of every caption draws in the font its control shows it in, as the window is
// started: under Wine some fonts' glyphs (a capital "I") come out blank with the Windows engine.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "ui/text_style.h"
#include "ui/window_fixture.h"

namespace loadout::test {

namespace {

// `text` drawn by a label in `font`, as the window draws its captions.
QImage Drawn(const QFont& font, const QString& text) {
  QLabel label{text};
  label.setFont(font);
  label.setAutoFillBackground(true);
  QPalette palette = label.palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  label.setPalette(palette);
  label.resize(label.sizeHint() + QSize(8, 8));
  label.setAlignment(Qt::AlignCenter);
  return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The characters of `text` that leave no ink where they stand: the caption drawn with each in
// turn blanked out looks the same as drawn whole.
QStringList Blank(const QFont& font, const QString& text) {
  QStringList blank;
  const QImage whole = Drawn(font, text);
  for (int i = 0; i < text.size(); ++i) {
    if (text[i].isSpace()) continue;
    QString without = text;
    without[i] = QLatin1Char(' ');
    // A space may be narrower than the character: the two are then of another size, and differ.
    if (Drawn(font, without) == whole) {
      blank << QStringLiteral("\"%1\" of \"%2\"").arg(text[i]).arg(text);
    }
  }
  return blank;
}

}  // namespace

class GlyphsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyCaptionDrawsEveryGlyph() {
    WindowRun run;
    MainWindow form(run.Hooks());
    QList<QPair<QString, QFont>> captions;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
      captions.append({label->text(), label->font()});
    }
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
      captions.append({button->text(), button->font()});
    }
    for (const QGroupBox* group : form.findChildren<QGroupBox*>()) {
      captions.append({group->title(), group->font()});
    }
    // The boxes' font, with the letters every caption of theirs may hold.
    captions.append(
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
         QApplication::font("QMessageBox")});
    QVERIFY(captions.size() > 30);
    QStringList blank;
    for (const auto& [text, font] : captions) blank << Blank(font, text);
    QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QStringLiteral(", "))));
  }
};

}  // namespace loadout::test

int main(int argc, char** argv) {
  // As the window's program starts it.
  loadout::ui::ChooseFontEngine();
  QApplication application(argc, argv);
  loadout::test::GlyphsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "glyphs_test.moc"
