// Baseline JPEG output of the pictures.
#pragma once
#include <string>

#include "Canvas.h"

// Writes the canvas (taken as opaque) as a baseline 3-component JPEG.
void writeJpeg(const std::string& path, const Canvas& canvas);
