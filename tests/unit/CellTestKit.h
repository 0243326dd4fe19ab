#pragma once
// Small helpers for the tests of cell handlers and falling objects: a walled
// level to work in, objects placed by hand, handlers asked directly, the
// sounds the game plays, and a way to fill the object table.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Audio.h"
#include "Game.h"
#include "GameGrid.h"
#include "Mainloop.h"
#include "Room.h"
#include "World.h"

namespace kit {

using world::At;

// An object that does nothing and never wakes on its own.
inline void Inert(CMobile*) {}

// Records every sound played through the audio object (at once or pending).
class SoundSpy : public CAudioBackend {
public:
    std::vector<unsigned> played;
    SoundSpy()
    {
        Audio.SetBackend(this);
        Audio.soundok = 1;
        Audio.soundon = 1;
        Audio.soundcount = 62;
        for (unsigned n = 0; n < 62; n++) {
            Audio.soundcache[n] = new unsigned char[1]{0};
            Audio.soundlen[n] = 1;
        }
    }
    ~SoundSpy() override
    {
        for (unsigned n = 0; n < 62; n++) {
            delete[] Audio.soundcache[n];
            Audio.soundcache[n] = nullptr;
        }
        Audio.soundon = 0;
        Audio.SetBackend(nullptr);
    }
    bool Heard(unsigned n) const
    {
        for (unsigned p : played)
            if (p == n) return true;
        return false;
    }
    bool Open(int, int, int) override { return true; }
    void Close() override {}
    bool PlaySound(unsigned n, const unsigned char*, unsigned) override
    {
        played.push_back(n);
        return true;
    }
    void HaltSounds() override {}
    bool LoadMusic(const char*) override { return true; }
    bool PlayMusic() override { return true; }
    void HaltMusic() override {}
    bool MusicPlaying() override { return false; }
    void SetMusicVolume(int) override {}
    const char* Error() override { return ""; }
};

// A closed room of floor, 14 x 8 inside, the player shut away in the bottom-right corner.
inline const std::vector<std::string>& OpenRoom()
{
    static const std::vector<std::string> rows = {
        "################",
        "#              #",
        "#              #",
        "#              #",
        "#              #",
        "#              #",
        "#              #",
        "#            ###",
        "#            #1#",
        "################",
    };
    return rows;
}

// Builds a level and fails the test when it cannot start.
inline void Level(const std::vector<std::string>& rows, std::initializer_list<world::Glyph> extra = {})
{
    room.runflags = RF_EDITOR;
    ASSERT_TRUE(world::BuildLevel(rows, extra));
}

// Puts a new object in cell c, holding it; returns its slot.
inline int32_t Place(uint32_t c, Actor a, uint16_t flags = 0, uint16_t param = 0, uint16_t anim = 0)
{
    int32_t n = SpawnMobile(0, 0, param, flags, c, anim, 0, a);
    if (n) Mask[c] = (uint16_t)n;
    return n;
}

// Puts a new object of prototype p in cell c with the prototype's first values.
inline int32_t FromProto(uint16_t p, uint32_t c)
{
    const CObjProto& o = objproto[p];
    int32_t n = SpawnMobile(0, 0, o.gridparam, o.extraflags, c, (uint16_t)o.sprite, o.maskdir, o.actor);
    if (n) Mask[c] = (uint16_t)n;
    return n;
}

// Calls handler h for object n as the running object.
inline bool Ask(Handler h, int32_t n)
{
    curmob = n;
    bool took = h(&mob[n]);
    curmob = 0;
    return took;
}

// Runs object n's behaviour as the object pass would.
inline void Act(int32_t n)
{
    curmob = n;
    mob[n].actor(&mob[n]);
    curmob = 0;
}

// Fills the object table with inert objects that hold no cell.
inline void FillTable()
{
    while (lastmob < MOB_LIMIT) SpawnMobile(0, 0, 0, 0, 0, 0, 0, Inert);
}

// Runs single steps until done() holds or max steps have run; returns the steps run.
template <class F>
inline int StepUntil(F done, int max)
{
    for (int i = 1; i <= max; i++) {
        world::Run(1);
        if (done()) return i;
    }
    return -1;
}

// The slot of the object holding cell c, 0 when none.
inline int32_t SlotAt(uint32_t c)
{
    CMobile* m = world::ObjectAt(c);
    return m ? (int32_t)(m - mob) : 0;
}

}  // namespace kit
