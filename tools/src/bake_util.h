// Small helpers shared by every baker: errors with a source location,
// whole-file I/O and line tokenising.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace bake {

// Thrown for any bad source; the message names the file and line.
struct BakeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string &where, const std::string &what);

std::string read_text(const std::string &path);
void write_bytes(const std::string &path, const std::vector<uint8_t> &data);
void write_text(const std::string &path, const std::string &text);

struct Line {
    int number;        // 1-based line number in the source
    std::string text;  // without the trailing newline (and without '\r')
};
std::vector<Line> split_lines(const std::string &text);

// Splits on blanks and tabs.
std::vector<std::string> tokens(const std::string &s);

std::string trim(const std::string &s);

// Parses a whole token as a decimal integer; fails with `where` otherwise.
long parse_int(const std::string &tok, const std::string &where);
double parse_real(const std::string &tok, const std::string &where);

// "file:line" for error messages.
std::string at(const std::string &file, int line);

// Sorted list of regular file names in dir (not paths).
std::vector<std::string> list_dir(const std::string &dir);

}  // namespace bake
