/*
 * Builds a map from its member-definition record in the caller image and keeps the maps of the run
 * in a class list sorted by name. The constructor copies the head and body values, walks the field
 * chain to make constants, variables and their occurrences, and enters the map in the list as its
 * last step. The other methods answer from that result: lookups by name and group, membership in
 * an application's groups, the name conflict the naming pass asks about, and the trace dump. The
 * class list and the name order beside it describe the same maps, so they are filled and emptied
 * together.
 */
#include "model/maps.h"

#include <ostream>

#include "model/application.h"
#include "model/devices.h"
#include "model/map_definition.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/name_index.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNMBMAP", "A0");

// Where a new map goes in the class list, and the maps of a name.
RunStatic<NameOrder<Gex_Map>> mapOrder;

MapDefinitionView headAt(std::uint32_t address) { return MapDefinitionView(callerImage(module), address); }

// Runs while the constructor's arguments are being made, so a head without a body stops the run
// before a map object is started.
MapBodyView bodyOf(const MapDefinitionView& head) {
    if (head.body() == 0) internalError(module, __LINE__, AString("Map member ") + head.name() + " has no body");
    return MapBodyView(head.memory(), head.body());
}

void dumpLine(const char* label, const AString& value) {
    ZQN_TRACE(module, 6) << label << "(" << value << ")" << std::endl;
}
// Widening to unsigned long prints a byte such as helpKey as a number rather than as a character.
void dumpNumber(const char* label, unsigned long value) { dumpLine(label, AString(value)); }

// One comparison serves constants and occurrences alike, so fields, constants and varOccurrences
// agree on the order by position.
bool isFieldBefore(const Gex_MapField* a, const Gex_MapField* b) { return isBeforeByPosition(a, b); }
}  // namespace

sequence Gex_Map::class_list{};
// nextAliasNumber increments before it returns, so counting from 0 makes QYZM-1 the first alias
// tried.
std::uint32_t Gex_Map::map_aliasNumber = 0;

namespace {
RunClassList mapsForRun(Gex_Map::class_list, TeardownRank::maps, &Gex_Map::deleteAll);
RunValue mapAliasesForRun(Gex_Map::map_aliasNumber, 0);
}  // namespace

Gex_Map::Gex_Map(std::uint32_t memberDefinitionAddress)
    : Gex_Map(headAt(memberDefinitionAddress), bodyOf(headAt(memberDefinitionAddress))) {}

Gex_Map::Gex_Map(const MapDefinitionView& head, const MapBodyView& body)
    : Gex_AliasableSymbol(head.name()),
      foldVar(body.foldVar()),
      SOSIhasPos(body.SOSIhasPos()),
      headerByte(head.headerByte()),
      helpKey(body.helpKey()),
      grpName(head.groupName()),
      helpMapName(body.helpMapName()),
      myMod(head.date(), head.time()),
      sizeCols(body.cols()),
      sizeRows(body.rows()),
      startPosCol(body.startCol()),
      startPosRow(body.startRow()) {
    // A key slot holding 0 adds nothing, so keys may have fewer entries than the body has slots.
    for (unsigned index = 0; index < MapBodyView::kKeyCount; ++index)
        if (const std::uint8_t key = body.key(index)) addString(keys, AString(static_cast<char>(key)));
    // Needs sizeRows and sizeCols already set, because takeField places occurrences by them.
    takeFields(body);
    // The index doubles as the Enum_Device value, so the body's device table and that enumeration
    // must keep the same order.
    for (unsigned index = 0; index < MapBodyView::kDeviceCount; ++index)
        if (body.isForDevice(index))
            devices.addAsLast(new ObjectNode<Gex_Device>(new Gex_Device(static_cast<Enum_Device>(index))));
    if (Module::tracing(6)) {
        dump();
        for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(variables)) variable->dump();
    }
    // Last, so that find and hasNameConflict meet only maps whose fields are complete.
    insertIntoClassList();
}

Gex_Map::~Gex_Map() = default;

void Gex_Map::takeFields(const MapBodyView& body) {
    const CallerMemory& image = body.memory();
    // Any variable field with an edit order of its own turns off the default numbering.
    walkCallerList<MapFieldNodeView>(module, body.firstField(), "map fields", [&](std::uint32_t address) {
        // Once one order is found the answer is settled; the return skips the remaining nodes'
        // work. This pass comes before the one that makes variables, so the flag is final when
        // they receive this map as owner.
        if (!defaultEditOrder) return;
        const MapFieldNodeView node(image, address);
        // The same test as in takeField: such a field becomes a constant and has no definition to
        // read.
        if (!node.isVariable() || node.variableReference() == 0) return;
        const MapVariableReferenceView reference(image, node.variableReference());
        if (MapVariableDefinitionView(image, reference.definition()).editOrder() != 0) defaultEditOrder = false;
    });
    walkCallerList<MapFieldNodeView>(module, body.firstField(), "map fields",
                                     [&](std::uint32_t address) { takeField(address); });
    // A field that leaves its number out (0) is the first occurrence. A variable of one field is
    // no array and keeps 0; of several, every part subscripts the first as occurrence 1.
    for (Gex_MapVariable* variable : objects<Gex_MapVariable>(variables)) {
        // Fields numbered 0, 2 and 3 become 1, 2 and 3, while a lone field numbered 0 stays 0.
        // This must wait until the whole chain is taken, since the count is not known earlier.
        if (variable->occurs() < 2) continue;
        for (Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(variable->occurrencesByNumber))
            if (occurrence->occurrence == 0) occurrence->occurrence = 1;
    }
}

void Gex_Map::takeField(std::uint32_t fieldNode) {
    const CallerMemory& image = callerImage(module);
    const MapFieldNodeView node(image, fieldNode);
    // A variable field whose reference is 0 is kept as a constant too.
    if (!node.isVariable() || node.variableReference() == 0) {
        auto* constant = new Gex_MapField(node, false);
        insertSorted(constants, constant, isFieldBefore);
        insertSorted<Gex_MapField>(fields, constant, isFieldBefore);
        return;
    }
    const MapVariableReferenceView reference(image, node.variableReference());
    const AString name = MapVariableDefinitionView(image, reference.definition()).name();
    // A field names the variable of its own name: a longer or shorter name is another variable.
    Gex_MapVariable* variable = findMapVariable(name);
    // The first field met in the chain supplies the variable's data type and edits; later ones
    // only add occurrences. A chain of A, B, A gives the variables A and B, with A occurring
    // twice.
    if (variable == nullptr) {
        variable = new Gex_MapVariable(node.variableReference(), fieldNode, Gex_MapField::dataTypeOf(node), this);
        variables.addAsLast(new ObjectNode<Gex_MapVariable>(variable));
        variablesByName_.add(variable->gexName(), variable);
    }
    Gex_MapVarOcc* occurrence = variable->addOccurrence(fieldNode, sizeRows, sizeCols);
    insertSorted<Gex_MapVarOcc>(varOccurrences, occurrence, isFieldBefore);
    // The explicit type stores the occurrence as a Gex_MapField, so fields holds one pointer type
    // for both kinds of field.
    insertSorted<Gex_MapField>(fields, occurrence, isFieldBefore);
}

void Gex_Map::insertIntoClassList() { mapOrder->insert(class_list, name(), this); }

// The count includes this map while its generated name is still its own name. Of two maps named
// MENU, the first to be named counts 2 and takes an alias; the second then counts 1 and can keep
// MENU.
ABoolean Gex_Map::hasNameConflict() const {
    unsigned count = 0;
    for (const Gex_Map* map : objects<Gex_Map>(class_list))
        if (map->genName() == name()) ++count;
    return count >= 2;
}

Gex_Symbol* Gex_Map::variableInScope(const AString& name) const { return findMapVariable(name); }

// The test for an empty name keeps a map without a group from matching an application that names
// none.
ABoolean Gex_Map::isInMapGroupOf(const Gex_Appl& appl) const { return !grpName.empty() && grpName == appl.mapGroupName; }

ABoolean Gex_Map::isInHelpGroupOf(const Gex_Appl& appl) const { return !grpName.empty() && grpName == appl.helpGroupName; }

Gex_Map* Gex_Map::find(const AString& mapName, const AString& groupName) {
    // Equal names stand together in the sorted list, so only the nodes from first up to, but not
    // including, end are compared by group.
    const auto [first, end] = mapOrder->named(mapName);
    for (const seqnode* node = first; node != end; node = node->next)
        if (objectOf<Gex_Map>(node)->grpName == groupName) return objectOf<Gex_Map>(node);
    return nullptr;
}

Gex_MapVariable* Gex_Map::findMapVariable(const AString& name) const { return variablesByName_.first(name); }

// Looked up at each call and not in the constructor, so a map may be defined before its group.
Gex_MapGroup& Gex_Map::mapGroup() const {
    Gex_MapGroup* group = Gex_MapGroup::find(grpName);
    if (group == nullptr)
        internalError(module, __LINE__, AString("Map ") + name() + " names map group " + grpName + ", which is not defined");
    return *group;
}

// The name order hands out nodes of class_list, so it is cleared along with the list; otherwise
// find would follow deleted nodes.
void Gex_Map::deleteAll() {
    deleteObjects<Gex_Map>(class_list);
    if (mapOrder.exists()) mapOrder->clear();
}

// Leaves out the variables, which the constructor dumps itself right after this.
void Gex_Map::dump() const {
    ZQN_TRACE(module, 6) << "========" << "Gex_Map::dump()" << "========" << std::endl;
    dumpLine("grpName", grpName);
    dumpLine("helpMapName", helpMapName);
    dumpNumber("helpKey", helpKey);
    dumpNumber("startPosRow", startPosRow);
    dumpNumber("startPosCol", startPosCol);
    dumpNumber("sizeRows", sizeRows);
    dumpNumber("sizeCols", sizeCols);
    dumpNumber("SOSIhasPos", SOSIhasPos);
    dumpNumber("foldVar", foldVar);
    dumpLine("myMod.date", myMod.date);
    dumpLine("myMod.time", myMod.time);
    dumpNumber("hasVars", hasVars);
    dumpNumber("hasGroupEdit", hasGroupEdit);
    dumpNumber("hasQYZMSG", hasQYZMSG);
    dumpNumber("needsQyzconv", needsQyzconv);
    dumpNumber("isFloatMap", isFloatMap);
    dumpNumber("isConversed", isConversed);
    dumpNumber("isPrintMap", isPrintMap);
    dumpNumber("usedAsOutputParm", usedAsOutputParm);
    dumpNumber("sizeOfVars", sizeOfVars);
}
