// vudida.dat through our sample-file reader; what it accepts is played
// through the mixer the way the game plays sounds, at a low and a high pitch.
#include <string>
#include <vector>

#include "core/files.h"
#include "fuzz.h"
#include "platform/datafile.h"
#include "platform/sdl_mixer.h"

namespace {
enum : int { RATE = 44100, VOICES = 7, FRAMES = 512, LOW_PITCH = 500, HIGH_PITCH = 2000, MID = 128 };
}

FUZZ_FILE("vudida.dat") {
    const std::string path = std::string(data_dir()) + "/vudida.dat";
    std::vector<datafile::Sample> samples;
    std::string error;
    if (!datafile::load(path.c_str(), samples, error)) return;
    sdlmix::Mixer mixer(RATE, VOICES);
    std::vector<int16_t> out(2 * FRAMES);
    for (int pitch : {LOW_PITCH, HIGH_PITCH}) {
        for (const datafile::Sample &s : samples) mixer.play(&s, sdlmix::FULL, MID, pitch, s.priority);
        mixer.mix(out.data(), FRAMES);
    }
}
