// The two player characters: miners, player one in green with a yellow
// helmet, player two in red with a blue helmet. Index bits 2-3 are the
// facing (0 left, 1 right, 2 up, 3 down), bits 0-1 the walking frame.
#include <cmath>

#include "Art.h"

namespace {

// Holds the base colours only; darker sleeves, brims and the far leg are derived from them with
// shade while drawing.
struct Outfit {
  Rgb tunic, helmet, trousers;
};

const Outfit kOutfits[2] = {{hex(0x30a040), hex(0xf0c020), hex(0x3a4a8a)},
                            {hex(0xd03030), hex(0x3a80e0), hex(0x4a3a2a)}};

const Rgb kSkin = hex(0xf0c090);
const Rgb kBoot = hex(0x4a2e1a);

// Draws the figure around x = 16 in a 32 pixel cell. Limbs come first so that the tunic covers
// their inner ends.
void front(Painter& p, const Outfit& o, int k, bool back) {
  const double stride[4] = {0, 2, 0, -2};
  double s = stride[k];
  // Legs and boots.
  p.rect(11, 21, 4, 7 - s, o.trousers);
  // In frame 1 the right leg grows to 9 and its boot spans 29 to 32, the bottom of the cell, so a
  // longer stride would not fit. Frame 3 swaps the legs.
  p.rect(17, 21, 4, 7 + s, o.trousers);
  p.rect(10, 27 - s, 6, 3, kBoot);
  p.rect(16, 27 + s, 6, 3, kBoot);
  // Arms swing against the legs.
  p.rect(6, 13 + s, 4, 8, shade(o.tunic, 0.75));
  p.rect(22, 13 - s, 4, 8, shade(o.tunic, 0.75));
  p.circle(8, 21.5 + s, 2, kSkin);
  p.circle(24, 21.5 - s, 2, kSkin);
  // Body.
  p.roundRect(9, 12, 14, 11, 3, o.tunic);
  p.rect(9, 19, 14, 2, hex(0x5a3a1a));
  // Head and helmet.
  p.circle(16, 8.5, 6, kSkin);
  p.poly({9, 7, 10, 2.5, 16, 0.5, 22, 2.5, 23, 7}, o.helmet);
  p.rect(8, 6.5, 16, 2, shade(o.helmet, 0.7));
  // Seen from behind, hair fills the head below the brim, and lamp, eyes and mouth are left out.
  if (back) {
    p.rect(10, 8.5, 12, 4, hex(0x6a3a1a));
    return;
  }
  p.circle(16, 3.5, 2, hex(0xfff8c0));
  p.circle(13.5, 10, 1.1, hex(0x1a1420));
  p.circle(18.5, 10, 1.1, hex(0x1a1420));
  p.line(14, 12.8, 18, 12.8, 1, hex(0xa05a40));
}

// Faces right; playerFrame mirrors it for left. The far leg is darker and drawn first so that it
// lies behind.
void side(Painter& p, const Outfit& o, int k) {
  const double stride[4] = {0, 4, 0, -4};
  double s = stride[k];
  p.line(15, 21, 15 + s, 28, 4, shade(o.trousers, 0.8));
  p.line(17, 21, 17 - s, 28, 4, o.trousers);
  p.rect(13 + s, 27, 6, 3, kBoot);
  p.rect(15 - s, 27, 6, 3, kBoot);
  p.roundRect(11, 12, 11, 11, 3, o.tunic);
  p.rect(11, 19, 11, 2, hex(0x5a3a1a));
  p.line(16, 14, 16 - s * 0.8, 21, 3.5, shade(o.tunic, 0.75));
  p.circle(16 - s * 0.8, 21.5, 2, kSkin);
  p.circle(17, 8.5, 6, kSkin);
  p.poly({10, 7, 11, 2.5, 17, 0.5, 23, 2.5, 25, 7}, o.helmet);
  p.rect(10, 6.5, 16, 2, shade(o.helmet, 0.7));
  p.circle(23.5, 4, 2, hex(0xfff8c0));
  p.rect(10, 8.5, 3, 4, hex(0x6a3a1a));
  p.circle(20.5, 10, 1.1, hex(0x1a1420));
  p.circle(23, 11.5, 1, hex(0xe0a070));
}

}  // namespace

// player must be 0 or 1, as it is used unchecked. The masks keep facing and frame within 0 to 3:
// index 6 gives facing 1, frame 2.
void playerFrame(Painter& p, int player, int index) {
  const Outfit& o = kOutfits[player];
  int facing = (index >> 2) & 3, k = index & 3;
  p.ellipse(16, 29.5, 9, 2.2, hex(0x14141c), 0.5);
  switch (facing) {
    case 0:
      cairo_save(p.cr);
      // Together with the scale this maps x to 32 - x, so the lamp at 23.5 lands on 8.5. The
      // restore keeps later drawing unmirrored.
      cairo_translate(p.cr, 32, 0);
      cairo_scale(p.cr, -1, 1);
      side(p, o, k);
      cairo_restore(p.cr);
      break;
    case 1: side(p, o, k); break;
    case 2: front(p, o, k, true); break;
    default: front(p, o, k, false); break;
  }
}
