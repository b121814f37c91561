#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // The windows are driven without a screen, also when the test list is asked for.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
