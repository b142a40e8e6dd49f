// The message descriptions of a group's FMW source: the input message that the formatting
// service builds from a screen and the output message it builds a screen or a page from. Each
// has a logical page per map, chosen by the map's name, with a fixed header of control fields
// and a field per variable occurrence, labelled as the occurrence's DFLD is.
#include <ostream>

#include "mapgroup/fmw_source.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/quoted_text.h"
#include "services/task_set.h"

namespace {
constexpr unsigned long kInputPrintPageComment = 441;
constexpr unsigned long kInputTerminalPageComment = 442;
constexpr unsigned long kVariableComment = 443;
constexpr unsigned long kInputErrorPageComment = 444;
constexpr unsigned long kOutputTerminalPageComment = 445;
constexpr unsigned long kOutputPrintPageComment = 446;
constexpr unsigned long kOutputErrorPageComment = 447;

// The attribute bytes that travel with a terminal field.
constexpr std::uint32_t kAttributeBytes = 8;
// Any other value of a variable's `justify` leads to no JUST operand in the output message.
constexpr unsigned char kJustifyLeft = 1;
constexpr unsigned char kJustifyRight = 2;

AString twoDigits(unsigned n) { return AString(n).rightJustify(2, '0'); }

AString literal(const AString& text) { return quotedLiteral(text, '\''); }

bool useIgnore() { return taskSet.ctlView().useFmwIgnore() != 0; }

// The SOR= operand naming the format, with IGNORE when the run asks for it.
AString source(const AString& name) { return useIgnore() ? "SOR=(" + name + ",IGNORE)" : "SOR=" + name; }

// The help key, or two blanks without one.
AString helpKeyText(const Gex_Map& map) { return map.helpKey == 0 ? AString("  ") : twoDigits(map.helpKey); }

// The map's key numbers run together, two digits each, in 10 characters.
AString keyListText(const Gex_Map& map) {
    AString keys;
    // A key numbered 0 is left out rather than written as 00. Keys 3 and 12 give 0312 and then
    // blanks up to the 10 characters that the message field holds; five keys fill it.
    for (const seqnode* node : nodes(map.keys)) {
        const auto key = static_cast<unsigned char>(static_cast<const StringNode*>(node)->value[1]);
        if (key != 0) keys += twoDigits(key);
    }
    return keys.leftJustify(10);
}

// Closes a message of two or more maps. It carries no COND, so in the output message it has to
// follow the pages that do. `site` is the caller's line, so the statements are reported under the
// message that asked for them.
void errorPage(int site, unsigned long commentNumber) {
    gen.Comment(fmwUnit, site, commentNumber);
    gen.endLine();
    fmwStatement(site, "LPAGE SOR=QYZMERR");
    fmwStatement(site, "SEG GRAPHIC=NO");
    fmwStatement(site, "MFLD LTH=8");
}

// Each variable's occurrences in turn, a comment before the first of each.
template <class Field>
void forEachOccurrence(const FmwMap& map, Field field) {
    // Input and output segments both walk the occurrences here, which keeps their variable fields
    // in the same order.
    for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(map.map.variables)) {
        for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(variable->occurrencesByNumber)) {
            // Occurrence numbers 0 and 1 both open a variable, so the comment comes once per
            // variable as long as the list runs in number order.
            if (occurrence->occurrence <= 1) {
                gen.Comment(fmwUnit, __LINE__, kVariableComment) << variable->gexName() << AString(variable->occurs());
                gen.endLine();
            }
            field(*occurrence);
        }
    }
}
}  // namespace

void FmwGroupSource::genInputMessages() const {
    // Without a terminal map there is no input message, and `genOutputMessages` then leaves out
    // the NXT operand that would name it.
    if (!group_.hasTerminalMaps) return;
    fmwStatement(__LINE__, fmwName_ + "I", "MSG TYPE=INPUT," + source(fmwName_) + ",OPT=2,NXT=" + fmwName_ + "O");
    bool first = true;
    for (const auto& map : maps_) {
        if (!first) fmwStatement(__LINE__, "EJECT");
        first = false;
        const AString& name = map->map.gexName();
        fmwComment(__LINE__, map->map.isPrintMap ? kInputPrintPageComment : kInputTerminalPageComment, name);
        fmwStatement(__LINE__, "LPAGE SOR=" + name);
        fmwStatement(__LINE__, "SEG GRAPHIC=NO");
        // A print map has no hidden field pieces, since `FmwMap` sets those for terminal maps
        // alone, so `genInputSegment` must not be called for it. One byte stands in for its
        // segment.
        if (map->map.isPrintMap)
            fmwStatement(__LINE__, "MFLD NOOPFLD,LTH=1");
        else
            genInputSegment(*map);
    }
    if (maps_.size() >= 2) errorPage(__LINE__, kInputErrorPageComment);
    fmwStatement(__LINE__, "MSGEND");
}

void FmwGroupSource::genInputSegment(const FmwMap& map) const {
    // Set by the `FmwMap` constructor, which reports a severe condition for a terminal map without
    // room for both hidden fields.
    const FmwPiece& namePiece = *map.namePiece;
    const AString nameText = AString(namePiece.text).strip();
    // A dark constant chosen for the name can have text of its own, which then goes along as the
    // literal used when the device sends no data for the field. A piece cut from blanks strips to
    // nothing and takes the other branch.
    if (!nameText.empty() && namePiece.length == 8)
        fmwStatement(__LINE__, "MFLD (" + map.label(namePiece) + "," + literal(nameText) + "),LTH=8");
    else
        fmwStatement(__LINE__, "MFLD " + map.label(namePiece) + ",LTH=8");
    // The header up to the first variable is 68 bytes: 8+1+8+4+2+2+2+10+8+4+8+8+3.
    // `genOutputSegment` lays out the same lengths in the same order for a terminal map, so a
    // change here has to be made there too.
    fmwStatement(__LINE__, "MFLD ' ',LTH=1");
    fmwStatement(__LINE__, map.map.gexName(), "MFLD " + literal(map.map.gexName()) + ",LTH=8");
    fmwStatement(__LINE__, "MFLD 'MAP ',LTH=4");
    fmwStatement(__LINE__, "MFLD '  ',LTH=2");
    fmwStatement(__LINE__, "MFLD QYZAID,LTH=2");
    fmwStatement(__LINE__, "MFLD '" + helpKeyText(map.map) + "',LTH=2");
    fmwStatement(__LINE__, "MFLD '" + keyListText(map.map) + "',LTH=10");
    fmwStatement(__LINE__, "MFLD " + literal(map.map.helpMapName.plainSubString(1, 8)) + ",LTH=8");
    fmwStatement(__LINE__, "MFLD CURSOR,LTH=4");
    fmwStatement(__LINE__, "MFLD '" + taskSet.genClockDate + "',LTH=8");
    fmwStatement(__LINE__, "MFLD '" + taskSet.genClockTime + "',LTH=8");
    // ATTR=YES puts two attribute bytes before the data, hence length 3 for the one position.
    fmwStatement(__LINE__, "MFLD " + map.label(*map.oneCharPiece) + ",FILL=X'FF',LTH=3,ATTR=YES");
    forEachOccurrence(map, [&map](const Gex_MapVarOcc& occurrence) {
        // ATTR=(YES,3) takes 2 bytes plus 3 extended attributes of 2 bytes each, which is
        // `kAttributeBytes`. An occurrence of 10 positions gets LTH=18.
        fmwStatement(__LINE__, "MFLD " + map.label(occurrence.row, occurrence.column) +
                                   ",LTH=" + AString(occurrence.length + kAttributeBytes) + ",ATTR=(YES,3),FILL=X'FF'");
    });
}

void FmwGroupSource::genOutputMessages() const {
    const AString next = group_.hasTerminalMaps ? ",NXT=" + fmwName_ + "I" : AString();
    fmwStatement(__LINE__, fmwName_ + "O", "MSG TYPE=OUTPUT," + source(fmwName_) + next + ",PAGE=NO,FILL=PT");
    bool first = true;
    for (const auto& map : maps_) {
        if (!first) fmwStatement(__LINE__, "EJECT");
        first = false;
        const AString& name = map->map.gexName();
        fmwComment(__LINE__, map->map.isPrintMap ? kOutputPrintPageComment : kOutputTerminalPageComment, name);
        // The condition tests the field labelled MAP at the head of the segment, over the
        // literal's length. The pages are tried in order, so a name must precede any name that is
        // its prefix; `collectFmwMaps` puts ABC before AB for this.
        fmwStatement(__LINE__, "LPAGE SOR=" + name + ",COND=(MAP,=," + literal(name) + ")");
        fmwStatement(__LINE__, "SEG GRAPHIC=NO");
        genOutputSegment(*map);
    }
    if (maps_.size() >= 2) errorPage(__LINE__, kOutputErrorPageComment);
    fmwStatement(__LINE__, "MSGEND");
    fmwStatement(__LINE__, "EJECT");
}

void FmwGroupSource::genOutputSegment(const FmwMap& map) const {
    const bool terminal = !map.map.isPrintMap;
    fmwStatement(__LINE__, "MAP", "MFLD LTH=8");
    if (terminal) {
        fmwStatement(__LINE__, "MFLD LTH=1");
        fmwStatement(__LINE__, "MFLD " + map.label(*map.namePiece) + ",LTH=8");
        fmwStatement(__LINE__, "MFLD LTH=4");
    }
    // Print maps have this field too; it directly follows the name there, giving a header of 10
    // bytes.
    fmwStatement(__LINE__, "MFLD (,SCA),LTH=2");
    if (terminal) {
        // Fields without a device field name take up their bytes of the message and show nothing,
        // which keeps the later fields at their offsets.
        for (const char* operation : {"MFLD LTH=2", "MFLD LTH=2", "MFLD LTH=10", "MFLD LTH=8", "MFLD CURSOR,LTH=4",
                                      "MFLD LTH=8", "MFLD LTH=8"})
            fmwStatement(__LINE__, operation);
        fmwStatement(__LINE__, "MFLD " + map.label(*map.oneCharPiece) + ",LTH=3,ATTR=YES");
    }
    forEachOccurrence(map, [&map, terminal](const Gex_MapVarOcc& occurrence) {
        // For 10 positions a terminal map writes LTH=00018 and a print map LTH=00010.
        const std::uint32_t length = occurrence.length + (terminal ? kAttributeBytes : 0);
        AString suffix = terminal ? ",ATTR=(YES,3)" : "";
        if (occurrence.variable->justify == kJustifyLeft) suffix += ",JUST=L";
        if (occurrence.variable->justify == kJustifyRight) suffix += ",JUST=R";
        if (suffix.empty()) suffix = " ";
        fmwStatement(__LINE__, "MFLD " + map.label(occurrence.row, occurrence.column) + ",LTH=" +
                                   AString(length).rightJustify(5, '0') + suffix);
    });
}
