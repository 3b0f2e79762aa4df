#include "core/grolmsmain.h"

int main(int argc, char **argv) { return grolms_main(argc, argv); }
