#include "statements/source_comments.h"

#include <algorithm>

#include "model/table.h"
#include "services/caller_lists.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/sequence.h"
#include "services/sosi.h"
#include "services/task_set.h"
#include "statements/source_text.h"
#include "statements/statement.h"
#include "statements/statement_writers_unit.h"

namespace {
Module& module = statementGenerationUnit;

constexpr std::uint32_t kStatementTraceBit = 4;
constexpr unsigned kStatementsCommentLevel = 4;

// A source line fills columns 8 to 72 with at most 64 characters and a shift-in byte.
constexpr unsigned kSourceTextWidth = 64;
// A literal piece fills area B from column 13 (after its opening quote) to column 71.
constexpr unsigned kTracePieceWidth = 59;

constexpr const char* kTraceField = "TO TRACE-STRING OF QYZRTS-STMTTR-REQUEST-BLOCK";

bool statementTraceOn() { return (taskSet.qyzTrace & kStatementTraceBit) != 0; }

// A source comment line from column 1, whatever the indent of the code around it.
void writeSourceLine(const AString& prefix, const AString& text) {
    const IndentScope fromColumn1 = IndentScope::absolute(1);
    gen.Code(module, __LINE__) << prefix << text;
    gen.endLine();
}

// The double quotes of a text (a doubled quote counts twice).
unsigned quotesIn(const AString& text) { return text.occurrencesOf("\"", 1); }

// "MOVE", the quoted piece and the target field, with a reference modification when the
// literal is one piece of several.
void writeTraceMove(const AString& piece, const AString& reference) {
    codeLine(module, __LINE__, col(12), "MOVE");
    // The piece is source text: appended by itself, as the lines around it are.
    gen.Code(module, __LINE__) << col(12) << "\"" << piece << "\"";
    gen.endLine();
    codeLine(module, __LINE__, col(12), kTraceField + reference);
}

// The length a piece has in the field: a doubled quote is one character there.
unsigned fieldLength(const AString& piece) { return piece.length() - quotesIn(piece) / 2; }

AString referenceModification(unsigned position, unsigned length) {
    return "(" + AString(position) + ":" + AString(length) + ")";
}
}  // namespace

bool sourceLinesWanted() { return taskSet.commentLvl >= kStatementsCommentLevel || statementTraceOn(); }

void genSourceComment(const Gex_Statement& statement, std::uint32_t line) {
    if (statement.noSourceComment || !sourceLinesWanted()) return;
    // A line past the block's last line names no line of it: the lines up to the block's end are
    // written, and no more.
    genSourceLines(std::min(line, Gex_Statement::lastLineOfBlock));
}

void genSourceLines(std::uint32_t line) {
    if (Gex_Statement::mlecBuffer != 0) {
        const CallerMemory& image = callerImage(module);
        for (std::uint32_t number = Gex_Statement::lastWrittenLineNumber + 1; number <= line; ++number) {
            AString prefix = AString(number).rightJustify(6, '0') + "* ";
            AString text = insertSOSI(getNextMLECLine(module, image, Gex_Statement::mlecBuffer,
                                                      Gex_Statement::mlecBufferLength,
                                                      Gex_Statement::offsetOfStartOfNextLine));
            if (text.length() <= kSourceTextWidth) {
                writeSourceLine(prefix, text);
            } else {
                const TextCut cut = cutBetweenCharacters(text, kSourceTextWidth);
                writeSourceLine(prefix, cut.piece);
                writeSourceLine(prefix, cut.rest);
            }
            if (statementTraceOn()) genStatementTrace(prefix, text);
        }
    }
    // Also when nothing was written; never backwards, as the read offset cannot go back either.
    if (line > Gex_Statement::lastWrittenLineNumber) Gex_Statement::lastWrittenLineNumber = line;
}

void genStatementTrace(const AString& prefix, const AString& text) {
    AString doubled(text);
    doubled.change("\"", 1, "\"\"", 2);
    AString rest = prefix + doubled;
    unsigned position = 1;
    bool inPieces = false;
    while (rest.length() > kTracePieceWidth) {
        if (!inPieces) {
            codeLine(module, __LINE__, col(12), "MOVE SPACES TO TRACE-STRING OF QYZRTS-STMTTR-REQUEST-BLOCK");
            inPieces = true;
        }
        // Besides whole characters and shift-code runs, the cut never parts a doubled quote.
        const bool partsDoubledQuote = rest[kTracePieceWidth] == '"' &&
                                       rest.charType(kTracePieceWidth) == AString::SBCS &&
                                       quotesIn(rest.plainSubString(1, kTracePieceWidth)) % 2 == 1;
        const TextCut cut = cutBetweenCharacters(rest, partsDoubledQuote ? kTracePieceWidth - 1 : kTracePieceWidth);
        const AString& piece = cut.piece;
        const unsigned length = fieldLength(piece);
        writeTraceMove(piece, referenceModification(position, length));
        position += length;
        rest = cut.rest;
    }
    writeTraceMove(rest, inPieces ? referenceModification(position, fieldLength(rest)) : AString());
    codeLine(module, __LINE__, col(12), "PERFORM QYZAPP-STATEMENT-TRACE");
}

void genTableAddressing(const Gex_Statement& statement) {
    for (const Gex_Table* table : objects<Gex_Table>(statement.tablesUsed)) {
        if (table->tableType == TableMESSAGE) {
            writeLines(module,
                       {{col(12), "MOVE " + AString(table->tableNumber) + " TO QYZTBL-INDEX"},
                        {col(12), "PERFORM QYZTBL-GET-ADDRESS"}});
            continue;
        }
        writeLines(module,
                   {{col(12), "IF NOT QYZTBL-" + table->name() + "-ACCESSED"},
                    {col(14), "MOVE " + AString(table->tableNumber) + " TO QYZTBL-INDEX"},
                    {col(14), "PERFORM QYZTBL-GET-ADDRESS"},
                    {col(12), "END-IF"}});
    }
}
