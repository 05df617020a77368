// Qt Multimedia's QSoundEffect, made once and kept by the window: loading a new source stops the
// sound playing. A short sound is played from a copy with silence after it, which Qt 6.4 on
// PulseAudio needs to start playing at all.
#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>
#include <memory>

#include "library/sound_format.h"
#include "ui/sound_player.h"

namespace loadout::ui {

namespace {

// Long enough for PulseAudio's first buffer at any rate the game plays.
constexpr int kShortestPlayed = 300;

}  // namespace

SoundPlay NewSoundPlayer(QObject* owner) {
  auto* effect = new QSoundEffect(owner);
  // The padded copy of the sound playing, removed when the next one replaces it.
  auto copy = std::make_shared<std::unique_ptr<QTemporaryFile>>();
  return [effect, copy](const std::string& nativePath) {
    effect->stop();
    const QString path = QString::fromStdString(nativePath);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    const QByteArray bytes = file.read(qint64{kMaxSoundFileBytes});
    const std::string padded =
        PaddedWav(std::string_view(bytes.constData(), std::size_t(bytes.size())), kShortestPlayed);
    QUrl source = QUrl::fromLocalFile(path);
    if (padded.size() != std::size_t(bytes.size())) {
      // A new name each time: QSoundEffect keeps what it loaded by its URL.
      *copy = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                               QStringLiteral("/loadout-XXXXXX.wav"));
      QTemporaryFile& written = **copy;
      if (!written.open() ||
          written.write(padded.data(), qint64(padded.size())) != qint64(padded.size()) ||
          !written.flush()) {
        return written.errorString();
      }
      source = QUrl::fromLocalFile(written.fileName());
    }
    effect->setSource(source);
    effect->play();
    return QString();
  };
}

}  // namespace loadout::ui
