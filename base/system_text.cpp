// The code page conversions of system_text.h: Windows' own functions there,
// nothing to convert where the system's code page is UTF-8.
#include "base/system_text.h"

#ifdef _WIN32
#include <windows.h>

#include <limits>
#endif

namespace korvel {

#ifdef _WIN32
namespace {

// Both directions go through UTF-16, Windows' own text form.
std::wstring toWide(std::string_view text, UINT codePage) {
  // Empty input returns at once: given a zero length, MultiByteToWideChar fails instead of
  // reporting zero.
  if (text.empty()) return {};
  // The Windows functions take lengths as int, so a longer text yields an empty result.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  const int size = static_cast<int>(text.size());
  // The first call, with no buffer, only measures; a failure returns 0 and so gives an empty
  // string, and the second call fills the sized buffer.
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (length > 0) MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string fromWide(const std::wstring& wide, UINT codePage) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  if (length > 0) WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace

std::string systemTextToUtf8(std::string_view text) { return fromWide(toWide(text, CP_ACP), CP_UTF8); }

std::string utf8ToSystemText(std::string_view text) { return fromWide(toWide(text, CP_UTF8), CP_ACP); }
#else
// Elsewhere the system's code page is UTF-8, so both directions copy the bytes unchanged.
std::string systemTextToUtf8(std::string_view text) { return std::string(text); }

std::string utf8ToSystemText(std::string_view text) { return std::string(text); }
#endif

std::filesystem::path pathFromUtf8(std::string_view text) {
  // Building from a u8string makes the path read the bytes as UTF-8 on every platform, not in the
  // narrow encoding a std::string would imply.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
  // u8string gives UTF-8 from the native form (UTF-16 on Windows), copied byte for byte since
  // char8_t strings do not convert implicitly.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace korvel
