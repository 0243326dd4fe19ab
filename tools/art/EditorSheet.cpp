// Assembles the interface and font sheet `editor` (800 x 736). Many pieces
// share pixels (the inventory lists them); the order below paints shared
// areas last by the piece that must win.
#include "Fonts.h"
#include "Interface.h"
#include "Sheets.h"

std::unique_ptr<Canvas> buildEditorSheet() {
  auto s = std::make_unique<Canvas>(800, 736);
  drawTextures(*s);        // (0,370) floor texture, (164,309) panel texture
  drawEditorPanel(*s);     // (624,0,176,600) with the button faces
  drawFrames(*s);          // bars, strips, corners, bottom bars
  drawBigFont(*s);         // (0,0)-(320,120), status digits at (20n, 20)
  drawSmallFont(*s);       // (0,120)-(320,210), file symbols, overlay strips
  drawSnowflakes(*s);      // (320,16)-(448,32), ruler at (400,16)
  drawEdicons(*s);         // 32 px at (320+,32+), 16 px at (0,448+)
  drawCursors(*s);         // grid cursor (320,128), zoomed (0,496), highlight (320,160)
  drawPointers(*s);        // (497,160) and (512 + 16k, 160); button highlight (320,192)
  drawItemIcons(*s);       // (0,226) carried icon, item icons from (20,226)
  drawMapPieces(*s);       // map cells (164,277), links
  drawStatusBar(*s);       // strips (115,512), title plate (0,514)
  drawReplayPanel(*s);     // (423,179,155,80), lamp (572,264)
  drawFastRunPanel(*s);    // (138,460,176,51)
  drawTitleMenuPieces(*s); // logo, box, menu panel, selection bar, emblem
  drawHelpPictures(*s);    // 2454, 2455, 2456
  return s;
}
