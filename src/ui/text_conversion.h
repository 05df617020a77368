// The core holds paths and names in UTF-8, and what it reads from the game's files as the bytes
// they are (the system's code page); Qt's strings are UTF-16.
#pragma once

#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <string>
#include <string_view>

namespace loadout::ui {

inline QString FromBytes(const std::string& bytes) {
  // ASCII reads the same in every code page, and widening it costs a fraction of the code page
  // converter; start-up converts thousands of variant names.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  return utf8.hasError() ? QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size())) : text;
}

// The tool's own texts, which are UTF-8.
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string ToBytes(const QString& text) {
  return text.toUtf8().toStdString();
}

}  // namespace loadout::ui
