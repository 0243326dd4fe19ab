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
// Fails unless every page that Page Down steps to (20 counted lines) fits
// the 800 x 600 screen as the viewer lays it out.
void CheckDocumentPages(const std::string& file, const Bytes& block);
