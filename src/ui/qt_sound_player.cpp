// Qt Multimedia's audio output, fed the WAV's samples from memory with a small buffer, so that a
// sound starts soon after the click.
#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>

#include "library/sound_format.h"
#include "ui/sound_player.h"

namespace loadout::ui {

namespace {

// A small buffer starts a sound soon after the click.
constexpr int kBufferMilliseconds = 30;

// Qt plays through the system's sound server; without one there is no output to open.
constexpr char kNoSoundServer[] =
    "no sound server is running to play it (on Linux, PulseAudio or PipeWire): start one, or "
    "log in to a desktop that runs one, then click again";

QAudioFormat FormatOf(const WavSamples& sound) {
  QAudioFormat format;
  format.setSampleRate(sound.rate);
  format.setChannelCount(sound.channels);
  format.setSampleFormat(sound.bits == 8    ? QAudioFormat::UInt8
                         : sound.bits == 16 ? QAudioFormat::Int16
                                            : QAudioFormat::Float);
  return format;
}

// Kept by the window: the output playing and the samples it reads.
struct Playing : QObject {
  using QObject::QObject;
  QAudioSink* output = nullptr;
  QBuffer samples{this};
};

}  // namespace

SoundPlay NewSoundPlayer(QObject* owner) {
  auto* playing = new Playing(owner);
  return [playing](const std::string& nativePath) {
    if (playing->output) {
      playing->output->stop();
      delete playing->output;
      playing->output = nullptr;
    }
    playing->samples.close();
    QFile file(QString::fromStdString(nativePath));
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    const QByteArray bytes = file.read(qint64{kMaxSoundFileBytes});
    const WavSamples sound =
        ReadWavSamples(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (sound.rate == 0) return QStringLiteral("not a sound the game can load");
    if (QMediaDevices::defaultAudioOutput().isNull()) {
      return QStringLiteral("the sound output cannot be opened: ") + QLatin1String(kNoSoundServer);
    }
    const QAudioFormat format = FormatOf(sound);
    // A new output for each sound: Qt 6.4's PulseAudio output plays nothing once restarted.
    playing->output = new QAudioSink(format, playing);
    playing->output->setBufferSize(format.bytesForDuration(kBufferMilliseconds * 1000));
    // Whole frames only: a player may refuse a piece of one.
    const qsizetype whole =
        qsizetype(sound.samples.size()) / format.bytesPerFrame() * format.bytesPerFrame();
    const QByteArray samples(sound.samples.data(), whole);
    playing->samples.setData(samples);
    playing->samples.open(QIODevice::ReadOnly);
    playing->output->start(&playing->samples);
    if (playing->output->error() == QAudio::OpenError) {
      return QStringLiteral("the sound output cannot be opened: ") + QLatin1String(kNoSoundServer);
    }
    return QString();
  };
}

}  // namespace loadout::ui
