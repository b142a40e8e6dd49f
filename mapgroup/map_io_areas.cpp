// The I/O-area records of a group's maps. The application programs and the mapping program
// address a map's data through one shared I/O area; each map gets a record that redefines that
// area variable by variable. The map I/O copybook holds the records of the terminal maps over
// QYZMAP-IO-AREA; the message-queue form of the mapping program holds those of the print maps
// over QYZPRTMAP-IO-AREA in its linkage section. Both follow one plan; the form below says where
// they differ.
#include <ostream>
#include <string>

#include "driver/tasks.h"
#include "mapgroup/print_line_parts.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/task_set.h"

namespace {
Module copybookUnit("ZQNMPMIO", "A2");
Module printUnit("ZQNMPMLK", "A2");

constexpr unsigned long kTargetComment = 123;
constexpr unsigned long kGenDateComment = 124;
constexpr unsigned long kGenTimeComment = 125;
constexpr unsigned long kGroupComment = 261;
constexpr unsigned long kModDateComment = 262;
constexpr unsigned long kModTimeComment = 263;
constexpr unsigned long kFirstMapComment = 277;
constexpr unsigned long kFurtherMapComment = 268;
constexpr unsigned long kPrintAreaComment = 279;

// What the two forms of the records differ in.
struct IoAreaForm {
    Module& unit;
    bool printMaps;              // the maps written: the print maps, or the terminal maps
    unsigned long titleComment;  // the first comment text of the heading
    unsigned long recordComment; // the comment text above each record
    const char* header;          // the header item's picture
};

const IoAreaForm kCopybookForm{copybookUnit, false, 260, 269, "PIC X(72)."};
const IoAreaForm kPrintForm{printUnit, true, 270, 280, "PIC X(14)."};

void separator(Module& unit, unsigned long site) { gen.CommentSeparator(unit, site); }

// The heading: the group, the generation and the maps the part holds.
void genHeading(const IoAreaForm& form, const Gex_MapGroup& group) {
    Module& unit = form.unit;
    separator(unit, __LINE__);
    gen.Comment(unit, __LINE__, form.titleComment);
    gen.endLine();
    gen.Comment(unit, __LINE__, kGroupComment) << group.name();
    gen.endLine();
    gen.Comment(unit, __LINE__, kModDateComment) << group.myMod.date;
    gen.endLine();
    gen.Comment(unit, __LINE__, kModTimeComment) << group.myMod.time;
    gen.endLine();
    const AString target = form.printMaps ? AString(static_cast<unsigned>(taskSet.targetSystem()))
                                          : AString(enumToString(taskSet.targetSystem()));
    gen.Comment(unit, __LINE__, kTargetComment) << target;
    gen.endLine();
    gen.Comment(unit, __LINE__, kGenDateComment) << taskSet.genDate;
    gen.endLine();
    gen.Comment(unit, __LINE__, kGenTimeComment) << taskSet.genTime;
    gen.endLine();
    if (form.printMaps) separator(unit, __LINE__);
    bool first = true;
    for (const Gex_Map* map : objects<Gex_Map>(group.maps)) {
        if (map->isPrintMap != form.printMaps) continue;
        gen.Comment(unit, __LINE__, first ? kFirstMapComment : kFurtherMapComment) << map->genName();
        gen.endLine();
        first = false;
    }
    if (form.printMaps) {
        gen.Comment(unit, __LINE__, kPrintAreaComment);
        gen.endLine();
        codeLine(unit, __LINE__, col(12), "COPY UXRAHMPI" + taskSet.strRepl + ".");
    } else {
        separator(unit, __LINE__);
        emptyLine(unit, __LINE__);
    }
}

void genVariable(const IoAreaForm& form, const Gex_MapVariable& variable) {
    Module& unit = form.unit;
    const AString& name = variable.genName();
    const std::uint32_t occurs = variable.occurs();
    if (occurs < 2) {
        codeLine(unit, __LINE__, col(14), "10  " + name + ".");
    } else if (form.printMaps) {
        codeLine(unit, __LINE__, col(14), "10  " + name + " OCCURS " + AString(occurs) + " TIMES.");
    } else {
        codeLine(unit, __LINE__, col(14), "10  " + name + " ", "OCCURS " + AString(occurs) + " TIMES.");
    }
    if (!form.printMaps) codeLine(unit, __LINE__, col(16), "15  QYZATTR ", "PIC X(8).");
    codeLine(unit, __LINE__, col(16), "15  QYZDATA ", "PIC X(" + AString(variable.bytes()) + ").");
    if (variable.dataType() == TypeNUM && variable.dateFormat.empty()) genMapVarIoItem(variable);
}

void genRecord(const IoAreaForm& form, const Gex_Map& map) {
    Module& unit = form.unit;
    const AString& name = map.genName();
    separator(unit, __LINE__);
    gen.Comment(unit, __LINE__, form.recordComment) << name;
    gen.endLine();
    separator(unit, __LINE__);
    if (form.printMaps)
        codeLine(unit, __LINE__, col(8), "01  QYZFMW-" + name + AString(std::string(16, ' ')), "REDEFINES QYZPRTMAP-IO-AREA.");
    else
        codeLine(unit, __LINE__, col(8), "01  QYZFMW-" + name + " REDEFINES QYZMAP-IO-AREA.");
    codeLine(unit, __LINE__, col(12), "05  QYZFMW-" + name + "-HEADER" + AString(std::string(5, ' ')), form.header);
    bool first = true;
    for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(map.variables)) {
        if (first) codeLine(unit, __LINE__, col(12), "05  QYZMAP-DATA.");
        first = false;
        genVariable(form, *variable);
    }
}

void genIoAreas(const IoAreaForm& form, const Gex_MapGroup* group, const AString& task) {
    if (group == nullptr) internalError(form.unit, __LINE__, "No map group for the map I/O areas of " + task);
    genHeading(form, *group);
    for (const Gex_Map* map : objects<Gex_Map>(group->maps))
        if (map->isPrintMap == form.printMaps) genRecord(form, *map);
}
}  // namespace

void Task_GenMapGroup::genMapIoAreaCopybook() const {
    ZQN_TRACE(copybookUnit, 1) << "Task_GenMapGroup::genMapIoAreaCopybook()" << std::endl;
    genIoAreas(kCopybookForm, pMapGroup, memberName);
}

void Task_GenMapGroup::genMspPrintMapIoAreas() const {
    ZQN_TRACE(printUnit, 1) << "Task_GenMapGroup::genMspPrintMapIoAreas()" << std::endl;
    genIoAreas(kPrintForm, pMapGroup, memberName);
}
