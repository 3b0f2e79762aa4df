#include "core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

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
    if (!data_path(name, path, sizeof path)) return false;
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
