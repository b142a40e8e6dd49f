// Statics that live for one run. Each library keeps an ordered list of the statics of its
// units; the library's init function constructs them all anew at the start of a run, in the
// order they were listed, and its term function destroys them in the reverse order. Loading a
// library only lists them; it constructs none.
//
// Every static that lives for one run registers itself beside its definition, with one of the
// entries below; nothing else resets it. The class lists also take their place in the fixed
// order in which the objects of a run are deleted at its end (TeardownRank).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "services/sequence.h"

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

// A plain value (counter, flag, handle, string) that holds its start value at the start of
// every run and again at its end:
//     std::uint32_t Gex_Record::_aliasNumber = 0;
//     RunValue recordAliasesForRun(Gex_Record::_aliasNumber, 0);
template <class T>
class RunValue : public RunStaticEntry {
public:
    template <class V>
    RunValue(T& object, V start, int library = ZQN_LIBRARY_ID)
        : RunStaticEntry(library), object_(object), start_(start) {}

    void constructForRun() override { object_ = start_; }
    void destroyAfterRun() override { object_ = start_; }

private:
    T& object_;
    const T start_;
};

// A list whose nodes live for one run: its nodes are freed (never what they point to) at the
// start of every run and again at its end. For lists that link objects owned elsewhere.
class RunList : public RunStaticEntry {
public:
    explicit RunList(sequence& list, int library = ZQN_LIBRARY_ID) : RunStaticEntry(library), list_(list) {}

    void constructForRun() override { deleteNodes(list_); }
    void destroyAfterRun() override { deleteNodes(list_); }

private:
    sequence& list_;
};

// A step for state that needs more than a start value; it runs at the start of every run and
// again at its end.
class RunStep : public RunStaticEntry {
public:
    explicit RunStep(void (*step)(), int library = ZQN_LIBRARY_ID) : RunStaticEntry(library), step_(step) {}

    void constructForRun() override { step_(); }
    void destroyAfterRun() override { step_(); }

private:
    void (*step_)();
};

// A value that lives for one generated program: it holds its start value whenever a program
// part opens (CodeGenerator::openGen), and at the start and end of every run. Counters that
// number labels per program register this way:
//     std::uint32_t SqlCursor::labelNumber = 0;
//     ProgramValue sqlCursorLabelsForProgram(SqlCursor::labelNumber, 0);
class ProgramStaticEntry {
public:
    ProgramStaticEntry();
    ProgramStaticEntry(const ProgramStaticEntry&) = delete;
    ProgramStaticEntry& operator=(const ProgramStaticEntry&) = delete;
    virtual ~ProgramStaticEntry();
    virtual void startProgram() = 0;
};

// Brings every per-program value back to its start value; the code generator calls it when it
// opens the part of a program.
void startProgramStatics();

template <class T>
class ProgramValue : public RunValue<T>, public ProgramStaticEntry {
public:
    template <class V>
    ProgramValue(T& object, V start, int library = ZQN_LIBRARY_ID) : RunValue<T>(object, start, library) {}

    // A program starts the value as a run does.
    void startProgram() override { this->constructForRun(); }
};

// A step that runs whenever a program part opens, and at the start and end of every run.
class ProgramStep : public RunStep, public ProgramStaticEntry {
public:
    explicit ProgramStep(void (*step)(), int library = ZQN_LIBRARY_ID) : RunStep(step, library) {}
    void startProgram() override { constructForRun(); }
};

// The one owner of an object that a run creates when it needs it: empty as a run starts, and
// what it still holds is deleted as the run ends. Others only borrow the object.
template <class T>
class RunOwner : public RunStaticEntry {
public:
    explicit RunOwner(int library = ZQN_LIBRARY_ID) : RunStaticEntry(library) {}

    T* get() const { return object_.get(); }
    T& operator*() const { return *object_; }
    T* operator->() const { return object_.get(); }
    friend bool operator==(const RunOwner& owner, std::nullptr_t) { return owner.object_ == nullptr; }
    // Takes the object over; the one held before is deleted.
    void reset(std::unique_ptr<T> object = nullptr) { object_ = std::move(object); }

    void constructForRun() override { object_.reset(); }
    void destroyAfterRun() override { object_.reset(); }

private:
    std::unique_ptr<T> object_;
};

// The fixed order in which the objects of a run are deleted at its end, one class list after
// another.
enum class TeardownRank {
    registryIndexes,  // emptied first, so that the objects do not leave them one by one
    applications,
    files,
    callParameterItems,
    globalItems,
    mainProcesses,
    maps,
    mapGroups,
    processes,
    psbs,
    records,
    statementGroups,
    tables,
    ddFiles,
    callLinks,
    recordConversionLinks,
    transferLinks,
    fileLinks,
    deviceEntries,
    symbolicParameters,
    functionNodes,
    operandDescriptions,
    sqlHostVariables,
    specialWords,
    literals,
    remoteCalls,
};

// One step of the tear-down: deletes the objects of a class list at its rank. Steps of one rank
// run in the order they were registered.
class RunTeardown {
public:
    RunTeardown(TeardownRank rank, void (*deleteObjects)());
    RunTeardown(const RunTeardown&) = delete;
    RunTeardown& operator=(const RunTeardown&) = delete;
    ~RunTeardown();

    TeardownRank rank() const { return rank_; }
    void run() const { deleteObjects_(); }

private:
    TeardownRank rank_;
    void (*deleteObjects_)();
};

// A class list: its nodes are freed as a run starts (the objects of an earlier run are gone by
// then) and its objects are deleted at the list's rank in the tear-down at the run's end.
class RunClassList : public RunList {
public:
    RunClassList(sequence& list, TeardownRank rank, void (*deleteObjects)(), int library = ZQN_LIBRARY_ID)
        : RunList(list, library), teardown_(rank, deleteObjects) {}

private:
    RunTeardown teardown_;
};

// Deletes the objects of the run: every registered tear-down step, in rank order.
void deleteRunObjects();
