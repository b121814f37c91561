#include "fuzz/listxml_check.h"

#include <map>
#include <string>

#include "launcher/facts_cache.h"
#include "launcher/listxml_reader.h"

namespace vardeno::fuzz {
namespace {

constexpr std::size_t kLongestText = 1024;

struct Reading {
  std::map<std::string, MachineFacts> told;
  bool whole = false;
  std::optional<std::string> fault;
};

// Pieces of 1 to 64 bytes, their sizes taken in turn from the bytes themselves.
std::size_t PieceSize(std::string_view bytes, std::size_t at) {
  return at == 0 || bytes.empty() ? 1
                                  : 1 + static_cast<unsigned char>(bytes[at % bytes.size()]) % 64;
}

Reading Read(std::string_view bytes, bool inPieces) {
  Reading reading;
  ListXmlReader reader([&reading](std::string_view name, MachineFacts facts) {
    if (name.empty()) {
      reading.fault = "a machine without a name was told";
    }
    for (const std::string* text :
         {&facts.title, &facts.year, &facts.maker, &facts.cloneOf, &facts.romOf}) {
      if (text->size() > kLongestText) {
        reading.fault = "a text beyond its bound: " + std::to_string(text->size()) + " bytes";
      }
    }
    // A name told again takes the later facts, as the table would.
    reading.told[std::string(name)] = std::move(facts);
  });
  bool taken = true;
  for (std::size_t at = 0; taken && at < bytes.size();) {
    const std::size_t size = inPieces ? PieceSize(bytes, at) : bytes.size();
    taken = reader.Take(bytes.substr(at, size));
    at += size;
  }
  reading.whole = taken && reader.End();
  return reading;
}

}  // namespace

std::optional<std::string> ListXmlFault(std::string_view bytes) {
  const Reading whole = Read(bytes, false);
  const Reading pieces = Read(bytes, true);
  if (whole.fault || pieces.fault) {
    return whole.fault ? whole.fault : pieces.fault;
  }
  if (whole.told != pieces.told) {
    return "the pieces told " + std::to_string(pieces.told.size()) + " machines, the whole " +
           std::to_string(whole.told.size());
  }
  if (whole.whole != pieces.whole) {
    return std::string("read in pieces the answer was ") + (pieces.whole ? "" : "not ") +
           "whole, read whole it was " + (whole.whole ? "" : "not");
  }
  CachedFacts cached{.key = std::string(bytes.substr(0, 64)), .facts = {}};
  for (const auto& [name, facts] : whole.told) {
    cached.facts.Set(name, facts);
  }
  std::string file;
  for (const std::string& line : FactsCacheLines(cached.key, cached.facts)) {
    file += line + "\r\n";
  }
  if (ParseFactsCache(file) != cached) {
    return "the facts did not come back from the cache's file";
  }
  return std::nullopt;
}

}  // namespace vardeno::fuzz
