/*
 * Loads two DejaVu bold fonts through FreeType, wraps them as cairo font faces, and draws and
 * measures text with them. Each face is opened on first use and kept in static tables indexed by
 * the Face value. Drawing and measuring both select the font through setFont, so their settings
 * agree. releaseFonts empties the tables and belongs after the last use of the fonts.
 */
#include "FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace {

FT_Library library = nullptr;
FT_Face faces[2] = {nullptr, nullptr};
cairo_font_face_t* cairoFaces[2] = {nullptr, nullptr};

void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

const char* fontPath(Face f) {
  return f == Face::SansBold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                             : "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
}

cairo_font_face_t* fontFace(Face f) {
  int i = static_cast<int>(f);
  if (cairoFaces[i]) return cairoFaces[i];
  if (!library && FT_Init_FreeType(&library)) {
    fprintf(stderr, "mkart: cannot start FreeType\n");
    exit(1);
  }
  if (FT_New_Face(library, fontPath(f), 0, &faces[i])) {
    fprintf(stderr, "mkart: cannot open font %s\n", fontPath(f));
    exit(1);
  }
  cairoFaces[i] = cairo_ft_font_face_create_for_ft_face(faces[i], 0);
  // cairo keeps the face in its caches; it frees the FreeType face itself.
  static cairo_user_data_key_t key;
  cairo_font_face_set_user_data(cairoFaces[i], &key, faces[i], doneFace);
  return cairoFaces[i];
}

static void setFont(cairo_t* cr, Face f, double size) {
  cairo_set_font_face(cr, fontFace(f));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

void drawText(cairo_t* cr, Face f, double size, double x, double y, const char* text) {
  setFont(cr, f, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text);
  cairo_new_path(cr);
}

double textWidth(cairo_t* cr, Face f, double size, const char* text) {
  // The font stays selected on cr afterwards, and renderGlyph relies on that.
  setFont(cr, f, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  return e.x_advance;
}

void releaseFonts() {
  for (int i = 0; i < 2; ++i) {
    if (cairoFaces[i]) cairo_font_face_destroy(cairoFaces[i]);
    cairoFaces[i] = nullptr;
    faces[i] = nullptr;
  }
  // Emptying cairo's caches drops its remaining references to the faces, which runs doneFace. That
  // needs a live library, so FT_Done_FreeType has to come after this.
  cairo_debug_reset_static_data();
  if (library) FT_Done_FreeType(library);
  library = nullptr;
}
