// zqngen: the starter of the program. It holds back SIGINT and SIGTERM from its first instruction,
// before the generator's libraries load, then loads them (libzqnmain.so and the libraries it
// needs, found beside zqngen as built or in ../lib as installed) and runs zqngenMain in them.
// Loading the libraries takes tens of milliseconds; a stop that comes meanwhile stays pending
// until the run's own thread for stops takes it, writes its note and ends the run by the signal
// (zqngen_main.cpp). The starter itself needs only the C library, which is loaded at once.
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>

namespace {
constexpr int kNotLoaded = 127;  // as the shell reports a program that cannot be started

void holdBackStops(int, char**, char**) {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigprocmask(SIG_BLOCK, &stops, nullptr);
}
}  // namespace

// Runs before the initialisation of every library the program loads, the C library's too.
__attribute__((section(".preinit_array"), used)) static void (*const kHoldBackStops)(int, char**, char**) =
    holdBackStops;

int main(int argc, char** argv) {
    void* library = dlopen("libzqnmain.so", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        fprintf(stderr, "zqngen: cannot load its libraries: %s\n", dlerror());
        return kNotLoaded;
    }
    auto* run = reinterpret_cast<int (*)(int, char**)>(dlsym(library, "zqngenMain"));
    if (run == nullptr) {
        fprintf(stderr, "zqngen: %s\n", dlerror());
        return kNotLoaded;
    }
    return run(argc, argv);
}
