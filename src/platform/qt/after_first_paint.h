#pragma once

#include <functional>

class QWidget;

namespace gandrola {

// Runs call from the event loop once, after widget's first paint has gone to the screen: work that
// the first picture of a window does not show waits until a person sees the window.
void RunAfterFirstPaint(QWidget& widget, std::function<void()> call);

}  // namespace gandrola
