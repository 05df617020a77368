// Without a sound server the window's player cannot open an output: what it says then tells the
// user what to do, rather than the bare "No audio device" Qt writes to the terminal.
#include <QObject>
#include <QTest>
#include <string>

#include "ui/sound_player.h"

namespace loadout::test {

class NoSoundServerTest : public QObject {
  Q_OBJECT

 private slots:
  void theNoteNamesTheSoundServerToStart() {
    // A server that is not there, named so that none is started on the test's behalf.
    qputenv("PULSE_SERVER", "unix:/nonexistent/loadout-no-sound-server");
    QObject owner;
    const ui::SoundPlay play = ui::NewSoundPlayer(&owner);
    const std::string shot =
        std::string(LOADOUT_SAMPLE_GAME) + "/loadout/1/Classic/sfx/deserteagle-fire.wav";
    const QString said = play(shot);
    QVERIFY2(said.startsWith(QStringLiteral("the sound output cannot be opened: no sound server "
                                            "is running")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("PulseAudio or PipeWire")), qPrintable(said));
  }
};

}  // namespace loadout::test

using loadout::test::NoSoundServerTest;
QTEST_MAIN(NoSoundServerTest)
#include "no_sound_server_test.moc"
