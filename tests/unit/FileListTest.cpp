/*
 * Checks the sorted name list CFileList and the number helpers MkStr, MkNum and MkNumBin. The head
 * of a list is the caller's own object and holds the first name itself, so changes at the front
 * alter its contents and not its address. Names flattens the chain so that a test can compare the
 * whole order at once. The number tests run tables of edge cases.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Kernel.h"

namespace {

std::vector<std::string> Names(const CFileList& list) {
    std::vector<std::string> out;
    // An empty list still has its head node, so without this line the walk would return one empty
    // string.
    if (!list.name[0]) return out;
    for (const CFileList* n = &list; n; n = n->next) out.push_back(n->name);
    return out;
}

struct InsertCase {
    std::vector<std::string> in;
    std::vector<std::string> out;
};

}  // namespace

TEST(FileList, InsertKeepsSignedByteOrder) {
    // Bytes compare as signed: "\xe9" counts as -23 and comes before 'Z' (90), which comes before
    // 'a' (97).
    const InsertCase cases[] = {
        {{"b", "a", "c", "a"}, {"a", "a", "b", "c"}},
        {{"Zeta", "alpha"}, {"Zeta", "alpha"}},
        {{"alpha", "Zeta"}, {"Zeta", "alpha"}},
        {{"ab", "a", "abc"}, {"a", "ab", "abc"}},
        {{"a", "\xe9t\xe9", "Z"}, {"\xe9t\xe9", "Z", "a"}},
        {{"m", "z", "b", "q", "a"}, {"a", "b", "m", "q", "z"}},
    };
    for (const auto& c : cases) {
        CFileList list;
        for (const auto& s : c.in) list.Insert(s.c_str());
        EXPECT_EQ(Names(list), c.out);
        list.Delete();
    }
}

TEST(FileList, DuplicatesStayInArrivalOrder) {
    CFileList list;
    list.Insert("b");
    list.Insert("a");
    list.Insert("b");
    // The names alone cannot tell one "b" from another, so the node's address is kept. A later "b"
    // put in front would change list.next.
    CFileList* first_b = list.next;
    list.Insert("b");
    ASSERT_EQ(Names(list), (std::vector<std::string>{"a", "b", "b", "b"}));
    // the node of the first "b" after the head still comes first
    EXPECT_EQ(first_b->name, std::string("b"));
    EXPECT_EQ(first_b, list.next);
    list.Delete();
}

TEST(FileList, LongNamesAreCut) {
    CFileList list;
    std::string longname(300, 'x');
    list.Insert(longname.c_str());
    list.Insert(longname.c_str());
    EXPECT_EQ(std::string(list.name), longname.substr(0, 255));
    ASSERT_NE(list.next, nullptr);
    EXPECT_EQ(std::string(list.next->name), longname.substr(0, 255));
    list.Delete();
}

TEST(FileList, RemoveHeadAndOthers) {
    CFileList one;
    one.Insert("only");
    one.Remove(&one);
    EXPECT_TRUE(Names(one).empty());
    EXPECT_EQ(one.next, nullptr);

    CFileList list;
    for (const char* s : {"c", "a", "b"}) list.Insert(s);
    // The head cannot be unlinked, so the next name has to move into it: a, b, c becomes b, c at
    // the same address.
    list.Remove(&list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "c"}));
    list.Remove(list.next);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"b"}));
    CFileList stranger;
    list.Remove(&stranger);  // not in the list: nothing changes
    EXPECT_EQ(Names(list), (std::vector<std::string>{"b"}));
    list.Delete();
}

TEST(FileList, DeleteEmptiesTheHead) {
    CFileList list;
    for (const char* s : {"x", "y", "z"}) list.Insert(s);
    list.Delete();
    EXPECT_EQ(list.name[0], 0);
    EXPECT_EQ(list.next, nullptr);
    // After Delete the head must be usable again as an empty list.
    list.Insert("again");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"again"}));
    list.Delete();
}

TEST(Numbers, MkStr) {
    // The number is cut to 32 bits before its size is limited to nine digits. In the other order
    // 0xFFFFFFFF would give "999999999" and not "-1".
    const struct { long n; const char* text; } cases[] = {
        {0, "0"}, {7, "7"}, {-1234, "-1234"}, {2000000000L, "999999999"},
        {-2000000000L, "-999999999"}, {999999999L, "999999999"}, {-2147483647L - 1, "-999999999"},
        {0xFFFFFFFFL, "-1"},  // a 32-bit number, as the files have always held
    };
    for (const auto& c : cases) EXPECT_STREQ(MkStr(c.n), c.text) << c.n;
}

TEST(Numbers, MkNumAndBin) {
    // Leading non-digits and zeros are skipped, then digits are read up to the first character
    // that does not fit: "x12y3" gives 12 in decimal, but 1 in binary, where the 2 ends the
    // number.
    const struct { const char* text; unsigned dec, bin; } cases[] = {
        {"", 0, 0}, {"abc", 0, 0}, {"x12y3", 12, 1}, {"0", 0, 0}, {"007", 7, 0},
        {"-5", 5, 0}, {"0x1F", 1, 1}, {"101", 101, 5}, {"0012", 12, 1}, {"  42 ", 42, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MkNum(c.text), c.dec) << c.text;
        EXPECT_EQ(MkNumBin(c.text), c.bin) << c.text;
    }
    EXPECT_EQ(MkNum(nullptr), 0u);
}
