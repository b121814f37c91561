/*
 * Runs the program with Qt's own event loop, ignoring the frame.
 */
#include <QApplication>

#include "app/program.h"

int main(int argc, char** argv) {
  return vardeno::RunProgram(argc, argv, [](QWidget&) { return QApplication::exec(); });
}
