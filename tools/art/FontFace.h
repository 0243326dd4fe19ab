// The DejaVu faces that the generator draws its letters with, loaded from
// their files so that the output does not depend on the font configuration.
#pragma once
#include <cairo.h>

enum class Face { SansBold, SerifBold };

// The cairo font face for f; exits with a message when the file is missing.
cairo_font_face_t* fontFace(Face f);
// Path of the font file behind f.
const char* fontPath(Face f);
// Draws text with its left baseline at (x, y) in the current source colour.
void drawText(cairo_t* cr, Face f, double size, double x, double y, const char* text);
// Width of text at the given size.
double textWidth(cairo_t* cr, Face f, double size, const char* text);
// Frees the faces (at the end of the run).
void releaseFonts();
