// Stands in for the emulator in the tests. Started on a game, it writes the arguments it received,
// one per line, into "emulator-args.txt" and its process id into "emulator-pid.txt" in its
// current folder, prints VARDENO_STAND_IN_PRINT (or a megabyte when that is "megabyte"), stays
// alive for as many seconds as VARDENO_STAND_IN_SECONDS asks, and ends with the status
// VARDENO_STAND_IN_STATUS (0 unless set).
//
// It plays today's MAME when VARDENO_STAND_IN_VERSION is set: "-version" prints that, and
// "-listfull" prints a short list of machines; "hang" as the version makes "-version" hang. As an
// old emulator it answers them with nothing, and records neither as a start.
//
// "-listxml", with or without names, prints the file that VARDENO_STAND_IN_LISTXML names and ends
// with VARDENO_STAND_IN_STATUS, or is killed at the end when that is "killed"; each such run
// appends its arguments, on one line, to "listxml-runs.txt" in its current folder.
//
// "-rompath FOLDER -verifyroms NAMES" checks FOLDER/NAME.zip as today's MAME would: a file that
// begins with "PK" is good, one that holds "best" best available, "bad" bad with a line of a
// missing file, any other no ZIP ("couldn't find ECD" on standard error, no verdict); a missing
// file is not mentioned, and a name that begins with "nosuch" is no machine (status 5, nothing
// checked). VARDENO_STAND_IN_VERIFY "killed" is killed after the first verdict, "silent" writes
// nothing, "hang" hangs. Each run appends its names, on one line, to "verifyroms-runs.txt".

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#define CURRENT_PROCESS_ID() GetCurrentProcessId()
#else
#include <unistd.h>
#define CURRENT_PROCESS_ID() getpid()
#endif

namespace {

// Written under another name first, so a reader never sees half a file.
void WriteWhole(const std::string& name, const std::string& text) {
  { std::ofstream(name + ".part", std::ios::binary) << text; }
  std::rename((name + ".part").c_str(), name.c_str());
}

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : value;
}

constexpr std::string_view kListing =
    "Name:             Description:\n"
    "galaga            \"Galaga (Namco rev. B)\"\n"
    "pacman            \"Pac-Man (Midway)\"\n"
    "sf2ce             \"Street Fighter II': Champion Edition (street fighter 2' 920513 etc)\"\n";

// -version and -listfull: true when `argument` is one of them.
bool Answer(std::string_view argument) {
  const std::string version = Setting("VARDENO_STAND_IN_VERSION");
  if (argument == "-version") {
    if (version == "hang") {
      std::this_thread::sleep_for(std::chrono::hours(1));
    }
    if (!version.empty()) {
      std::printf("%s\n", version.c_str());
    }
    return true;
  }
  if (argument == "-listfull") {
    if (!version.empty()) {
      std::fwrite(kListing.data(), 1, kListing.size(), stdout);
    }
    return true;
  }
  return false;
}

// Ends as a program that was killed: what it wrote is out, and no status is its own.
[[noreturn]] void KillSelf() {
  std::fflush(stdout);
#ifdef _WIN32
  TerminateProcess(GetCurrentProcess(), 9);
#else
  std::raise(SIGKILL);
#endif
  std::abort();
}

int AnswerListXml(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    line += (i > 1 ? " " : "") + std::string(argv[i]);
  }
  std::ofstream("listxml-runs.txt", std::ios::app | std::ios::binary) << line << '\n';
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the answer's bytes as they are, as MAME writes them
#endif
  if (const std::string file = Setting("VARDENO_STAND_IN_LISTXML"); !file.empty()) {
    std::ifstream answer(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(answer)), std::istreambuf_iterator<char>());
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }
  const std::string status = Setting("VARDENO_STAND_IN_STATUS");
  if (status == "killed") {
    KillSelf();
  }
  return std::atoi(status.c_str());
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Tells of one set as -verifyroms does; true when it was found bad.
bool VerifySet(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name + ".zip";
  if (!std::ifstream(path).good()) {
    return false;
  }
  const std::string text = FileText(path);
  if (text.starts_with("PK")) {
    std::printf("romset %s is good\n", name.c_str());
  } else if (text == "best") {
    std::printf("romset %s is best available\n", name.c_str());
  } else if (text == "bad") {
    std::printf("%-12s: %s.1 (16 bytes) - NOT FOUND\n", name.c_str(), name.c_str());
    std::printf("romset %s is bad\n", name.c_str());
    return true;
  } else {
    for (int i = 0; i < 2; ++i) {
      std::fprintf(stderr, "unzip: %s couldn't find ECD\n", path.c_str());
    }
  }
  std::fflush(nullptr);
  return false;
}

int AnswerVerifyRoms(int argc, char** argv) {
  std::string line;
  for (int i = 4; i < argc; ++i) {
    line += (i > 4 ? " " : "") + std::string(argv[i]);
  }
  std::ofstream("verifyroms-runs.txt", std::ios::app | std::ios::binary) << line << '\n';
  const std::string mode = Setting("VARDENO_STAND_IN_VERIFY");
  if (mode == "hang") {
    std::this_thread::sleep_for(std::chrono::hours(1));
  }
  if (mode == "silent") {
    return 0;
  }
  for (int i = 4; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with("nosuch")) {
      std::fprintf(stderr, "No matching systems found for '%s'\n", argv[i]);
      return 5;
    }
  }
  bool anyBad = false;
  for (int i = 4; i < argc; ++i) {
    anyBad = VerifySet(argv[2], argv[i]) || anyBad;
    if (mode == "killed") {
      KillSelf();
    }
  }
  return anyBad ? 2 : 0;
}

void Print(const std::string& text) {
  if (text == "megabyte") {
    const std::string line(99, 'x');
    for (int i = 0; i < 10486; ++i) {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fprintf(stderr, "the last line of a megabyte\n");
  } else if (!text.empty()) {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && Answer(argv[1])) {
    return 0;
  }
  if (argc >= 2 && std::string_view(argv[1]) == "-listxml") {
    return AnswerListXml(argc, argv);
  }
  if (argc >= 4 && std::string_view(argv[1]) == "-rompath" &&
      std::string_view(argv[3]) == "-verifyroms") {
    return AnswerVerifyRoms(argc, argv);
  }
  std::string arguments;
  for (int i = 0; i < argc; ++i) {
    arguments += std::string(argv[i]) + '\n';
  }
  WriteWhole("emulator-pid.txt", std::to_string(CURRENT_PROCESS_ID()));
  WriteWhole("emulator-args.txt", arguments);
  Print(Setting("VARDENO_STAND_IN_PRINT"));
  if (const std::string seconds = Setting("VARDENO_STAND_IN_SECONDS"); !seconds.empty()) {
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(seconds.c_str())));
  }
  return std::atoi(Setting("VARDENO_STAND_IN_STATUS").c_str());
}
