/*
 * Builds every game data file from the asset tree in a fixed order. The palette comes first
 * because every picture writer takes it, and the font comes before the message files because they
 * are parsed against it. Each message, settings or level file is written as text, and sprites and
 * level pictures are written as 8-bit BMPs. The sprite named kIconPicture also yields a PNG icon,
 * and the sounds are rendered and packed into one datafile. Every written name is collected and
 * returned sorted, and any bad source stops the bake through fail.
 */
#include "bake.h"

#include <algorithm>
#include <filesystem>

#include "bake_util.h"
#include "bmp_write.h"
#include "datafile.h"
#include "font.h"
#include "icon.h"
#include "level.h"
#include "messages.h"
#include "palette.h"
#include "sprites.h"
#include "synth.h"

namespace bake {

namespace {

std::string bake_game_speed(const std::string &path) {
    std::vector<long> v;
    for (const Line &ln : split_lines(read_text(path))) {
        // Text from '#' onward is dropped, and when there is no '#' the whole line is kept. The
        // remaining tokens from all lines form a single list.
        for (const std::string &t : tokens(ln.text.substr(0, ln.text.find('#'))))
            v.push_back(parse_int(t, at(path, ln.number)));
    }
    // Exactly two values are allowed: a retrace flag of 0 or 1 and a frame time of 0..100 ms. A
    // valid file such as "1 20" is written back as "1 20\n".
    if (v.size() != 2) fail(path, "expected two numbers: retrace flag and milliseconds per frame");
    if (v[0] != 0 && v[0] != 1) fail(path, "retrace flag must be 0 or 1");
    if (v[1] < 0 || v[1] > 100) fail(path, "frame time must be 0..100 ms");
    return std::to_string(v[0]) + " " + std::to_string(v[1]) + "\n";
}

}  // namespace

std::vector<std::string> bake_all(const std::string &assets, const std::string &out) {
    std::error_code ec;
    // Passing an error_code makes a failure come back in ec instead of an exception; an output
    // directory that already exists is not an error.
    std::filesystem::create_directories(out, ec);
    if (ec) fail(out, "cannot create output directory: " + ec.message());
    std::vector<std::string> written;
    auto emit_text = [&](const std::string &name, const std::string &text) {
        write_text(out + "/" + name, text);
        written.push_back(name);
    };

    const Palette pal = parse_palette(assets + "/palette/palette.txt");
    emit_text("jpal.txt", palette_text(pal));

    const std::string font_src = assets + "/font/font.txt";
    const Font font = parse_font(font_src);
    emit_text("tex.txt", font_store_text(font_store(font, font_src)));

    // Message files: every t<n>.txt in assets/text; 0..21 must be there.
    std::vector<bool> seen;
    for (const std::string &name : list_dir(assets + "/text")) {
        // The shortest accepted name is "t0.txt". Names shorter than that, not starting with 't'
        // or not ending in ".txt" are skipped, so "t12.txt" yields the number text "12".
        if (name.size() < 6 || name[0] != 't' || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
        std::string num = name.substr(1, name.size() - 5);
        if (num.empty() || !std::all_of(num.begin(), num.end(), ::isdigit)) continue;
        size_t n = std::stoul(num);
        // seen grows to cover each number found. Files numbered at or above kMessageFiles are
        // still written, but only 0..kMessageFiles-1 are required.
        if (seen.size() <= n) seen.resize(n + 1);
        seen[n] = true;
        emit_text(name, message_file_text(parse_messages(assets + "/text/" + name, font)));
    }
    for (int n = 0; n < kMessageFiles; ++n)
        if (size_t(n) >= seen.size() || !seen[size_t(n)])
            fail(assets + "/text", "message file t" + std::to_string(n) + ".txt is missing");

    emit_text("game_speed.txt", bake_game_speed(assets + "/settings/game_speed.txt"));

    for (const Picture &p : build_pictures(assets + "/sprites", pal)) {
        write_bmp8(out + "/" + p.name + ".bmp", p.img, pal);
        written.push_back(p.name + ".bmp");
        if (p.name == kIconPicture) {
            write_bytes(out + "/" + kIconFile, encode_icon_png(p.img, pal));
            written.push_back(kIconFile);
        }
    }

    const LevelBake levels = bake_levels(assets + "/levels");
    for (const CompiledLevel &lv : levels.levels) emit_text("l" + std::to_string(lv.number) + ".txt", lv.text());
    for (const Picture &p : levels.pictures) {
        write_bmp8(out + "/" + p.name + ".bmp", p.img, pal);
        written.push_back(p.name + ".bmp");
    }

    std::vector<DatSample> samples;
    for (const SoundRecipe &r : parse_sound_recipes(assets + "/sounds/sounds.txt")) {
        DatSample s;
        s.name = r.name;
        // Every sample is stored with the same rate, kSampleRate.
        s.freq = kSampleRate;
        s.data = render_sound(r);
        samples.push_back(std::move(s));
    }
    write_bytes(out + "/vudida.dat", encode_sample_datafile(samples));
    written.push_back("vudida.dat");

    std::sort(written.begin(), written.end());
    return written;
}

}  // namespace bake
