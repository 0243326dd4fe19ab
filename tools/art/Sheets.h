// Builders of the three sprite sheets and the pictures.
#pragma once
#include <memory>

#include "Canvas.h"

// The 512 x 1440 tile sheet `anim`.
std::unique_ptr<Canvas> buildAnimSheet();
// The 800 x 736 interface and font sheet `editor`.
std::unique_ptr<Canvas> buildEditorSheet();
// The 640 x 240 message font `lfont`.
std::unique_ptr<Canvas> buildLargeFontSheet();
// Picture n (0-14); null for the pictures the game never shows (3 and 4).
std::unique_ptr<Canvas> buildPicture(int n);
