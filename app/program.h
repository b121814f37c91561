#pragma once

#include <QWidget>

#include <functional>

namespace vardeno {

// What the program does once its frame is up: Qt's event loop, which a benchmark replaces.
using EventLoop = std::function<int(QWidget& frame)>;

// The program from its command line to its end status.
int RunProgram(int argc, char** argv, const EventLoop& eventLoop);

}  // namespace vardeno
