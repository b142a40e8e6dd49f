// The parameter validation block QYZPARM-VALIDATION of a called program: the number of its
// parameters and one type code per parameter, against which the run-time services check a
// caller's arguments. Main programs have no parameters to check and get no block.
#include "driver/tasks.h"
#include "model/application.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPPRM", "A1");


constexpr unsigned long kValidationComment = 118;

// The type codes the run-time services know.
constexpr char kCodeItem = '1';
constexpr char kCodeRecord = '2';
constexpr char kCodeMap = '3';
constexpr char kCodeWorkingStorageRecord = '4';
constexpr char kCodePsb = '5';
constexpr char kCodePcb = '6';

bool startsWith(const AString& text, const char* prefix) { return text.str().rfind(prefix, 0) == 0; }
}  // namespace

void Task_GenAppl::raiseInvalidParameterType() const { internalError(module, __LINE__, "Invalid parameter type"); }

namespace {
char typeCode(const Task_GenAppl& task, const CallParmEntry& entry) {
    switch (entry.kind) {
        case CallParmEntry::kRecord: {
            // The analysis resolved the record; the name finds it when the entry was not resolved.
            const auto* record = static_cast<const Gex_Record*>(entry.object);
            if (record == nullptr) record = Gex_Record::find(entry.name);
            if (record == nullptr)
                internalError(module, __LINE__, "The parameter record " + entry.name + " is not defined");
            return record->recordType == RecWORKSTOR ? kCodeWorkingStorageRecord : kCodeRecord;
        }
        case CallParmEntry::kMap: return kCodeMap;
        case CallParmEntry::kItem:
            if (entry.name == "QYZDLPSB") return kCodePsb;
            if (startsWith(entry.name, "QYZPCB-")) return kCodePcb;
            return kCodeItem;
        default: task.raiseInvalidParameterType();
    }
}
}  // namespace

void Task_GenAppl::genParameterValidation() const {
    const Gex_Appl& appl = applInWriting();
    if (!appl.isAnyCalled()) return;

    const std::int32_t count = appl.callParms.count;
    sectionHead(module, __LINE__, kValidationComment);
    writeRows(module,
              {{col(8), "01  QYZPARM-VALIDATION."},
               {col(12), "05  QYZPARM-ID", "PIC X(8)"},
               {col(1), "", "VALUE \"UXRRHPRM\"."},
               {col(12), "05  QYZPARM-COUNT", "PIC S9(4) ", ClauseEnd::binaryOpen},
               {col(1), "", "VALUE +{count}."}},
              {{"count", AString(count)}});
    if (count == 0) return;

    codeLine(module, __LINE__, col(12), "05  QYZPARM-TYPES.");
    for (const seqnode* node : nodes(appl.callParms)) {
        const char code = typeCode(*this, *static_cast<const CallParmEntry*>(node));
        writeRows(module, {{col(16), "10  FILLER", "PIC X(1) VALUE \"{code}\"."}}, {{"code", AString(code)}});
    }
}
