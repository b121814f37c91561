#pragma once

#include <QtGlobal>

namespace vardeno {

// While it lives, a fatal error of Qt's (which comes when no display of its platform can be
// opened, as with DISPLAY naming a server that is not there) ends the program with status 1 and
// the display's name on standard error, instead of Qt's abort.
class DisplayFailureReport {
 public:
  DisplayFailureReport();
  ~DisplayFailureReport();
  DisplayFailureReport(const DisplayFailureReport&) = delete;
  DisplayFailureReport& operator=(const DisplayFailureReport&) = delete;
};

}  // namespace vardeno
