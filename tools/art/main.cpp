// mkart: draws the sprite sheets and pictures of the data library.
// Usage: mkart OUTDIR  (writes OUTDIR/sheets, OUTDIR/pictures, OUTDIR/review)
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string>

#include "Art.h"
#include "FontFace.h"
#include "Jpeg.h"
#include "Sheets.h"

namespace {

// A path that already exists counts as success, so a rerun works. mkdir makes one level at a time,
// which is why run() creates out before its subfolders.
void makeDir(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) throw std::runtime_error("cannot create folder " + path);
}

void sheet(const std::string& out, const char* name, const Canvas& c) {
  writeSheet(out + "/sheets/" + name + ".sheet", c);
  writeReviewPng(out + "/review/" + name + ".png", c);
}

void run(const std::string& out) {
  makeDir(out);
  makeDir(out + "/sheets");
  makeDir(out + "/pictures");
  makeDir(out + "/review");
  sheet(out, "anim", *buildAnimSheet());
  sheet(out, "editor", *buildEditorSheet());
  sheet(out, "lfont", *buildLargeFontSheet());
  for (int n = 0; n < 15; ++n) {
    std::unique_ptr<Canvas> pic = buildPicture(n);
    // buildPicture may return null for a number; that number is skipped and leaves a gap, because
    // later pictures keep their own n in the name. Picture 7 becomes pic07.
    if (!pic) continue;
    char name[32];
    snprintf(name, sizeof name, "pic%02d", n);
    writeJpeg(out + "/pictures/" + name + ".jpg", *pic);
    writeReviewPng(out + "/review/" + name + ".png", *pic);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: mkart OUTDIR\n");
    return 2;
  }
  int rc = 0;
  try {
    run(argv[1]);
  } catch (const std::exception& e) {
    fprintf(stderr, "mkart: %s\n", e.what());
    rc = 1;
  }
  // Reached after a caught failure as well as after success, since the catch above sets rc and
  // falls through to here.
  releaseFloor();
  releaseFonts();
  return rc;
}
