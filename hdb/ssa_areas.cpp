// The segment search arguments of every process in working storage: per SSA its length, the
// segment name, the command codes, and the qualifications with a field of the value's picture
// and usage that the option moves the value into; then the set-scan SSAs of a SCAN whose segment
// a set-scan positions. A SCAN whose statements leave its SSAs alone scans unqualified, so its
// SSAs are the segment names alone.
#include <string>

#include "driver/tasks.h"
#include "hdb/ssa_value.h"
#include "model/application.h"
#include "model/items.h"
#include "model/processes.h"
#include "model/records.h"
#include "model/ssa.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNHDSSA", "A2");

constexpr unsigned long kSsaComment = 153;
constexpr unsigned long kSetScanComment = 154;

// The bytes of a set-scan SSA besides its value: the segment name, "(", the field name, the
// operator, ")" and the closing blank.
constexpr std::int64_t kSetScanBytes = 21;

// A filler of the SSA with its clause, which stands in column 30.
void filler(unsigned long site, const AString& clause) { codeLine(module, site, col(14), "05  FILLER      " + clause); }
void charFiller(unsigned long site, const AString& value) {
    filler(site, "PIC X(" + AString(value.length()) + ") VALUE " + quotedLiteral(value, '"') + ".");
}
// An eight-byte name field.
void nameFiller(unsigned long site, const AString& name) {
    filler(site, "PIC X(8) VALUE " + literalOrSpaces(name, '"') + ".");
}
// A line of blanks that takes the clause to column 30.
void continuation(unsigned long site, const AString& clause) {
    gen.Code(module, site) << AString(std::string(29, ' ')) << clause;
    gen.endLine();
}
// The field of a value: its name, and its item's picture and usage.
void valueField(unsigned long site, const AString& name, const Gex_ItemInstance& item) {
    codeLine(module, site, col(14), "05  " + name);
    item.genPicClause(true, DelimNone);
    item.genUsageClause(DelimPeriod);
}

void genUnqualifiedScanSsa(const Gex_Ssa& ssa, const AString& name) {
    codeLine(module, __LINE__, col(12), "02  FILLER        PIC S9(8) " + taskSet.strComp + " VALUE +9.");
    codeLine(module, __LINE__, col(12), "02  " + name + ".");
    nameFiller(__LINE__, ssa.segmentName);
    charFiller(__LINE__, " ");
}

// The qualifications: a connector stands between the two qualifications it joins.
void genQualifications(const Gex_Ssa& ssa, const Gex_Process& process) {
    const Gex_SsaQualification* previous = nullptr;
    unsigned j = 0;
    for (const Gex_SsaQualification* qualification : objects<Gex_SsaQualification>(ssa.qualifications)) {
        if (previous != nullptr && previous->connector != kSsaNoConnector)
            charFiller(__LINE__, AString(enumToChar(static_cast<Enum_SSABoolOp>(previous->connector))));
        nameFiller(__LINE__, qualification->fieldName);
        filler(__LINE__, "PIC X(2) VALUE " + quotedLiteral(enumToString(qualification->relOp), '"') + ".");
        const Gex_ItemInstance& item = ssaValueItem(module, __LINE__, *qualification, process);
        valueField(__LINE__, item.genName() + "-" + AString(++j), item);
        previous = qualification;
    }
}

void genSsa(const Gex_Ssa& ssa, const AString& name, const Gex_Process& process) {
    codeLine(module, __LINE__, col(12), "02  FILLER        PIC S9(8) " + taskSet.strComp);
    continuation(__LINE__, "VALUE +" + AString(ssa.length) + ".");
    codeLine(module, __LINE__, col(12), "02  " + name + ".");
    nameFiller(__LINE__, ssa.segmentName);
    if (!ssa.commandCodes.empty()) {
        charFiller(__LINE__, "*");
        charFiller(__LINE__, ssa.commandCodes);
    }
    const Gex_SsaQualification* first =
        ssa.qualifications.first != nullptr ? objectOf<Gex_SsaQualification>(ssa.qualifications.first) : nullptr;
    if (ssa.isConcatKey) {
        charFiller(__LINE__, "(");
        if (first != nullptr) {
            const Gex_ItemInstance& item = ssaValueItem(module, __LINE__, *first, process);
            valueField(__LINE__, item.genName() + "-1", item);
        }
        charFiller(__LINE__, ")");
    } else if (first != nullptr) {
        charFiller(__LINE__, "(");
        genQualifications(ssa, process);
        charFiller(__LINE__, ")");
    }
    charFiller(__LINE__, " ");
}

void genSsaAreas(const Gex_Process& process) {
    const AString& p = process.genName();
    sectionHead(module, __LINE__, kSsaComment, p);
    const bool unqualified = process.procOption == OptSCAN && !process.ssaModified;
    unsigned i = 0;
    for (const Gex_Ssa* ssa : objects<Gex_Ssa>(process.ssas)) {
        const AString number(++i);
        codeLine(module, __LINE__, col(8), "01  QYZSSAH-" + p + "-" + number + ".");
        if (unqualified) genUnqualifiedScanSsa(*ssa, "QYZSSA-" + p + "-" + number);
        else genSsa(*ssa, "QYZSSA-" + p + "-" + number, process);
    }
}

// The analysis keeps a set-scan SSA as a qualification whose field name is the segment's name
// and whose value text names the segment's key, the field the SSA qualifies.
void genSetScanSsaAreas(const Gex_Process& process) {
    const AString& p = process.genName();
    sectionHead(module, __LINE__, kSetScanComment, p);
    unsigned k = 0;
    for (const Gex_SsaQualification* ssa : objects<Gex_SsaQualification>(process.addedSSAs)) {
        const Gex_ItemInstance& value = ssaValueItem(module, __LINE__, *ssa, process);
        const AString name = "QYZSSAS-" + p + "-" + AString(++k);
        codeLine(module, __LINE__, col(8), "01  QYZSSASH-" + p + "-" + AString(k) + ".");
        codeLine(module, __LINE__, col(12),
                 "02  FILLER        PIC S9(8) " + taskSet.strComp + " VALUE +" +
                     AString(std::to_string(std::int64_t{value.bytes()} + kSetScanBytes)) + ".");
        codeLine(module, __LINE__, col(12), "02  " + name + ".");
        nameFiller(__LINE__, ssa->fieldName);
        codeLine(module, __LINE__, col(14), "05  " + name + "-LP");
        continuation(__LINE__, "PIC X(1) VALUE \"(\".");
        nameFiller(__LINE__, ssa->valueText);
        codeLine(module, __LINE__, col(14), "05  " + name + "-RO");
        continuation(__LINE__, "PIC X(2) VALUE " + quotedLiteral(enumToString(ssa->relOp), '"') + ".");
        valueField(__LINE__, value.genName(), value);
        charFiller(__LINE__, ")");
        charFiller(__LINE__, " ");
    }
}
}  // namespace

void Task_GenAppl::zqnhdssa() const {
    for (const Gex_Process* process : objects<Gex_Process>(applInWriting().hdbProcesses)) {
        if (process->ssas.count > 0) genSsaAreas(*process);
        const Gex_Record* record = process->record;
        if (process->procOption == OptSCAN && record != nullptr && record->usedInSetScan) genSetScanSsaAreas(*process);
    }
}
