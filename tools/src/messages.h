// Numbered message files t<n>.txt: messages separated by '~', '^' marks a
// number placeholder.
#pragma once
#include <string>
#include <vector>

#include "font.h"

namespace bake {

constexpr int kMessageFiles = 22;  // t0 .. t21 must all exist

// Source: one file assets/text/t<n>.txt per message file, lines "K: text",
// messages numbered 0.. without gaps; text may be wrapped in double quotes
// to keep leading or trailing blanks; '#' lines are comments.
std::vector<std::string> parse_messages(const std::string &path, const Font &font);
std::string message_file_text(const std::vector<std::string> &msgs);

}  // namespace bake
