// The nodes the statement analysis builds for its rewrites (FIND, RETR and TEST into IF, MOVE
// into an assignment). They have the layouts of the caller's nodes, so the views and the
// statements read them alike, but they are the system's own records of the image: building
// them never writes the caller's bytes. Each builder returns the new node's address.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"

// A name TOKEN: class 0x38C4, line 0, the text's length, the special-word flag when the text
// begins with "QYZ", and its own copy of the text.
std::uint32_t buildNameToken(CallerMemory& memory, const AString& text);
// A statement-list cell {27, tree, next}; a new list ends with next 0.
std::uint32_t buildTreeListCell(CallerMemory& memory, std::uint32_t tree, std::uint32_t next = 0);
// A CONDITION {10, operator TOKEN, left, right}.
std::uint32_t buildCondition(CallerMemory& memory, std::uint32_t operatorToken, std::uint32_t left,
                             std::uint32_t right);
// A DOT {11, qualifier TOKEN, name TOKEN}: a qualified name.
std::uint32_t buildDot(CallerMemory& memory, std::uint32_t qualifierToken, std::uint32_t nameToken);
// An UNCOND BRANCH {33, target TOKEN, end line 0}.
std::uint32_t buildUncondBranch(CallerMemory& memory, std::uint32_t targetToken);
// A SUBSCRIPT {24, name tree, subscript TOKEN}.
std::uint32_t buildSubscript(CallerMemory& memory, std::uint32_t name, std::uint32_t subscriptToken);
// An IF {14, condition, THEN list, ELSE list}, every line 0.
std::uint32_t buildIf(CallerMemory& memory, std::uint32_t condition, std::uint32_t thenList, std::uint32_t elseList);
// An ASSIGN {1, target, source}, every other word 0; a move form sets bit 7 of the byte at +36.
std::uint32_t buildAssign(CallerMemory& memory, std::uint32_t target, std::uint32_t source, bool moveForm);
