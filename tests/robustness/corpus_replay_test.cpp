// Every input in the fuzz corpora, seeds and the inputs of past findings alike, through the same
// checks as the fuzz targets, on the system's platform: so the settings files also pass through
// the real line splitting, read chunks and all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "emulator_folder.h"
#include "fuzz/launch_command_check.h"
#include "fuzz/listxml_check.h"
#include "fuzz/settings_round_trip.h"
#include "test_platform.h"

namespace vardeno::testing {
namespace {
namespace fs = std::filesystem;

std::vector<fs::path> CorpusFiles(const char* target) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(VARDENO_FUZZ_CORPUS) / target)) {
    if (entry.is_regular_file()) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TestName(const ::testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.filename().string();
  std::replace_if(
      name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
  return name;
}

class SettingsCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(SettingsCorpus, ComesBackAsTheFormatHoldsIt) {
  EmulatorFolder folder;
  TestPlatform platform;
  const auto fault = fuzz::SettingsRoundTripFault(Contents(GetParam()), platform);
  EXPECT_FALSE(fault) << *fault;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, SettingsCorpus, ::testing::ValuesIn(CorpusFiles("settings_fuzzer")),
                         TestName);

class LaunchCommandCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(LaunchCommandCorpus, HoldsTheCommandLineRules) {
  const auto fault = fuzz::LaunchCommandFault(Contents(GetParam()));
  EXPECT_FALSE(fault) << *fault;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, LaunchCommandCorpus,
                         ::testing::ValuesIn(CorpusFiles("launch_command_fuzzer")), TestName);

class ListXmlCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(ListXmlCorpus, ReadsTheSameInAnyPiecesAndKeepsItsFacts) {
  const auto fault = fuzz::ListXmlFault(Contents(GetParam()));
  EXPECT_FALSE(fault) << *fault;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ListXmlCorpus, ::testing::ValuesIn(CorpusFiles("listxml_fuzzer")),
                         TestName);

}  // namespace
}  // namespace vardeno::testing
