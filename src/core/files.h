// Where the game's files are, whatever the current directory is when it
// starts: its data beside its executable or, installed, in PREFIX/share/grolms
// (never written); its settings beside the executable when that folder is
// the game's own and writable, else in $XDG_CONFIG_HOME/grolms.
#pragma once
#include <cstdio>

// Sets the directory the data files are read from, and the settings
// directory with it.
void set_data_dir(const char *dir);
// Sets only the directory settings are read from and written to.
void set_settings_dir(const char *dir);
// Finds the data and settings directories from the running executable
// (from /proc/self/exe).
void use_exe_dir(const char *argv0);
const char *data_dir();
// No data file of ours comes near this size; a bigger one is not ours.
enum : long { DATA_FILE_MAX_BYTES = 64L << 20 };

const char *settings_dir();
// The settings directory for a game whose data is not beside its
// executable (or whose folder is read-only): $XDG_CONFIG_HOME/grolms, or
// ~/.config/grolms. Empty when neither variable is set.
const char *xdg_settings_dir();
// Opens settings file `name` (options.txt, settings.txt) of the settings directory.
FILE *open_setting(const char *name, const char *mode);
// Opens a data file by its bare name, e.g. "jpal.txt". nullptr when the
// name tries to leave the data directory or the file can't be opened; for
// reading also when it is not a regular file or is over DATA_FILE_MAX_BYTES.
FILE *open_data(const char *name, const char *mode);
// Opens the file at `path` for reading ("r" or "rb") when it is a regular
// file of at most DATA_FILE_MAX_BYTES; nullptr otherwise.
FILE *open_regular_file(const char *path, const char *mode);
// Full path of a data file into out (size n); false if it does not fit.
bool data_path(const char *name, char *out, int n);
// Replaces settings file `name` of the settings directory (made when
// missing) with the n bytes at `data`: written to a
// temporary file of a fresh name (never through a link planted there),
// synced, then renamed over the old one, so a failed write leaves the
// previous file whole. False when the file was not replaced.
bool save_file_atomically(const char *name, const char *data, size_t n);
// The same for a file anywhere.
bool save_file_atomically_at(const char *path, const char *data, size_t n);
