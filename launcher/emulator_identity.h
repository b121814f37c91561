#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "background_work.h"
#include "choices.h"
#include "platform/platform.h"
#include "todays_mame.h"

namespace vardeno {

// An emulator's program file as found, and what tells it from other files and its own older
// versions; a file without an identity is never asked anything.
struct FoundProgram {
  std::string path;
  std::optional<std::string> identity;
};

// Which emulator program is there and what it is: found in the emulator folder (or where the
// system keeps today's MAME), asked once per program file whether it is today's MAME, and, when
// it is, asked for its games' titles.
class EmulatorIdentity {
 public:
  // Told on the windows' thread when an answer has come in.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void ProgramAnswered(const FoundProgram& program, bool todaysMame) = 0;
    // The program has answered, now or before, as today's MAME, with this "-version" answer.
    virtual void TodaysMameKnown(const FoundProgram& program, const std::string& versionAnswer) = 0;
    virtual void TitlesChanged() = 0;
  };

  EmulatorIdentity(Platform& platform, BackgroundRunner& background, Listener& listener)
      : platform_(platform), background_(background), listener_(listener) {}
  EmulatorIdentity(const EmulatorIdentity&) = delete;
  EmulatorIdentity& operator=(const EmulatorIdentity&) = delete;

  // Finds today's MAME away from the windows and learns what it is, ahead of START.
  void LearnMame();
  // Whether the program with this identity is today's MAME, once it has answered.
  std::optional<bool> KnownTodaysMame(const std::string& identity) const;
  // Asks the program for its version unless it is being asked already.
  void AskWhichMame(const FoundProgram& program);
  // The questions still being asked will not be answered: they are asked again when next needed.
  void ForgetQuestions();
  // The titles that today's MAME gives the games; none until it has told them.
  const std::shared_ptr<const GameTitles>& Titles() const { return titles_; }
  // The game's title in `titles` (UTF-8); empty when it holds none.
  static std::string TitleIn(const GameTitles* titles, const std::string& game);

  // Uses the platform only, so that it may run away from the windows' thread.
  static std::optional<FoundProgram> FindProgramIn(Platform& platform, Emulator emulator);

 private:
  void LearnAbout(const FoundProgram& program);
  void Answered(const FoundProgram& program, const std::optional<std::string>& answer);
  void ReadTitles(const FoundProgram& program);
  void TitlesRead(const std::string& identity, std::shared_ptr<const GameTitles> titles);

  Platform& platform_;
  BackgroundRunner& background_;
  Listener& listener_;
  // By program identity: its "-version" answer when it is today's MAME, nothing when it is an
  // old emulator; and those being asked.
  std::map<std::string, std::optional<std::string>> todaysMame_;
  std::set<std::string> asking_;
  std::string titlesIdentity_;
  std::shared_ptr<const GameTitles> titles_;
};

}  // namespace vardeno
