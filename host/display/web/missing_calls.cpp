// What emscripten's C library lacks and the host calls on the way to things a page
// cannot do (a memory file for the desktop's clipboard, a printer command run
// through the shell, a watch on a folder): each fails as it fails on a system
// without it, so the callers' own error paths take over.
#include <spawn.h>
#include <sys/inotify.h>
#include <wordexp.h>

#include <cerrno>

extern "C" {

int memfd_create(const char* /*name*/, unsigned /*flags*/) {
    errno = ENOSYS;
    return -1;
}

int posix_spawnp(pid_t* /*pid*/, const char* /*file*/, const posix_spawn_file_actions_t* /*actions*/,
                 const posix_spawnattr_t* /*attributes*/, char* const* /*argv*/, char* const* /*envp*/) {
    return ENOSYS;
}

int wordexp(const char* /*words*/, wordexp_t* result, int /*flags*/) {
    result->we_wordc = 0;
    result->we_wordv = nullptr;
    return WRDE_NOSPACE;
}

void wordfree(wordexp_t* /*result*/) {}

int inotify_init1(int /*flags*/) {
    errno = ENOSYS;
    return -1;
}

int inotify_add_watch(int /*queue*/, const char* /*path*/, uint32_t /*mask*/) {
    errno = ENOSYS;
    return -1;
}

int inotify_rm_watch(int /*queue*/, int /*watch*/) {
    errno = ENOSYS;
    return -1;
}
}
