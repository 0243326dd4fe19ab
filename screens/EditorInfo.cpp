// The editor's info page: fields, number editing, text typing, statistics.
#include "Editor.h"
#include <initializer_list>
#include <cstring>
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Room.h"

namespace {

// Edits the level's header, texts and numbers from keys and mouse, and counts kinds for the
// statistics. edit.pos selects one of thirteen fields: 0 and 1 are title and author, 2 to 10 the
// numbers, 11 the choice of level text and 12 that text. InfoKeys moves between fields first and
// then hands the remaining keys to the one handler that fits the field. InfoMouse does not change
// values itself; it selects a field and raises key flags that the same handlers act on.
uint32_t* HeaderNumber(uint32_t i)
{
    // The order is that of fields 2 to 10, and DrawNumbers lists the values in the same order.
    uint32_t* nums[9] = {&room.quota, &room.quota2, &room.points, &room.quiet, &room.timelimit,
                         &room.timebonus, &room.creaturepoints, &room.basepoints, &room.bonusunit};
    return nums[i % 9];
}

// The text of field pos (title, author, level text hbox) and its size.
char* FieldText(uint32_t& size)
{
    if (edit.pos == 0) { size = sizeof room.title; return room.title; }
    if (edit.pos == 1) { size = sizeof room.author; return room.author; }
    size = TEXT_SIZE;
    return room.texts[edit.hbox & 7];
}

void SelectField(uint32_t p)
{
    // edit.add means different things per field: in a number, whether a digit has been typed; in a
    // text, the typing position. It must not carry over to another field.
    if (p != edit.pos) edit.add = 0;
    edit.pos = p;
}

bool Any(std::initializer_list<uint32_t> keys)
{
    for (uint32_t k : keys)
        if (theApp.keys[k]) return true;
    return false;
}

void Consume(std::initializer_list<uint32_t> keys)
{
    for (uint32_t k : keys) theApp.keys[k] = 0;
}

void FieldKeys()
{
    uint8_t* k = theApp.keys;
    // Adding 12 modulo 13 steps back one field, so field 0 wraps to 12.
    if (Any({EK_UP})) { edit.pos = (edit.pos + 12) % 13; edit.add = 0; edit.mk = 1; }
    if (Any({EK_DOWN})) { edit.pos = (edit.pos + 1) % 13; edit.add = 0; edit.mk = 1; }
    if (Any({EK_HOME, EK_PGUP})) { edit.pos = 0; edit.add = 0; edit.mk = 1; }
    if (Any({EK_END, EK_PGDN})) { edit.pos = 12; edit.add = 0; edit.mk = 1; }
    Consume({EK_UP, EK_DOWN, EK_HOME, EK_PGUP, EK_END, EK_PGDN});
    (void)k;
}

void TextNumberKeys()
{
    uint8_t* k = theApp.keys;
    // Return is cleared because in field 12 a flag still set would type a line feed.
    if (k[EK_RETURN]) { SelectField(12); k[EK_RETURN] = 0; return; }
    if (Any({EK_LEFT, '-', EK_KPMINUS})) edit.hbox = (edit.hbox + 7) % 8;
    if (Any({EK_RIGHT, '=', EK_KPPLUS})) edit.hbox = (edit.hbox + 1) % 8;
    Consume({EK_LEFT, EK_RIGHT, EK_KPMINUS, EK_KPPLUS});
    for (uint32_t d = '1'; d <= '8'; d++)
        if (k[d]) edit.hbox = d - '1';
    if (k['O']) edit.view &= ~4u;
}

void NumberKeys()
{
    uint8_t* k = theApp.keys;
    // Needs edit.pos between 2 and 10; below 2 the unsigned subtraction would wrap.
    uint32_t& v = *HeaderNumber(edit.pos - 2);
    uint32_t mx = maxnum[edit.pos];
    if (k['O']) { edit.view &= ~4u; return; }
    if (k[EK_RETURN]) { SelectField(edit.pos + 1); return; }
    bool acted = false;
    if (Any({EK_LEFT, '-', EK_KPMINUS})) {
        // The signed test leaves 0xFFFFFFFF, which reads as -1, where it is; counting up from it
        // gives 0.
        if (int32_t(v) > 0) v--;
        edit.add = 0;
        acted = true;
    }
    if (Any({EK_RIGHT, '=', EK_KPPLUS})) {
        if (int32_t(v) < int32_t(mx)) v++;
        edit.add = 0;
        acted = true;
    }
    if (Any({EK_BACK, EK_DELETE})) { v = uint32_t(int32_t(v) / 10); edit.add = 1; acted = true; }
    // Only these three fields can take the value 0xFFFFFFFF, which the page shows as a text
    // instead of a number.
    if (k['T'] && (edit.pos == 2 || edit.pos == 3 || edit.pos == 6)) { v = 0xFFFFFFFF; edit.add = 0; acted = true; }
    for (uint32_t d = 0; d <= 9; d++) {
        if (!k['0' + d]) continue;
        // The first digit replaces the old number and later ones append. The modulo drops leading
        // digits: with a maximum of 999, 123 followed by 4 becomes 1234 % 1000 = 234.
        if (edit.add == 0) { v = d; edit.add = 1; }
        else v = (v * 10 + d) % (mx + 1);
        acted = true;
    }
    Consume({EK_LEFT, EK_RIGHT, EK_KPMINUS, EK_KPPLUS});
    if (acted) { room.SetModified(); edit.mk = 1; }
}

// The character of the first set key entry, 0 for none.
uint32_t TypedChar()
{
    uint8_t* k = theApp.keys;
    for (uint32_t i = 0; i <= 510; i++) {
        if (!k[i]) continue;
        uint32_t c = 0;
        // Codes above 255 (Num Lock, Compose...) must not match by their low byte.
        if (i > 0 && i < 128 && strchr("[].,-':=/\\", int(i))) c = i;
        else if (i == '`') c = '\'';
        else if (i == 267) c = '/';
        else if (i == 268) c = '*';
        else if (i == 269) c = '-';
        else if (i == 270) c = '+';
        else if ((i >= 'A' && i <= 'Z') || (i >= '0' && i <= '9') || i == ' ') c = i;
        // A key that gives no character keeps its flag, but it still ends the search, so keys
        // after it are not looked at.
        if (c) k[i] = 0;
        return c;
    }
    return 0;
}

uint32_t Shifted(uint32_t c)
{
    bool shift = gui.mask & 1;
    // Letter keys arrive as capitals; adding 32 makes them small, 65 becoming 97.
    if (c >= 'A' && c <= 'Z') return shift ? c : c + 32;
    if (!shift) return c;
    if (c >= '0' && c <= '9') return uint8_t(Keyval[c - '0']);
    // The two strings pair up by position: '/' becomes '?', ',' becomes '(' and ']' becomes '}'.
    static const char from[] = "/=,.'[]", to[] = "?+()\"{}";
    const char* p = strchr(from, int(c));
    return p ? uint32_t(uint8_t(to[p - from])) : c;
}

uint32_t Glyph(uint8_t c) { return c < 128 ? Screen.glyphs[c] : 0; }

// Ends the text where a line passes 299 pixels or at the seventh line feed.
void LimitText(char* t)
{
    uint32_t width = 0, feeds = 0, cut = 0xFFFFFFFF;
    for (uint32_t i = 0; t[i]; i++) {
        if (t[i] == 10) {
            width = 0;
            if (++feeds == 7) cut = i;
            continue;
        }
        width += Glyph(uint8_t(t[i]));
        // TypeText ends the text at the character just typed and checks each time, so normally
        // only that last character is cut off again.
        if (width > 299) cut = i;
    }
    if (cut != 0xFFFFFFFF) { edit.add = cut; t[cut] = 0; }
}

void TypeText()
{
    uint8_t* k = theApp.keys;
    Consume({EK_RIGHT, EK_UP, EK_DOWN, EK_PGUP, EK_PGDN, EK_HOME, EK_END});
    // Must be read before TypedChar, which clears the flag of the character it returns.
    bool space = k[EK_SPACE];
    uint32_t c = TypedChar();
    if (c) c = Shifted(c);
    uint32_t size = 0;
    char* t = FieldText(size);
    t[size - 1] = 0;
    uint32_t len = uint32_t(strlen(t));
    if (edit.add > len) edit.add = len;
    if (Any({EK_LEFT, EK_BACK, EK_DELETE})) {
        // Position 0 stands for the end when deleting, so Backspace in a newly selected field
        // takes off the last character: "abc" becomes "ab".
        if (edit.add == 0) edit.add = len;
        if (edit.add > 0) { t[--edit.add] = 0; room.SetModified(); }
    }
    Consume({EK_LEFT});
    if (k[EK_RETURN]) {
        // Title and author are single lines, so Return moves on to the next field; in a level text
        // it is typed as character 10.
        if (edit.pos < 2) { SelectField(edit.pos + 1); edit.add = 0; edit.mk = 1; return; }
        c = 10;
    }
    if (!c) return;
    uint32_t limit = edit.pos < 2 ? 30 : 199;
    if (edit.add >= limit || (space && edit.pos < 2 && edit.add == 0)) return;
    // Typing ends the text at the new character. In a newly selected field the position is 0, so
    // the first character replaces the whole old text.
    t[edit.add++] = char(c);
    t[edit.add] = 0;
    LimitText(t);
    edit.mk = 1;
    room.SetModified();
}

} // namespace

void InfoKeys()
{
    uint8_t* k = theApp.keys;
    if (k[EK_ESC]) { edit.view &= ~6u; edit.mk = 1; k[EK_ESC] = 0; return; }
    // Handled before the fields, so that the S of this combination is not typed into a text.
    if (k[EK_CTRL] && k['S']) {
        if (int err = room.Save(true)) ReportWriteFailure(room.filename, (unsigned)err);
        k['S'] = 0;
        k[EK_CTRL] = 0;
    }
    FieldKeys();
    if (edit.pos == 11) TextNumberKeys();
    else if (edit.pos >= 2 && edit.pos <= 10) NumberKeys();
    else TypeText();
    if (edit.pos >= 2 && edit.pos <= 10) room.quiet &= 1;
    // Letters are used up here, also those the field ignored, so none remains set for later key
    // handling. Z is left as it is.
    for (uint32_t c = 'A'; c <= 'Y'; c++) k[c] = 0;
}

const char* InfoFieldHint()
{
    if (edit.pos < 2) return Str(218);
    if (edit.pos <= 10) return Str(221);
    return Str(edit.pos == 11 ? 222 : 223);
}

const char* InfoMouse()
{
    uint32_t m = gui.mouse;
    int x = int(m & 0xFFFF), y = int(m >> 16);
    uint32_t b = gui.button;
    // The press is taken whether or not it hits a field.
    gui.button = 0;
    if (x >= 25 && x <= 328) {
        if (y < 27) return nullptr;
        if (y < 417) {
            // Fields are 30 pixels high from y = 27, so y = 100 gives 73 / 30 = 2.
            uint32_t f = uint32_t(y - 27) / 30;
            if (b) {
                SelectField(f);
                // In a number, Right counts up and Left down. In a text, Right is thrown away by
                // TypeText and Left deletes a character.
                if (b == 209) theApp.keys[EK_RIGHT] = 1;
                else if (b == 210) theApp.keys[EK_LEFT] = 1;
            }
            return f < 2 ? Str(218) : f <= 10 ? Str(221) : Str(222);
        }
        if (y <= 517) {
            if (b) SelectField(12);
            return Str(223);
        }
        return nullptr;
    }
    if (x >= 329 && x <= 410 && y >= 27 && y <= 517) {
        uint32_t f = uint32_t(y - 27) / 30;
        if (f < 2) return Str(218);
        if ((f == 2 || f == 3 || f == 6) && x >= 360) {
            if (b) { SelectField(f); theApp.keys['T'] = 1; }
            return Str(224);
        }
        if (f == 12) return Str(223);
    }
    return nullptr;
}

uint32_t StatCount(uint32_t i)
{
    uint32_t n[7] = {0}, sets[4] = {0};
    // Starts at 128, which leaves out row 0.
    for (int c = 128; c < 16384; c++) {
        uint16_t v = Edt[c];
        if (v == 76) n[0]++;
        else if (v == 15) n[1]++;
        else if (v >= 239 && v <= 242) n[2]++;
        else if (v == 43) n[3]++;
        else if (v == 74) n[4]++;
        else if (v == 93) n[5]++;
        else if (v >= 126 && v <= 129) sets[v - 126]++;
    }
    n[6] = sets[0];
    // The last statistic counts complete sets of the kinds 126 to 129, so the scarcest decides: 3,
    // 2, 5 and 4 of them make 2 sets.
    for (uint32_t s : sets) n[6] = s < n[6] ? s : n[6];
    return i < 7 ? n[i] : 0;
}
