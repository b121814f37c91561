#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vardeno {

// Fields of the cache files are separated by tabs and their records by line ends, so a field's
// tabs, line ends and backslashes are written as \t, \n, \r and \\: any bytes come back whole.
void AppendEscaped(std::string& line, std::string_view text);
std::string Escaped(std::string_view text);
// Nothing when the text holds an escape that AppendEscaped does not write.
std::optional<std::string> Unescaped(std::string_view text);

}  // namespace vardeno
