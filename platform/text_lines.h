#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

namespace vardeno {

// Turns bytes that arrive in chunks into lines ended by LF or CR LF, for every system's reader.
class LineSplitter {
 public:
  explicit LineSplitter(const LineVisitor& visit) : visit_(visit) {}

  // Returns false once the visitor has asked to stop.
  bool Feed(std::string_view chunk);
  // Hands on the last line when it had no line end.
  void Finish();

 private:
  const LineVisitor& visit_;
  std::string pending_;
};

// The bytes of a text file: each line followed by CR LF.
std::string CrLfLines(const std::vector<std::string>& lines);

}  // namespace vardeno
