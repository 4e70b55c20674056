#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace gandrola {

// An object made at its first use and kept from then on: a dialog's widgets cost the start-up
// nothing until the dialog is first shown.
template <typename Object>
class BuiltOnFirstUse {
 public:
  explicit BuiltOnFirstUse(std::function<std::unique_ptr<Object>()> build) : build_(std::move(build)) {}

  Object& Get() {
    if (!object_) object_ = build_();
    return *object_;
  }
  // The object when it has been made, else nullptr.
  Object* IfBuilt() const { return object_.get(); }
  void Reset() { object_.reset(); }

 private:
  std::function<std::unique_ptr<Object>()> build_;
  std::unique_ptr<Object> object_;
};

}  // namespace gandrola
