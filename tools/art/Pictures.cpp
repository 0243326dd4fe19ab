// The 15 pictures: placeholders until the scenes are painted.
#include "Sheets.h"

std::unique_ptr<Canvas> buildPicture(int n) {
  if (n == 3 || n == 4) return nullptr;
  auto c = std::make_unique<Canvas>(n ? 800 : 480, n ? 600 : 360);
  Painter p(*c, 0, 0, c->width(), c->height());
  p.vgrad(0, 0, c->width(), c->height(), hex(0x30405a), hex(0x101820));
  return c;
}
