#pragma once

// One node of a singly linked list of names kept in ascending byte order
// (bytes compared as signed char). The head node is embedded in its owner
// and holds the smallest name itself; an empty head name is an empty list.
class CFileList {
public:
    CFileList* next = nullptr;
    char name[256] = {};

    CFileList() = default;
    CFileList(const CFileList&) = delete;
    CFileList& operator=(const CFileList&) = delete;

    // Adds a name in order; equal names keep their arrival order.
    void Insert(const char* name);
    // Takes one node out of the list (the head keeps its place).
    void Remove(CFileList* node);
    // Frees every node after the head and empties the head.
    void Delete();
};

// Decimal text of n in one shared static buffer, valid until the next call.
const char* MkStr(long n);
// Value of the decimal digits of a text (see the settings grammar).
unsigned MkNum(const char* text);
// Value of the binary digits of a text, by the rule of MkNum.
unsigned MkNumBin(const char* text);
