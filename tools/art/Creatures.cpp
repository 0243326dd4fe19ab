// Creatures of the tile sheet. Frame index bits 2-3 are the facing (0 left,
// 1 right, 2 up, 3 down) and bits 0-1 the walking frame.
#include <cmath>

#include "Art.h"

namespace {

enum Facing { kLeft, kRight, kUp, kDown };

// Angle that turns a picture drawn facing right into the given facing.
double facingAngle(int f) {
  // Cairo's y axis points down, so a positive angle turns clockwise on screen and up is the
  // negative quarter turn. f must be 0 to 3; creatureFrame masks it to that range.
  const double a[] = {M_PI, 0, -M_PI / 2, M_PI / 2};
  return a[f];
}

// Unit vector of a facing.
void facingVec(int f, double& dx, double& dy) {
  dx = f == kLeft ? -1 : f == kRight ? 1 : 0;
  dy = f == kUp ? -1 : f == kDown ? 1 : 0;
}

// Runs f under a rotation about the cell centre (16, 16). Cairo applies the last transform to a
// point first: facing left, the beetle's head at (26, 16) shifts to (10, 0), turns to (-10, 0) and
// lands at (6, 16). The restore keeps the rotation away from later drawing.
template <class F>
void turned(Painter& p, int facing, F f) {
  cairo_save(p.cr);
  cairo_translate(p.cr, 16, 16);
  cairo_rotate(p.cr, facingAngle(facing));
  cairo_translate(p.cr, -16, -16);
  f();
  cairo_restore(p.cr);
}

// (lx, ly) is the gaze direction. The iris moves 0.45 r and has radius 0.55 r, so a unit gaze
// takes it exactly to the rim of the white; a longer one, such as quirk's 1.2 when facing down,
// spills about 0.3 pixel into the dark ring.
void eye(Painter& p, double x, double y, double r, double lx, double ly, Rgb iris) {
  p.circle(x, y, r + 0.8, hex(0x1a1420));
  p.circle(x, y, r, hex(0xffffff));
  p.circle(x + lx * r * 0.45, y + ly * r * 0.45, r * 0.55, iris);
  p.circle(x + lx * r * 0.45 - 0.5, y + ly * r * 0.45 - 0.5, r * 0.18, hex(0xffffff));
}

// Quirk: a jelly blob that looks where it goes.
void quirk(Painter& p, int f, int k) {
  // Odd frames widen and flatten the body by 1.5 and sink its centre by half of that: the outer
  // top drops from 7 to 9.25, while the bottom only rises from 29 to 28.25.
  double squash = (k & 1) ? 1.5 : 0;
  double dx, dy;
  facingVec(f, dx, dy);
  p.ellipse(16, 29.5, 11, 2.5, hex(0x14141c), 0.5);
  p.ellipse(16, 18 + squash / 2, 13 + squash, 11 - squash, hex(0x5a1a7a));
  p.ellipse(16, 17.5 + squash / 2, 12 + squash, 10 - squash, hex(0xa040d0));
  p.ellipse(12, 12 + squash, 4, 2.5, hex(0xe0a0ff), 0.8);
  if (f == kUp) {
    p.circle(16, 10 + squash, 2, hex(0xe0a0ff));
    return;
  }
  double ex = dx * 4;
  eye(p, 11.5 + ex, 16 + squash, 3.8, dx, dy + 0.2, hex(0x2a8a30));
  eye(p, 20.5 + ex, 16 + squash, 3.8, dx, dy + 0.2, hex(0x2a8a30));
  if (f == kDown) p.line(13, 23, 19, 23, 1.5, hex(0x3a0a50));
}

// Wall follower: a red beetle seen from above.
void beetle(Painter& p, int f, int k) {
  turned(p, f, [&] {
    for (int i = 0; i < 3; ++i) {
      // Neighbouring legs swing opposite ways, as do the two legs of a pair, and the next frame
      // reverses them: for i = 0 the upper foot is at x = 7, then at 13.
      double x = 10 + i * 6, sw = ((i + k) & 1) ? 3 : -3;
      p.line(x, 9, x + sw, 3, 2, hex(0x2a1a14));
      p.line(x, 23, x - sw, 29, 2, hex(0x2a1a14));
    }
    p.ellipse(15, 16, 10, 8, hex(0x6a1010));
    p.ellipse(15, 16, 9, 7, hex(0xd02a20));
    p.line(6, 16, 24, 16, 1.2, hex(0x4a0a08));
    p.circle(11, 13, 1.8, hex(0x2a0a08));
    p.circle(17, 19, 1.8, hex(0x2a0a08));
    p.circle(12, 19.5, 1.5, hex(0x2a0a08));
    p.circle(26, 16, 4, hex(0x2a1a14));
    p.circle(27.5, 14, 1.2, hex(0xffe060));
    p.circle(27.5, 18, 1.2, hex(0xffe060));
    p.line(29, 14, 31.5, 11, 1.2, hex(0x2a1a14));
    p.line(29, 18, 31.5, 21, 1.2, hex(0x2a1a14));
  });
}

// Right-turner: an orange firefly with beating wings.
void firefly(Painter& p, int f, int k) {
  turned(p, f, [&] {
    // The wing's half height is also its distance from the body axis, so the root stays at y = 16
    // while the tip beats: at 8 the upper wing spans y = 0 to 16 and just fills the cell.
    double wing = 4 + (k & 1) * 4;
    p.ellipse(13, 16 - wing, 6, wing, hex(0xd0f0ff), 0.75);
    p.ellipse(13, 16 + wing, 6, wing, hex(0xd0f0ff), 0.75);
    p.ellipse(13, 16, 9, 5, hex(0xf08a20));
    p.ellipse(8, 16, 5, 4, hex(0xffe060));
    p.circle(23, 16, 4.5, hex(0x3a2a20));
    p.circle(24.5, 14, 1.4, hex(0xffffff));
    p.circle(24.5, 18, 1.4, hex(0xffffff));
  });
}

// Frog that springs: seen from above, legs stretched while jumping.
void frog(Painter& p, int f, int k) {
  turned(p, f, [&] {
    double stretch = (k & 1) ? 5 : 0;
    Rgb dark = hex(0x2a6a20);
    p.line(10, 9, 4 - stretch, 5, 3, dark);
    p.line(10, 23, 4 - stretch, 27, 3, dark);
    p.line(20, 10, 25, 5, 2.5, dark);
    p.line(20, 22, 25, 27, 2.5, dark);
    p.ellipse(15, 16, 10, 9, dark);
    p.ellipse(15, 16, 9, 8, hex(0x5ac040));
    p.ellipse(13, 16, 4, 5, hex(0xa0e080));
    eye(p, 22, 11, 3, 1, 0, hex(0x2a2a10));
    eye(p, 22, 21, 3, 1, 0, hex(0x2a2a10));
  });
}

// Spawner creature: a blue bat-like drone.
void bat(Painter& p, int f, int k) {
  turned(p, f, [&] {
    double flap = (k & 1) ? 2 : -2;
    Rgb wing = hex(0x3050a0);
    p.poly({14, 14, 6, 2 + flap, 2, 8 + flap, 9, 10, 4, 13, 12, 15}, wing);
    p.poly({14, 18, 6, 30 - flap, 2, 24 - flap, 9, 22, 4, 19, 12, 17}, wing);
    p.ellipse(16, 16, 8, 6, hex(0x203060));
    p.ellipse(16, 16, 7, 5, hex(0x5a80d0));
    p.circle(23, 16, 4, hex(0x3a5aa8));
    p.circle(24.5, 14, 1.3, hex(0xff4040));
    p.circle(24.5, 18, 1.3, hex(0xff4040));
    p.rect(10, 15, 4, 2, hex(0xf0d040));
  });
}

// Tracker: a floating metal eye that looks where it goes.
void tracker(Painter& p, int f, int k) {
  double dx, dy;
  facingVec(f, dx, dy);
  p.ellipse(16, 29.5, 9, 2, hex(0x14141c), 0.5);
  p.line(16, 5, 16, 1.5, 1.5, hex(0x9a9aa8));
  p.circle(16, 1.8, 1.6, (k & 1) ? hex(0xff3030) : hex(0x5a1010));
  p.ball(16, 16, 11, hex(0x8a94a4));
  p.rect(5, 15, 22, 2, hex(0x4a5060));
  if (f == kUp) {
    p.circle(16, 16, 3, hex(0x4a5060));
    return;
  }
  // The iris moves one pixel further than its socket and still fits, as 3.8 + 1 stays below 5.5.
  // The glint keeps to the upper left in each facing drawn here, since this picture shifts rather
  // than turns.
  p.circle(16 + dx * 4, 16 + dy * 3, 5.5, hex(0x1a1a24));
  p.circle(16 + dx * 5, 16 + dy * 4, 3.8, hex(0x30e0f0));
  p.circle(16 + dx * 5, 16 + dy * 4, 1.6, hex(0x10303a));
  p.circle(15 + dx * 5, 15 + dy * 4, 0.9, hex(0xffffff));
}

// Gate creature: a hooded shade that floats.
void shade_(Painter& p, int f, int k) {
  // The bob moves just the upper points of the robe; the hem keeps its y values, so the cloth
  // stretches while the hem stays put.
  double bob = (k & 1) ? 1.5 : 0;
  double dx, dy;
  facingVec(f, dx, dy);
  p.ellipse(16, 29.5, 9, 2, hex(0x14141c), 0.5);
  std::vector<double> robe = {16, 2 + bob, 26, 10 + bob, 27, 28, 23, 25, 19.5, 29, 16, 25, 12.5, 29, 9, 25, 5, 28, 6, 10 + bob};
  p.poly(robe, hex(0x2a2438));
  p.poly({16, 3.5 + bob, 24.5, 10.5 + bob, 25, 26, 16, 24, 7, 26, 7.5, 10.5 + bob}, hex(0x4a3e66));
  if (f == kUp) {
    p.poly({16, 4 + bob, 22, 10 + bob, 16, 18, 10, 10 + bob}, hex(0x3a3050));
    return;
  }
  p.ellipse(16 + dx * 2, 13 + bob, 6, 5, hex(0x16121e));
  p.circle(13.5 + dx * 3, 13 + bob, 1.6, hex(0x80ff60));
  p.circle(18.5 + dx * 3, 13 + bob, 1.6, hex(0x80ff60));
}

// Dog: side view when walking left or right, front or back otherwise.
void dog(Painter& p, int f, int k) {
  Rgb fur = hex(0xb07a40), dark = hex(0x6a4220), light = hex(0xe0b880);
  p.ellipse(16, 29.5, 11, 2.2, hex(0x14141c), 0.5);
  if (f == kLeft || f == kRight) {
    cairo_save(p.cr);
    // Mirrors x to 32 - x, so the nose at 31 lands at 1. A half turn as in turned would put the
    // dog on its back.
    if (f == kLeft) {
      cairo_translate(p.cr, 32, 0);
      cairo_scale(p.cr, -1, 1);
    }
    double s = (k & 1) ? 3 : -3;
    p.line(9, 20, 9 + s, 29, 3, dark);
    p.line(21, 20, 21 - s, 29, 3, dark);
    p.line(11, 20, 11 - s, 29, 3, fur);
    p.line(23, 20, 23 + s, 29, 3, fur);
    p.ellipse(15, 18, 10, 5.5, fur);
    p.line(5, 16, 1.5, 10 + (k & 1) * 2, 2.5, fur);
    p.circle(24, 12, 5.5, fur);
    p.ellipse(28.5, 14, 3.5, 2.5, light);
    p.circle(31, 13.5, 1.4, hex(0x1a1010));
    p.ellipse(21.5, 10, 2.2, 4.5, dark);
    p.circle(25.5, 10.5, 1.2, hex(0x1a1010));
    cairo_restore(p.cr);
    return;
  }
  double s = (k & 1) ? 1.5 : -1.5;
  p.rect(10, 21 + s, 4, 8 - s, fur);
  p.rect(18, 21 - s, 4, 8 + s, fur);
  p.ellipse(16, 19, 8, 7, fur);
  p.circle(16, 10, 7, fur);
  p.ellipse(9, 10, 2.5, 5, dark);
  p.ellipse(23, 10, 2.5, 5, dark);
  if (f == kDown) {
    p.ellipse(16, 13, 4, 3, light);
    p.circle(16, 12, 1.6, hex(0x1a1010));
    p.circle(13, 8.5, 1.3, hex(0x1a1010));
    p.circle(19, 8.5, 1.3, hex(0x1a1010));
    p.rect(15, 15, 2, 2, hex(0xe04050));
  } else {
    p.line(16, 20, 16 + s * 2, 27, 2.5, dark);
  }
}

}  // namespace

// Creatures: 0 quirk, 1 wall follower, 2 right-turner, 3 dog, 4 gate creature,
// 5 spring, 6 spawner (left-turner), 7 tracker.
void creatureFrame(Painter& p, int kind, int index) {
  // Index 13 (binary 1101) gives f = 3, down, and k = 1. The masks keep f within facingAngle's
  // table and make larger indices repeat every 16. The drawers look only at the low bit of k, so
  // frames 0 and 2 are the same picture, as are 1 and 3.
  int f = (index >> 2) & 3, k = index & 3;
  switch (kind) {
    case 0: quirk(p, f, k); break;
    case 1: beetle(p, f, k); break;
    case 2: firefly(p, f, k); break;
    case 3: dog(p, f, k); break;
    case 4: shade_(p, f, k); break;
    case 5: frog(p, f, k); break;
    case 6: bat(p, f, k); break;
    default: tracker(p, f, k); break;
  }
}

// Spawner dropping its load (668-671): the drone with its hatch opening.
void spawnerOpen(Painter& p, int, int index) {
  bat(p, kDown, index);
  // The shutter shrinks from both sides as the white circle grows: index 0 gives width 8 and
  // radius 1, index 3 gives 3.5 and 3.25. The width stays positive up to index 5.
  double open = index * 1.5;
  p.rect(12, 12, 8, 8, hex(0x203060));
  p.rect(12 + open / 2, 12, 8 - open, 8, hex(0xf0d040));
  p.circle(16, 16, 1 + open / 2, hex(0xffffff));
}

// The dog sitting, facing the viewer (332).
void dogRest(Painter& p, int, int) {
  // These colours repeat the ones in dog and have to match them, or the dog would change its coat
  // on sitting down.
  Rgb fur = hex(0xb07a40), dark = hex(0x6a4220), light = hex(0xe0b880);
  p.ellipse(16, 29.5, 11, 2.2, hex(0x14141c), 0.5);
  p.ellipse(16, 23, 9, 7, fur);
  p.rect(10, 24, 4, 6, light);
  p.rect(18, 24, 4, 6, light);
  p.circle(16, 12, 7.5, fur);
  p.ellipse(8.5, 12, 2.5, 5.5, dark);
  p.ellipse(23.5, 12, 2.5, 5.5, dark);
  p.ellipse(16, 15, 4, 3, light);
  p.circle(16, 14, 1.6, hex(0x1a1010));
  p.circle(13, 10.5, 1.3, hex(0x1a1010));
  p.circle(19, 10.5, 1.3, hex(0x1a1010));
  p.rect(15, 17, 2, 2.5, hex(0xe04050));
}
