/* A full device for the end-to-end tests, preloaded into zqngen (LD_PRELOAD). Every write to a
 * file whose path holds the text of ZQN_FAIL_WRITES_TO fails with "No space left on device",
 * from the first write on, or, when ZQN_FAIL_WRITES_FROM is set, from the first write that
 * carries that text; the device stays full from then on. With ZQN_FAIL_WRITES_AFTER=N the watched
 * files share one device that takes N writes (of any of them) and fails every later one, as a
 * disk that fills while several files are written. The C++ streams open their files with
 * fopen64 and write them with write and writev, which are the calls watched here.
 *
 * A folder turned read-only: with ZQN_FAIL_UNLINK_OF set, every unlink of a path that holds its
 * text fails with "Read-only file system". A file system that fails a rename: with
 * ZQN_FAIL_RENAME_TO set, every rename to a path that holds its text fails with "Input/output
 * error", as a completed part takes its name; with ZQN_FAIL_LINK set, every hard link fails with
 * "Operation not permitted", as on a file system without them. The calls that a signal handler
 * of zqngen makes (write, unlink) find the next function through pointers looked up when the
 * library is loaded, so that they stay safe inside the handler.
 *
 * A count of lookups: with ZQN_COUNT_LOOKUPS_OF set, every stat and every fopen of a path that
 * holds its text is counted (a file looked for along a search path, a file opened), and the
 * count is written to the file that ZQN_COUNT_LOOKUPS_TO names when the process ends. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum { kUnwatched, kWatched, kFull };
enum { kDescriptors = 4096 };
static unsigned char state[kDescriptors];

static int known(int fd) { return fd >= 0 && fd < kDescriptors; }

static void watch(FILE* file, const char* path) {
    const char* wanted = getenv("ZQN_FAIL_WRITES_TO");
    if (file == NULL || wanted == NULL || *wanted == '\0' || strstr(path, wanted) == NULL) return;
    const int fd = fileno(file);
    if (known(fd)) state[fd] = kWatched;
}

static long lookups = 0;

static void countLookup(const char* path) {
    const char* counted = getenv("ZQN_COUNT_LOOKUPS_OF");
    if (path != NULL && counted != NULL && *counted != '\0' && strstr(path, counted) != NULL)
        __atomic_add_fetch(&lookups, 1, __ATOMIC_RELAXED);
}

__attribute__((destructor)) static void writeLookups(void) {
    const char* to = getenv("ZQN_COUNT_LOOKUPS_TO");
    if (to == NULL || *to == '\0') return;
    FILE* file = fopen(to, "w");
    if (file == NULL) return;
    fprintf(file, "%ld\n", lookups);
    fclose(file);
}

int stat(const char* path, struct stat* info) {
    int (*next)(const char*, struct stat*) = (int (*)(const char*, struct stat*))dlsym(RTLD_NEXT, "stat");
    countLookup(path);
    return next(path, info);
}

int stat64(const char* path, struct stat64* info) {
    int (*next)(const char*, struct stat64*) = (int (*)(const char*, struct stat64*))dlsym(RTLD_NEXT, "stat64");
    countLookup(path);
    return next(path, info);
}

static FILE* (*nextFopen64(void))(const char*, const char*) {
    return (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen64");
}

FILE* fopen64(const char* path, const char* mode) {
    countLookup(path);
    FILE* file = nextFopen64()(path, mode);
    watch(file, path);
    return file;
}

FILE* fopen(const char* path, const char* mode) {
    FILE* (*next)(const char*, const char*) = (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen");
    countLookup(path);
    FILE* file = next(path, mode);
    watch(file, path);
    return file;
}

int fclose(FILE* file) {
    int (*next)(FILE*) = (int (*)(FILE*))dlsym(RTLD_NEXT, "fclose");
    const int fd = file ? fileno(file) : -1;
    if (known(fd)) state[fd] = kUnwatched;
    return next(file);
}

int close(int fd) {
    int (*next)(int) = (int (*)(int))dlsym(RTLD_NEXT, "close");
    if (known(fd)) state[fd] = kUnwatched;
    return next(fd);
}

/* Whether a write of these bytes to the descriptor fails; a watched file fills up at the first
 * write that carries the text asked for. */
static long writesTaken = 0;

static int fails(int fd, const void* bytes, size_t length) {
    if (!known(fd) || state[fd] == kUnwatched) return 0;
    const char* after = getenv("ZQN_FAIL_WRITES_AFTER");
    if (after != NULL && *after != '\0') {
        if (writesTaken >= atol(after)) return 1;
        ++writesTaken;
        return 0;
    }
    if (state[fd] == kWatched) {
        const char* from = getenv("ZQN_FAIL_WRITES_FROM");
        if (from == NULL || *from == '\0' || memmem(bytes, length, from, strlen(from)) != NULL) state[fd] = kFull;
    }
    return state[fd] == kFull;
}

static ssize_t (*nextWrite)(int, const void*, size_t);
static int (*nextUnlink)(const char*);
static char unlinkFailsOf[4096];

__attribute__((constructor)) static void findNextFunctions(void) {
    nextWrite = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    nextUnlink = (int (*)(const char*))dlsym(RTLD_NEXT, "unlink");
    const char* text = getenv("ZQN_FAIL_UNLINK_OF");
    if (text != NULL) strncpy(unlinkFailsOf, text, sizeof unlinkFailsOf - 1);
}

int unlink(const char* path) {
    if (unlinkFailsOf[0] != '\0' && strstr(path, unlinkFailsOf) != NULL) {
        errno = EROFS;
        return -1;
    }
    return nextUnlink(path);
}

int rename(const char* from, const char* to) {
    int (*next)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    const char* failing = getenv("ZQN_FAIL_RENAME_TO");
    if (failing != NULL && *failing != '\0' && strstr(to, failing) != NULL) {
        errno = EIO;
        return -1;
    }
    return next(from, to);
}

int link(const char* from, const char* to) {
    int (*next)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "link");
    const char* failing = getenv("ZQN_FAIL_LINK");
    if (failing != NULL && *failing != '\0') {
        errno = EPERM;
        return -1;
    }
    return next(from, to);
}

ssize_t write(int fd, const void* bytes, size_t length) {
    ssize_t (*next)(int, const void*, size_t) = nextWrite;
    if (fails(fd, bytes, length)) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, bytes, length);
}

ssize_t writev(int fd, const struct iovec* pieces, int count) {
    ssize_t (*next)(int, const struct iovec*, int) = (ssize_t(*)(int, const struct iovec*, int))dlsym(RTLD_NEXT, "writev");
    for (int i = 0; i < count; ++i) {
        if (fails(fd, pieces[i].iov_base, pieces[i].iov_len)) {
            errno = ENOSPC;
            return -1;
        }
    }
    return next(fd, pieces, count);
}
