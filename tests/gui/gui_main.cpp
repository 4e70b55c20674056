/*
 * Runs every GoogleTest test inside one QApplication, offscreen unless another platform is asked
 * for.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include "support/offscreen_platform.h"

// GoogleTest inside a QApplication.
int main(int argc, char** argv) {
  gandrola::testing::UseOffscreenPlatformUnlessAsked();
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
