// Samples placed in the landscape, and the menu's key edges.
#include "core/records.h"
#include "gfx/gfx.h"
#include "input/gamepad.h"
#include "platform/platform.h"

// Each key's edge state, advanced by do_keyr once a frame: 0 up, 1 pressed this frame, 3 still
// held, 2 released this frame.
uint8_t keyr[128];
bool live_effects = true;
int solo_view = 0;

// Samples whose voice priority the game sets itself.
static int priority_of(int n) {
    // The default -1 goes to play_sample for every sample not listed here.
    switch (n) {
    case 5: return 11;
    case 9: return 9;
    case 10: return 20;
    case 18: case 20: return 8;
    case 21: case 23: return 200;
    default: return -1;
    }
}

// Volume and pan of a sound at offset (dx, dy) from a view's corner.
static void place(int dx, int dy, int &vol, int &pan) {
    // Volume starts at 128 and loses one for each pixel the sound lies outside the view on either
    // axis.
    vol = 128;
    if (dx < 0) vol += dx;
    if (dx > psx) vol -= dx - psx;
    if (dy < 0) vol += dy;
    if (dy > psy) vol -= dy - psy;
    // Pan runs from -128 at the view's left edge to 128 at its right; with psx 320, dx 160 gives
    // 0.
    pan = ((dx - psx / 2) * 256) / psx;
}

static bool audible(int dx, int dy) {
    // Within 127 pixels beyond each edge, where place still leaves volume on that axis.
    return -127 < dx && dx < psx + 127 && -127 < dy && dy < psy + 127;
}

void play_jsnd(int n, int x, int y) {
    if (!live_effects) return;
    int dx1 = x - j[J::cam1_x], dy1 = y - j[J::cam1_y];
    int dx2 = x - j[J::cam2_x], dy2 = y - j[J::cam2_y];
    bool two = jj[JJ::players] == 2;
    bool in1 = audible(dx1, dy1), in2 = two && audible(dx2, dy2);
    if (!in1 && !in2) return;
    int vol, pan;
    place(dx1, dy1, vol, pan);
    if (two) {
        int vol2, pan2;
        place(dx2, dy2, vol2, pan2);
        // With two views the louder placement wins, and its pan comes with it.
        if (vol2 > vol) {
            vol = vol2;
            pan = pan2;
        }
    }
    if (pan < -128) pan = -128;
    if (pan > 127) pan = 127;
    if (vol <= 10) return;
    if (n < 0 || n >= plat::sample_count()) return;
    // The pan is shifted from -128..127 to 0..255.
    plat::play_sample(n, vol, pan + 128, 1000, priority_of(n));
}

void do_keyr() {
    for (int k = 0; k <= 124; k++) {
        // A release shown for one frame goes back to 0 first, so a new press then reads as 1
        // rather than 3.
        if (keyr[k] == 2) keyr[k] = 0;
        if (menu_key_down(k))
            keyr[k] = keyr[k] == 0 ? 1 : 3;
        else if (keyr[k] != 0)
            keyr[k] = 2;
    }
    // Pad edges are taken in the same pass, so key and pad releases belong to the same frame.
    update_pad_edges();
}
