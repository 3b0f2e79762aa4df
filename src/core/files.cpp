#include "core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

static char dir[PATH_MAX] = ".";
static char settings[PATH_MAX] = ".";
static char xdg[PATH_MAX];

// The file every data directory holds, to tell one when we see it.
static const char *const DATA_MARK = "jpal.txt";
// Where an installed game's data lies, from its bin/ folder.
static const char *const INSTALLED_DATA = "/../share/grolms";

void set_data_dir(const char *d) {
    std::snprintf(dir, sizeof dir, "%s", d && *d ? d : ".");
    set_settings_dir(dir);
}

void set_settings_dir(const char *d) { std::snprintf(settings, sizeof settings, "%s", d && *d ? d : "."); }

const char *settings_dir() { return settings; }

const char *xdg_settings_dir() {
    const char *config = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (config && config[0] == '/')
        std::snprintf(xdg, sizeof xdg, "%s/grolms", config);
    else if (home && *home)
        std::snprintf(xdg, sizeof xdg, "%s/.config/grolms", home);
    else
        xdg[0] = 0;
    return xdg;
}

static bool holds_data(const char *d) {
    char mark[PATH_MAX];
    int n = std::snprintf(mark, sizeof mark, "%s/%s", d, DATA_MARK);
    return n > 0 && n < (int)sizeof mark && access(mark, R_OK) == 0;
}

// Picks the data and settings directories for an executable in `exe_dir`.
static void use_dirs(const char *exe_dir) {
    char installed[PATH_MAX];
    std::snprintf(installed, sizeof installed, "%s%s", exe_dir, INSTALLED_DATA);
    bool beside = holds_data(exe_dir) || !holds_data(installed);
    set_data_dir(beside ? exe_dir : installed);
    if (beside && access(exe_dir, W_OK) == 0) return;
    const char *x = xdg_settings_dir();
    if (*x) set_settings_dir(x);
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
    use_dirs(path[0] ? path : "/");
}

const char *data_dir() { return dir; }

static bool path_in(const char *folder, const char *name, char *out, int n) {
    // Names are built by the game itself, but never let one climb out.
    if (!name || !*name || std::strchr(name, '/')) return false;
    int len = std::snprintf(out, n, "%s/%s", folder, name);
    return len > 0 && len < n;
}

bool data_path(const char *name, char *out, int n) { return path_in(dir, name, out, n); }


// Makes folder `d` and any missing parents; true when it exists afterwards.
static bool make_dirs(const char *d) {
    char path[PATH_MAX];
    std::snprintf(path, sizeof path, "%s", d);
    for (char *p = path + 1; *p; p++) {
        if (*p != '/') continue;
        *p = 0;
        if (mkdir(path, 0755) != 0 && errno != EEXIST) return false;
        *p = '/';
    }
    return mkdir(path, 0755) == 0 || errno == EEXIST;
}

static FILE *open_in(const char *folder, const char *name, const char *mode) {
    char path[PATH_MAX];
    if (!path_in(folder, name, path, sizeof path)) return nullptr;
    if (std::strcmp(mode, "r") && std::strcmp(mode, "rb")) return std::fopen(path, mode);
    return open_regular_file(path, mode);
}

FILE *open_regular_file(const char *path, const char *mode) {
    // Only a regular file of a sane size is data: a pipe, a device or a
    // directory named like one could block the opening or never end.
    // Non-blocking, so that opening a pipe returns at once.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > DATA_FILE_MAX_BYTES ||
        fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return nullptr;
    }
    FILE *fp = fdopen(fd, mode);
    if (!fp) close(fd);
    return fp;
}

FILE *open_data(const char *name, const char *mode) { return open_in(dir, name, mode); }
FILE *open_setting(const char *name, const char *mode) { return open_in(settings, name, mode); }

// Creates a new file next to `path` under a name no one else has taken,
// never through a link planted there. Its name goes to tmp.
static int create_fresh(const char *path, char *tmp, int n) {
    enum : int { TRIES = 100 };
    static unsigned serial = 0;
    for (int k = 0; k < TRIES; k++) {
        std::snprintf(tmp, n, "%s.%ld.%u.new", path, (long)getpid(), serial++);
        int fd = open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

static bool write_all(int fd, const char *data, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= (size_t)w;
    }
    return true;
}

bool save_file_atomically(const char *name, const char *data, size_t n) {
    char path[PATH_MAX];
    if (!path_in(settings, name, path, sizeof path) || !make_dirs(settings)) return false;
    return save_file_atomically_at(path, data, n);
}

bool save_file_atomically_at(const char *path, const char *data, size_t n) {
    char tmp[PATH_MAX + 32];
    int fd = create_fresh(path, tmp, sizeof tmp);
    if (fd < 0) return false;
    bool ok = write_all(fd, data, n) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    // Only a complete file replaces the old one.
    if (ok) ok = std::rename(tmp, path) == 0;
    if (!ok) unlink(tmp);
    return ok;
}
