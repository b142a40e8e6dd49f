// What the writers of a map group's FMW source share: the maps wrapped with their codes,
// positions, hidden fields and constant pieces; the device entries, each a DEV section of the
// format; the conditions reported once per device kind and map; the statement layout of the
// source; and the field, message and message-file writers that the format calls.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/astring.h"
#include "services/enums.h"

class FmwDevice;
class Gex_Device;
class Gex_Map;
class Gex_MapField;
class Gex_MapGroup;
class Gex_MapVarOcc;
class Module;

// ZQNMPFMW: every line of the FMW source and the unit's conditions.
extern Module fmwUnit;

// One DFLD literal's worth of a constant field: the text that fits one line of the map (or of
// the map area, or 250 characters), at a position relative to the map.
struct FmwPiece {
    const Gex_MapField* field;
    AString text;
    std::uint32_t row;
    std::uint32_t column;
    std::uint32_t length;
    // The field's outline bits without the sides that cuts took away.
    unsigned char outline;
};

using FmwPieces = std::list<FmwPiece>;

// A field with outline bits or a highlight other than the default.
bool isAdornedField(const Gex_MapField& field);

// A map of the group as the FMW source writes it.
class FmwMap {
public:
    // `code` is the map's two letters; a terminal map that offers no room for its hidden
    // fields (`placeFmwHiddenFields`) is condition 15 and ends the run.
    FmwMap(const Gex_Map& map, const Gex_MapGroup& group, const AString& code);

    const Gex_Map& map;
    AString code;
    std::uint32_t row = 1;
    std::uint32_t column = 1;
    std::uint32_t cursorRow = 1;
    std::uint32_t cursorColumn = 1;
    // The constant fields cut into pieces, ordered by row, then column.
    FmwPieces pieces;
    // The pieces that carry the hidden map-name field and one-position field (terminal maps).
    const FmwPiece* namePiece = nullptr;
    const FmwPiece* oneCharPiece = nullptr;
    bool hasOutlinedPiece = false;
    bool hasText = false;

    // The label of a field at that position relative to the map: the code, then the absolute
    // row and column in three digits each.
    AString label(std::uint32_t relativeRow, std::uint32_t relativeColumn) const;
    AString label(const FmwPiece& piece) const { return label(piece.row, piece.column); }
};

// The wrapped maps of the group, each map given its code in the group's order and listed before
// a map whose name begins its own.
std::vector<std::unique_ptr<FmwMap>> collectFmwMaps(const Gex_MapGroup& group);

// The devices of one DEV section: those of the Control record's devices with one options string.
struct FmwDeviceEntry {
    const FmwDevice* first;
    std::vector<const FmwDevice*> devices;
    std::vector<const Gex_Map*> maps;

    bool isPrinter() const;
    bool hasDbcsDevice() const;
    bool holds(const Gex_Map& map) const;
};

// The pairs of device kind and map that one condition was reported for, in one group.
class FmwReported {
public:
    // True the first time the pair is seen.
    bool firstTime(unsigned char deviceKind, const Gex_Map& map);
    void clear() { pairs_.clear(); }

private:
    std::set<std::pair<unsigned char, std::string>> pairs_;
};

// The writer of one group's source, with the state the format keeps while it is written.
class FmwGroupSource {
public:
    explicit FmwGroupSource(const Gex_MapGroup& group);

    void write();

private:
    // fmw_source.cpp: the frame.
    void genPrologue() const;
    void collectDevices();
    void genFormat();
    void genDevicePages(const FmwDeviceEntry& entry);
    void genMapPage(const FmwDeviceEntry& entry, const FmwMap& map);

    // fmw_messages.cpp: the message descriptions.
    void genInputMessages() const;
    void genOutputMessages() const;
    void genInputSegment(const FmwMap& map) const;
    void genOutputSegment(const FmwMap& map) const;

    // fmw_fields.cpp: the DFLDs of a page and their attributes.
    Enum_FmwEattr eattrMode(const FmwDeviceEntry& entry, const Gex_Map& map);
    bool writesEattr(const FmwDeviceEntry& entry, Enum_FmwEattr mode) const;
    void genHiddenFields(const FmwMap& map) const;
    void genConstantFields(const FmwDeviceEntry& entry, const FmwMap& map, Enum_FmwEattr mode);
    void genVariableFields(const FmwDeviceEntry& entry, const FmwMap& map, Enum_FmwEattr mode);
    void genPrintDepth(const FmwMap& map) const;
    void genBlankPrintField(const FmwDeviceEntry& entry, const FmwMap& map, Enum_FmwEattr mode) const;
    void notePrintRow(std::uint32_t row, std::uint32_t column, std::uint32_t length);
    void reportDeviceCondition(const FmwDeviceEntry& entry, const Gex_Map& map);
    void report(FmwReported& reported, int site, int number, const Gex_Device& device, const Gex_Map& map);

    const Gex_MapGroup& group_;
    // Labels FMT and the MSG statements.
    AString fmwName_;
    std::vector<std::unique_ptr<FmwMap>> maps_;
    std::vector<FmwDeviceEntry> entries_;
    FmwReported reported18_, reported19_, reported21_;
    // The page of a print map: its last row and width on the device, and whether a blank field
    // must still give the page its depth.
    std::uint32_t printRowLimit_ = 0;
    std::uint32_t printColumnWidth_ = 0;
    bool printDepthOpen_ = false;
};

// The ATTR operand of a constant piece or a variable occurrence under the entry; empty when a
// variable has no attribute keyword.
AString fmwConstantAttributes(const FmwDeviceEntry& entry, const Gex_MapField& field);
AString fmwVariableAttributes(const FmwDeviceEntry& entry, const Gex_MapField& field);
// The EATTR operand of a field with those outline bits, in that mode.
AString fmwExtendedAttributes(const FmwDeviceEntry& entry, const Gex_MapField& field, unsigned char outline,
                              const Gex_Map& map, Enum_FmwEattr mode);

// A statement of the source: the label from column 1, the operation from column 10 (on the
// next line when the label leaves no room).
void fmwStatement(int site, const AString& label, const AString& operation);
inline void fmwStatement(int site, const AString& operation) { fmwStatement(site, AString(), operation); }
// A comment line of the comment-text module, with its one insert.
void fmwComment(int site, unsigned long number, const AString& insert);

// The lines of the FMW message file of the run's language, read at the first lookup.
class FmwMessageFile {
public:
    static void load();
    static std::vector<AString> lines;
};

// The DFLD showing message `identifier` of the message file, "%01" and "%02" replaced.
void genFmwMessageField(const AString& identifier, const AString& insert1, const AString& insert2);
