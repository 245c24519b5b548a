#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A value from a file, a save or the network, made fit for one log line: in double quotes, with
// quotes, backslashes, control bytes and bytes above 0x7F escaped ("\n", "\x1b"), and cut after
// `maxBytes` bytes of the value with its full length named: "aaaa..." (10485760 bytes). A damaged
// save or a hostile answer can hold megabytes or terminal escapes; the log gets neither.
std::string Quoted(std::string_view text, size_t maxBytes = 64);

// For lines whose form is fixed ("Cannot get iDs: BadToken."): the text as it is when it is at
// most `maxBytes` of printable ASCII, otherwise Quoted.
std::string Printable(std::string_view text, size_t maxBytes = 64);

}  // namespace engine
