// The Linux player heard for real: a PulseAudio server of the test's own with a null sink, sounds
// played through the window's player, the sink's monitor recorded. Skipped, with the reason,
// where no sound server can start.
#include <QAudioSource>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "library/slot_table.h"
#include "library/weapon_sounds.h"
#include "ui/main_window.h"
#include "ui/picture.h"
#include "ui/sound_player.h"

namespace loadout::test {

namespace {

constexpr int kRate = 44100;
// A sample louder than this is sound; the sample's sounds peak near 0.06 of full scale.
constexpr int kHeard = 32768 / 100;

// The monitor of the sink as it arrives: for each piece, when it came and its loudest sample.
class MonitorRecording : public QObject {
 public:
  struct Piece {
    qint64 at;  // milliseconds on the test's clock
    int loudest;
  };

  MonitorRecording(const QAudioDevice& monitor, const QElapsedTimer& clock) : clock_(clock) {
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    source_ = std::make_unique<QAudioSource>(monitor, format);
    source_->setBufferSize(kRate * 2 / 100);  // 10 ms: a piece comes soon after its sound
    device_ = source_->start();
    if (device_) connect(device_, &QIODevice::readyRead, this, [this] { Take(); });
  }

  // The recorder is let go before it stops: Qt's source stops its stream at once, and a piece
  // read after that reads a stream already freed (libpulse's assertion in
  // pa_stream_readable_size, which crashed this test now and then).
  ~MonitorRecording() override {
    if (device_ != nullptr) QObject::disconnect(device_, nullptr, this, nullptr);
    device_ = nullptr;
    source_->stop();
  }

  bool Running() const { return device_ != nullptr; }

  // When the first piece with sound arrived after `since`; -1 when none did.
  qint64 FirstSoundAfter(qint64 since) const {
    for (const Piece& piece : pieces_) {
      if (piece.at > since && piece.loudest > kHeard) return piece.at;
    }
    return -1;
  }

  // Whether pieces arrived over the last `ms` milliseconds, none of them heard.
  bool QuietFor(qint64 ms) const {
    const qint64 now = clock_.elapsed();
    if (pieces_.empty() || pieces_.front().at > now - ms) return false;
    return std::none_of(pieces_.begin(), pieces_.end(), [&](const Piece& piece) {
      return piece.at > now - ms && piece.loudest > kHeard;
    });
  }

 private:
  void Take() {
    if (device_ == nullptr) return;  // a piece announced before the recorder was let go
    held_ += device_->readAll();
    const qsizetype whole = held_.size() / 2 * 2;
    int loudest = 0;
    for (qsizetype at = 0; at < whole; at += 2) {
      const auto sample = qint16(quint16(quint8(held_[at])) | quint16(quint8(held_[at + 1])) << 8);
      loudest = std::max(loudest, std::abs(int(sample)));
    }
    held_.remove(0, whole);
    pieces_.push_back({clock_.elapsed(), loudest});
  }

  const QElapsedTimer& clock_;
  std::unique_ptr<QAudioSource> source_;
  QIODevice* device_ = nullptr;
  QByteArray held_;
  std::vector<Piece> pieces_;
};

// A WAV of 16-bit mono samples at 11025 Hz: a loud tone, or silence.
QByteArray ToneWav(int milliseconds, bool loud) {
  QByteArray samples;
  for (int i = 0; i < 11025 * milliseconds / 1000; ++i) {
    const qint16 value = loud ? qint16(i % 25 < 12 ? 12000 : -12000) : 0;
    samples.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
  }
  const auto le = [](quint32 value, int size) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i) bytes.append(char(value >> (8 * i)));
    return bytes;
  };
  return "RIFF" + le(quint32(36 + samples.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
         le(1, 2) + le(11025, 4) + le(22050, 4) + le(2, 2) + le(16, 2) + "data" +
         le(quint32(samples.size()), 4) + samples;
}

void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace

class PlaybackTest : public QObject {
  Q_OBJECT

 private slots:
  // One server for the whole run: Qt's audio connects to it once.
  void initTestCase() {
    for (const char* tool : {"pulseaudio", "pacat", "parec", "sox"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
        skipped_ = QStringLiteral("no %1 here: install pulseaudio, pulseaudio-utils and sox")
                       .arg(QString::fromLatin1(tool));
        return;
      }
    }
    QVERIFY(runtime_.isValid());
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = runtime_.filePath(QStringLiteral("native"));
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment_.insert(QStringLiteral("HOME"), runtime_.path());
    server_.setProcessEnvironment(environment_);
    server_.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-target=stderr"),
         QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=loadout_test"),
         // Qt lists no monitor among its inputs, but it lists this source that repeats one.
         QStringLiteral("-L"),
         QStringLiteral(
             "module-remap-source source_name=loadout_heard master=loadout_test.monitor"),
         QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(socket) && waited.elapsed() < 5000 &&
           server_.state() != QProcess::NotRunning) {
      QTest::qWait(50);
    }
    if (!QFile::exists(socket)) {
      skipped_ = QStringLiteral("the sound server did not start: ") +
                 QString::fromLocal8Bit(server_.readAllStandardError()).left(300);
      return;
    }
    // Qt's audio and the recorder both find the server by this.
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    environment_.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
    // Silence played all along keeps the sink running, so that its monitor gives a steady
    // stream and a sound's place in it says when the sound began.
    silence_.setProcessEnvironment(environment_);
    silence_.setStandardInputFile(QStringLiteral("/dev/zero"));
    silence_.start(QStringLiteral("pacat"),
                   {QStringLiteral("--raw"), QStringLiteral("--latency-msec=10"),
                    QStringLiteral("-d"), QStringLiteral("loadout_test")});
    QVERIFY(silence_.waitForStarted());
    // The source that repeats the monitor lags by seconds at its first use and keeps up after:
    // a first tone heard makes the later figures those of the player.
    QElapsedTimer clock;
    clock.start();
    MonitorRecording heard(Monitor(), clock);
    QVERIFY(heard.Running());
    QVERIFY(tones_.isValid());
    QFile file(tones_.filePath(QStringLiteral("tone.wav")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ToneWav(3000, true));
    file.close();
    QObject owner;
    const ui::SoundPlay play = ui::NewSoundPlayer(&owner);
    QCOMPARE(play(file.fileName().toStdString()), QString());
    while (heard.FirstSoundAfter(0) < 0 && clock.elapsed() < 10000) QTest::qWait(10);
    QVERIFY2(heard.FirstSoundAfter(0) >= 0, "no sound comes through the sound server");
    qInfo("the recording lags %lld ms at its first use",
          static_cast<long long>(heard.FirstSoundAfter(0)));
  }

  void cleanupTestCase() {
    for (QProcess* process : {&silence_, &server_}) {
      process->terminate();
      process->waitForFinished();
    }
  }

  // The sample's shot, recorded by the sound server's own recorder and measured by sox.
  void theSamplesShotReachesTheSoundServer() {
    if (!skipped_.isEmpty()) QSKIP(qPrintable(skipped_));
    const QString recording = runtime_.filePath(QStringLiteral("heard.wav"));
    QProcess recorder;
    recorder.setProcessEnvironment(environment_);
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QStringLiteral("loadout_test.monitor"),
                    QStringLiteral("--file-format=wav"), recording});
    QVERIFY(recorder.waitForStarted());
    QTest::qWait(500);

    QObject owner;
    const ui::SoundPlay play = ui::NewSoundPlayer(&owner);
    const QString shot = QStringLiteral(LOADOUT_SAMPLE_GAME "/loadout/3/Classic/sfx/ak74-fire.wav");
    QVERIFY2(QFile::exists(shot), qPrintable(shot));
    QCOMPARE(play(shot.toStdString()), QString());
    QTest::qWait(1500);
    recorder.terminate();
    recorder.waitForFinished();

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

  // A new sound stops the one playing: a long tone goes quiet soon after a silent sound starts.
  void aNewSoundStopsTheOnePlaying() {
    if (!skipped_.isEmpty()) QSKIP(qPrintable(skipped_));
    QElapsedTimer clock;
    clock.start();
    MonitorRecording heard(Monitor(), clock);
    QVERIFY(heard.Running());
    const QString tone = tones_.filePath(QStringLiteral("tone.wav"));
    const QString quiet = tones_.filePath(QStringLiteral("quiet.wav"));
    QFile file(quiet);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ToneWav(3000, false));
    file.close();
    QObject owner;
    const ui::SoundPlay play = ui::NewSoundPlayer(&owner);
    while (!heard.QuietFor(150) && clock.elapsed() < 3000) QTest::qWait(10);
    const qint64 started = clock.elapsed();
    QCOMPARE(play(tone.toStdString()), QString());
    QTest::qWait(500);
    QVERIFY2(heard.FirstSoundAfter(started) >= 0, "the tone is not heard");
    QCOMPARE(play(quiet.toStdString()), QString());
    QTest::qWait(500);
    QVERIFY2(heard.QuietFor(300), "the tone plays on under the next sound");
  }

  // In the window on a copy of the sample, a click on each weapon's gun icon is heard: its shot
  // for a left click, its reload for a right one, each soon after the click, in silence before.
  void eachWeaponOfTheSampleIsHeardSoonAfterItsClick() {
    if (!skipped_.isEmpty()) QSKIP(qPrintable(skipped_));
    QElapsedTimer clock;
    clock.start();
    MonitorRecording heard(Monitor(), clock);
    QVERIFY(heard.Running());

    QTemporaryDir game;
    QVERIFY(game.isValid());
    CopyTree(LOADOUT_SAMPLE_GAME, game.path().toStdString());
    const QString library = game.filePath(QStringLiteral("loadout"));
    QStringList boxes;
    ui::WindowHooks hooks;
    hooks.executablePath = game.filePath(QStringLiteral("loadout.bin")).toStdString();
    hooks.gameFolder = game.path().toStdString();
    hooks.showError = hooks.showInfo =
        hooks.showWarning = [&boxes](const QString&, const QString& message) { boxes << message; };
    hooks.showDetails = [&boxes](const QString&, const QString& summary, const QString&, bool) {
      boxes << summary;
    };
    ui::MainWindow form(hooks);
    form.show();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));

    std::vector<qint64> delays;
    for (int slot = 1; slot <= kWeaponSlotCount; ++slot) {
      for (const WeaponSound kind : {WeaponSound::kFire, WeaponSound::kReload}) {
        QString tail = QString::fromLatin1(WeaponSoundTail(slot, kind));
        if (tail.isEmpty()) continue;
        tail.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A variant of the sample that brings this sound.
        const QString folder =
            library + QLatin1Char('/') + QString::fromLatin1(SlotAt(slot).folder);
        QString variant;
        for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
          if (variant.isEmpty() && QFile::exists(folder + QLatin1Char('/') + name + tail)) {
            variant = name;
          }
        }
        const QString what =
            QStringLiteral("slot %1 %2").arg(slot).arg(QString::fromLatin1(WeaponSoundWord(kind)));
        QVERIFY2(!variant.isEmpty(), qPrintable(what + ": no variant of the sample brings it"));
        form.Selector(slot)->setEditText(variant);

        QElapsedTimer waited;
        waited.start();
        while (!heard.QuietFor(150) && waited.elapsed() < 3000) QTest::qWait(10);
        QVERIFY2(heard.QuietFor(150), qPrintable(what + ": the sound before it does not end"));
        const qint64 clicked = clock.elapsed();
        QTest::mouseClick(form.PreviewPicture(slot, ui::Preview::kGunIcon),
                          kind == WeaponSound::kFire ? Qt::LeftButton : Qt::RightButton);
        while (heard.FirstSoundAfter(clicked) < 0 && clock.elapsed() - clicked < 2000) {
          QTest::qWait(1);
        }
        const qint64 at = heard.FirstSoundAfter(clicked);
        QVERIFY2(at >= 0, qPrintable(what + ": not heard"));
        delays.push_back(at - clicked);
      }
    }
    std::sort(delays.begin(), delays.end());
    // What the recording adds (its 10 ms pieces, the monitor's own delay) is in these figures:
    // each is the most the click could have taken to be heard.
    qInfo("%zu sounds, click to heard at most: median %lld ms, slowest %lld ms", delays.size(),
          static_cast<long long>(delays[delays.size() / 2]), static_cast<long long>(delays.back()));
    QVERIFY2(delays.back() < 500, "a sound came half a second or more after its click");
  }

 private:
  static QAudioDevice Monitor() {
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
      if (device.id() == "loadout_heard") return device;
    }
    qWarning("the sink's monitor is not among Qt's audio inputs");
    return {};
  }

  QString skipped_;
  QTemporaryDir runtime_;
  QTemporaryDir tones_;
  QProcessEnvironment environment_;
  QProcess server_;
  QProcess silence_;
};

}  // namespace loadout::test

using loadout::test::PlaybackTest;
QTEST_MAIN(PlaybackTest)
#include "playback_test.moc"
