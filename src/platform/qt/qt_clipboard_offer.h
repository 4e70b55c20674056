#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

namespace gandrola {

// What the clipboard offers (text, a list of URLs), kept from its change notifications, so that
// asking never waits on the program that owns the clipboard: on X11 the owner is asked for its
// formats with a request whose answer arrives as an event, and an owner that never answers
// offers nothing. Elsewhere the formats come with the notification and cost no request.
class ClipboardOffer : public QObject, public QAbstractNativeEventFilter {
 public:
  ClipboardOffer();
  ~ClipboardOffer() override;

  bool HasText() const { return text_; }
  bool HasUrls() const { return urls_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void ClipboardChanged();
  bool AskX11Owner();
  void TakeTargets();

  bool text_ = false;
  bool urls_ = false;
  // X11: the window that receives the owner's answer and the atoms of the question.
  std::uint32_t window_ = 0;
  std::uint32_t clipboardAtom_ = 0;
  std::uint32_t targetsAtom_ = 0;
  std::uint32_t propertyAtom_ = 0;
};

}  // namespace gandrola
