// Landscape elements shared by the pictures.
#pragma once
#include "Canvas.h"

// Sky from top colour to bottom colour over the whole painter.
void sky(Painter& p, Rgb top, Rgb bottom);
// Stars scattered over the top `height` pixels.
void stars(Painter& p, int count, double height, uint64_t seed);
// A mountain ridge: jagged silhouette from baseline y with peaks up to y - rise.
void ridge(Painter& p, double y, double rise, Rgb c, uint64_t seed, double roughness = 0.5);
// A soft glowing disc (moon, sun, lamp light).
void glowDisc(Painter& p, double cx, double cy, double r, Rgb c, double glow);
// Soft cloud-like blobs for nebulae and smoke.
void blobs(Painter& p, double cx, double cy, double spread, int count, Rgb c, double alpha, uint64_t seed);
// A crystal cluster standing on (x, y).
void crystals(Painter& p, double x, double y, double size, Rgb c, uint64_t seed);
// A pine tree standing on (x, y).
void pine(Painter& p, double x, double y, double h, Rgb c);
// Light rays from (cx, cy).
void rays(Painter& p, double cx, double cy, int count, double len, Rgb c, double alpha);
// A stone mine entrance with timber frame, centred at x, standing on y.
void mineEntrance(Painter& p, double x, double y, double w, double h);
// A cave ceiling or floor of rock teeth along the top (down = true) or bottom.
void rockTeeth(Painter& p, double y, bool down, double depth, Rgb c, uint64_t seed);
