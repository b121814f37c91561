#pragma once

#include <memory>
#include <utility>

#include "platform.h"

namespace vardeno {

// Passes every call on to another platform: the base of a layer that changes only a few of them.
class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(std::unique_ptr<Platform> inner) : inner_(std::move(inner)) {}

  ProbeResult ProbeFile(const std::string& path, CaseMatch match) override {
    return inner_->ProbeFile(path, match);
  }
  std::optional<std::string> FindFile(const std::string& folder, const std::string& name) override {
    return inner_->FindFile(folder, name);
  }
  bool ListFolder(const std::string& folder, const EntryVisitor& visit) override {
    return inner_->ListFolder(folder, visit);
  }
  std::optional<std::string> ReadRegularFile(const std::string& path,
                                             std::size_t limit) const override {
    return inner_->ReadRegularFile(path, limit);
  }
  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    return inner_->WriteLines(path, lines);
  }
  StartResult StartProgram(const ProgramStart& start) override {
    return inner_->StartProgram(start);
  }
  SettingsFileFolderAnswer SettingsFileFolder() const override {
    return inner_->SettingsFileFolder();
  }
  std::optional<std::string> ProgramOutput(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           std::chrono::milliseconds limit,
                                           std::size_t byteLimit) override {
    return inner_->ProgramOutput(program, arguments, limit, byteLimit);
  }
  std::optional<int> StreamProgramOutput(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit, const OutputTaker& take,
                                         OutputStreams streams) override {
    return inner_->StreamProgramOutput(program, arguments, limit, take, streams);
  }
  std::optional<std::string> FindMameProgram() override { return inner_->FindMameProgram(); }
  MameProgramSearch MameProgramSearched() const override { return inner_->MameProgramSearched(); }
  std::optional<std::string> ProgramIdentity(const std::string& program) override {
    return inner_->ProgramIdentity(program);
  }
  std::string AbsolutePath(const std::string& path) override { return inner_->AbsolutePath(path); }
  std::string UserCacheFolder() override { return inner_->UserCacheFolder(); }
  std::string UserSettingsFolder() override { return inner_->UserSettingsFolder(); }
  void EndProgram(int exitStatus) override { inner_->EndProgram(exitStatus); }
  std::chrono::steady_clock::time_point Now() override { return inner_->Now(); }

 protected:
  Platform& Inner() { return *inner_; }
  const Platform& Inner() const { return *inner_; }

 private:
  std::unique_ptr<Platform> inner_;
};

}  // namespace vardeno
