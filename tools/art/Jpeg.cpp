/*
 * Streams a canvas to disk through libjpeg one scanline at a time, unpacking packed 32-bit pixels
 * into RGB bytes so that a single row is buffered here.
 */
#include "Jpeg.h"

#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

void writeJpeg(const std::string& path, const Canvas& canvas) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + path);
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = canvas.width();
  c.image_height = canvas.height();
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; the quality call then replaces
  // the default quantisation tables.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 88, TRUE);
  jpeg_start_compress(&c, TRUE);
  canvas.flush();
  std::vector<unsigned char> line(static_cast<size_t>(canvas.width()) * 3);
  while (c.next_scanline < c.image_height) {
    const uint32_t* r = canvas.row(c.next_scanline);
    for (int x = 0; x < canvas.width(); ++x) {
      // 0x00123456 becomes 0x12, 0x34, 0x56; the top byte is dropped.
      line[3 * x] = (r[x] >> 16) & 255;
      line[3 * x + 1] = (r[x] >> 8) & 255;
      line[3 * x + 2] = r[x] & 255;
    }
    JSAMPROW rows[1] = {line.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  if (fclose(f) != 0) throw std::runtime_error("write error on " + path);
}
