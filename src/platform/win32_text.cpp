// Paths between the core's UTF-8 and the Windows API's UTF-16, and the system's words for errors.
#include "platform/text.h"
#include "platform/win32_shared.h"

namespace loadout::platform {

std::wstring Wide(const std::string& utf8) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text returns early.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // The first call measures and the second writes. The length is passed explicitly, so no
  // terminating null is counted, unlike in Utf8 with -1.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string Utf8(const wchar_t* wide, int length) {
  if (length == 0 || (length < 0 && *wide == L'\0')) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), n, nullptr, nullptr);
  // A length of -1 counts the terminating null too.
  if (length < 0 && !utf8.empty()) utf8.pop_back();
  return utf8;
}

// Names that differ only in case get the same key. The invariant locale keeps the key the same
// whatever the user's language settings are.
std::string NameCaseKey(std::string_view name) {
  const std::wstring wide = Wide(std::string(name));
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), size, nullptr, 0,
                              nullptr, nullptr, 0);
  std::wstring upper(static_cast<std::size_t>(n), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), size, upper.data(), n, nullptr,
                nullptr, 0);
  return Utf8(upper.data(), n);
}

std::string Reason(unsigned long error) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence the
  // cast; LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as there
  // are no arguments to fill them.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // A code the system has no words for still gives a usable reason, such as "error 12345".
  std::string out =
      n > 0 && text != nullptr ? Utf8(text, static_cast<int>(n)) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  return TrimReason(out);
}

}  // namespace loadout::platform
