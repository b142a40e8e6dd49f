// A map: one screen or printer layout of a map group, with its constant fields and variables
// placed by row and column, the devices it is defined for and the summary flags the analysis
// sets. The class list is kept sorted by 4GL name.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "model/comments.h"
#include "platform/astring.h"
#include "services/enums.h"
#include "services/name_index.h"
#include "services/sequence.h"

class Gex_Device;
class Gex_MapField;
class Gex_MapGroup;
class Gex_MapVariable;
class MapDefinitionView;
class MapBodyView;

class Gex_Map : public Gex_AliasableSymbol {
public:
    // From the member-definition record of a map member at that address of the caller image.
    explicit Gex_Map(std::uint32_t memberDefinitionAddress);
    Gex_Map(const Gex_Map&) = delete;
    Gex_Map& operator=(const Gex_Map&) = delete;
    // Out of line, where the field, variable and device classes are complete.
    ~Gex_Map() override;

    // Counts the maps whose generated name is this map's 4GL name: two or more conflict.
    ABoolean hasNameConflict() const override;
    AString aliasPrefix() const override { return "QYZM"; }
    std::uint32_t nextAliasNumber() override { return ++map_aliasNumber; }
    std::uint32_t maxNameLength() const override { return 8; }

    Enum_Symbol symbolType() const override { return SymMap; }
    std::uint32_t bytes() const override { return sizeOfVars; }
    Gex_Symbol* variableInScope(const AString& name) const override;
    ABoolean isInMapGroupOf(const Gex_Appl& appl) const override;
    ABoolean isInHelpGroupOf(const Gex_Appl& appl) const override;
    ABoolean hasHeaderByte() const override { return headerByte != 0; }

    // The first map of that name in that group, or null.
    static Gex_Map* find(const AString& mapName, const AString& groupName);
    // The first variable of that name, or null.
    Gex_MapVariable* findMapVariable(const AString& name) const;
    // The map group the map names; a group that was never defined is a severe internal error
    // naming both.
    Gex_MapGroup& mapGroup() const;
    // The trace dump (at trace level 6).
    void dump() const;

    // Map handling in application programs.
    void genInternalMapDefinition(ABoolean forLinkage) const;
    // The call area QYZAE-<map> in which the map is passed to and from a called program.
    void genCallStructure(ABoolean forLinkage) const;
    // The section QYZEDIT-<map> that runs the statement-group edit routines of the modified
    // variables; it numbers its return labels on from the application's traceback count.
    void genStatementGroupEdits(Gex_Appl* appl) const;
    // The statements that move every variable from the internal map into the call area, and
    // from the call area into the internal map, at the caller's indent.
    void moveDataToCall();
    void moveDataFromCall();
    // The moves back from the call area of only the variables the call changed, each of which
    // is then selected for output.
    void moveChangedDataFromCall() const;

    // The end of a run: every map deleted and the list emptied.
    static void deleteAll();

    ABoolean foldVar = false;
    ABoolean SOSIhasPos = false;
    unsigned char headerByte = 0;
    unsigned char helpKey = 0;
    AString grpName;
    AString helpMapName;
    // StringNodes holding one key code byte each.
    OwnedNodes keys;
    // In device-table order.
    OwnedObjects<Gex_Device> devices;
    // In the order of their first field.
    OwnedObjects<Gex_MapVariable> variables;
    // Constants and variable occurrences, by row and column (the nodes only are the map's).
    OwnedNodes fields;
    // The constants, by row and column.
    OwnedObjects<Gex_MapField> constants;
    // Gex_MapVarOcc objects by row and column (the objects are their variables').
    OwnedNodes varOccurrences;
    // Gex_MapVariable objects by edit order, filled by the map pass (the nodes only are the map's).
    OwnedNodes editOrderVariables;
    ModDateTime myMod;
    std::uint32_t sizeCols = 0;
    std::uint32_t sizeRows = 0;
    std::uint32_t startPosCol = 0;
    std::uint32_t startPosRow = 0;
    ABoolean hasDateEdit = false;
    ABoolean defaultEditOrder = true;
    ABoolean hasQYZMSG = false;
    ABoolean hasGroupEdit = false;
    ABoolean msgIsMixed = false;
    ABoolean hasVars = false;
    ABoolean isConversed = false;
    ABoolean isFloatMap = false;
    ABoolean isPrintMap = false;
    ABoolean needsQyzconv = false;
    ABoolean usedAsOutputParm = false;
    ABoolean hasTableEdit = false;
    std::uint32_t sizeOfVars = 0;

    // Every map of the run, sorted by 4GL name (equal names in definition order).
    static sequence class_list;
    static std::uint32_t map_aliasNumber;

private:
    // The moves of every variable from one of the map's records to the other.
    void genMoveCallData(const AString& from, const AString& to, ABoolean markChanged = false) const;
    Gex_Map(const MapDefinitionView& head, const MapBodyView& body);
    void takeFields(const MapBodyView& body);
    void takeField(std::uint32_t fieldNode);
    void insertIntoClassList();

    // `variables` by 4GL name, filled with it: every field looks up its variable, and a walk
    // over the variables per field made a map of many fields grow with their square.
    NameIndex<Gex_MapVariable> variablesByName_;
};
