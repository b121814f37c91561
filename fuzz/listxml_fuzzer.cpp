// The facts reader over any bytes as today's MAME's -listxml answer.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/listxml_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto fault = vardeno::fuzz::ListXmlFault(bytes)) {
    std::fprintf(stderr, "listxml: %s\n", fault->c_str());
    std::abort();
  }
  return 0;
}
