// libjpeg decoding. The error exit jumps back into JpegDecode, so everything
// here stays plain C: no local with a destructor lies between setjmp and the
// jump, and all state that changes after setjmp lives in the decoder record.
#include "Jpeg.h"
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>

struct JpegDecoder {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    jmp_buf jump;
    uint8_t* pixels;                 // output while decoding
    bool ended;                      // the data ran out: libjpeg made up the rest
    char msg[JMSG_LENGTH_MAX];       // last formatted message
};

static JpegDecoder* Owner(j_common_ptr cinfo) {
    return static_cast<JpegDecoder*>(cinfo->client_data);
}

// Every message of the decoder uses one text with its eight parameters.
static void FormatMessage(j_common_ptr cinfo, char* buffer) {
    const int* p = cinfo->err->msg_parm.i;
    std::snprintf(buffer, JMSG_LENGTH_MAX, "Image error 000\n(%d, %d, %d, %d,\n%d, %d, %d, %d)\n",
                  p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

// Warnings (damaged but decodable data): the first of a picture goes to stderr.
static void OutputMessage(j_common_ptr cinfo) {
    char text[JMSG_LENGTH_MAX];
    FormatMessage(cinfo, text);
    std::fputs(text, stderr);
}

// Notes the end of the data before the library's own handling of a message.
static void EmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) Owner(cinfo)->ended = true;
    if (level < 0) {
        // the standard rule: the first warning is shown, every one is counted
        if (cinfo->err->num_warnings == 0) cinfo->err->output_message(cinfo);
        cinfo->err->num_warnings++;
    } else if (cinfo->err->trace_level >= level) {
        cinfo->err->output_message(cinfo);
    }
}

// Fatal decoder errors: keep the text, never show it, jump back.
static void ErrorExit(j_common_ptr cinfo) {
    JpegDecoder* d = Owner(cinfo);
    FormatMessage(cinfo, d->msg);
    std::longjmp(d->jump, 1);
}

// Creates the decompression object; false when the library ran out of memory.
static bool StartDecoder(JpegDecoder* d) {
    if (setjmp(d->jump)) {
        jpeg_destroy_decompress(&d->cinfo);
        return false;
    }
    jpeg_create_decompress(&d->cinfo);
    return true;
}

JpegDecoder* JpegCreate() {
    JpegDecoder* d = static_cast<JpegDecoder*>(std::calloc(1, sizeof(JpegDecoder)));
    if (!d) return nullptr;
    d->cinfo.err = jpeg_std_error(&d->err);
    d->err.error_exit = ErrorExit;
    d->err.output_message = OutputMessage;
    d->err.format_message = FormatMessage;
    d->err.emit_message = EmitMessage;
    d->cinfo.client_data = d;
    if (!StartDecoder(d)) {
        std::free(d);
        return nullptr;
    }
    d->cinfo.client_data = d;
    return d;
}

void JpegDestroy(JpegDecoder* d) {
    if (!d) return;
    jpeg_destroy_decompress(&d->cinfo);
    std::free(d->pixels);
    std::free(d);
}

void JpegFree(uint8_t* pixels) {
    std::free(pixels);
}

const char* JpegMessage(const JpegDecoder* d) {
    return d ? d->msg : "";
}

// Only 3-component colour no larger than the caller's limit is decoded.
static bool Usable(const jpeg_decompress_struct& c, uint32_t maxW, uint32_t maxH) {
    if (c.num_components != 3) return false;
    if (c.jpeg_color_space != JCS_YCbCr && c.jpeg_color_space != JCS_RGB) return false;
    if (maxW > JPEG_MAX_SIDE) maxW = JPEG_MAX_SIDE;
    if (maxH > JPEG_MAX_SIDE) maxH = JPEG_MAX_SIDE;
    return c.image_width > 0 && c.image_height > 0 && c.image_width <= maxW && c.image_height <= maxH;
}

static void FastSettings(jpeg_decompress_struct& c) {
    c.dct_method = JDCT_IFAST;
    c.do_fancy_upsampling = FALSE;
    c.do_block_smoothing = FALSE;
#ifdef JCS_EXTENSIONS
    c.out_color_space = JCS_EXT_BGR;
#else
    c.out_color_space = JCS_RGB;
#endif
}

// A stock library delivers red first: swap to blue-green-red.
static void ToBgr(uint8_t* p, size_t pixels) {
#ifndef JCS_EXTENSIONS
    for (size_t i = 0; i < pixels; i++, p += 3) {
        uint8_t t = p[0];
        p[0] = p[2];
        p[2] = t;
    }
#else
    (void)p;
    (void)pixels;
#endif
}

// Scan lines go in from the last row up, so the data is bottom row first.
// A picture whose data ends before its first row of blocks has no scan to
// show: it is refused rather than shown as made-up grey.
static JpegResult ReadRows(JpegDecoder* d, size_t rowBytes) {
    jpeg_decompress_struct& c = d->cinfo;
    JDIMENSION firstBlocks = (JDIMENSION)c.max_v_samp_factor * DCTSIZE;
    while (c.output_scanline < c.output_height) {
        JSAMPROW row = d->pixels + (size_t)(c.output_height - 1 - c.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&c, &row, 1) != 1) return JPEG_FAILED;
        if (d->ended && c.output_scanline <= firstBlocks) return JPEG_UNUSABLE;
    }
    return JPEG_OK;
}

JpegResult JpegDecode(JpegDecoder* d, FILE* f, long offset, uint8_t** out, uint32_t* w, uint32_t* h,
                      uint32_t maxW, uint32_t maxH) {
    *out = nullptr;
    *w = *h = 0;
    if (!d || !f) return JPEG_FAILED;
    d->pixels = nullptr;
    d->ended = false;
    d->msg[0] = 0;
    if (setjmp(d->jump)) {
        jpeg_abort_decompress(&d->cinfo);
        std::free(d->pixels);
        d->pixels = nullptr;
        return JPEG_FAILED;
    }
    if (std::fseek(f, offset, SEEK_SET) != 0) return JPEG_FAILED;
    jpeg_stdio_src(&d->cinfo, f);
    jpeg_read_header(&d->cinfo, TRUE);
    if (!Usable(d->cinfo, maxW, maxH)) {
        jpeg_abort_decompress(&d->cinfo);
        return JPEG_UNUSABLE;
    }
    FastSettings(d->cinfo);
    jpeg_start_decompress(&d->cinfo);
    if (d->cinfo.output_components != 3) {
        jpeg_abort_decompress(&d->cinfo);
        return JPEG_UNUSABLE;
    }
    size_t rowBytes = (size_t)d->cinfo.output_width * 3;
    d->pixels = static_cast<uint8_t*>(std::malloc(rowBytes * d->cinfo.output_height));
    if (!d->pixels) {
        jpeg_abort_decompress(&d->cinfo);
        return JPEG_NOMEM;
    }
    JpegResult rows = ReadRows(d, rowBytes);
    if (rows != JPEG_OK) {
        jpeg_abort_decompress(&d->cinfo);
        std::free(d->pixels);
        d->pixels = nullptr;
        return rows;
    }
    jpeg_finish_decompress(&d->cinfo);
    ToBgr(d->pixels, (size_t)d->cinfo.output_width * d->cinfo.output_height);
    *out = d->pixels;
    *w = d->cinfo.output_width;
    *h = d->cinfo.output_height;
    d->pixels = nullptr;
    return JPEG_OK;
}
