#include "menus/menus.h"

#include "core/jmem.h"

// Until the menu exists, the first visit starts a two-player game with the
// default settings and the second one quits.
void main_menu() {
    static int visits = 0;
    jj[JJ::players] = 2;
    if (visits++ > 0) jj[JJ::quit] = 1;
}
