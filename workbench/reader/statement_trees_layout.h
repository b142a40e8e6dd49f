// The statement trees of a main process, process or statement group, laid out as the caller
// hands them over: a statement list is a chain of list cells, each pointing at one statement
// tree; operands are trees of expression nodes whose leaves are TOKENs. In the definition file
// a statement list is a JSON list of statements, each an object with one key naming the node
// kind (docs/DEFINITION-FORMAT.md gives the notation).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"

// Lays out the statements in list order; returns the address of the first list cell, 0 for an
// absent, null or empty list.
std::uint32_t layOutStatementList(const std::optional<DefinitionValue>& statements, ImageBuilder& image);

// The token class of a text written as a plain JSON string in a tree: quoted or double-byte
// literal, number or name; 0 when the text cannot be a token.
std::uint16_t tokenClassOfText(const std::string& text);
