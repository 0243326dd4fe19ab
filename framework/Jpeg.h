#pragma once
#include <cstdio>
#include <cstdint>

// The JPEG decoder of the picture cache: one libjpeg decompression object
// with the program's own error handling, reused for every picture.
struct JpegDecoder;

// Largest width or height of a picture that is decoded.
constexpr uint32_t JPEG_MAX_SIDE = 8192;

enum JpegResult {
    JPEG_OK,          // pixels delivered
    JPEG_UNUSABLE,    // not 3-component colour, too large, no scan: shown as absent
    JPEG_NOMEM,       // the output could not be allocated
    JPEG_FAILED,      // the decoder's error exit ran
};

// Creates the decoder; null when it cannot be allocated.
JpegDecoder* JpegCreate();
// Destroys the decoder (null is ignored).
void JpegDestroy(JpegDecoder* d);
// Decodes the JPEG at offset of f into a new buffer of w x h x 3 bytes,
// blue-green-red, bottom row first (free it with JpegFree). Fast integer
// IDCT, no fancy upsampling, no block smoothing. A picture wider than maxW
// or higher than maxH is refused before anything is allocated. On any
// result but JPEG_OK nothing stays allocated.
JpegResult JpegDecode(JpegDecoder* d, FILE* f, long offset, uint8_t** out, uint32_t* w, uint32_t* h,
                      uint32_t maxW = JPEG_MAX_SIDE, uint32_t maxH = JPEG_MAX_SIDE);
// Frees a buffer of JpegDecode.
void JpegFree(uint8_t* pixels);
// The decoder's last formatted message ("" when none).
const char* JpegMessage(const JpegDecoder* d);
