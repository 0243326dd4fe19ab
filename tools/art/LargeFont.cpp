// The 640 x 240 message font sheet `lfont`.
#include "Fonts.h"
#include "Sheets.h"

std::unique_ptr<Canvas> buildLargeFontSheet() {
  auto s = std::make_unique<Canvas>(640, 240);
  drawLargeFont(*s);
  return s;
}
