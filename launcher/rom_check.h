#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardeno {

// What today's MAME says of one installed set when asked "-verifyroms NAME".
enum class RomSetVerdict { Good, BestAvailable, Bad, NotFound };

struct RomSetResult {
  RomSetVerdict verdict = RomSetVerdict::NotFound;
  // MAME's own lines about the set (missing or wrong files, a ZIP it cannot read).
  std::vector<std::string> lines;

  bool operator==(const RomSetResult&) const = default;
};

// By machine name in lower case, as MAME writes them.
using RomCheckResults = std::map<std::string, RomSetResult>;

// MAME treats the names it is given as patterns ("pac*" is every Pac-Man) and a name that starts
// with '-' as an option, so only a name that can be a machine's is ever asked: letters, digits
// and underscores. Returns the name in lower case, or nothing.
std::optional<std::string> MachineNameToAsk(std::string_view game);

// The names split into batches whose arguments, each followed by a space, fit in `room`
// characters; a name that alone does not fit is left out.
std::vector<std::vector<std::string>> RomCheckBatches(const std::vector<std::string>& names,
                                                      std::size_t room);

// Reads what one "-verifyroms" of the batch `asked` printed (its standard output and error in one
// stream), in pieces as they come.
class RomCheckReader {
 public:
  explicit RomCheckReader(std::vector<std::string> asked);

  void Feed(std::string_view chunk);
  // The results for every name asked. Without a status (MAME killed, or it did not end) nothing
  // is trusted and the result is empty. A set whose ZIP MAME could not read is bad, whatever it
  // said of the set after.
  RomCheckResults Finish(std::optional<int> exitStatus);
  // The names that MAME said are no machine of its: MAME then checked none of the batch, which
  // is to be asked again without them.
  const std::vector<std::string>& UnknownMachines() const { return unknown_; }

 private:
  void ReadLine(std::string_view line);
  void AddLine(const std::string& machine, std::string_view line);

  std::vector<std::string> asked_;
  std::string partialLine_;
  std::map<std::string, RomSetResult> told_;
  std::map<std::string, std::vector<std::string>> unreadable_;
  std::vector<std::string> unknown_;
  std::string lastMachine_;
};

// Runs "-verifyroms" on one batch of names, handing each piece of what it prints (its standard
// output and error in one stream) to `take`, which returns false to end it; its exit status, or
// nothing when it did not end by itself.
using RomCheckBatchRun = std::function<std::optional<int>(
    const std::vector<std::string>& batch, const std::function<bool(std::string_view)>& take)>;
// Told before the first batch and after each: how many of the sets have been checked.
using RomCheckProgress = std::function<void(std::size_t checked, std::size_t total)>;
// Asked as the output comes in: true ends the check at once.
using RomCheckStopped = std::function<bool()>;

// Checks the sets batch by batch. A batch in which MAME did not know a name is asked again
// without it, which is then not found. Stopped, it returns what the batches before had found;
// a batch whose MAME did not end adds nothing.
RomCheckResults CheckRomSets(const std::vector<std::string>& machines, std::size_t room,
                             const RomCheckBatchRun& run, const RomCheckProgress& progress,
                             const RomCheckStopped& stopped);

// The words for a verdict in a tooltip.
std::string_view RomSetVerdictText(RomSetVerdict verdict);

}  // namespace vardeno
