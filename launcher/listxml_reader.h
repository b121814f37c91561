#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "machine_facts.h"

namespace vardeno {

// Reads the "-listxml" answer of today's MAME, or the older form with <game> in place of
// <machine>, as it comes: in pieces of any size, never whole. Each machine is told once its
// element has ended; what a machine holds besides its facts is skipped.
class ListXmlReader {
 public:
  using MachineRead = std::function<void(std::string_view name, MachineFacts facts)>;

  explicit ListXmlReader(MachineRead machineRead);
  ~ListXmlReader();
  ListXmlReader(const ListXmlReader&) = delete;
  ListXmlReader& operator=(const ListXmlReader&) = delete;

  // False once the text is found not to be well-formed XML; the machines told until then stay
  // told, and the rest of the text is not read.
  bool Take(std::string_view piece);
  // The text has ended: true when it was whole and well formed.
  bool End();

 private:
  class Parser;
  std::unique_ptr<Parser> parser_;
};

}  // namespace vardeno
