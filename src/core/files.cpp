#include "core/files.h"

#include <climits>
#include <cstring>
#include <unistd.h>

static char dir[PATH_MAX] = ".";

void set_data_dir(const char *d) {
    std::snprintf(dir, sizeof dir, "%s", d && *d ? d : ".");
}

void use_exe_dir(const char *argv0) {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        // No /proc: fall back to the path the program was started with.
        if (!argv0) return;
        std::snprintf(path, sizeof path, "%s", argv0);
        n = (ssize_t)std::strlen(path);
    }
    path[n] = 0;
    char *slash = std::strrchr(path, '/');
    if (!slash) return;
    *slash = 0;
    set_data_dir(path[0] ? path : "/");
}

const char *data_dir() { return dir; }

bool data_path(const char *name, char *out, int n) {
    // Names are built by the game itself, but never let one climb out.
    if (!name || !*name || std::strchr(name, '/')) return false;
    int len = std::snprintf(out, n, "%s/%s", dir, name);
    return len > 0 && len < n;
}

FILE *open_data(const char *name, const char *mode) {
    char path[PATH_MAX];
    if (!data_path(name, path, sizeof path)) return nullptr;
    return std::fopen(path, mode);
}

bool save_file_atomically(const char *name, const char *data, size_t n) {
    char path[PATH_MAX], tmp[PATH_MAX + 8];
    if (!data_path(name, path, sizeof path)) return false;
    std::snprintf(tmp, sizeof tmp, "%s.new", path);
    FILE *fp = std::fopen(tmp, "w");
    if (!fp) return false;
    bool ok = std::fwrite(data, 1, n, fp) == n;
    ok = ok && std::fflush(fp) == 0 && fsync(fileno(fp)) == 0;
    ok = std::fclose(fp) == 0 && ok;
    // Only a complete file replaces the old one.
    if (ok) ok = std::rename(tmp, path) == 0;
    if (!ok) std::remove(tmp);
    return ok;
}
