#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vardeno {

// Paths handed to the platform are in the launcher's own form: relative to the current folder
// with backslashes as separators, or absolute for the settings file, whose folder is the
// system's answer (in the system's own form where that answer is Exact). Each implementation
// turns them into the system's form. Texts are bytes in the system code page, passed as they are.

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

struct WriteResult {
  bool ok = true;
  std::string path;    // the file that was to be written, in the system's form
  std::string reason;  // the system's words for the failure
  // The system refused this user access to the file or its folder (set by the Win32 layer).
  bool accessDenied = false;

  bool operator==(const WriteResult&) const = default;
};

// What the system says of the folder that holds the settings file.
struct SettingsFileFolderAnswer {
  enum class Kind {
    Named,    // `folder` names it, with or without a trailing backslash
    Unknown,  // the system could not tell
    TooLong,  // its name does not fit the room that the system's call gives it
    // `folder`, ending in its separator, is the system's own name for it, used exactly as it is:
    // a POSIX folder's name may end in spaces or hold backslashes.
    Exact,
  };
  Kind kind = Kind::Unknown;
  std::string folder;

  bool operator==(const SettingsFileFolderAnswer&) const = default;
};

// Where today's MAME is looked for besides "MAME.exe": its name on this system, and the places
// after the current folder, in their order ("PATH" for the folders that PATH names, else a
// folder's absolute path).
struct MameProgramSearch {
  std::string name;
  std::vector<std::string> placesAfterFolder;

  bool operator==(const MameProgramSearch&) const = default;
};

// The design's emulators take one command line: on POSIX split at its spaces, on Windows handed on
// as it is. Today's MAME takes arguments that each stay whole.
using CommandLineText = std::string;
using ArgumentList = std::vector<std::string>;

struct ProgramStart {
  // A file of the current folder, or an absolute path, in the launcher's form.
  std::string program;
  // Its first word or element is the program's name.
  std::variant<CommandLineText, ArgumentList> command;
  // The file, in the system's form, that takes the program's standard output and error, replaced
  // at each start; empty: discarded.
  std::string outputFile;
  // How long its end is watched for (see StartedProgram::WaitForEnd).
  std::chrono::milliseconds watchFor{0};
  // On Windows: a console program, started without a console window. Else maximised with the
  // focus where the system has such a notion.
  bool consoleProgram = false;
};

// Takes one piece of a program's output; false: nothing more is wanted.
using OutputTaker = std::function<bool(std::string_view piece)>;
// What StreamProgramOutput hands on: the standard output alone, or the standard error with it in
// one stream, in the order written (today's MAME tells of a ZIP that it cannot read on its
// standard error).
enum class OutputStreams { Output, OutputAndError };

struct ProgramEnd {
  int status = 0;  // the exit status, or the signal's number when `signalled`
  bool signalled = false;
  // The end of what the program wrote to its output file: at most kOutputTailLimit bytes.
  std::string outputTail;
  // From its start to its end.
  std::chrono::milliseconds ranFor{0};
};

inline constexpr std::size_t kOutputTailLimit = std::size_t{64} << 10;

// A program that was started; it goes on running when this is destroyed and when the launcher
// ends, and is never left as a zombie.
class StartedProgram {
 public:
  virtual ~StartedProgram() = default;
  // Blocks, at most the start's watchFor from its start, until the program ends: its end when it
  // ended within that time, else nothing. May be called from any thread, once.
  virtual std::optional<ProgramEnd> WaitForEnd() = 0;
};

// What StartProgram gives: the program that it started, or nothing and the system's words for
// why it could not start it.
struct StartResult {
  std::unique_ptr<StartedProgram> program;
  std::string failure;
};

// Reads files and keeps no state, so that threads besides the GUI thread may share it: what
// the picture decodes are given, rather than the whole platform.
class FileReader {
 public:
  virtual ~FileReader() = default;

  // Opens the file once without blocking, and reads at most `limit` bytes of it when the opened
  // file is a regular file: a FIFO, a device or a folder in its place could hold the launcher.
  // Nothing when it cannot be opened, is not a regular file, or the read fails.
  virtual std::optional<std::string> ReadRegularFile(const std::string& path,
                                                     std::size_t limit) const = 0;
};

class Platform : public FileReader {
 public:
  ~Platform() override = default;

  // Opens the file for reading and closes it at once: the existence test of every caller. This,
  // FindMameProgram and ProgramIdentity may be called from any thread.
  virtual ProbeResult ProbeFile(const std::string& path, CaseMatch match) = 0;

  // Looks for a file without opening it: `folder` as it is, each part of `name` (parts separated
  // by backslashes) also under another case where the file system tells case apart, the exact
  // name winning. Unlike ProbeFile, a folder missing on the way means not found. Returns the
  // path as found, in the launcher's form.
  virtual std::optional<std::string> FindFile(const std::string& folder,
                                              const std::string& name) = 0;

  // Visits the entries of a folder, hidden and system entries left out ("." and ".." may come).
  // Returns false when the folder cannot be read; the entries visited until then stay visited.
  // Keeps no state in the platform, so the start may list on a thread of its own while another
  // thread reads files through the same platform.
  virtual bool ListFolder(const std::string& folder, const EntryVisitor& visit) = 0;

  // Writes the lines, each ended by CR LF, replacing the file whole. The old file survives any
  // failure: the new one is written beside it and moved over it only when complete. On POSIX a
  // symbolic link is followed to the file it names, whose mode bits stay; a folder that takes no
  // new file, with a file in it that can be written, has the file rewritten in place.
  virtual WriteResult WriteLines(const std::string& path,
                                 const std::vector<std::string>& lines) = 0;

  // Starts the program and returns at once. An output file that cannot be made is no reason not
  // to start: the output is then discarded.
  virtual StartResult StartProgram(const ProgramStart& start) = 0;

  // Runs the program and waits, at most `limit`, for it to end, away from the windows' thread:
  // its standard output when it ended by itself with status 0, else nothing. A program still
  // running at the limit, or when the launcher ends, is ended with what it started.
  virtual std::optional<std::string> ProgramOutput(const std::string& program,
                                                   const std::vector<std::string>& arguments,
                                                   std::chrono::milliseconds limit,
                                                   std::size_t byteLimit) = 0;

  // Runs the program as ProgramOutput does, handing its `streams` to `take` piece by piece as
  // they come, so that a long answer is never held whole; `take` returning false ends the
  // program. While the program writes nothing, `take` is handed an empty piece once a second, so
  // that it may end a silent program too. Its exit status when it ended by itself within `limit`
  // (on POSIX a program that could not be started ends with 127); nothing when it could not be
  // started on Windows, was ended, or ended by a signal.
  virtual std::optional<int> StreamProgramOutput(const std::string& program,
                                                 const std::vector<std::string>& arguments,
                                                 std::chrono::milliseconds limit,
                                                 const OutputTaker& take,
                                                 OutputStreams streams) = 0;

  // Today's MAME where the system keeps it when the folder has no "MAME.exe": on POSIX an
  // executable "mame" of the current folder, in any case, then "mame" on PATH, then in the
  // folders of a packaged MAME (/usr/games, /usr/local/games); on Windows "mame64.exe" of the
  // current folder. The path in the launcher's form.
  virtual std::optional<std::string> FindMameProgram() = 0;
  // Where FindMameProgram looks, to tell the user when it found nothing.
  virtual MameProgramSearch MameProgramSearched() const = 0;

  // What tells one program file from another and from its own older versions: path, the file's
  // identity on its file system (inode and device; volume and file index), size, modification and
  // change time. Nothing when it cannot be read.
  virtual std::optional<std::string> ProgramIdentity(const std::string& program) = 0;

  // The absolute path, in the system's form, of a path in the launcher's form.
  virtual std::string AbsolutePath(const std::string& path) = 0;

  // The launcher's folder in the user's cache folder, in the system's form and ending in its
  // separator; it exists once this returns where a save makes no folder (Windows). Empty when
  // the system names none.
  virtual std::string UserCacheFolder() = 0;

  // The launcher's own settings folder, where the folder used last is remembered too
  // ($XDG_CONFIG_HOME/vardeno/, %APPDATA%\vardeno\), in the system's form and ending in its
  // separator; it exists once this returns. Empty when the system names none.
  virtual std::string UserSettingsFolder() = 0;

  // The folder of the settings file: the Windows folder on Windows, the user's configuration
  // folder elsewhere. A folder that is named exists once this returns, as the Windows folder
  // always does, so that a first run can create its settings file there.
  virtual SettingsFileFolderAnswer SettingsFileFolder() const = 0;

  // Ends the program at once with `exitStatus`; an emulator that was started keeps running.
  virtual void EndProgram(int exitStatus) = 0;

  // The clock that the launcher's moments are measured by: steady, as the system's steady clock.
  virtual std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
};

// The implementation for the system that this program is built for.
std::unique_ptr<Platform> CreateSystemPlatform();

}  // namespace vardeno
