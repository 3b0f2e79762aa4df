#include "core/numbers.h"

#include "core/files.h"

namespace {

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Value of c as a digit, or 99 when it is none.
int digit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// A source of characters with one character of look-back.
struct TextSource {
    const char *p;
    int get() { return *p ? (unsigned char)*p++ : EOF; }
    void unget(int c) {
        if (c != EOF) p--;
    }
};

// Reads one number after any white space. The character that ends it is put
// back, so text glued to a number is where the next reading fails. Only
// digits of the base count; the value saturates at `lo` and `hi` while the
// rest of the digits are still read, up to NUMBER_MAX_CHARS.
template <class Src> bool scan(Src &src, int &out, int lo, int hi, int base) {
    int c;
    do c = src.get();
    while (is_space(c));
    int chars = 0;
    auto take = [&] {
        chars++;
        return src.get();
    };
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = take();
    }
    bool any = false;
    if (base == 0) {
        base = 10;
        if (c == '0') {
            any = true;
            base = 8;
            c = take();
            // "0x" without a hex digit reads as 0 with the x used up.
            if (c == 'x' || c == 'X') {
                base = 16;
                c = take();
            }
        }
    }
    // Kept as a magnitude far beyond int, so saturation is a plain compare.
    const long long cap = (long long)INT_MAX + 1;
    long long m = 0;
    for (; digit(c) < base; c = take()) {
        if (chars >= NUMBER_MAX_CHARS) return false;
        any = true;
        m = m * base + digit(c);
        if (m > cap) m = cap;
    }
    src.unget(c);
    if (!any) return false;
    long long v = negative ? -m : m;
    out = v < lo ? lo : v > hi ? hi : (int)v;
    return true;
}

}  // namespace

namespace {

// A file read through stdio, ending for the reader at DATA_FILE_MAX_BYTES.
struct FileSource {
    FILE *fp;
    long &used;
    int get() {
        if (used >= DATA_FILE_MAX_BYTES) return EOF;
        used++;
        return getc_unlocked(fp);   // one thread reads a file; level files run to megabytes
    }
    void unget(int c) {
        if (c == EOF) return;
        used--;
        std::ungetc(c, fp);
    }
};

}  // namespace

bool NumberReader::next(int &out, int lo, int hi) {
    if (stuck_ || !fp_) return false;
    FileSource src{fp_, used_};
    if (!scan(src, out, lo, hi, 0)) stuck_ = true;
    return !stuck_;
}

bool number_in_text(const char *text, int &out, int lo, int hi, int base) {
    if (!text) return false;
    TextSource src{text};
    return scan(src, out, lo, hi, base);
}
