// The task set: everything global to a run — the Control record, the options taken from it,
// values derived by the common analysis, the tasks of the run and the application defined last.
// Declared here, below every folder that reads it; units of driver/ and the common analysis of
// model/ define its functions.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/control_record.h"
#include "services/enums.h"
#include "services/generation_options.h"
#include "services/sequence.h"

class Gex_Appl;
class Task;

// One accepted task type.
class TaskTypeNode : public seqnode {
public:
    explicit TaskTypeNode(unsigned char t) : type(t) {}
    unsigned char type;
};

class TaskSet {
public:
    TaskSet();
    TaskSet(const TaskSet&) = delete;
    TaskSet& operator=(const TaskSet&) = delete;
    // Deletes the tasks in list order.
    ~TaskSet();

    // Takes the options of the run from the Control record at that address.
    void control(std::uint32_t controlRecord);
    ABoolean hasCobolRxmOPM();
    // Puts the target's letter into run-time names WKMY*/UXRY* when NLS names are enabled.
    void changeNLSEnabled(AString& name) const;
    ABoolean hasTaskType(unsigned char type) const;
    void dump() const;
    // Writes the generation-options comment block for a program of that kind, one comment line
    // per option that matters for the kind and the target, whatever the comment level. TRACE
    // shows `traceBits`, the trace bits as they hold for the program (an application without
    // SQL has no SQL traces), not the run's `qyzTrace`.
    void genOptions(Enum_GenOptFor kind, unsigned long column, std::uint32_t traceBits) const;

    // The analysis over every member defined so far, after each Define task
    // (model/common_analysis.cpp).
    void doCommonAnalysis();

    void acceptTasks(std::uint32_t firstRequest);
    void addTask(std::uint32_t request);
    void execute();

    // The Control record of the run; throws when no Control task has run yet.
    ControlRecordView ctlView() const;
    bool hasControl() const { return ctl != 0; }
    Enum_System targetSystem() const;
    // Derived answers on the target system.
    bool isAnyTXMR() const;   // 3, 5, 8
    bool isAnyQDB() const;    // 1, 2
    bool isHostTXMR() const;  // 3, 8

    // The currency sign's class from the target's currency-class file, looked up once a run:
    // 1 it may stand in PICTURE strings, 3 it is written in hexadecimal (driver/currency.cpp).
    std::int32_t currencySignSet();
    // The sign as a COBOL literal, and as the PICTURE character ("$" unless its class is 1).
    AString currencySignString();
    AString currencySignPicture();

    Gex_Appl* lastAppl = nullptr;
    sequence acceptedTaskTypes{};
    ABoolean isAnySqlClause = false;
    ABoolean isNLSEnabled = false;
    ABoolean isAnyDBCS = false;
    AString applTransID, strComp, uxrERR, strExternal, strSync, strFileX, commentFileName, msgFileName;
    unsigned char commentLvl = 0;
    AString convTableName, currencySign, currencyClass;
    AString uxrADR, uxrC31, uxrINT, uxrSGN, uxrNUM, uxrSVC, uxrTRM, uxrTWA;
    AString genDate, genClockDate, genOut, genTime, genClockTime, genVersion, unusedText164;
    AString qdbErrDest, qdbLogID, jobCardFileName, jobName, mbrName, strRepl, reservedWordsFileName;
    AString returnTransID, sqlDbName, templateDirectory, userBindFileName, userID, userLinkEditFileName;
    AString applTransID2;
    std::uint32_t ctl = 0;
    sequence tasks{};
    ABoolean cobolRxmOPMKnown = false;
    ABoolean cobolRxmOPM = false;
    std::uint32_t qyzTrace = 0;
    ABoolean usesCreatx = false;
    // A CREATX names a double-byte recipient: the create-transaction record redefines its field.
    ABoolean createxRecipientDbcs = false;
};

// The run's task set, built afresh at the start of every run and emptied at its end.
extern TaskSet taskSet;
