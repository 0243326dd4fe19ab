// The stored solutions of the built-in levels, replayed fast through the main
// loop's tick as a replay of a level file runs, to the score and back.
#include "ReplayLibrary.h"

class Solutions : public LibraryLevels {};

TEST_F(Solutions, FastReplaysEndScoredThroughTheTick)
{
    unsigned won = 0, present = 0;
    // Every slot of the set, past the gaps of the map's hidden columns.
    num_levels = 108;
    for (uint32_t n = 0; n < 108; n++) {
        if (!MediaRef[MEDIA_LEVELS + n]) continue;
        present++;
        SCOPED_TRACE("level " + std::to_string(n));
        room.New();
        room.levelnum = n;
        theApp.state = ST_TITLE;
        ASSERT_EQ(room.Load(), 0);
        room.runflags = RF_REPLAY | RF_FASTREPLAY | RF_EDITOR;
        room.Play();
        ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
        ASSERT_TRUE(room.runflags & RF_FASTRUN);
        // Fast ticks run the whole record; the replay stops once the end message stands.
        unsigned ticks = 0;
        while ((room.runflags & RF_REPLAY) && ticks++ < 100) theApp.HandleTick();
        uint32_t phase = room.gamestate & GS_PHASE;
        EXPECT_EQ(phase, GS_SCORED);
        EXPECT_LT(ticks, 10u);
        EXPECT_FALSE(room.runflags & (RF_REPLAY | RF_FASTRUN | RF_RESTART | RF_NOTPERFECT));
        EXPECT_TRUE(textflow >= 0x97 && textflow <= 0x351) << textflow;   // kept standing
        EXPECT_TRUE(str == room.titleline || oldstr == room.titleline);       // the score line
        // Then Space ends the playback; the level stays with the editor, tested.
        KeyTable()[KEY_SPACE] = 1;
        theApp.HandleTick();
        KeyTable()[KEY_SPACE] = 0;
        EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
        EXPECT_TRUE(room.hdrflags & HF_TESTED);
        won++;
    }
    EXPECT_EQ(won, present);
}
