/*
 * Shared helpers for the bakers. Every error goes through fail, which throws a BakeError whose
 * text is "where: what", usually with a "file:line" from at. Files are read and written whole in
 * binary mode, and text input is cut into numbered lines and blank-separated tokens. Numbers must
 * fill their whole token, and directory listings come back as sorted plain file names.
 */
#include "bake_util.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bake {

void fail(const std::string &where, const std::string &what) {
    throw BakeError(where + ": " + what);
}

std::string read_text(const std::string &path) {
    // Binary mode keeps every byte, '\r' included; split_lines drops the '\r' later.
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, "cannot open");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_bytes(const std::string &path, const std::vector<uint8_t> &data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) fail(path, "cannot create");
    out.write(reinterpret_cast<const char *>(data.data()),
              static_cast<std::streamsize>(data.size()));
    // The stream is checked again after writing so that a failed write is reported, not just a
    // failed open.
    if (!out) fail(path, "write failed");
}

void write_text(const std::string &path, const std::string &text) {
    write_bytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<Line> split_lines(const std::string &text) {
    std::vector<Line> lines;
    std::string cur;
    int n = 1;
    for (char c : text) {
        if (c == '\n') {
            // Empty lines are kept with their numbers, so "a\n\nb" gives 1:"a", 2:"", 3:"b". After
            // the last newline, only a non-empty remainder becomes a line.
            lines.push_back({n++, cur});
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back({n, cur});
    return lines;
}

std::vector<std::string> tokens(const std::string &s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            // Runs of blanks and tabs count as one separator, so no empty token is ever returned.
            if (!cur.empty()) out.push_back(cur), cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::string trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

long parse_int(const std::string &tok, const std::string &where) {
    if (tok.empty()) fail(where, "expected a number");
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(tok.c_str(), &end, 10);
    // end must reach the string's end, so "12x" fails; errno catches values that overflow long.
    if (*end != '\0' || errno != 0) fail(where, "'" + tok + "' is not an integer");
    return v;
}

double parse_real(const std::string &tok, const std::string &where) {
    if (tok.empty()) fail(where, "expected a number");
    char *end = nullptr;
    double v = std::strtod(tok.c_str(), &end);
    // As with integers, the whole token must be used, so "1.5m" is rejected.
    if (*end != '\0') fail(where, "'" + tok + "' is not a number");
    return v;
}

std::string at(const std::string &file, int line) {
    return file + ":" + std::to_string(line);
}

std::vector<std::string> list_dir(const std::string &dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // A directory that is missing or unreadable sets ec instead of throwing; the check after the
    // loop then reports it.
    for (const auto &e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    }
    if (ec) fail(dir, "cannot list directory: " + ec.message());
    std::sort(names.begin(), names.end());  // directory order is not stable
    return names;
}

}  // namespace bake
