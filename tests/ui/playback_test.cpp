// The Linux player heard for real: a PulseAudio server of the test's own with a null sink, the
// sample's shot played through the window's player, the sink's monitor recorded and measured by
// sox. Skipped, with the reason, where no sound server can start.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "ui/sound_player.h"

namespace loadout::test {

class PlaybackTest : public QObject {
  Q_OBJECT

 private slots:
  void theSamplesShotReachesTheSoundServer() {
    for (const char* tool : {"pulseaudio", "parec", "sox"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
        QSKIP(qPrintable(QStringLiteral("no %1 here: install pulseaudio, pulseaudio-utils and sox")
                             .arg(QString::fromLatin1(tool))));
      }
    }
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = runtime.filePath(QStringLiteral("native"));
    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("HOME"), runtime.path());
    server.setProcessEnvironment(environment);
    server.start(QStringLiteral("pulseaudio"),
                 {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-target=stderr"),
                  QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=loadout_test"),
                  QStringLiteral("-L"),
                  QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(socket) && waited.elapsed() < 5000 &&
           server.state() != QProcess::NotRunning) {
      QTest::qWait(50);
    }
    if (!QFile::exists(socket)) {
      QSKIP(qPrintable(QStringLiteral("the sound server did not start: ") +
                       QString::fromLocal8Bit(server.readAllStandardError()).left(300)));
    }
    // Qt's audio and the recorder both find the server by this.
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);

    const QString recording = runtime.filePath(QStringLiteral("heard.wav"));
    QProcess recorder;
    recorder.setProcessEnvironment(environment);
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QStringLiteral("loadout_test.monitor"),
                    QStringLiteral("--file-format=wav"), recording});
    QVERIFY(recorder.waitForStarted());
    QTest::qWait(500);

    QObject owner;
    const ui::SoundPlay play = ui::NewSoundPlayer(&owner);
    const QString shot = QStringLiteral(LOADOUT_SAMPLE_LIBRARY "/3/Classic/sfx/ak74-fire.wav");
    QVERIFY2(QFile::exists(shot), qPrintable(shot));
    QCOMPARE(play(shot.toStdString()), QString());
    QTest::qWait(1500);
    recorder.terminate();
    recorder.waitForFinished();
    server.terminate();
    server.waitForFinished();

    QProcess sox;
    sox.start(QStringLiteral("sox"), {recording, QStringLiteral("-n"), QStringLiteral("stat")});
    QVERIFY(sox.waitForFinished());
    const QString stat = QString::fromLocal8Bit(sox.readAllStandardError());
    const qsizetype at = stat.indexOf(QStringLiteral("Maximum amplitude:"));
    QVERIFY2(at >= 0, qPrintable(stat));
    const double loudest = stat.mid(at + 18).section(QLatin1Char('\n'), 0, 0).trimmed().toDouble();
    qInfo("loudest sample heard: %.3f of full scale", loudest);
    QVERIFY2(loudest > 0.01, qPrintable(stat));  // silence is 0
  }
};

}  // namespace loadout::test

using loadout::test::PlaybackTest;
QTEST_MAIN(PlaybackTest)
#include "playback_test.moc"
