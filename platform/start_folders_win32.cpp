#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "emulator_programs.h"
#include "start_folders.h"

namespace vardeno {
namespace {

// Older launchers remembered the folder in the code page: a name that is no UTF-8 is read so.
std::wstring Wide(const std::string& name) {
  UINT codePage = CP_UTF8;
  const auto length = static_cast<int>(name.size());
  int size = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, name.data(), length, nullptr, 0);
  if (size == 0 && !name.empty()) {
    codePage = CP_ACP;
    size = ::MultiByteToWideChar(codePage, 0, name.data(), length, nullptr, 0);
  }
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(codePage, 0, name.data(), length, wide.data(), size);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
  return utf8;
}

std::wstring Inside(std::wstring folder, std::wstring_view name) {
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') {
    folder += L'\\';
  }
  return folder.append(name);
}

std::string SystemReason(DWORD error) {
  char* text = nullptr;
  const DWORD size = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = size == 0 ? "error " + std::to_string(error) : std::string(text, size);
  ::LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) {
    reason.pop_back();
  }
  return reason;
}

}  // namespace

std::string LastFolderFile() {
  const char* roaming = std::getenv("APPDATA");
  if (roaming == nullptr || roaming[0] == '\0') {
    return {};
  }
  const std::string folder = std::string(roaming) + "\\vardeno";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\last-folder.txt";
}

std::optional<std::string> UsualEmulatorFolder() {
  return std::nullopt;
}

bool IsEmulatorFolder(const std::string& folder) {
  const std::wstring wide = Wide(folder);
  const DWORD roms = ::GetFileAttributesW(Inside(wide, L"roms").c_str());
  if (roms != INVALID_FILE_ATTRIBUTES && (roms & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return true;
  }
  WIN32_FIND_DATAW entry{};
  const HANDLE find = ::FindFirstFileW(Inside(wide, L"*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) {
    return false;
  }
  bool found = false;
  do {
    found = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            IsEmulatorProgramName(Utf8(entry.cFileName));
  } while (!found && ::FindNextFileW(find, &entry));
  ::FindClose(find);
  return found;
}

std::optional<std::string> EnterFolder(const std::string& folder) {
  if (!::SetCurrentDirectoryW(Wide(folder).c_str())) {
    return SystemReason(::GetLastError());
  }
  return std::nullopt;
}

std::optional<std::string> CurrentFolder() {
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  std::wstring name(size, L'\0');
  const DWORD written = ::GetCurrentDirectoryW(size, name.data());
  if (size == 0 || written == 0 || written >= size) {
    return std::nullopt;
  }
  name.resize(written);
  return Utf8(name);
}

}  // namespace vardeno
