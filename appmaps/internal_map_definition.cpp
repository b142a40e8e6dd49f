// The internal map of a map: QYZMP-<map>, the record the run-time services read and write when
// a program converses, prints or displays the map, and QYZIMAP-<map>, which redefines it byte
// for byte and names each variable's adjunct bytes through the run-time copybook. The record is
// a header of 112 bytes and, for every occurrence of every variable, an entry of 31 adjunct
// bytes, the variable's data item and, after an item of even length, a pad byte. The run-time
// trusts the lengths and the field count written here, so they are computed from the same
// entries the data part declares.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "appmaps/named_variables.h"
#include "driver/tasks.h"
#include "formatmodule/group_descriptor.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPSTR", "G1");

constexpr unsigned long kAdjunctCopyComment = 330;
constexpr unsigned long kDescriptionComment = 64;
constexpr unsigned long kAliasComment = 65;

// The header up to the field count, and the adjunct bytes of one entry.
constexpr std::int32_t kHeaderBytes = 112;
constexpr std::int32_t kAdjunctBytes = 31;
// A numeric data item holds at most this many digits.
constexpr std::int32_t kMaxDigits = 18;

constexpr char kQuote = '"';

// The facts of the header's rows.
constexpr When kLinkage = When::fact(0);   // the linkage form, without VALUE clauses
constexpr When kMessage = When::fact(1);   // the map has a variable QYZMSG
constexpr When kReserved = When::fact(2);  // the linkage form or a print map: four reserved bytes in its place
constexpr When kStorage = !kLinkage;       // the working-storage form, with its VALUE clauses
constexpr When kExtended = !kReserved;     // the extended length is given: a terminal map in working storage

// The header: identifier, lengths, names, cursor positions and switches, the extended length
// and the field count. A gap inside a text is kept as the line has it.
constexpr Row kHeaderRows[] = {
    {col(8), "01  QYZMP-{map} {sync}."},
    {col(12), "02  {map}."},
    {Targets::all, kStorage, col(14), "05  QYZMAP-ID           ", "PIC X(8)"},
    {Targets::all, kStorage, col(38), "", "VALUE \"UXRSSMIP\"."},
    {Targets::all, kLinkage, col(14), "05  QYZMAP-ID             ", "PIC X(8)."},
    {col(14), "05  QYZMAP-MAP-HEADER."},
    {Targets::all, kStorage, col(16), "10  QYZMAP-LENGTH     ", "PIC S9(9) {comp}."},
    {Targets::all, kLinkage, col(16), "10  QYZMAP-LENGTH       ", "PIC S9(9) {comp}."},
    {Targets::all, kStorage, col(16), "10  QYZMAP-NAME       ", "PIC X(8)"},
    {Targets::all, kStorage, col(38), "", "VALUE {name}."},
    {Targets::all, kLinkage, col(16), "10  QYZMAP-NAME         ", "PIC X(8)."},
    {Targets::all, kStorage, col(16), "10  QYZMAP-GROUP      ", "PIC X(6)"},
    {Targets::all, kStorage, col(38), "", "VALUE {group}."},
    {Targets::all, kLinkage, col(16), "10  QYZMAP-GROUP        ", "PIC X(6)."},
    {col(16), "10  QYZMAP-CURSOR-IN-NAME ", "PIC X(32)."},
    {col(16), "10  QYZMAP-CURSOR-IN-OCC  ", "PIC S9(4) {comp}."},
    {col(16), "10  QYZMAP-CURSOR-OUT-NAME ", "PIC X(32)."},
    {col(16), "10  QYZMAP-CURSOR-OUT-OCC"},
    {col(40), "PIC S9(4) {comp}."},
    {Targets::all, kStorage, col(16), "10  QYZMAP-QYZMSG-DEF-SW"},
    {Targets::all, kStorage, col(40), "PIC X(1)"},
    {Targets::all, kStorage && kMessage, col(40), "VALUE \"Y\"."},
    {Targets::all, kStorage && !kMessage, col(40), "VALUE \"N\"."},
    {Targets::all, kLinkage, col(16), "10  QYZMAP-QYZMSG-DEF-SW ", "PIC X(1)."},
    {col(18), "88 QYZMAP-QYZMSG-DEFINED ", "VALUE \"Y\"."},
    {col(18), "88 QYZMAP-QYZMSG-NOT-DEFINED ", "VALUE \"N\"."},
    {col(16), "10  QYZMAP-MODIFIED-SW  ", "PIC X(1)."},
    {col(18), "88 QYZMAP-MODIFIED    ", "VALUE \"Y\"."},
    {col(18), "88 QYZMAP-NOT-MODIFIED ", "VALUE \"N\"."},
    {col(16), "10  QYZMAP-ALARM-SET-SW ", "PIC X(1)."},
    {col(18), "88 QYZMAP-ALARM-SET   ", "VALUE \"Y\"."},
    {col(18), "88 QYZMAP-ALARM-RESET ", "VALUE \"N\"."},
    {col(16), "10 QYZMAP-SET-CLEAR-SW  ", "PIC X(1)."},
    {col(18), "88 QYZMAP-SET-CLEARED ", "VALUE \"Y\"."},
    {col(18), "88 QYZMAP-NOT-SET-CLEARED ", "VALUE \"N\"."},
    {col(16), "10 QYZMAP-SET-PAGE-SW   ", "PIC X(1)."},
    {col(18), "88 QYZMAP-SET-PAGE    ", "VALUE \"Y\"."},
    {col(18), "88 QYZMAP-NOT-SET-PAGE ", "VALUE \"N\"."},
    {col(16), "10 QYZMAP-EDIT-DONE-SW  ", "PIC X(1)."},
    {col(18), "88  QYZMAP-EDIT-DONE  ", "VALUE \"Y\"."},
    {col(18), "88  QYZMAP-EDIT-NOT-DONE ", "VALUE \"N\"."},
    {Targets::all, kReserved, col(16), "10  QYZMAP-RSVD         ", "PIC X(4)."},
    {Targets::all, kExtended, col(16), "10  QYZMAP-EXT-LENGTH ", "PIC S9(9) {comp}"},
    {Targets::all, kExtended, col(38), "", "VALUE {extendedLength}."},
    {col(14), "05  QYZMAP-FIELD-INDEX  ", "PIC S9(9) {comp}."},
    {Targets::all, kStorage, col(14), "05  QYZMAP-FIELD-COUNT    PIC S9(9) {comp}"},
    {Targets::all, kStorage, col(40), "VALUE +{fieldCount}."},
    {Targets::all, kLinkage, col(14), "05  QYZMAP-FIELD-COUNT  ", "PIC S9(9) {comp}."},
};

// The adjunct bytes of one entry: the run-time's work area, the attribute byte and the outline.
constexpr Row kAdjunctRows[] = {
    {Targets::all, kStorage, col(18), "15  FILLER            PIC X(29)"},
    {Targets::all, kStorage, col(40), "VALUE LOW-VALUES."},
    {Targets::all, kStorage, col(18), "15  FILLER            PIC X(1)"},
    {Targets::all, kStorage, col(40), "VALUE X\"{attribute}\"."},
    {Targets::all, kStorage, col(18), "15  FILLER            PIC X(1)"},
    {Targets::all, kStorage, col(40), "VALUE X\"{outline}\"."},
    {Targets::all, kLinkage, col(18), "15  FILLER            PIC X(29)."},
    {Targets::all, kLinkage, col(18), "15  FILLER            PIC X(1)."},
    {Targets::all, kLinkage, col(18), "15  FILLER            PIC X(1)."},
};

// The head of QYZIMAP-<map>: the identifier, the header and the field index and count.
constexpr Row kRedefinitionRows[] = {
    {col(8), "01  QYZIMAP-{map} REDEFINES QYZMP-{map}"},
    {col(40), "", "{sync}."},
    {col(12), "05  FILLER                  ", "PIC X(8)."},
    {col(12), "05  QYZIMAP-MAP-HEADER      ", "PIC X(96)."},
    {col(12), "05  QYZIMAP-FIELD-INDEX     ", "PIC S9(9) {comp}."},
    {col(12), "05  QYZIMAP-FIELD-COUNT     ", "PIC S9(9) {comp}."},
};

AString blanks(unsigned n) { return AString(std::string(n, ' ')); }

// A byte as two hexadecimal digits.
AString hexDigits(unsigned byte) { return AString(static_cast<char>(byte)).c2x(); }

// The attribute byte of a field: zero on a print map; otherwise its intensity, protection,
// detectability and preset modified tag in the terminal's attribute code.
unsigned attributeByte(const Gex_Map& map, const Gex_MapVarOcc& field) {
    if (map.isPrintMap) return 0;
    unsigned byte = field.intensity == 2 ? 0xC4 : field.intensity == 3 ? 0xC8 : 0xC0;
    if (field.protection == 1) byte += 0x20;
    if (field.protection == 3) byte += 0x30;
    if (field.protection == 2 && field.isNumeric) byte += 0x10;
    if (field.isDetectable) byte += 0x02;
    if (field.isModified) byte += 0x01;
    return byte;
}

std::int32_t entryBytes(const Gex_MapVariable& variable) {
    const Gex_MapVariable::ItemStorage storage = variable.itemStorage();
    return kAdjunctBytes + storage.length + (storage.padded ? 1 : 0);
}

// The whole record: the header and one entry for every occurrence of every variable.
std::int32_t extendedLength(const Gex_Map& map) {
    std::int32_t length = kHeaderBytes;
    for (const Gex_MapVariable* variable : namedVariables(map))
        length += static_cast<std::int32_t>(variable->occurs()) * entryBytes(*variable);
    return length;
}

std::int32_t fieldCount(const Gex_Map& map) {
    std::int32_t count = 0;
    for (const Gex_MapVarOcc* field : objects<Gex_MapVarOcc>(map.varOccurrences))
        if (field->variable->isNamed()) ++count;
    return count;
}

void genPadByte(const Gex_MapVariable& variable) {
    if (variable.itemStorage().padded) codeLine(module, __LINE__, col(18), "15  FILLER            ", "PIC X(1).");
}

std::uint32_t headerConditions(const Gex_Map& map, ABoolean forLinkage) {
    return factIf(forLinkage, kLinkage) | factIf(map.hasQYZMSG, kMessage) |
           factIf(forLinkage || map.isPrintMap, kReserved);
}

void genHeader(const Gex_Map& map, ABoolean forLinkage) {
    const Fill fills[] = {{"map", map.genName()},
                          {"sync", taskSet.strSync},
                          {"comp", taskSet.strComp},
                          {"name", quotedLiteral(MapDirectory::entryName(map), kQuote)},
                          {"group", literalOrSpaces(map.grpName, kQuote)},
                          {"extendedLength", AString(extendedLength(map))},
                          {"fieldCount", AString(fieldCount(map))}};
    writeRows(module, kHeaderRows, fills, headerConditions(map, forLinkage));
}

void genCharacterItem(const AString& name, std::int32_t length) {
    codeLine(module, __LINE__, col(18), "15  " + name + " ", "PIC X(" + AString(length) + ").");
}

// The data item of one entry. The entries of a variable shown in several fields are FILLERs,
// named through the table over them. In working storage the item of a double-byte variable as
// a FILLER is its character view QYZINP-DATA, which the adjunct part writes once for each
// variable; written in every entry it would stand twice in one group, so the entries hold the
// data as FILLERs of the same bytes, as a character variable's do.
void genEntryItem(const Gex_MapVariable& variable, ABoolean shownMore, ABoolean forLinkage) {
    if (shownMore && !forLinkage && variable.dataType() == TypeDBCS && variable.dateFormat.empty())
        genCharacterItem("FILLER", static_cast<std::int32_t>(variable.bytes()));
    else
        variable.genItemPicture(shownMore, forLinkage);
}

// One variable's group in the data part: an entry for each occurrence and, for a variable
// shown more than once, a table over the entries that its occurrences are subscripted through.
void genVariableEntries(const Gex_Map& map, const Gex_MapVariable& variable, ABoolean forLinkage) {
    const AString group = "QYZMAP-DATA-" + map.genName() + "-" + AString(variable.editOrder);
    const std::uint32_t occurs = variable.occurs();
    codeLine(module, __LINE__, col(16), "10  " + group + ".");
    for (const Gex_MapVarOcc* field : objects<Gex_MapVarOcc>(variable.occurrencesByNumber)) {
        const Fill fills[] = {{"attribute", hexDigits(attributeByte(map, *field))},
                              {"outline", hexDigits(field->outline)}};
        writeRows(module, kAdjunctRows, fills, factIf(forLinkage, kLinkage));
        genEntryItem(variable, occurs >= 2, forLinkage);
        genPadByte(variable);
    }
    if (occurs < 2) return;
    codeLine(module, __LINE__, col(16), "10  QYZMAP-DATA-" + map.genName() + "-R REDEFINES " + group + ".");
    codeLine(module, __LINE__, col(17), "12  FILLER ", "OCCURS " + AString(occurs) + " TIMES.");
    codeLine(module, __LINE__, col(18), "15  FILLER ", "PIC X(31).");
    variable.genItemPicture(false, forLinkage);
    genPadByte(variable);
}

// One variable's group in the adjunct part; the first copies the adjunct layout with its
// listing, the later ones without.
void genVariableAdjuncts(const Gex_MapVariable& variable, ABoolean first) {
    const std::uint32_t occurs = variable.occurs();
    if (occurs == 1)
        codeLine(module, __LINE__, col(14), "10  " + variable.genName() + ".");
    else
        codeLine(module, __LINE__, col(14), "10  " + variable.genName() + " ", "OCCURS " + AString(occurs) + " TIMES.");
    const AString copybook = AString(runTarget().copybookPrefix) + "AHAS2";
    if (first) {
        gen.Comment(module, __LINE__, kAdjunctCopyComment);
        gen.endLine();
        codeLine(module, __LINE__, col(12), "COPY " + copybook + taskSet.strRepl + ".");
    } else {
        codeLine(module, __LINE__, col(12), "COPY " + copybook + " SUPPRESS" + taskSet.strRepl + ".");
    }
    variable.genItemPicture(true, false);
    genPadByte(variable);
}

// The numeric picture: the sign, the digits before and after the decimal point.
AString numericPicture(ABoolean isSigned, std::int32_t integers, std::int32_t decimals) {
    AString picture = isSigned ? "PIC S" : "PIC ";
    if (integers > 0) picture += "9(" + AString(integers) + ")";
    if (decimals > 0) picture += "V9(" + AString(decimals) + ")";
    return picture + ".";
}

// The date as the mapping program takes it apart: the format indicator, the year, and the
// month and day or the day of the year, by what the date mask holds.
void genDateGroup(const Gex_MapVariable& variable, const AString& name) {
    const AString& mask = variable.dateFormat;
    const std::int32_t length = static_cast<std::int32_t>(variable.bytes());
    ABoolean month, longYear;
    if (mask == "SYSGREGRN") {
        month = true;
        longYear = length != 8;
    } else if (mask == "SYSJULIAN") {
        month = false;
        longYear = length != 6;
    } else {
        month = mask.indexOf("MM") != 0;
        longYear = mask.indexOf("YYYY") != 0;
    }
    codeLine(module, __LINE__, col(18), "15  " + name + ".");
    codeLine(module, __LINE__, col(20), month ? "17 QYZDATE-FORMAT-OO  PIC 9(2)." : "17 QYZDATE-FORMAT-OO  PIC 9(1).");
    codeLine(module, __LINE__, col(20),
             longYear ? "17 QYZDATE-FORMAT-YYYY  PIC 9(4)." : "17 QYZDATE-FORMAT-YY    PIC 9(2).");
    if (month) {
        codeLine(module, __LINE__, col(20), "17 QYZDATE-FORMAT-MM  PIC 9(2).");
        codeLine(module, __LINE__, col(20), "17 QYZDATE-FORMAT-DD  PIC 9(2).");
    } else {
        codeLine(module, __LINE__, col(20), "17 QYZDATE-FORMAT-DDD   PIC 9(3).");
    }
}

// A double-byte variable as the mapping program reads it: its data and a table of its
// characters.
void genDoubleByteGroup(const Gex_MapVariable& variable, const AString& name) {
    const AString length(variable.bytes());
    const AString characters(variable.bytes() / 2);
    codeLine(module, __LINE__, col(18), "15  " + name + ".");
    if (runTarget().workstation) {
        codeLine(module, __LINE__, col(20), "17  QYZINP-DATA ", "PIC G(" + characters + ")");
        codeLine(module, __LINE__, col(27), "", "USAGE DISPLAY-1.");
        codeLine(module, __LINE__, col(20), "17  QYZINP-BYTE REDEFINES QYZINP-DATA");
        codeLine(module, __LINE__, col(27), "", "PIC G(1) OCCURS " + characters + " TIMES");
        codeLine(module, __LINE__, col(27), "", "USAGE DISPLAY-1.");
    } else {
        codeLine(module, __LINE__, col(20), "17  QYZINP-DATA ", "PIC X(" + length + ").");
        codeLine(module, __LINE__, col(20), "17  QYZINP-BYTE REDEFINES QYZINP-DATA");
        codeLine(module, __LINE__, col(27), "", "PIC X(1) OCCURS " + length + " TIMES.");
    }
}

// Any other variable as the mapping program reads it: its data and a table of its bytes.
void genCharacterGroup(const Gex_MapVariable& variable, const AString& name) {
    const AString length(variable.bytes());
    codeLine(module, __LINE__, col(18), "15  " + name + ".");
    codeLine(module, __LINE__, col(20), "17  QYZINP-DATA     ", "PIC X(" + length + ").");
    codeLine(module, __LINE__, col(20), "17  QYZINP-BYTE REDEFINES QYZINP-DATA");
    codeLine(module, __LINE__, col(29), "", "PIC X(1) OCCURS " + length + " TIMES.");
}

void genItemComments(const Gex_MapVariable& variable) {
    if (!variable.description().empty()) {
        gen.Comment(module, __LINE__, kDescriptionComment) << variable.description();
        gen.endLine();
    }
    if (!(variable.gexName() == variable.genName())) {
        gen.Comment(module, __LINE__, kAliasComment) << variable.gexName() << variable.genName();
        gen.endLine();
    }
}
}  // namespace

Gex_MapVariable::ItemStorage Gex_MapVariable::itemStorage() const {
    std::int32_t length = static_cast<std::int32_t>(bytes());
    if (dataType() == TypeNUM && length > kMaxDigits) length = kMaxDigits;
    return {length, length % 2 == 0};
}

void Gex_Map::genInternalMapDefinition(ABoolean forLinkage) const {
    genHeader(*this, forLinkage);
    const std::vector<const Gex_MapVariable*> variables = namedVariables(*this);
    const ABoolean withData = !variables.empty();
    if (withData) codeLine(module, __LINE__, col(14), "05  QYZMAP-DATA.");
    for (const Gex_MapVariable* variable : variables) genVariableEntries(*this, *variable, forLinkage);

    const Fill fills[] = {{"map", genName()}, {"sync", taskSet.strSync}, {"comp", taskSet.strComp}};
    writeRows(module, kRedefinitionRows, fills);
    if (withData) codeLine(module, __LINE__, col(12), "05  QYZIMAP-ADJUNCTS.");
    ABoolean first = true;
    for (const Gex_MapVariable* variable : variables) {
        genVariableAdjuncts(*variable, first);
        first = false;
    }
}

void Gex_MapVariable::genItemPicture(ABoolean asFiller, ABoolean forLinkage) const {
    const AString name = asFiller ? AString("FILLER") : genName();
    if (!asFiller) genItemComments(*this);
    const std::int32_t length = static_cast<std::int32_t>(bytes());
    const AString lengthText(length);

    if (!dateFormat.empty()) {
        if (forLinkage && !asFiller)
            genDateGroup(*this, name);
        else
            codeLine(module, __LINE__, col(18),
                     "15  " + name + blanks(11) + (dataType() == TypeCHA ? "PIC X(" : "PIC S9(") +
                         lengthText + ").");
        return;
    }
    if (dataType() == TypeNUM) {
        const std::int32_t decimals = std::min(static_cast<std::int32_t>(this->decimals()), kMaxDigits);
        const std::int32_t integers = std::min(length, kMaxDigits) - decimals;
        if (integers == 0 && decimals == 0) return;
        if (integers >= 0) {
            const ABoolean isSigned = !forLinkage || sign == 1 || sign == 2;
            codeLine(module, __LINE__, col(18), "15  " + name + " ", numericPicture(isSigned, integers, decimals));
            return;
        }
    }
    if (dataType() == TypeDBCS) {
        if (!forLinkage && asFiller)
            codeLine(module, __LINE__, col(18), "15  QYZINP-DATA  ", "PIC X(" + lengthText + ").");
        else if (forLinkage && !asFiller)
            genDoubleByteGroup(*this, name);
        else
            codeLine(module, __LINE__, col(18), "15  " + name + " ", "PIC G(" + AString(length / 2) + ") DISPLAY-1.");
        return;
    }
    if (forLinkage && !asFiller)
        genCharacterGroup(*this, name);
    else
        genCharacterItem(name, length);
}

void Task_GenMapGroup::genMspMapDefinitions() const {
    if (pMapGroup == nullptr)
        internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    for (const Gex_Map* map : objects<Gex_Map>(pMapGroup->maps))
        if (map->isPrintMap) map->genInternalMapDefinition(true);
}
