#pragma once
#include "ToolIO.h"
#include <string>

// Checks a help document against the core menu's markup and returns the
// library item: CR LF lines, the last one starting with '*'.
Bytes DocumentBlock(const std::string& file, const std::string& text);
// The same checks for one line of a document (1-based line number; the
// first line is the title).
void CheckDocumentLine(const std::string& file, unsigned line, const std::string& text,
                       const std::string* following, size_t followingCount);
