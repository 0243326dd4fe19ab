/*
 * Keeps a sorted list whose head is part of its owner and so can be neither relinked nor freed.
 * Insert and Remove therefore move names in and out of the head by copying, and link or free only
 * the heap nodes behind it.
 */
#include "FileList.h"
#include "Kernel.h"
#include <cstring>
#include <new>

namespace {

// Names sort as signed bytes, so 128..255 come before plain ASCII.
int CompareNames(const char* a, const char* b) {
    for (;; ++a, ++b) {
        signed char ca = static_cast<signed char>(*a), cb = static_cast<signed char>(*b);
        // The terminator compares as 0, so "ab" comes before "abc" but after "ab" followed by byte
        // 200 (-56).
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

void CopyName(char* dst, const char* src) {
    size_t n = strnlen(src, 255);
    std::memmove(dst, src, n);
    dst[n] = 0;
}

}  // namespace

void CFileList::Insert(const char* text) {
    if (!text) return;
    if (name[0] == 0) {
        CopyName(name, text);
        return;
    }
    CFileList* node = new (std::nothrow) CFileList;
    if (!node) {
        theApp.state = ST_MEMERR;
        return;
    }
    // The name is cut to 255 bytes before comparing, so the order matches what is stored.
    char cut[256];
    CopyName(cut, text);
    if (CompareNames(cut, name) < 0) {
        // The head always keeps the smallest name.
        CopyName(node->name, name);
        CopyName(name, cut);
        node->next = next;
        next = node;
        return;
    }
    CopyName(node->name, cut);
    CFileList* prev = this;
    while (prev->next && CompareNames(prev->next->name, cut) <= 0) prev = prev->next;
    node->next = prev->next;
    prev->next = node;
}

void CFileList::Remove(CFileList* node) {
    if (!node) return;
    if (node == this) {
        CFileList* succ = next;
        if (!succ) {
            name[0] = 0;
            return;
        }
        // Removing the head frees the second node, so pointers to that node become invalid while
        // the head's address stays good.
        CopyName(name, succ->name);
        next = succ->next;
        delete succ;
        return;
    }
    for (CFileList* prev = this; prev->next; prev = prev->next) {
        if (prev->next == node) {
            prev->next = node->next;
            delete node;
            return;
        }
    }
}

void CFileList::Delete() {
    CFileList* node = next;
    while (node) {
        CFileList* after = node->next;
        node->next = nullptr;
        delete node;
        node = after;
    }
    next = nullptr;
    name[0] = 0;
}
