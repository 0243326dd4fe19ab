// Drawing functions of the tile sheet, one group per theme file.
#pragma once
#include "Canvas.h"

// Tiles.cpp: floors, walls and other static cells.
void drawFloorTile(Painter& p, double x, double y, double w, double h, int phaseX, int phaseY);
void tileFloor(Painter& p, int param, int index);
// Frees the cached floor picture (at the end of the run).
void releaseFloor();
void tileBeam(Painter& p, int param, int index);
void tileHiding(Painter& p, int param, int index);
void tileEarth(Painter& p, int param, int index);
void tileGemCell(Painter& p, int param, int index);
void tileSoftWall(Painter& p, int param, int index);
void tileExit(Painter& p, int param, int index);
void tileWall(Painter& p, int param, int index);
void tileGlass(Painter& p, int param, int index);
void tileSteel(Painter& p, int param, int index);
void tileFlow(Painter& p, int param, int index);
void tileCheckpoint(Painter& p, int param, int index);
void tileSpikes(Painter& p, int param, int index);
void tileHidingWall(Painter& p, int param, int index);
void tileIce(Painter& p, int param, int index);
void tileDome(Painter& p, int param, int index);

// Mechanisms.cpp: doors, locks, ports, switches, gates and animated floors.
void tileDoor(Painter& p, int param, int index);
void tileLock(Painter& p, int param, int index);
void tilePort(Painter& p, int param, int index);
void tileCreatureArrow(Painter& p, int param, int index);
void tileBarrier(Painter& p, int param, int index);
void tileTrigger(Painter& p, int param, int index);
void tileMessage(Painter& p, int param, int index);
void tileShopGone(Painter& p, int param, int index);
void tileGate(Painter& p, int param, int index);
void tileInvert(Painter& p, int param, int index);
void tileHardExit(Painter& p, int param, int index);
void tileTrapClosed(Painter& p, int param, int index);
void animArrowFloor(Painter& p, int param, int index);
void animShop(Painter& p, int param, int index);
void animSpawnerCell(Painter& p, int param, int index);
void animChanger(Painter& p, int param, int index);
void animConverter(Painter& p, int param, int index);
void animDeathFloor(Painter& p, int param, int index);
void animTrap(Painter& p, int param, int index);
void animWave(Painter& p, int param, int index);
void animBonusExit(Painter& p, int param, int index);
void animSlope(Painter& p, int param, int index);
void animSorter(Painter& p, int param, int index);
void animStripper(Painter& p, int param, int index);

// Electric.cpp: teleporters, lasers, wires, buttons and junctions.
void tileTeleporter(Painter& p, int param, int index);
void animTeleporter(Painter& p, int param, int index);
// Teleporter pair 4 (frames 526, 527), whose cells follow the stripper and lasers.
void animTeleporter4(Painter& p, int param, int index);
void objLaser(Painter& p, int param, int index);
void tileWire(Painter& p, int param, int index);
void tileButton(Painter& p, int param, int index);
void tileJunction(Painter& p, int param, int index);

// Objects.cpp: things that fall, roll, are pushed or taken.
void objRolling(Painter& p, int param, int index);
void objSparkle(Painter& p, int param, int index);
void objCrate(Painter& p, int param, int index);
void objIceBlock(Painter& p, int param, int index);
void objLinkBox(Painter& p, int param, int index);
void objConveyor(Painter& p, int param, int index);
void objBalloon(Painter& p, int param, int index);
void itemCell(Painter& p, int param, int index);
void tileLetter(Painter& p, int param, int index);
// Paints item picture `kind` (see Objects.cpp) centred in a size x size box.
void drawItemIcon(Painter& p, int kind, double x, double y, double size);

// Creatures.cpp and Players.cpp: everything that walks.
void creatureFrame(Painter& p, int param, int index);
void spawnerOpen(Painter& p, int param, int index);
void dogRest(Painter& p, int param, int index);
void playerFrame(Painter& p, int param, int index);

// Blast.cpp: explosions, dust and short animations.
void fxExplosion(Painter& p, int param, int index);
void fxDust(Painter& p, int param, int index);
void fxEarthDust(Painter& p, int param, int index);
void fxQuartzShatter(Painter& p, int param, int index);
void fxLockOpen(Painter& p, int param, int index);
void fxEggHatch(Painter& p, int param, int index);
// Paints blast frame k (0-7) as one 96 x 96 picture at the painter's origin.
void drawBlast(Painter& p, int k);

// Kinds of item pictures shared by the tile sheet and the interface icons.
enum ItemKind {
  kItemDeathWalk, kItemArrowGuard, kItemBit6, kItemIceGrip, kItemPull, kItemProtect,
  kItemKeyRed, kItemKeyBlue, kItemKeyGreen, kItemKeyCyan, kItemKeyMaster,
  kItemChangerWalk, kItemBeamShield, kItemNoTake, kItemSpeed, kItemLetter,
  kItemFreeze, kItemBomb, kItemGem, kItemDogFood
};

// Key colours by key number 10 to 14 (index 0-4).
Rgb keyColor(int k);
