// Pieces of the interface sheet `editor`, grouped by theme. Each function
// paints its piece at the piece's fixed place on the sheet.
#pragma once
#include "Canvas.h"

// InterfaceFrames.cpp: bars, frame strips, corners, the side panel, textures.
void drawTextures(Canvas& s);
void drawFrames(Canvas& s);
void drawEditorPanel(Canvas& s);
// Shared look of the frame bars: a horizontal (or vertical) bevelled bar.
void frameBar(Painter& p, double x, double y, double w, double h, bool vertical);

// InterfaceIcons.cpp: edicons, cursors, pointer, highlight, item icons, map pieces.
void drawEdicons(Canvas& s);
void drawCursors(Canvas& s);
void drawPointers(Canvas& s);
void drawItemIcons(Canvas& s);
void drawMapPieces(Canvas& s);
void drawSnowflakes(Canvas& s);
// Icon n (0-15) of the editor's button faces, 24 x 24 at (x, y).
void drawButtonIcon(Painter& p, int n, double x, double y);

// InterfacePanels.cpp: status bar, title plate, replay and fast-run panels,
// title-menu pieces, logo, help-document pictures.
void drawStatusBar(Canvas& s);
void drawReplayPanel(Canvas& s);
void drawFastRunPanel(Canvas& s);
void drawTitleMenuPieces(Canvas& s);
void drawHelpPictures(Canvas& s);
