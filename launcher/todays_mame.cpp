#include "todays_mame.h"

#include <algorithm>

namespace vardeno {
namespace {

std::string_view FirstLine(std::string_view text) {
  const auto end = text.find_first_of("\r\n");
  return text.substr(0, end);
}

// Skips digits from `at`; returns where they end, or npos when there are none.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
  const std::size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    ++at;
  }
  return at == start ? std::string_view::npos : at;
}

std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

char LowerCaseAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

}  // namespace

bool IsTodaysMameVersion(std::string_view answer) {
  const std::string_view line = TrimSpaces(FirstLine(answer));
  std::size_t at = SkipDigits(line, 0);
  if (at == std::string_view::npos || at >= line.size() || line[at] != '.') {
    return false;
  }
  at = SkipDigits(line, at + 1);
  if (at == std::string_view::npos) {
    return false;
  }
  const std::string_view build = line.substr(at);
  return build.starts_with(" (") && build.ends_with(')');
}

GameTitles ParseTitles(std::string_view listing) {
  GameTitles titles;
  std::size_t start = 0;
  while (start < listing.size()) {
    auto end = listing.find('\n', start);
    if (end == std::string_view::npos) {
      end = listing.size();
    }
    std::string_view line = listing.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    const auto space = line.find(' ');
    const auto open = line.find('"');
    if (space == 0 || space == std::string_view::npos || open == std::string_view::npos ||
        open < space || !line.ends_with('"') || open + 1 >= line.size()) {
      continue;  // the heading, or not a machine's line
    }
    titles.emplace(TitleKey(line.substr(0, space)),
                   std::string(line.substr(open + 1, line.size() - open - 2)));
  }
  return titles;
}

std::string TitleKey(std::string_view game) {
  std::string key(game);
  std::transform(key.begin(), key.end(), key.begin(), LowerCaseAscii);
  return key;
}

std::vector<std::string> LastLines(std::string_view output, std::size_t count) {
  std::vector<std::string> lines;
  std::size_t end = output.size();
  while (end > 0 && lines.size() < count) {
    const auto newline = output.rfind('\n', end - 1);
    const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
    std::string_view line = output.substr(start, end - start);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (!TrimSpaces(line).empty()) {
      lines.emplace_back(line);
    }
    end = newline == std::string_view::npos ? 0 : newline;
  }
  std::reverse(lines.begin(), lines.end());
  return lines;
}

bool FailedToRun(const ProgramEnd& end) {
  return end.signalled ? end.ranFor < kRunningMoment : end.status != 0;
}

std::string EmulatorFailureText(const std::string& game, const std::string& program,
                                const ProgramEnd& end) {
  std::string text = game + " did not run: " + program +
                     (end.signalled ? " was ended by signal " : " ended with status ") +
                     std::to_string(end.status) + ".";
  for (const std::string& line : LastLines(end.outputTail, kToldLines)) {
    text += '\n' + line;
  }
  return text;
}

std::string StartFailureText(const std::string& game, const std::string& program,
                             const std::string& failure) {
  return game + " did not run: " + program + " could not be started.\n" + failure;
}

bool TakenForAnOption(std::string_view game) {
  return game.starts_with('-');
}

std::string TakenForAnOptionText(const std::string& game, const std::string& program) {
  return game + " was not started: " + program +
         " would take a name that begins with \"-\" for one of its options, and none of its "
         "games' names begins so.";
}

}  // namespace vardeno
