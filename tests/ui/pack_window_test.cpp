// Share… and Import Pack… in the window: a selection and its variants from one library to another.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <string>

#include "platform/text.h"
#include "ui/window_fixture.h"

namespace loadout::test {

namespace {

QString Native(const TempTree& tree, const std::string& relative) {
  return QString::fromStdString((tree.Root() / relative).make_preferred().string());
}

}  // namespace

class PackWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Both buttons are in free space: they cover no other control.
  void theButtonsOverlapNothing() {
    WindowRun run;
    MainWindow form(run.Hooks());
    form.show();
    for (const char* name : {ui::kShareButton, ui::kImportPackButton}) {
      auto* button = form.findChild<QPushButton*>(name);
      QVERIFY(button->isVisible());
      for (QWidget* other : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == button || other->isHidden()) continue;
        QVERIFY2(!other->geometry().intersects(button->geometry()),
                 qPrintable(other->objectName() + " under " + name));
      }
    }
  }

  // What the selectors show goes out; in the other library the taken name gets a new one, the
  // user's own variant stays, and the pack's selection, once accepted, is what Apply builds.
  void aSharedSelectionIsAppliedFromTheOtherLibrary() {
    WindowRun from;
    from.lib.AddVariant(3, "Mix");
    from.lib.AddVariant(12, "Quiet");
    from.lib.AddVariant(15, "Red");  // both teams' looks: one variant, packed once
    const QString pack = Native(from.lib.tree, "shared mix.zip");
    {
      MainWindow form(from.Hooks());
      form.show();
      auto* share = form.findChild<QPushButton*>(ui::kShareButton);
      share->click();  // the selectors name nothing
      QCOMPARE(from.errors.size(), 1);
      QVERIFY2(from.errors[0].contains("no variant to share"), qPrintable(from.errors[0]));
      QVERIFY(from.packStarts.isEmpty());

      form.Selector(3)->setEditText("Mix");
      form.Selector(12)->setEditText("Quiet");
      form.Selector(15)->setEditText("Red");
      form.Selector(16)->setEditText("Red");
      form.findChild<QCheckBox*>(kModifiedWeaponsBox)->setChecked(true);
      share->click();  // the chooser cancelled
      QCOMPARE(from.packStarts.size(), 1);
      QVERIFY2(from.packStarts[0].endsWith("mymod pack.zip (save)"),
               qPrintable(from.packStarts[0]));
      QVERIFY(!QFile::exists(pack));

      from.chosenPack = pack;
      share->click();
      QCOMPARE(from.errors.size(), 1);
      QVERIFY2(from.infos.last().startsWith("Packed 4 variants ("), qPrintable(from.infos.last()));
      QVERIFY(QFile::exists(pack));
    }

    WindowRun to;
    to.lib.AddVariant(3, "Mix");
    to.lib.AddVariantFile(3, "Mix", "\\weapons-gfx\\ak74.bmp", "the user's own");
    MainWindow form(to.Hooks());
    form.show();
    form.FillAllLists();
    QCOMPARE(form.Selector(3)->count(), 1);
    auto* import = form.findChild<QPushButton*>(ui::kImportPackButton);
    import->click();  // the chooser cancelled: nothing asked
    QCOMPARE(to.packStarts.size(), 1);
    QVERIFY(!to.packStarts[0].endsWith("(save)"));
    QVERIFY(to.questions.isEmpty());

    to.chosenPack = pack;
    to.answer = false;
    import->click();
    QCOMPARE(to.questions.size(), 1);
    QVERIFY2(
        to.questions[0].contains("slot 3 (Ak-74): \"Mix\" to add as \"Mix (from shared mix)\""),
        qPrintable(to.questions[0]));
    QVERIFY2(to.questions[0].contains("\"Quiet\" to add"), qPrintable(to.questions[0]));
    QVERIFY(!to.lib.tree.Exists("loadout/3/Mix (from shared mix)"));

    to.answer = true;
    import->click();
    QVERIFY2(to.errors.isEmpty(), qPrintable(to.errors.join("\n")));
    QCOMPARE(to.questions.size(), 3);  // import it, then show its selection
    QVERIFY2(to.questions[2].startsWith("Took 3 variants from the pack (2 added, 1 added under a "
                                        "new name):"),
             qPrintable(to.questions[2]));
    QVERIFY(to.questions[2].endsWith("Apply then builds the mod from it."));
    QCOMPARE(to.lib.tree.Read("loadout/3/Mix/weapons-gfx/ak74.bmp"), "the user's own");
    QCOMPARE(form.Selector(3)->currentText(), QStringLiteral("Mix (from shared mix)"));
    QCOMPARE(form.Selector(12)->currentText(), QStringLiteral("Quiet"));
    QCOMPARE(form.Selector(16)->currentText(), QStringLiteral("Red"));
    QVERIFY(form.findChild<QCheckBox*>(kModifiedWeaponsBox)->isChecked());
    auto* apply = form.findChild<QPushButton*>(kApplyButton);
    QVERIFY(apply->property("unapplied").toBool());
    form.FillAllLists();
    QVERIFY(form.Selector(3)->findText("Mix (from shared mix)") >= 0);

    apply->click();
    QVERIFY2(to.errors.isEmpty(), qPrintable(to.errors.join("\n")));
    QCOMPARE(to.lib.Game("mods/mymod/weapons-gfx/ak74.bmp"),
             from.lib.tree.Read("loadout/3/Mix/weapons-gfx/ak74.bmp"));

    // Again: every variant is the library's own now, so nothing is asked before the offer.
    to.answer = false;
    import->click();
    QCOMPARE(to.questions.size(), 4);
    QVERIFY2(to.questions[3].contains("the library's own with the same files"),
             qPrintable(to.questions[3]));
    QVERIFY(to.questions[3].endsWith("Apply then builds the mod from it."));
  }

  // A file that is no pack is refused with its reason, and the library stays as it was.
  void aDamagedPackIsRefusedWithNothingWritten() {
    WindowRun run;
    run.lib.tree.Write("broken.zip", "PK\x03\x04 not really");
    run.chosenPack = Native(run.lib.tree, "broken.zip");
    MainWindow form(run.Hooks());
    form.show();
    form.findChild<QPushButton*>(ui::kImportPackButton)->click();
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].endsWith("nothing was written."), qPrintable(run.errors[0]));
    QVERIFY(run.questions.isEmpty());
    run.chosenPack = Native(run.lib.tree, "absent.zip");
    form.findChild<QPushButton*>(ui::kImportPackButton)->click();
    QCOMPARE(run.errors.size(), 2);
    QVERIFY2(run.errors[1].contains("Cannot read"), qPrintable(run.errors[1]));
  }
};

}  // namespace loadout::test

QTEST_MAIN(loadout::test::PackWindowTest)
#include "pack_window_test.moc"
