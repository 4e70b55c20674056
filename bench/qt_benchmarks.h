#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "support/offscreen_platform.h"

namespace gandrola {

// Runs the registered benchmarks with an application object for the widgets.
inline int RunQtBenchmarks(int argc, char** argv) {
  testing::UseOffscreenPlatformUnlessAsked();
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace gandrola
