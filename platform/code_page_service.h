// The code-page conversion service behind the target conversion: the conversion tables that a
// run's conversion table name (the CONTABLE option) selects, and the conversion of one field
// in place with such a table.
#pragma once

#include <cstddef>
#include <span>

#include "platform/astring.h"

// One conversion table: the workstation code page and the host code page of a language, as
// iconv names them.
//
//   name        workstation  host     double-byte  language
//   (empty)     IBM437       IBM037   no           default: English (United States)
//   ZQNCVENU    IBM437       IBM037   no           English (United States)
//   ZQNCVENP    IBM437       IBM037   no           English (upper case)
//   ZQNCVPTB    IBM850       IBM037   no           Portuguese (Brazil)
//   ZQNCVDEU    IBM850       IBM273   no           German
//   ZQNCVDES    IBM850       IBM500   no           German (Switzerland)
//   ZQNCVESP    IBM850       IBM284   no           Spanish
//   ZQNCVJPN    IBM943       IBM939   yes          Japanese (host with Latin small letters)
//   ZQNCVJPK    IBM943       IBM930   yes          Japanese (host with Katakana)
//   ZQNCVKOR    CP949        IBM933   yes          Korean
//   ZQNCVCHS    GBK          IBM935   yes          Chinese (simplified)
//   ZQNCVCHT    BIG5         IBM937   yes          Chinese (traditional)
//
// Only the first eight characters of a name count (the service has room for eight), compared
// without regard to case. A name that is in no row names no table: converting with it fails,
// as it would with a table the service does not have.
//
// The workstation code page is the one of the definition's texts and of every part written on
// the workstation side (programs, build parts); the host code page that of the parts the target
// reads as its own (format modules, FMW sources).
struct ConversionTable {
    const char* name;
    const char* workstation;
    const char* host;
    // Both code pages hold double-byte characters; the host one shifts into double-byte text
    // with shift-out (X'0E') and back with shift-in (X'0F').
    bool doubleByte;
};

// The table of that name; null when there is none.
const ConversionTable* findConversionTable(const AString& name);

// The named tables, in the order above.
std::span<const ConversionTable> conversionTables();

enum ConversionDirection { kToTarget = 1, kToWorkstation = 2 };
enum ConversionFieldKind { kSingleByteField = 2, kDoubleByteField = 3 };

// Converts the n bytes of a field in place with the named table. A single-byte field converts
// byte for byte; a double-byte field holds double-byte characters only, without shift bytes,
// up to its first X'00' (the X'00' bytes stay as they are). False, with the field unchanged,
// when no table has that name, a double-byte field meets a single-byte table, a character has
// no counterpart, or the converted text would not keep the field's length.
bool convertField(const AString& tableName, ConversionDirection direction, ConversionFieldKind kind, char* field,
                  std::size_t n);
