// x11_clipboard_owner silent|text: takes the X11 clipboard and prints "owned". Silent, it never
// answers a request for the clipboard, as a hung program would; text, it offers text (and
// answers only the question for its formats). Every request it gets is printed as "request
// <target>", so that a test can count what was asked of it.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Interns name, creating the atom if the server lacks it (only_if_exists is 0), and yields
// XCB_ATOM_NONE when no reply comes; xcb allocates the reply with malloc, so it is freed here.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Returns "?" when the server sends no reply, so a printed request line always has a name.
std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
  xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
  if (reply == nullptr) return "?";
  std::string name(xcb_get_atom_name_name(reply), static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
  std::free(reply);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  // Any argument other than "text", or none at all, makes the owner silent.
  const bool silent = argc < 2 || std::strcmp(argv[1], "text") != 0;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return 1;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  // A 1x1 input-only window that is never mapped is enough to own a selection.
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
  const xcb_atom_t clipboard = Atom(connection, "CLIPBOARD");
  const xcb_atom_t targets = Atom(connection, "TARGETS");
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
  // Setting the owner gets no reply, so ownership is read back. If another client holds the
  // clipboard or the query fails, the program exits with 1 before printing "owned".
  if (owner == nullptr || owner->owner != window) return 1;
  std::free(owner);
  std::printf("owned\n");
  // Flushed so a test reading the pipe sees the line at once, not when the buffer fills.
  std::fflush(stdout);

  // The loop ends when xcb_wait_for_event returns null, which happens once the connection breaks.
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    // The top bit marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
      const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
      std::printf("request %s\n", AtomName(connection, request->target).c_str());
      std::fflush(stdout);
      // Only the TARGETS question is answered. A request for the text itself is printed and gets
      // no notify, so its requestor is left waiting.
      if (!silent && request->target == targets) {
        const xcb_atom_t offered[] = {targets, utf8};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property, XCB_ATOM_ATOM,
                            32, 2, offered);
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request->time;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = request->property;
        // xcb_send_event sends exactly 32 bytes, so the notify is copied into a zeroed buffer of
        // that size.
        char event32[32] = {};  // an event goes out as 32 bytes
        std::memcpy(event32, &notify, sizeof notify);
        xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, event32);
        xcb_flush(connection);
      }
    }
    std::free(event);
  }
  return 0;
}
