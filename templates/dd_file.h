// The data sets the run job of a batch application names: its files, the databases of its PSB,
// the programs it transfers control to, the destination named by QYZDEST. The host template
// managers build the list for each application before its run-job template is read; the
// template's file-list directives expand one small template per entry.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"

class Gex_Appl;

// Where an entry's data set comes from, for entries of the application's files.
struct DDFileDataSet {
    AString systemName{};
    AString sysNumber{};
    unsigned char fileType = 0;
    unsigned char savedfileType = 0;
};
// What kind of entry it is.
struct DDFileFlags {
    ABoolean isHDB = false;
    ABoolean isCalledApp = false;
    ABoolean isQdbbmpLsqf = false;
};

class DDFile {
public:
    using DataSet = DDFileDataSet;
    using Flags = DDFileFlags;

    // Appends an entry to the list and returns it; the list owns it.
    static DDFile& add(const AString& name, const DataSet& dataSet = {}, Flags flags = {});
    // The first entry of that name in the list; null when there is none.
    static const DDFile* find(const AString& name);

    DDFile(const DDFile&) = delete;
    DDFile& operator=(const DDFile&) = delete;

    // Makes the list the entries of this application alone: the PSB's databases, the files,
    // QYZDEST, the transfer targets, QYZAPP, in that order. Only on the batch targets.
    static ABoolean buildList(const Gex_Appl* appl);
    // Writes every entry to the trace.
    static void dump();
    static void deleteAll();

    AString ddName;
    AString systemName;
    AString sysNumber;
    unsigned char fileType;
    unsigned char savedfileType;
    ABoolean isHDB;
    ABoolean isCalledApp;
    ABoolean isQdbbmpLsqf;
    ABoolean hasInput = false;
    ABoolean hasOutput = false;
    ABoolean hasVariableRecs = false;
    ABoolean isQYZDEST = false;
    std::int32_t recordLength = 0;

    // The entries of the application built last, in the order above.
    static sequence list_pAll;

private:
    DDFile(const AString& name, const DataSet& dataSet, Flags flags);

    ListEntry<DDFile> entry_;
};
