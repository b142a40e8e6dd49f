// The rows of a table as data: a group per row of a table program's QYZTBL-DEFINITION with an
// item per top-level column whose VALUE clauses spell out the row's value, and the column items
// under the row array of a table's linkage record in application programs.
#include <algorithm>
#include <string>

#include "platform/code_page_service.h"
#include "model/record_table_items.h"
#include "model/table.h"
#include "model/table_rows.h"
#include "platform/characters.h"
#include "services/condition.h"
#include "services/environment.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/task_set.h"
#include "tables/table_writers.h"

namespace {
Module module("ZQNTBROW", "C0");

// The COBOL level of a top-level column.
constexpr std::uint32_t kMinGenLevel = 5;
// A literal line that starts in column 12 ends by column 72 with its quote letter, quotation
// marks, shift bytes and period.
constexpr std::size_t kPieceWidth = 56;
constexpr char kShiftOut = '\x0E';
constexpr char kShiftIn = '\x0F';
constexpr char kQuote = '"';

AString levelNumber(std::uint32_t level) { return (level < 10 ? AString("0") : AString()) + AString(level); }

// A level's items stand `level - 3` columns further right than those of level 3.
std::uint32_t levelIndent(const Gex_RecordTableItem& column, std::uint32_t level) {
    if (level < 3)
        internalError(module, __LINE__, AString("Column ") + column.gexName() + " has COBOL level " + AString(level));
    return level - 3;
}

bool isCharacterKind(Enum_DataType type) { return type >= TypeCHA && type <= TypeMIX; }

const Gex_Table& tableOf(const Gex_RecordTableItem& column) {
    const auto* table = dynamic_cast<const Gex_Table*>(column.owner());
    if (table == nullptr) internalError(module, __LINE__, AString("Column ") + column.gexName() + " has no table");
    return *table;
}

// The sign of a numeric value: its first "+" or "-", wherever it stands; a blank without one.
// A "-" makes the picture signed.
char numericSign(const std::string& text) {
    const std::string::size_type at = text.find_first_of("+-");
    return at == std::string::npos ? ' ' : text[at];
}

// The numeric literal of a value, cut to the column's integer digits and decimals. The value is
// read without the blanks around it and its sign. A negative value keeps its "-" for its signed
// picture; any other value is written without a sign, since its picture is unsigned and no
// compiler takes a signed literal into an unsigned item ("+12" is 12). A column with integer
// digits gets at least one ("0.5" for ".5"); a column without any gets none, so that the literal
// holds no more digits than the column (".500000000000000000" under 18 decimals, where
// "0.500000000000000000" would be a number of 19 digits).
AString numericLiteral(const Gex_RecordTableItem& column, const std::string& value) {
    const std::string::size_type first = value.find_first_not_of(' ');
    std::string text = first == std::string::npos ? std::string() : value.substr(first, value.find_last_not_of(' ') - first + 1);
    const char sign = numericSign(text);
    if (sign != ' ') text.erase(text.find(sign), 1);
    const std::string::size_type point = text.find_first_of(".,");
    std::string integer = text.substr(0, point);
    std::string fraction = point == std::string::npos || point + 1 == text.size() ? "0" : text.substr(point + 1);
    const std::uint32_t decimals = column.decimals();
    const std::uint32_t digits = column.digits(false);
    fraction.resize(decimals, '0');
    if (integer.size() > digits) integer.erase(0, integer.size() - digits);
    if (integer.empty() && (digits > 0 || decimals == 0)) integer.push_back('0');
    std::string literal = (sign == '-' ? '-' : ' ') + integer;
    if (decimals > 0) literal += (taskSet.ctlView().decimalPoint() == ',' ? ',' : '.') + fraction;
    return AString(literal);
}

bool isShiftCode(char byte) { return byte == kShiftOut || byte == kShiftIn; }

// How much of its column a character value fills, in the units of its text: hexadecimal digits,
// the bytes of a double-byte value without its shift codes, every byte of a single-byte or mixed
// value, shift codes included (they stand in FILLERs of their own).
std::size_t filledLength(Enum_DataType type, const std::string& text) {
    if (type != TypeDBCS) return text.size();
    std::size_t bytes = 0;
    for (const platform::Character c : platform::Characters(text))
        if (c.isDouble() || !isShiftCode(text[c.at])) bytes += c.length;
    return bytes;
}

// The double-byte blank that fills a double-byte value up: the character set's (dbcsBlank).
// Where the run has double-byte characters and that is none of them (the blanks of a
// workstation without double-byte characters), the value's literal would hold single-byte
// text between its shift codes: the blank is then the host's double-byte blank, X'4040', in the
// workstation's code of the run's double-byte conversion table.
std::string doubleByteBlank() {
    const std::string given = Environment::asBytes(env.DbcsBlank()).str();
    if (!platform::hasLeadBytes() || platform::characterLength(given, 0) == 2) return given;
    const ConversionTable* table = findConversionTable(taskSet.convTableName);
    char blank[2] = {'\x40', '\x40'};
    if (table == nullptr || !table->doubleByte ||
        !convertField(taskSet.convTableName, kToWorkstation, kDoubleByteField, blank, sizeof blank))
        return given;
    const std::string converted(blank, sizeof blank);
    return platform::characterLength(converted, 0) == 2 ? converted : given;
}

// The column's length in the same units; a double-byte column holds whole characters, as its
// picture counts them.
std::size_t columnLength(const Gex_RecordTableItem& column) {
    const std::size_t bytes = column.bytes();
    switch (column.dataType()) {
    case TypeHEX: return 2 * bytes;
    case TypeDBCS: return bytes / 2 * 2;
    default: return bytes;
    }
}

// A character value shorter than its column is filled up, so that every row is as long as the
// row length the linkage of application programs reads: with blanks, with "0" digits for a
// hexadecimal value, with double-byte blanks for a double-byte one; a mixed value gets
// single-byte blanks after its last character. A longer value would shift every value after it.
AString fittedValue(const Gex_Table& table, std::uint32_t row, const Gex_RecordTableItem& column, const AString& value) {
    const Enum_DataType type = column.dataType();
    if (!isCharacterKind(type)) return value;
    const std::size_t width = columnLength(column);
    std::string text = value.str();
    std::size_t filled = filledLength(type, text);
    if (filled > width)
        internalError(module, __LINE__,
                      AString("The value of column ") + column.gexName() + " in row " + AString(row) + " of table " +
                          table.name() + " is longer than the column");
    if (type == TypeDBCS) {
        const std::string blank = doubleByteBlank();
        for (; filled + 2 <= width; filled += 2) text += blank;
    } else {
        text.append(width - filled, type == TypeHEX ? '0' : ' ');
    }
    return AString(text);
}

// The values of a row, by top-level column; a column beyond the row's values takes an empty one.
class RowValues {
public:
    explicit RowValues(const TableRow& row) : row_(row), next_(row.values.first) {}
    AString next() {
        if (next_ == nullptr || taken_ == row_.valueCount) return AString();
        const auto* value = static_cast<const StringNode*>(next_);
        next_ = next_->next;
        ++taken_;
        return value->value;
    }

private:
    const TableRow& row_;
    const seqnode* next_;
    std::uint32_t taken_ = 0;
};
}  // namespace

void genTableRows(const Gex_Table& table) {
    std::uint32_t number = 0;
    for (const TableRow* row : objects<TableRow>(table.rows)) {
        if (++number > table.numberOfRows) break;
        genTableRow(table, number, *row);
    }
}

void genTableRow(const Gex_Table& table, std::uint32_t number, const TableRow& row) {
    codeLine(module, __LINE__, col(12), AString("02  ") + table.genName() + "-" + AString(number) + ".");
    RowValues values(row);
    for (const Gex_TableColumnItem* column : objects<Gex_TableColumnItem>(table.columns)) {
        if (column->parentItem != nullptr) continue;
        const AString value = fittedValue(table, number, *column, values.next());
        column->genDescription();
        const bool character = isCharacterKind(column->dataType());
        {
            const IndentScope indent = IndentScope::relative(levelIndent(*column, kMinGenLevel));
            codeLine(module, __LINE__, col(12),
                     levelNumber(kMinGenLevel) + "  " + column->genName() + (character ? "." : ""));
        }
        if (!character) {
            column->genPicClause(numericSign(value.str()) == '-', DelimNone);
            column->genUsageClause(DelimNone);
        }
        genColumnValue(*column, value);
    }
}

void genColumnValue(const Gex_RecordTableItem& column, AString value) {
    if (isCharacterKind(column.dataType()))
        genCharacterValue(column, value);
    else
        genNumericValue(column, value);
}

void genNumericValue(const Gex_RecordTableItem& column, AString value) {
    codeLine(module, __LINE__, col(40), "VALUE " + numericLiteral(column, value.str()) + ".");
}

namespace {
// The FILLERs of one character value: pieces of at most 56 characters, and the shift-out and
// shift-in of a mixed run in FILLERs of their own.
class CharacterValueWriter {
public:
    explicit CharacterValueWriter(const Gex_RecordTableItem& column)
        : column_(column),
          type_(column.dataType()),
          doubleByte_(type_ == TypeDBCS),
          level_(column.cobolLevel + 1),
          quoteLetter_(openingQuoteLetter()),
          pictureLetter_(doubleByte_ ? 'G' : 'X') {}

    void write(const std::string& text) {
        std::string::size_type at = 0;
        while (at < text.size()) {
            Piece piece = collect(text, at);
            if (piece.counted > 0) writePiece(piece);
            if (piece.endedByShiftIn) {
                filler("PIC X(1) VALUE X\"0F\".");
                mixed_ = false;
                quoteLetter_ = ' ';
                pictureLetter_ = 'X';
            }
        }
    }

private:
    struct Piece {
        std::string text;           // the characters, a quotation mark once
        std::uint32_t counted = 0;  // the characters the picture counts
        bool endedByShiftIn = false;
    };

    char openingQuoteLetter() const {
        if (type_ == TypeHEX) return 'X';
        return doubleByte_ ? 'G' : ' ';
    }

    // A quotation mark of single-byte text is written twice in the literal.
    bool doublesQuotes() const { return !doubleByte_ && !mixed_; }

    // Walks the text by characters, so that a piece never ends inside a double-byte character
    // and no trail byte is taken for a shift code or a quotation mark.
    Piece collect(const std::string& text, std::string::size_type& at) {
        Piece piece;
        std::size_t width = 0;
        while (at < text.size()) {
            const std::size_t length = platform::characterLength(text, at);
            const char c = text[at];
            if (length == 1 && isShiftCode(c)) {
                if (doubleByte_) {
                    ++at;
                    continue;
                }
                if (c == kShiftIn) {
                    ++at;
                    piece.endedByShiftIn = true;
                    break;
                }
                if (!piece.text.empty()) break;
                filler("PIC X(1) VALUE X\"0E\".");
                mixed_ = true;
                quoteLetter_ = 'G';
                pictureLetter_ = 'G';
                ++at;
                continue;
            }
            if (width >= kPieceWidth || (length == 2 && width + length > kPieceWidth)) break;
            width += length == 1 && c == kQuote && doublesQuotes() ? 2 : length;
            piece.text.append(text, at, length);
            piece.counted += static_cast<std::uint32_t>(length);
            at += length;
        }
        return piece;
    }

    void writePiece(Piece& piece) {
        const bool halved = doubleByte_ || type_ == TypeHEX || mixed_;
        const std::uint32_t length = halved ? piece.counted / 2 : piece.counted;
        filler(AString("PIC ") + pictureLetter_ + "(" + AString(length) + ") VALUE");
        const AString letter(quoteLetter_);
        if (doubleByte_ || mixed_) {
            codeLine(module, __LINE__, col(12), letter + kQuote + kShiftOut + AString(piece.text) + kShiftIn + kQuote);
            codeLine(module, __LINE__, col(40), "USAGE DISPLAY-1.");
            return;
        }
        AString body(piece.text);
        if (type_ == TypeCHA && tableOf(column_).foldContents) env.upperCase(body);
        codeLine(module, __LINE__, col(12), letter + quotedLiteral(body, kQuote) + ".");
    }

    void filler(const AString& clause) {
        const IndentScope indent = IndentScope::relative(levelIndent(column_, level_));
        codeLine(module, __LINE__, col(14), levelNumber(level_) + "  FILLER ", clause);
    }

    const Gex_RecordTableItem& column_;
    const Enum_DataType type_;
    const bool doubleByte_;
    const std::uint32_t level_;
    char quoteLetter_;
    char pictureLetter_;
    bool mixed_ = false;
};
}  // namespace

void genCharacterValue(const Gex_RecordTableItem& column, AString value) {
    CharacterValueWriter(column).write(value.str());
}

void genTableColumnItems(const Gex_Table& table) {
    for (const Gex_TableColumnItem* column : objects<Gex_TableColumnItem>(table.columns)) {
        const std::uint32_t level = column->cobolLevel;
        const AString number = levelNumber(level);
        const AString& name = column->genName();
        const bool hasSubColumns = column->firstChild != nullptr;
        const bool character = isCharacterKind(column->dataType());
        column->genDescription();
        const IndentScope indent = IndentScope::absolute(levelIndent(*column, level));
        if (!hasSubColumns || !character) {
            codeLine(module, __LINE__, col(12), number + "  " + name);
            column->genPicClause(true, DelimNone);
            column->genUsageClause(DelimPeriod);
        } else {
            codeLine(module, __LINE__, col(12), number + "  " + name + ".");
        }
        // A numeric group column is an elementary item that its sub-columns redefine.
        if (hasSubColumns && !character) {
            const std::uint32_t redefinition = ++Gex_RecordTableItem::rti_redefNumber;
            codeLine(module, __LINE__, col(12),
                     number + "  QYZ-REDEF-" + AString(redefinition) + " REDEFINES " + name + ".");
        }
    }
}
