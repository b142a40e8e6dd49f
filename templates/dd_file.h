// The data sets the run job of a batch application names: its files, the databases of its PSB,
// the programs it transfers control to, the destination named by QYZDEST. The host template
// managers build the list for each application before its run-job template is read; the
// template's file-list directives expand one small template per entry.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"

class Gex_Appl;

class DDFile {
public:
    DDFile(const AString& name, const AString& systemName, const AString& sysNumber, unsigned char fileType,
           unsigned char savedfileType, ABoolean isHDB, ABoolean isCalledApp, ABoolean isQdbbmpLsqf);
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
    ListEntry<DDFile> entry_;
};
