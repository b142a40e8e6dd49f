// The table member: named data with fixed contents, its columns (item symbols) and its rows of
// column values, and the options and usage flags the table programs and the analysis read.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "model/comments.h"
#include "platform/astring.h"
#include "services/sequence.h"

class Gex_TableColumnItem;
class TableBodyView;
class TableDefinitionView;
class TableRow;

enum Enum_TableType : unsigned char {
    TableUNSPECIFIED = 0,
    TableMATCHVALID = 1,
    TableMATCHINVALID = 2,
    TableRANGEMATCH = 3,
    TableMESSAGE = 4,
};

// "UNSPECIFIED", "MATCHVALID", "MATCHINVALID", "RANGEMATCH", "MESSAGE"; "<UNKNOWN>" otherwise.
const char* enumToString(Enum_TableType value);

class Gex_Table : public Gex_MemberSymbol {
public:
    // From the table's member-definition record; files the table in the class list.
    explicit Gex_Table(std::uint32_t memberDefinitionAddress);
    // A table known by its name only: shared, without columns, rows or prolog lines.
    explicit Gex_Table(const AString& name);
    Gex_Table(const Gex_Table&) = delete;
    Gex_Table& operator=(const Gex_Table&) = delete;
    ~Gex_Table() override;  // out of line, where the column and row classes are complete

    static Gex_Table* find(const AString& name);
    static void deleteAll();

    Enum_Symbol symbolType() const override { return SymTable; }
    // A table's generated name is its 4GL name unchanged.
    AString memberGenName() const override { return name(); }

    // One TableRow per row node of the rows record, in order; sets numberOfRows.
    void readRows(std::uint32_t rowsRecord);
    // The trace dump (trace level 6).
    void dump() const;

    // The table pass of the common analysis (model/table_analysis.cpp): the index word
    // "QYZTBL-<name>-INDEX", the column tree with its COBOL levels and the row length.
    void analyzeTable();
    // Links the columns into a tree (same level: sibling; greater: subordinate; smaller: the
    // level ends; the first level-77 column ends the linking); columnTree is the first column.
    void linkColumnTree();

    ABoolean isShared = true;
    ABoolean isResident = false;
    ABoolean usedAsEditRoutine = false;
    ABoolean usedByAppl = false;
    ABoolean isWrittenTo = false;
    ABoolean foldContents = false;
    AString indexName;  // "QYZTBL-<name>-INDEX", set by the table pass
    Enum_TableType tableType = TableUNSPECIFIED;
    unsigned char defaultScope = 0;
    OwnedObjects<Gex_TableColumnItem> columns;  // in column order
    Gex_TableColumnItem* columnTree = nullptr;
    ModDateTime myMod;
    Prolog prolog;
    OwnedObjects<TableRow> rows;  // in row order
    std::uint32_t numberOfRows = 0;
    std::uint32_t rowLength = 0;
    std::uint32_t tableNumber = 0;
    std::uint32_t editRoutineNumber = 0;

    // Every table of the run, in definition order.
    static sequence class_list;

private:
    Gex_Table(const TableDefinitionView& definition, const TableBodyView& body);
    void readColumns(std::uint32_t firstColumn);

    ListEntry<Gex_Table> tableEntry_;
};
