#include "display_failure.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/graphical_session.h"

namespace vardeno {
namespace {

QtMessageHandler previousHandler = nullptr;

void EndWhenFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    previousHandler(type, context, message);
    return;
  }
  // Qt's own last words advise reinstalling the program, which would not help.
  std::fprintf(stderr, "vardeno: cannot open %s to show its window\n",
               NamedGraphicalSession().c_str());
  std::_Exit(1);
}

}  // namespace

DisplayFailureReport::DisplayFailureReport() {
  previousHandler = qInstallMessageHandler(EndWhenFatal);
}

DisplayFailureReport::~DisplayFailureReport() {
  qInstallMessageHandler(previousHandler);
}

}  // namespace vardeno
