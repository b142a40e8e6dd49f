// Statics that live for one run. Each library keeps an ordered list of the statics of its
// units; the library's init function constructs them all anew at the start of a run, in the
// order they were listed, and its term function destroys them in the reverse order. Loading a
// library only lists them; it constructs none.
#pragma once

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#ifndef ZQN_LIBRARY_ID
#define ZQN_LIBRARY_ID 0
#endif

// The library numbers: 1 driver, 2 core 1, 3 core 2; 0 for units outside the libraries.
enum RunLibrary { kOtherUnits = 0, kDriverLibrary = 1, kCore1Library = 2, kCore2Library = 3 };

class RunStaticEntry {
public:
    explicit RunStaticEntry(int library);
    RunStaticEntry(const RunStaticEntry&) = delete;
    RunStaticEntry& operator=(const RunStaticEntry&) = delete;
    virtual ~RunStaticEntry();

    virtual void constructForRun() = 0;
    virtual void destroyAfterRun() = 0;

private:
    int library_;
};

// Constructs the statics of a library for a run; nothing when they are constructed already.
void constructRunStatics(int library);
// Destroys them in reverse order; nothing when they are not constructed.
void destroyRunStatics(int library);
bool runStaticsConstructed(int library);

// A static object of type T built for each run from the arguments given at its definition.
template <class T>
class RunStatic : public RunStaticEntry {
public:
    template <class... Args>
    explicit RunStatic(Args... args)
        : RunStaticEntry(ZQN_LIBRARY_ID), make_([args...] { return std::make_unique<T>(args...); }) {}

    T& operator*() const { return get(); }
    T* operator->() const { return &get(); }
    T& get() const {
        if (!object_) throw std::logic_error("run static used outside a run");
        return *object_;
    }
    bool exists() const { return object_ != nullptr; }

    void constructForRun() override { object_ = make_(); }
    void destroyAfterRun() override { object_.reset(); }

private:
    std::function<std::unique_ptr<T>()> make_;
    std::unique_ptr<T> object_;
};

// A global object of type T that is built afresh at the start of each run and left empty
// (default-constructed) at its end, so that the object itself is always valid.
template <class T>
class RunReset : public RunStaticEntry {
public:
    explicit RunReset(T& object, int library = ZQN_LIBRARY_ID) : RunStaticEntry(library), object_(object) {}

    void constructForRun() override { renew(); }
    void destroyAfterRun() override { renew(); }

private:
    void renew() {
        object_.~T();
        new (&object_) T();
    }
    T& object_;
};
