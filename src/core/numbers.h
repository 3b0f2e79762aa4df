// The one reader of numbers in the game's text files. Numbers are read the
// way "%i" reads them (optional sign; decimal, 0x hexadecimal or leading-0
// octal; any white space between), but a number too big for its field
// saturates instead of wrapping, and no number and no file can keep the
// reader going for ever: the files are the player's to edit and may be
// damaged or hostile.
#pragma once
#include <climits>
#include <cstdio>

enum : int {
    NUMBER_MAX_CHARS = 256,   // sign, prefix, leading zeros and digits of one number
};

class NumberReader {
public:
    explicit NumberReader(FILE *fp) : fp_(fp) {}
    // The next number, saturated to lo..hi. False at the end of the file, at
    // text that is not a number, at a number longer than NUMBER_MAX_CHARS or
    // past DATA_FILE_MAX_BYTES; like "%i", the reading then stays stuck
    // there, so every later call is false as well and `out` keeps its value.
    bool next(int &out, int lo = INT_MIN, int hi = INT_MAX);

private:
    FILE *fp_;
    long used_ = 0;
    bool stuck_ = false;
};

// A whole NUL-terminated word as one number of the given base (10, or 0 for
// the "%i" prefixes), saturated to lo..hi. False when the word does not
// start with a number; text after the number is ignored.
bool number_in_text(const char *text, int &out, int lo = INT_MIN, int hi = INT_MAX,
                    int base = 10);
