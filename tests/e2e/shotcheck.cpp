// Checks a screenshot of the game window: that it holds a real frame drawn
// in the game's palette, not a blank or foreign picture.
//
//   shotcheck SHOT.png jpal.txt MIN_COLOURS [X Y W H] [need=INDEX]...
//
// Exits 0 when the region shows at least MIN_COLOURS palette colours, every
// pixel is one of the palette's colours, and each needed palette entry's
// colour is there (say, the body colour of a player).
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

int main(int argc, char **argv) {
    std::vector<int> region, need;
    for (int i = 4; i < argc; i++) {
        if (!std::strncmp(argv[i], "need=", 5))
            need.push_back(std::atoi(argv[i] + 5));
        else
            region.push_back(std::atoi(argv[i]));
    }
    if (argc < 4 || (region.size() != 0 && region.size() != 4)) {
        std::fprintf(stderr, "usage: shotcheck SHOT.png jpal.txt MIN_COLOURS [X Y W H] [need=INDEX]...\n");
        return 2;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, argv[1])) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    img.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return 2;

    std::vector<int> pal;
    if (FILE *fp = std::fopen(argv[2], "r")) {
        int v;
        while (pal.size() < 768 && std::fscanf(fp, "%i", &v) == 1) pal.push_back(v);
        std::fclose(fp);
    }
    if (pal.size() != 768) {
        std::fprintf(stderr, "bad palette %s\n", argv[2]);
        return 2;
    }
    int min_colours = std::atoi(argv[3]);
    int x0 = 0, y0 = 0, w = (int)img.width, h = (int)img.height;
    if (region.size() == 4) {
        x0 = region[0];
        y0 = region[1];
        w = region[2];
        h = region[3];
    }
    std::set<int> colours;
    long foreign = 0, total = 0;
    for (int y = y0; y < y0 + h && y < (int)img.height; y++)
        for (int x = x0; x < x0 + w && x < (int)img.width; x++) {
            const unsigned char *p = &px[(y * img.width + x) * 3];
            int best = 1 << 30, idx = 0;
            for (int i = 0; i < 256; i++) {
                int d = 0;
                for (int k = 0; k < 3; k++) {
                    int c = pal[i * 3 + k] * 255 / 63 - p[k];
                    d += c < 0 ? -c : c;
                }
                if (d < best) best = d, idx = i;
            }
            total++;
            if (best > 12) foreign++;
            else colours.insert(pal[idx * 3] << 12 | pal[idx * 3 + 1] << 6 | pal[idx * 3 + 2]);
        }
    std::printf("%s: %ld pixels, %zu palette colours, %ld foreign\n", argv[1], total,
                colours.size(), foreign);
    bool ok = (int)colours.size() >= min_colours && foreign == 0;
    for (int n : need) {
        if (n < 0 || n > 255) return 2;
        if (!colours.count(pal[n * 3] << 12 | pal[n * 3 + 1] << 6 | pal[n * 3 + 2])) {
            std::printf("  palette colour %d is missing\n", n);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
