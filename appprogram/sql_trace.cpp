// The SQL trace: a descriptor per SQL process (SQLDA) with the name, type, length and address of
// each host variable, and the sections that hand the running process's descriptor and the SQL
// communication area to the run-time trace service. On DKWTXMR they stand in the program
// itself; elsewhere they make the nested program QYZSQLTR, which the program calls with "INIT",
// "SQLI" or "SQLE" and whose last line ends the enclosing program.
#include <cstdint>
#include <ostream>
#include <vector>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/processes.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPTRC", "G1");

constexpr unsigned long kTraceProgramComment = 452;

constexpr std::uint32_t kSqlIoTrace = 2;

// The processes whose object is an SQL row record, in list order, with their host variables:
// the items of that record in record order.
struct SqlProcess {
    const Gex_Process* process;
    std::vector<const Gex_RecordItem*> hostVariables;
};

std::vector<SqlProcess> sqlProcesses() {
    std::vector<SqlProcess> found;
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) {
        const Gex_Record* record = process->record;
        if (record == nullptr || record->recordType != RecSQLROW) continue;
        SqlProcess entry{process, {}};
        if (record->items != nullptr)
            for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record->items)) entry.hostVariables.push_back(item);
        found.push_back(std::move(entry));
    }
    return found;
}

// The byte length as four hexadecimal digits; a length of 65536 or more keeps its last four.
AString hexLength(std::uint32_t bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char digits[5] = {};
    for (int i = 3; i >= 0; --i) {
        digits[i] = kDigits[bytes & 0xF];
        bytes >>= 4;
    }
    return AString(digits);
}

// The address of an area into a pointer: SET on the midrange target, the address service
// elsewhere.
void addressInto(const AString& area, const AString& pointer) {
    if (runTarget().midrange) {
        codeLine(module, __LINE__, col(12), "SET " + pointer + " TO ADDRESS OF " + area + ".");
        return;
    }
    codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, area));
    codeLine(module, __LINE__, col(34), pointer + ".");
}

void genDescriptor(const SqlProcess& entry) {
    const AString& p = entry.process->genName();
    codeLine(module, __LINE__, col(8), "01  " + p + "-SQLDA-PTR  USAGE IS POINTER.");
    codeLine(module, __LINE__, col(8), "01  " + p + "-SQLDA.");
    codeLine(module, __LINE__, col(12),
             "05  " + p + "-HOSTVARNUM PIC S9(9) " + taskSet.strComp + " VALUE " +
                 AString(static_cast<unsigned long long>(entry.hostVariables.size())) + ".");
    std::uint32_t i = 0;
    for (const Gex_RecordItem* item : entry.hostVariables) {
        const AString number(++i);
        codeLine(module, __LINE__, col(12), "05  " + p + "-HVN" + number + " PIC X(32)");
        codeLine(module, __LINE__, col(17), "VALUE " + quotedLiteral(item->gexName(), '"') + ".");
        codeLine(module, __LINE__, col(12),
                 "05  " + p + "-HVT" + number + " PIC X(2) VALUE \"" + AString(enumToChar(item->dataType())) + "\".");
        codeLine(module, __LINE__, col(12), "05  " + p + "-HVL" + number + " PIC X(2) VALUE X\"" + hexLength(item->bytes()) + "\".");
        codeLine(module, __LINE__, col(12), "05  " + p + "-HVP" + number + " USAGE IS POINTER.");
    }
}

void genSqlIoSections(const AString& a, const std::vector<SqlProcess>& processes) {
    emptyLine(module, __LINE__);
    codeLine(module, __LINE__, col(8), "SQLTRACE-INITIALIZE SECTION.");
    for (const SqlProcess& entry : processes) {
        const AString& p = entry.process->genName();
        std::uint32_t i = 0;
        for (const Gex_RecordItem* item : entry.hostVariables) addressInto(item->genFullName(), p + "-HVP" + AString(++i));
        addressInto(p + "-SQLDA", p + "-SQLDA-PTR");
    }
    if (processes.empty()) codeLine(module, __LINE__, col(12), "CONTINUE.");

    emptyLine(module, __LINE__);
    codeLine(module, __LINE__, col(8), "SQLTRACE-SQLIO SECTION.");
    if (!processes.empty()) {
        // The process's section has put its 4GL name into QYZRTS-PRC-NAME.
        codeLine(module, __LINE__, col(12), "EVALUATE QYZRTS-PRC-NAME");
        for (const SqlProcess& entry : processes) {
            codeLine(module, __LINE__, col(14), "WHEN " + quotedLiteral(entry.process->gexName(), '"'));
            codeLine(module, __LINE__, col(16), "SET " + a + "-SQLDA-PTR TO " + entry.process->genName() + "-SQLDA-PTR");
        }
        codeLine(module, __LINE__, col(12), "END-EVALUATE");
        emptyLine(module, __LINE__);
        codeLine(module, __LINE__, col(12), "MOVE QYZRTS-SQLIO-TRACE TO QYZRTS-SQLERR-SVCS-NUM");
        servicesRequest(module, __LINE__, {.operands = {a + "-SQLDA-PTR."}, .requestBlock = "QYZRTS-SQLERR-REQUEST-BLOCK"});
        emptyLine(module, __LINE__);
    }
    codeLine(module, __LINE__, col(12), "PERFORM SQLTRACE-SQLERR.");
    emptyLine(module, __LINE__);
}
}  // namespace

void Task_GenAppl::genSqlTraceData() const {
    if ((traceBits() & kSqlIoTrace) == 0) return;
    codeLine(module, __LINE__, col(8), "01  " + applInWriting().genName_ + "-SQLDA-PTR USAGE IS POINTER.");
    for (const SqlProcess& entry : sqlProcesses()) genDescriptor(entry);
}

void Task_GenAppl::genSqlTraceSections() const {
    if ((traceBits() & kSqlIoTrace) != 0) genSqlIoSections(applInWriting().genName_, sqlProcesses());
    emptyLine(module, __LINE__);
    codeLine(module, __LINE__, col(8), "SQLTRACE-SQLERR SECTION.");
    emptyLine(module, __LINE__);
    codeLine(module, __LINE__, col(12), "MOVE QYZRTS-SQLERR-TRACE TO QYZRTS-SQLERR-SVCS-NUM");
    servicesRequest(module, __LINE__, {.operands = {"SQLCA."}, .requestBlock = "QYZRTS-SQLERR-REQUEST-BLOCK"});
    codeLine(module, __LINE__, col(12), "EXIT.");
}

void Task_GenAppl::genSqlTraceProgram() const {
    const AString& a = applInWriting().genName_;
    sectionHead(module, __LINE__, kTraceProgramComment);
    writeRows(module,
              {{col(8), "IDENTIFICATION DIVISION."},
               {col(8), "PROGRAM-ID.   QYZSQLTR."},
               {col(8), "DATA DIVISION."},
               {col(8), "WORKING-STORAGE SECTION."}});
    genSqlTraceData();
    writeRows(module, {{col(0), ""}, {col(8), "LINKAGE SECTION."}, {col(0), ""}});
    if (runTarget().midrange) {
        codeLine(module, __LINE__, col(12), "COPY JXVRHRTS.");
    } else {
        codeLine(module, __LINE__, col(12), "COPY UXRRHRTS REPLACING ==SYNCHRONIZED EXTERNAL== BY");
        codeLine(module, __LINE__, col(13), "==SYNCHRONIZED==.");
    }
    writeRows(module,
              {{col(8), "01  SQLTRACE-TEST   PIC X(4)."},
               {col(12), "COPY UXRRHSQL."},
               {col(0), ""},
               {col(8), "PROCEDURE DIVISION USING QYZRTS-CONTROL-BLOCK"},
               {col(33), "SQLTRACE-TEST"},
               {col(33), "SQLCA."},
               {col(0), ""},
               {col(8), "SQLTRACE-START SECTION."},
               {col(12), "EVALUATE SQLTRACE-TEST"}});
    // Only the SQL I/O trace initialises the descriptors and traces requests.
    constexpr std::uint32_t kIo = 1;
    writeRows(module,
              {{Targets::all, kIo, col(14), "WHEN \"INIT\""},
               {Targets::all, kIo, col(16), "PERFORM SQLTRACE-INITIALIZE"},
               {Targets::all, kIo, col(14), "WHEN \"SQLI\""},
               {Targets::all, kIo, col(16), "PERFORM SQLTRACE-SQLIO"},
               {col(14), "WHEN \"SQLE\""},
               {col(16), "PERFORM SQLTRACE-SQLERR"},
               {col(14), "WHEN OTHER"},
               {col(16), "GOBACK"},
               {col(12), "END-EVALUATE"},
               {col(12), "GOBACK."}},
              {}, (traceBits() & kSqlIoTrace) != 0 ? kIo : 0);
    genSqlTraceSections();
    emptyLine(module, __LINE__);
    codeLine(module, __LINE__, col(8), "END PROGRAM QYZSQLTR.");
    codeLine(module, __LINE__, col(8), "END PROGRAM " + a + ".");
}
