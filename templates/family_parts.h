// What the template managers of the families share: the kinds and types of the caller's
// generated-parts list, the stream test of their consistency checks, and the names of a
// member's parts that more than one family derives the same way.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/astring.h"
#include "services/files.h"

class Gex_MapGroup;
class Gex_Table;
class Module;
class TemplateMgr;

// Kinds of the generated-parts list: a text part, a binary part.
constexpr std::int32_t kTextPart = 1;
constexpr std::int32_t kBinaryPart = 2;

// The types of the generated-parts list that change when the preparation runs without its
// link-edit step (the option noPrepLink): control parts 9 or 5, objects 10 or 2, the
// preparation job 13 or 5.
bool noPrepLink();
std::int32_t controlPartType();
std::int32_t objectPartType();
std::int32_t prepJobPartType();

// The path of a run-level or member file in the generation directory, resolved while QYZMBR
// and QYZPTYPE name it.
AString memberFilePath(const AString& member, const char* partType,
                       const char* extension);

// A table whose part is its binary `.TAB`, which the target's table preparation makes: the run
// writes no file for it and warns so (message 99 naming the table, from the unit's `site`).
// Under library control the part is recorded, as kind binary and of the `type` given, only when
// the file is in the generation directory, since the caller stores what the list names.
void noteTablePart(Module& unit, unsigned long site, const TemplateMgr& manager, const Gex_Table& table,
                   std::int32_t type);

// A stream in a failed state that nobody reported: an internal inconsistency. A write that
// failed has been reported as the file's own message and has ended the run; it is no failed
// internal check.
bool failedUnreported(const OutputFile& stream);

// Finds the template in the directory (one found nowhere ends the run) and hands each of its
// lines to `copyLine`, while QYZTEMPLATE names its path. Lines are read up to 127 characters at
// a time; the rest of a longer line follows as a further line, so nothing of the template is
// lost.
void readTemplate(const AString& name, const AString& directory, const std::function<void(const AString&)>& copyLine);

// Copies a template that holds no directives into `out`, line by line with its symbolic
// parameters resolved. A line that does not resolve is reported (message 65, from the unit's
// `site`) and copied as it stands; `shape` may change a resolved line before it is written.
void copyTemplateText(Module& unit, unsigned long site, const AString& name, const AString& directory,
                      OutputFile& out, const std::function<void(AString&)>& shape = {});

// The procedure name of a preparation: the user id's first four characters (padded with "Z"),
// then characters 4-5 and 7-8 of the generation time.
AString preparationProcName();

// The name of a map group's map I/O copybook, FMW source and entry: its 4GL name when national
// language support is on, else its generated name.
AString mapGroupPartName(const Gex_MapGroup& group);
