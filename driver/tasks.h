// The tasks of a run: one object per task request, run in the order they were accepted.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/program_in_writing.h"

class Gex_Appl;
class Gex_Map;
class Gex_MapGroup;
class Gex_MapVarOcc;
class Gex_MapVariable;
class Gex_Process;
class Gex_Table;
enum Enum_System : unsigned char;
enum Enum_TableType : unsigned char;

class Task {
public:
    virtual ~Task() = default;
    virtual void execute() = 0;
};

class Task_Control : public Task {
public:
    // Builds the operator strings from the caret and not-sign of the character-set record.
    explicit Task_Control(std::uint32_t controlRecord);
    void execute() override;

    // Delimiter sets and negated comparison operators of the SQL clause scanner.
    static AString stringWithNotSignInIt1, stringWithNotSignInIt2, stringWithNotSignInIt3;
    static AString notEquals, caretEquals, notLessThan, caretLessThan, notGreaterThan, caretGreaterThan;

private:
    std::uint32_t controlRecord_;
};

class Task_Define : public Task {
public:
    explicit Task_Define(std::uint32_t firstMember) : currentNode(firstMember) {}
    void execute() override;

    std::uint32_t currentNode;
};

class Task_Gen : public Task {
public:
    explicit Task_Gen(const AString& memberName) : memberName(memberName) {}

    AString memberName;
};

class Task_GenAppl : public Task_Gen {
public:
    explicit Task_GenAppl(const AString& memberName) : Task_Gen(memberName) {}
    void execute() override;

    // The application's analysis, program and data-description part.
    void doAnalysis();
    void analyzeSQL();
    void genProgram();
    void genDataDescription();

    // Writers of the application program's pieces.
    void genPrologComments();
    void genApplProfile();
    void genSpecialWords();
    void genParameterValidation() const;
    [[noreturn]] void raiseInvalidParameterType() const;
    void genTemporaryItems() const;
    void genProcedureControl() const;
    // The I/O option sections of the processes with SQL I/O and of those without.
    void genSQLProcOptions() const;
    void genNonSQLProcOptions() const;
    // The map options of those sections: the print, display and close requests of a map, the
    // converse on QDBVS, and the converse elsewhere, which leaves its section at `exitLabel`.
    void genPrintMapRequest(const Gex_Map& map, const Gex_Process& process) const;
    void genQdbConverse(const Gex_Map& map, const Gex_Process& process, Gex_Appl& appl) const;
    void genConverse(const Gex_Map& map, const AString& exitLabel, Gex_Appl& appl) const;

    // The statement-group edits of the conversed maps and the traceback sections (appmaps/).
    void genStatementGroupEdits() const;
    void genTracebackLogic() const;

    // The run's trace bits as they hold for this application: the SQL error and SQL I/O
    // trace bits (1 and 2) only when the application uses SQL, the statement trace (4) always.
    std::uint32_t traceBits() const;

    // Working-storage control items (appprogram/working_storage_controls.cpp): a run-time
    // copybook of working storage or linkage after its comment, and the fixed control groups.
    void genRunTimeCopy(unsigned long comment) const;
    void genTxmrTemporary() const;
    void genDkwWorkFields() const;
    void genQueueWorkFields() const;
    void genTracebackCounters() const;
    void genSpaFields() const;
    void genMessageIoArea() const;
    void genMapIoArea() const;
    void genKindControlFields() const;
    void genControlFields() const;
    void genDxfrFields() const;
    void genMidrangeErrorBlocks() const;
    void genNlsTable() const;
    void genSqlTry() const;

    // Linkage control items (appprogram/linkage_controls.cpp).
    void genLinkageRunTimeCopy() const;
    // The communication area, with the remote-return area when the program calls remotely, and
    // the run-time control block copied from the caller.
    void genCommArea() const;
    void genCtlIoArea() const;
    void genCtlPcb() const;
    void genCtlMapArea() const;
    void genQdbErrorStructures() const;
    void genRedirectPointer() const;
    void genMainRtsParm() const;
    void genDxfrSaveArea() const;
    void genTracebackTables() const;
    void genLinkageWorkItem() const;
    // Linkage items (appprogram/linkage_items.cpp): a called program's item and record
    // parameters, then the PSB, table and SQL cursor linkage of every program.
    void genLinkageItems() const;
    void genItemParameters() const;
    void genRecordGroups() const;
    [[noreturn]] void raiseRecordHasNoItems() const;

    // Writers of the program's pieces, each called where its piece belongs.
    // The linkage of the hierarchical database, tables (tables/table_linkage.cpp) and SQL
    // cursors.
    void zqnhdlnk() const;
    void genAllTableLinkage() const;
    void genSqlCursors() const;
    void genSqlCursorBlocks() const;
    // Records, control blocks and conversion descriptors.
    void genAuditRecord() const;
    void genCreateTransRecord() const;
    void genConversionDescriptors() const;
    // Files: control, section, definitions, control blocks, open and close sections.
    void genFileControl() const;
    void genFileSection() const;
    void genWorkingStorage() const;
    void genNative_FCB() const;
    void genNative_Definition() const;
    void genNative_Open() const;
    void genNative_Close() const;
    void genXCBs_ForWorkStor() const;
    void genXCBs_ForLinkage() const;
    void genAllFIBs() const;
    void genLSQF_FCB() const;
    void genLSQF_Definition() const;
    void genLSQF_Open() const;
    void genLSQF_Close() const;
    void genMSGQ_FCB() const;
    void genMSGQ_Definition() const;
    void genMSGQ_Close() const;
    void genTXMRQ_Open() const;
    void genTXMRQ_Close() const;
    void genAllSetEmpty() const;
    // Tables (tables/table_control_blocks.cpp, tables/table_addressing.cpp) and the
    // hierarchical database.
    void genTableControlBlock() const;
    void zqntbctl() const;
    void zqnhdsts() const;
    void zqnhddef() const;
    void genHdbSegments() const;
    void zqnhdssa() const;
    void zqnhdint() const;
    void zqnhdssi() const;
    // SQL.
    void genSqlRequestBlocks() const;
    void genSqlRecordDefs() const;
    void genSqlStatusBlock() const;
    void genSqlStandins() const;
    void genSqlControlBlocks() const;
    void genSqlCloseCursors() const;
    void genSqlResetPrepSwitch() const;
    void genSqlBindSection() const;
    void genSqlErrorRoutine() const;
    void genSqlTraceData() const;
    void genSqlTraceSections() const;
    void genSqlTraceProgram() const;
    // Maps.
    void genFirstMapProcessing() const;
    void genQDBFirstMapProcessing() const;
    void genSegmentationControl() const;
    // The procedure division: header, fixed routines, main-lines, resource sections.
    void genProcedureDivision() const;
    void genDateTimeSections() const;
    void genOverflowRoutine() const;
    void genBatchMainline() const;
    void genTxmrMainline() const;
    void genQdbMainline() const;
    void genCalledMainline() const;
    void genResourceSections() const;
    // The sections the main-lines share: one conversation step of the application, and the
    // start-up, transfer and ending sections they perform.
    void genControlSections() const;
    void genDxfrSections() const;
    void genNlsLink() const;
    void genIdentifySections() const;
    void genInitializeSections() const;
    void genSegmentationSections() const;
    void genErrorSections() const;
    // The error sections of a message-processing program on QDBVS, which genErrorSections writes.
    void genQdbErrorSections() const;
    // The input, message and output sections of a message-processing program on QDBVS, which its
    // main-line writes.
    void genQdbGatherInput() const;
    void genQdbInputMessage() const;
    void genQdbOutputSections() const;

    // The application the task found; it is in writing (services/program_in_writing.h) while
    // the task analyses and writes it, and the writers read it there.
    Gex_Appl* pAppl = nullptr;
    std::uint32_t extra = 0;
};

class Task_GenMapGroup : public Task_Gen {
public:
    explicit Task_GenMapGroup(const AString& memberName) : Task_Gen(memberName) {}
    void execute() override;

    // The group's FMW source, map I/O copybook, format module and mapping program.
    void genProgram();
    // One mapping program, named mspName, in the form mspKind; and its prologue comment block.
    void genMappingProgram();
    void genMspPrologue() const;
    // The print services of the mapping program: the destination dispatch, the close of a map
    // and one group of sections per destination kind the target and the options allow.
    void genMspPrintLogic() const;
    // The sections of each print map: the request dispatch, the layout of its data into the
    // output, the clear and the empty requests; then the message section when one is needed.
    void genMspMapLogic() const;
    void genMspHandleSection(const Gex_Map& map) const;
    void genMspFormatOutputSection(const Gex_Map& map) const;
    void genMspPrintBatchSection(const Gex_Map& map) const;
    // The moves of one variable field into a print map's line image: its formatting, the shift
    // characters of a mixed field and the parts of a field cut at the map's right edge.
    void genMspPrintBatchVariables(const Gex_MapVarOcc& field, const AString& mapName, std::uint32_t printWidth,
                                   ABoolean sosiHasPos) const;
    void genMspSetMapClearSection(const Gex_Map& map) const;
    void genMspSetClearVariables(const Gex_MapVariable& variable, const AString& mapName) const;
    void genMspSetMapEmptySection(const Gex_Map& map) const;
    void genMspSetEmptyVariables(const Gex_MapVariable& variable, const AString& mapName) const;
    // The format module of the group's maps, in the form of the target system.
    void genFormatModule();
    // The internal maps that the mapping program receives: one for each print map of the group,
    // in the group's order, in the linkage form.
    void genMspMapDefinitions() const;
    // The layout records of the group's print maps: the print image of each map, row by row.
    void genMspPrintMapLines() const;
    // The map I/O copybook: a record redefining the shared map I/O area for each terminal map.
    void genMapIoAreaCopybook() const;
    // The same records for the print maps, in the linkage section of the message-queue form.
    void genMspPrintMapIoAreas() const;
    // The first entries of the mapping program's working storage: its profile record and the
    // run-time copybooks.
    void genMspMapGroupControl() const;
    // The section that formats a run-time message into a print map's QYZMSG variable.
    void genMspSetMessage() const;
    // The sections that keep the printer's line count and carriage control.
    void genMspRowControl() const;
    // The sections that end the mapping program and schedule it for clean-up.
    void genMspTermination() const;
    // The initial contents of the print maps' variables, in working storage.
    void genMspDefaultData() const;
    // The FMW source of the group: its prologue, input and output messages and formats per device.
    void genFmwSource() const;
    // The identification and environment divisions of the mapping program.
    void genMspIdentification() const;
    // The working-storage control blocks of the print file (RXMDS: genMspFileControlBlocksRxm).
    void genMspFileControlBlocks() const;
    void genMspFileControlBlocksRxm() const;
    // The output bypass data of the message-queue form.
    void genMspBypassData() const;
    // The working storage of the print services.
    void genMspClearAdjuncts() const;
    // The profile record of each print map.
    void genMspMapProfiles() const;
    // The last line printed and the line-count tables.
    void genMspLineCountData() const;
    // The linkage records of the print file control blocks.
    void genMspPrintLinkage() const;
    // The procedure division of the general and batch-file forms, of the general form with terminal
    // maps on the transaction monitors, and of the message-queue form.
    void genMspBatchLogic() const;
    void genMspFMLogic() const;
    void genMspFmwLogic() const;
    // The procedure division's header with the section that receives every request, and the
    // section that dispatches a print request to the sections of its map.
    void genMspInitializeSection() const;
    void genMspQYZSTART() const;
    // The section that closes every print destination the program has opened.
    void genMspCloseAllPrintMaps() const;
    // The sections that keep the line-count table and choose the print destination.
    void genMspPrintDestination() const;
    // The sections of the message-queue form that send the print lines as output messages.
    void genMspQueuePrintLogic() const;

    Gex_MapGroup* pMapGroup = nullptr;
    // The part name and the kind (Enum_MspKind) of the mapping program being written, which
    // genProgram puts in writing (services/program_in_writing.h) for each genMappingProgram.
    const AString& mspName() const { return mspNameInWriting(); }
    unsigned char mspKind() const { return mspKindInWriting(); }
};

class Task_GenTable : public Task_Gen {
public:
    explicit Task_GenTable(const AString& memberName) : Task_Gen(memberName) {}
    void execute() override;

    // The table program; on the midrange target, the message table of a MESSAGE table.
    void genProgram();
    void genFile();
    // Splits a long message text: returns the first line and keeps the rest in messagePiece2.
    AString parsedMsgText(AString& text);
    // The profile record's header, which a table program shares with application programs.
    void zqnapapp();

    // The part a table of that type gets on that target: the midrange target writes message
    // tables only, the DKWTXMR target nothing, every other target the table program.
    enum class TablePart { None, MessageTable, TableProgram };
    static TablePart partFor(Enum_System target, Enum_TableType type);

    AString messagePiece1, messagePiece2, messagePiece3;
    Gex_Table* pTable = nullptr;
};
