// Qt Multimedia's QSoundEffect, made once and kept by the window: loading a new source stops the
// sound playing.
#include <QSoundEffect>
#include <QUrl>

#include "ui/sound_player.h"

namespace loadout::ui {

SoundPlay NewSoundPlayer(QObject* owner) {
  auto* effect = new QSoundEffect(owner);
  return [effect](const std::string& nativePath) {
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(nativePath)));
    effect->play();
    return QString();
  };
}

}  // namespace loadout::ui
