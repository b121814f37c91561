#include "start_folder.h"

#include <cstdio>

#include "platform/start_folders.h"

namespace vardeno {
namespace {

// A folder's name is a few hundred bytes; a file far larger is none of the launcher's.
constexpr std::size_t kLastFolderFileLimit = std::size_t{1} << 16;

}  // namespace

StartFolder ChooseStartFolder(const StartFolderFacts& facts) {
  if (facts.isEmulatorFolder(".")) {
    return {};
  }
  if (facts.lastFolderFile) {
    if (std::optional<std::string> remembered = RememberedFolder(*facts.lastFolderFile);
        remembered && facts.isEmulatorFolder(*remembered)) {
      return {.folder = std::move(remembered)};
    }
  }
  if (facts.usualFolder && facts.isEmulatorFolder(*facts.usualFolder)) {
    return {.folder = facts.usualFolder};
  }
  return {.folder = std::nullopt, .toBeChosen = true};
}

std::optional<std::string> RememberedFolder(std::string_view lastFolderFile) {
  std::string_view folder = lastFolderFile;
  if (folder.ends_with("\r\n")) {
    folder.remove_suffix(2);
  } else if (folder.ends_with('\n')) {
    folder.remove_suffix(1);
  }
  if (folder.empty()) {
    return std::nullopt;
  }
  return std::string(folder);
}

bool EnterStartFolder(const FileReader& files) {
  const std::string file = LastFolderFile();
  const StartFolder start = ChooseStartFolder({
      .isEmulatorFolder = IsEmulatorFolder,
      .lastFolderFile =
          file.empty() ? std::nullopt : files.ReadRegularFile(file, kLastFolderFileLimit),
      .usualFolder = UsualEmulatorFolder(),
  });
  if (start.folder && EnterFolder(*start.folder)) {
    return true;  // it was there a moment ago, and can no longer be entered
  }
  return start.toBeChosen;
}

void RememberEmulatorFolder(Platform& platform) {
  const std::string file = LastFolderFile();
  const std::optional<std::string> folder = CurrentFolder();
  if (file.empty() || !folder || !IsEmulatorFolder(".")) {
    return;
  }
  // Most starts are in the folder of the last one: rewriting the same line would cost every
  // start two waits for the disk.
  if (platform.ReadRegularFile(file, kLastFolderFileLimit) == *folder + "\r\n") {
    return;
  }
  const WriteResult result = platform.WriteLines(file, {*folder});
  if (!result.ok) {
    std::fprintf(stderr,
                 "vardeno: the emulator folder is not remembered for the next start: %s: %s\n",
                 result.path.c_str(), result.reason.c_str());
  }
}

}  // namespace vardeno
