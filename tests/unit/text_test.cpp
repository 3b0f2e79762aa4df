// The bitmap font, message files and numbers.
#include "fixture.h"
#include "gfx/gfx.h"

class Text : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        write_solid_font(6);
    }
    static int inked_columns(int row) {
        int n = 0;
        for (int x = 0; x < jsx; x++) n += at(x, row) != 0;
        return n;
    }
};

TEST_F(Text, NoGlyphForSpaceAndControlCodes) {
    for (int c : {0, 10, 32, 33}) drawc(0, 0, c, 5, 9, 0);
    EXPECT_EQ(inked_columns(0), 0);
    drawc(0, 0, 'A', 5, 0, 0);
    EXPECT_EQ(inked_columns(0), 8);
    drawc(0, 20, 'A', 0, 0, 0);   // colour 0 draws nothing
    EXPECT_EQ(inked_columns(20), 0);
}

TEST_F(Text, WidthsAndMeasuring) {
    // Every width entry is 6, so "-45" is 3 characters and the NUL.
    EXPECT_EQ(wnum(0, 0, -45, 5, 0, 0), 24);
    EXPECT_EQ(wnum(0, 20, -45, 0, 0, 0), 24);
    EXPECT_EQ(inked_columns(20), 0);
    EXPECT_EQ(wrt2(0, 40, 20, 5, 0, 0, "ab"), 18);
    EXPECT_EQ(wrt2(0, 40, 20, 5, 0, 0, "a b"), 4 + 4 * 6);   // a space adds 4 as well
    EXPECT_EQ(wrt2(0, 60, 1, 5, 0, 0, "abc"), 6);            // at most n characters
}

TEST_F(Text, MessagesWrapAndFillNumbers) {
    write_file("t3.txt", "first~aa bb cc~x^ y^ z^ w^~");
    EXPECT_EQ(wrt(0, 0, 1000, 0, 3, 5, 0, 0, 0, 0, 0), 30);
    // "aa bb cc" with wrap at 10: each word starts a new line at x.
    std::memset(vs, 0, sizeof vs);
    wrt(0, 0, 10, 1, 3, 5, 0, 0, 0, 0, 0);
    EXPECT_GT(inked_columns(0), 0);
    EXPECT_GT(inked_columns(9), 0);
    EXPECT_GT(inked_columns(18), 0);
    EXPECT_EQ(inked_columns(27), 0);
    // Three numbers fill the first three carets; the fourth shows nothing.
    int w = wrt(0, 100, 1000, 2, 3, 0, 0, 7, 8, 9, 0);
    EXPECT_EQ(w, 6 + 12 + 4 + 6 + 12 + 4 + 6 + 12 + 4 + 6);
}

TEST_F(Text, MissingFilesAndMessagesDrawNothing) {
    write_file("t4.txt", "only one message and no tilde");
    EXPECT_EQ(wrt(0, 0, 1000, 3, 4, 5, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(wrt(0, 0, 1000, 0, 17, 5, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(inked_columns(0), 0);
}

TEST_F(Text, BigDigits) {
    make_sprite(210 + 3, 5, 2, std::vector<uint8_t>(10, 1), 0);
    make_sprite(210 + 0, 4, 2, std::vector<uint8_t>(8, 2), 10);
    make_sprite(210 + 5, 6, 2, std::vector<uint8_t>(12, 3), 20);
    int w, h;
    get_nice_num_size(305, 210, &w, &h);
    EXPECT_EQ(w, 5 + 4 + 6 + 6);
    EXPECT_EQ(h, 2);
    draw_nice_num(0, 0, 305, 210);
    EXPECT_EQ(at(0, 0), 1);
    EXPECT_EQ(at(5, 0), 0);      // one column gap
    EXPECT_EQ(at(6, 0), 2);
    EXPECT_EQ(at(11, 0), 3);
    EXPECT_EQ(at(16, 0), 3);
    EXPECT_EQ(at(17, 0), 0);     // advanced the widths + 3
}

TEST(Names, DecimalTextAndFileNames) {
    struct { int v; const char *text; } const nums[] = {
        {0, "0"}, {-45, "-45"}, {1000, "1000"}, {7, "7"}, {2147483647, "2147483647"},
        {-2147483647 - 1, "-2147483648"},
    };
    char buf[20];
    for (auto c : nums) {
        int_to_str(c.v, buf);
        EXPECT_STREQ(buf, c.text);
    }
    struct { int letter, n, kind; const char *name; } const names[] = {
        {'l', 12, 1, "l12.txt"}, {'s', 0, 0, "s0.bmp"}, {'g', -1, 0, "g-1.bmp"},
        {'t', 3, 7, "t3"}, {'o', 5, 2, "o5.voc"},
    };
    for (auto c : names) {
        loadn(c.letter, c.n, c.kind);
        EXPECT_STREQ(xnam, c.name);
    }
}
