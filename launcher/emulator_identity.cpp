#include "emulator_identity.h"

#include <utility>

#include "platform/emulator_programs.h"

namespace vardeno {

std::optional<FoundProgram> EmulatorIdentity::FindProgramIn(Platform& platform, Emulator emulator) {
  const std::string_view program = emulator == Emulator::Mame32 ? kMame32Program : kMameProgram;
  const ProbeResult probe = platform.ProbeFile(std::string(program), CaseMatch::AnyCase);
  std::optional<std::string> path;
  if (!probe.missing) {
    path = probe.path;
  } else if (emulator == Emulator::Mame) {
    path = platform.FindMameProgram();
  }
  if (!path) {
    return std::nullopt;
  }
  std::optional<std::string> identity = platform.ProgramIdentity(*path);
  return FoundProgram{.path = std::move(*path), .identity = std::move(identity)};
}

// Even finding the program is done away from the windows: in a folder of tens of thousands of
// games it lists them all.
void EmulatorIdentity::LearnMame() {
  background_.Run([this, &platform = platform_] {
    std::optional<FoundProgram> program = FindProgramIn(platform, Emulator::Mame);
    return [this, program = std::move(program)] {
      if (program && program->identity) {
        LearnAbout(*program);
      }
    };
  });
}

std::optional<bool> EmulatorIdentity::KnownTodaysMame(const std::string& identity) const {
  const auto known = todaysMame_.find(identity);
  return known == todaysMame_.end() ? std::nullopt : std::optional<bool>(known->second.has_value());
}

void EmulatorIdentity::LearnAbout(const FoundProgram& program) {
  const auto known = todaysMame_.find(*program.identity);
  if (known == todaysMame_.end()) {
    AskWhichMame(program);
  } else if (known->second) {
    ReadTitles(program);
    listener_.TodaysMameKnown(program, *known->second);
  }
}

void EmulatorIdentity::AskWhichMame(const FoundProgram& program) {
  if (!asking_.insert(*program.identity).second) {
    return;
  }
  background_.Run([this, program, &platform = platform_] {
    std::optional<std::string> answer =
        platform.ProgramOutput(program.path, {"-version"}, kVersionLimit, kVersionByteLimit);
    if (answer && !IsTodaysMameVersion(*answer)) {
      answer.reset();
    }
    return [this, program, answer = std::move(answer)] { Answered(program, answer); };
  });
}

void EmulatorIdentity::Answered(const FoundProgram& program,
                                const std::optional<std::string>& answer) {
  const std::string& identity = *program.identity;
  asking_.erase(identity);
  todaysMame_[identity] = answer;
  if (answer) {
    ReadTitles(program);
    listener_.TodaysMameKnown(program, *answer);
  }
  listener_.ProgramAnswered(program, answer.has_value());
}

void EmulatorIdentity::ReadTitles(const FoundProgram& program) {
  if (titlesIdentity_ == *program.identity) {
    return;
  }
  titlesIdentity_ = *program.identity;
  titles_.reset();
  background_.Run([this, program, &platform = platform_] {
    const std::optional<std::string> listing =
        platform.ProgramOutput(program.path, {"-listfull"}, kTitlesLimit, kTitlesByteLimit);
    auto titles =
        std::make_shared<const GameTitles>(listing ? ParseTitles(*listing) : GameTitles{});
    return [this, identity = *program.identity, titles = std::move(titles)]() mutable {
      TitlesRead(identity, std::move(titles));
    };
  });
}

void EmulatorIdentity::TitlesRead(const std::string& identity,
                                  std::shared_ptr<const GameTitles> titles) {
  if (identity == titlesIdentity_) {
    titles_ = std::move(titles);
    listener_.TitlesChanged();
  }
}

void EmulatorIdentity::ForgetQuestions() {
  asking_.clear();
  if (!titles_) {
    titlesIdentity_.clear();
  }
}

std::string EmulatorIdentity::TitleIn(const GameTitles* titles, const std::string& game) {
  if (titles == nullptr) {
    return {};
  }
  const auto found = titles->find(TitleKey(game));
  return found == titles->end() ? std::string{} : found->second;
}

}  // namespace vardeno
