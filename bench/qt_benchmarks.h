#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace gandrola {

// Runs the registered benchmarks with an application object for the widgets, on Qt's offscreen
// platform unless the environment asks for another.
inline int RunQtBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace gandrola
