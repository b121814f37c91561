#pragma once

// What the Win32 platform's files share: the handles of the system, the path helpers, and the
// operations that each file implements for Win32Platform. Names and texts go through the ANSI
// functions, so that they stay in the system code page as the launcher keeps them.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform.h"
#include "unique_handle.h"

namespace vardeno::win32 {

struct FileHandleTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE handle) { return ::CloseHandle(handle) != 0; }
};
using FileHandle = UniqueHandle<FileHandleTraits>;

struct FindHandleTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE handle) { return ::FindClose(handle) != 0; }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The system's words for an error.
std::string SystemReason(DWORD error);

// The folder part of a path, with its backslash ("" for a bare name).
std::string FolderPart(const std::string& path);

// The full path of a file of the current folder, so that Windows never looks for the program in
// the launcher's own folder, the system folders or PATH.
std::string FullPath(const std::string& path);

// win32_files.cpp
ProbeResult ProbeFile(const std::string& path);
std::optional<std::string> FindFile(const std::string& folder, const std::string& name);
bool ListFolder(const std::string& folder, const EntryVisitor& visit);
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit);

// win32_save.cpp
WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines);

// win32_programs.cpp
StartResult StartProgram(const ProgramStart& start);
std::optional<std::string> ProgramOutput(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit, std::size_t byteLimit);
std::optional<int> StreamProgramOutput(const std::string& program,
                                       const std::vector<std::string>& arguments,
                                       std::chrono::milliseconds limit, const OutputTaker& take,
                                       OutputStreams streams);
std::optional<std::string> FindMameProgram();
std::optional<std::string> ProgramIdentity(const std::string& program);

}  // namespace vardeno::win32
