#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardeno {

// Paths handed to the platform are in the launcher's own form: relative to the current folder
// (or absolute, for the settings file) with backslashes as separators. Each implementation turns
// them into the system's form. Texts are bytes in the system code page, passed as they are.

enum class CaseMatch {
  Exact,
  // On a file system that tells case apart, a file that is not there exactly may be found under
  // another case inside its folder; the exact name wins when both exist.
  AnyCase,
};

struct ProbeResult {
  // Missing only when the folder exists and the file is not in it; every other failure of the
  // open (a missing folder on the way, no access, a sharing conflict) counts as present.
  bool missing = false;
  // The path as found, in the launcher's form: the probed path itself unless another case matched.
  std::string path;
};

// Called once per folder entry; `isFolder` comes from the listing itself.
using EntryVisitor = std::function<void(std::string_view name, bool isFolder)>;
// Called once per line, line end removed; returning false stops the reading.
using LineVisitor = std::function<bool(std::string_view line)>;

// A settings file is a few hundred bytes; what lies past this is never read.
inline constexpr std::size_t kReadLinesLimit = std::size_t{1} << 20;

struct WriteResult {
  bool ok = true;
  std::string path;    // the file that was to be written, in the system's form
  std::string reason;  // the system's words for the failure
  // The system refused this user access to the file or its folder (set by the Win32 layer).
  bool accessDenied = false;

  bool operator==(const WriteResult&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Opens the file for reading and closes it at once: the existence test of every caller.
  virtual ProbeResult ProbeFile(const std::string& path, CaseMatch match) = 0;

  // Looks for a file without opening it: `folder` as it is, each part of `name` (parts separated
  // by backslashes) also under another case where the file system tells case apart, the exact
  // name winning. Unlike ProbeFile, a folder missing on the way means not found. Returns the
  // path as found, in the launcher's form.
  virtual std::optional<std::string> FindFile(const std::string& folder,
                                              const std::string& name) = 0;

  // Visits the entries of a folder, hidden and system entries left out ("." and ".." may come).
  // Returns false when the folder cannot be read; the entries visited until then stay visited.
  virtual bool ListFolder(const std::string& folder, const EntryVisitor& visit) = 0;

  // Opens the file once without blocking, and reads at most `limit` bytes of it when the opened
  // file is a regular file: a FIFO, a device or a folder in its place could hold the launcher.
  // Nothing when it cannot be opened, is not a regular file, or the read fails.
  virtual std::optional<std::string> ReadRegularFile(const std::string& path,
                                                     std::size_t limit) = 0;

  // Reads a text file line by line; lines end in CR LF or LF, the last one may have no line end.
  // Only the lines within the first kReadLinesLimit bytes count, their line ends may lie just
  // past it; a line cut by the limit is dropped.
  // Returns false when the file cannot be opened or read, or is not a regular file.
  virtual bool ReadLines(const std::string& path, const LineVisitor& visit) = 0;

  // Writes the lines, each ended by CR LF, replacing the file whole. The old file survives any
  // failure: the new one is written beside it and moved over it only when complete. On POSIX a
  // symbolic link is followed to the file it names, whose mode bits stay; a folder that takes no
  // new file, with a file in it that can be written, has the file rewritten in place.
  virtual WriteResult WriteLines(const std::string& path,
                                 const std::vector<std::string>& lines) = 0;

  // Starts `program` (a file of the current folder) with `commandLine`, whose first word is the
  // program's name; maximised with the focus where the system has such a notion. Never waits.
  virtual bool StartProgram(const std::string& program, const std::string& commandLine) = 0;

  // Behaves as GetWindowsDirectoryA: writes the folder and a NUL into `buffer` and returns the
  // length without the NUL; when the folder does not fit, leaves the buffer as it was and returns
  // the size needed; 0 on failure.
  virtual int WindowsDirectory(char* buffer, int size) = 0;

  // The system's form of a path in the launcher's form, for code that opens files itself.
  virtual std::string NativePath(const std::string& path) = 0;

  // Ends the program at once with `exitStatus`; an emulator that was started keeps running.
  virtual void EndProgram(int exitStatus) = 0;
};

// The implementation for the system that this program is built for.
std::unique_ptr<Platform> CreateSystemPlatform();

}  // namespace vardeno
