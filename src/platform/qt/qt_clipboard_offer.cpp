#include "platform/qt/qt_clipboard_offer.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace gandrola {
namespace {

// The X11 connection Qt draws on; nullptr on any other platform.
xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

// An atom's id by its name; a round trip to the X server alone, which always answers.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The name of an atom the owner offered; a round trip to the server.
std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
  const std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reply(
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr), &std::free);
  if (!reply) return {};
  return std::string(xcb_get_atom_name_name(reply.get()),
                     static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
}

// The X11 targets that Qt reads as text/plain.
bool IsTextTarget(std::string_view name) {
  return name == "UTF8_STRING" || name == "STRING" || name == "TEXT" || name == "COMPOUND_TEXT" ||
         name.starts_with("text/plain");
}

}  // namespace

ClipboardOffer::ClipboardOffer() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  connect(clipboard, &QClipboard::dataChanged, this, &ClipboardOffer::ClipboardChanged);
  if (X11Connection() != nullptr) QCoreApplication::instance()->installNativeEventFilter(this);
  ClipboardChanged();
}

ClipboardOffer::~ClipboardOffer() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  QCoreApplication::instance()->removeNativeEventFilter(this);
  if (window_ != 0) {
    xcb_destroy_window(connection, window_);
    xcb_flush(connection);
  }
}

void ClipboardOffer::ClipboardChanged() {
  text_ = false;
  urls_ = false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // What this program put there, or what the platform told with the notification, is known
  // here; only another program's X11 clipboard has to be asked.
  if (!clipboard->ownsClipboard() && AskX11Owner()) return;
  if (const QMimeData* data = clipboard->mimeData()) {
    text_ = data->hasFormat("text/plain");
    urls_ = data->hasUrls();
  }
}

bool ClipboardOffer::AskX11Owner() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return false;
  if (window_ == 0) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window_ = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    clipboardAtom_ = Atom(connection, "CLIPBOARD");
    targetsAtom_ = Atom(connection, "TARGETS");
    propertyAtom_ = Atom(connection, "GANDROLA_CLIPBOARD_TARGETS");
  }
  // The answer comes as a SelectionNotify event to the window, whenever the owner sends it.
  xcb_convert_selection(connection, window_, clipboardAtom_, targetsAtom_, propertyAtom_, XCB_CURRENT_TIME);
  xcb_flush(connection);
  return true;
}

bool ClipboardOffer::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (window_ == 0 || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
  const auto* notify = static_cast<const xcb_selection_notify_event_t*>(message);
  if (notify->requestor != window_) return false;
  if (notify->property != XCB_ATOM_NONE) TakeTargets();
  return true;
}

void ClipboardOffer::TakeTargets() {
  xcb_connection_t* connection = X11Connection();
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 1, window_, propertyAtom_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (!reply || reply->format != 32) return;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
  for (int i = 0; i < count; ++i) {
    const std::string name = AtomName(connection, atoms[i]);
    text_ = text_ || IsTextTarget(name);
    urls_ = urls_ || name == "text/uri-list";
  }
}

}  // namespace gandrola
