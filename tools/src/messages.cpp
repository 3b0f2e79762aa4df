/*
 * Turns a numbered message source into an ordered list of strings, and that list back into the
 * game's '~'-separated text. parse_messages checks each "N: text" line against the font and
 * collects messages by number, then requires the numbers to run 0, 1, 2 ... without gaps.
 * message_file_text puts a '~' after every message.
 */
#include "messages.h"

#include <map>

#include "bake_util.h"

namespace bake {

std::vector<std::string> parse_messages(const std::string &path, const Font &font) {
    // std::map keeps its keys sorted, so the final walk visits message numbers in ascending order
    // whatever order the file lists them in.
    std::map<long, std::string> by_number;
    for (const Line &ln : split_lines(read_text(path))) {
        std::string s = trim(ln.text);
        if (s.empty() || s[0] == '#') continue;
        std::string where = at(path, ln.number);
        size_t colon = s.find(':');
        if (colon == std::string::npos) fail(where, "expected: NUMBER: text");
        long n = parse_int(trim(s.substr(0, colon)), where);
        if (n < 0) fail(where, "message numbers start at 0");
        std::string text = trim(s.substr(colon + 1));
        // Quotes are removed only when both ends have one. Because this happens after trim, blanks
        // inside the quotes survive.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        int carets = 0;
        for (char c : text) {
            unsigned char u = (unsigned char)c;
            if (c == '^') {
                ++carets;
            } else if (c == '~') {
                fail(where, "'~' separates messages and cannot appear inside one");
            } else if (c != ' ' && (u >= 128 || !font.has[u])) {
                fail(where, std::string("character '") + c + "' has no glyph in the font");
            }
        }
        if (carets > 3) fail(where, "at most three '^' placeholders are shown");
        if (!by_number.emplace(n, text).second)
            fail(where, "message " + std::to_string(n) + " defined twice");
    }
    std::vector<std::string> msgs;
    for (const auto &[n, text] : by_number) {
        // Example: keys 0, 1, 3. At key 3 the vector holds two messages, so the error names
        // message 2.
        if (n != long(msgs.size()))
            fail(path, "message " + std::to_string(msgs.size()) + " is missing");
        msgs.push_back(text);
    }
    if (msgs.empty()) fail(path, "no messages");
    return msgs;
}

std::string message_file_text(const std::vector<std::string> &msgs) {
    // No line breaks: the game would advance over them as characters.
    std::string out;
    for (const std::string &m : msgs) out += m + "~";
    return out;
}

}  // namespace bake
