#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gandrola {

// The local path a file URL names, percent-decoded to its bytes: "file:///p", "file://localhost/p"
// or "file:/p". nullopt for another scheme or host, a query or fragment, a malformed escape, a zero
// byte (it would end the path early and name another file) and a path that is not absolute.
std::optional<std::string> PathOfFileUrl(std::string_view url);

}  // namespace gandrola
