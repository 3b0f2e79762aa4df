#include "players/rope.h"

#include <cmath>

float dist(float x1, float y1, float x2, float y2) {
    double dx = (double)x2 - x1, dy = (double)y2 - y1;
    return (float)std::sqrt(dx * dx + dy * dy);
}

int dist2(int x1, int y1, int x2, int y2) {
    int dx = x2 - x1, dy = y2 - y1;
    return dx * dx + dy * dy;
}
