#pragma once
#include <cstdint>
#include "GraphicsBackend.h"

// Pixel value of an 8-bit colour in a surface format.
inline uint32_t MapRgb(const PixelFormat& f, uint32_t r, uint32_t g, uint32_t b) {
    return ((r >> f.rloss) << f.rshift) | ((g >> f.gloss) << f.gshift) | ((b >> f.bloss) << f.bshift);
}

// Stores one pixel value at (x, y) of a view; the caller has checked the bounds.
inline void StorePixel(const PixelView& v, uint32_t bytes, uint32_t x, uint32_t y, uint32_t pixel) {
    uint8_t* row = v.pixels + (intptr_t)y * v.pitch;
    if (bytes == 2)
        reinterpret_cast<uint16_t*>(row)[x] = (uint16_t)pixel;
    else
        reinterpret_cast<uint32_t*>(row)[x] = pixel;
}
