// The core's strings are bytes in the system's code page; Qt's are UTF-16.
#pragma once

#include <QString>
#include <algorithm>
#include <string>
#include <string_view>

namespace loadout::ui {

inline QString FromBytes(const std::string& bytes) {
  // ASCII reads the same in every code page, and widening it costs a fraction of the code page
  // converter; start-up converts thousands of variant names.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size()))
               : QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
}

// The tool's own texts, which are UTF-8.
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string ToBytes(const QString& text) {
  return text.toLocal8Bit().toStdString();
}

}  // namespace loadout::ui
