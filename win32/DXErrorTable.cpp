// One text per DirectDraw or COM result the screen can meet.
#include "DXError.h"

namespace {

// Pairs one full 32-bit result with its text. A row is just an integer and a pointer to a string
// literal, so the table owns no memory and is ready before any global constructor runs.
struct DXErrorRow {
    // The whole result, failure bit and facility included, not the short number DD takes;
    // DXErrorText compares all 32 bits.
    uint32_t code;
    // Must not be null, since DXErrorText hands it out as it stands. It may hold line breaks, as
    // the row for DD(120) does, so whatever shows it has to cope with several lines.
    const char* text;
};

// Builds a DirectDraw failure code from its short decimal number. The upper half, 0x8876, carries
// the failure bit and DirectDraw's facility, and n fills the lower half: DD(450) is 0x88760000 +
// 0x1C2 = 0x887601C2, which a signed HRESULT shows as -2005532222. Keep n below 65536, or the sum
// spills into the facility bits.
constexpr uint32_t DD(uint32_t n) { return 0x88760000u + n; }

// Zero and the four general COM results come first, written in full because they lie outside the
// range DD builds; the DirectDraw rows follow in rising order. The lookup does not rely on that
// order, but a code should appear once, as a second row with the same code would never be reached.
// Similar texts can belong to distinct results: 0x8007000E is a general memory shortage, while
// DD(380) concerns video memory. A new row needs no other change, since the array takes its size
// from the list.
const DXErrorRow kRows[] = {
    {0, "No error."},
    {0x80004001u, "Action not supported."},
    {0x80004005u, "Generic failure. That wasn't really helpful now was it? Blame Norv for it."},
    {0x8007000Eu, "DirectDraw does not have enough memory to perform the operation."},
    {0x80070057u, "One or more of the parameters passed to the function are incorrect. (for instance, image width greater than screen width)"},
    {DD(5), "This object is already initialized."},
    {DD(10), "This surface can not be attached to the requested surface."},
    {DD(20), "This surface can not be detached from the requested surface."},
    {DD(40), "Support for this operation is not currently available."},
    {DD(55), "An exception was encountered while performing the requested operation."},
    {DD(90), "The height of the provided rectangle is not a multiple of the required alignment."},
    {DD(95), "The display mode of the surfaces does not match the primary surface."},
    {DD(100), "One or more of the capability bits passed to the callback are incorrect."},
    {DD(110), "DirectDraw does not support the provided clip list."},
    {DD(120), "Mode not supported.\nApparently some other program is using the graphics drivers.\nTry closing other applications and try again, or if that fails,\nreboot and try again.\nAlso, do not run Tarnwell from a command prompt window."},
    {DD(130), "DirectDraw received a pointer that was an invalid DirectDraw object."},
    {DD(145), "The pixel format was invalid as specified."},
    {DD(150), "The rectangle provided was invalid."},
    {DD(160), "The operation cannot be carried out because one or more surfaces are locked."},
    {DD(170), "There is no 3D hardware present."},
    {DD(180), "There is no alpha blending hardware present."},
    {DD(205), "No clip list is available."},
    {DD(210), "There is no colour conversion hardware present."},
    {DD(212), "The cooperative level has not been set yet."},
    {DD(215), "The surface does not have a colour key."},
    {DD(220), "There is no hardware support for the destination colour key."},
    {DD(225), "The operation requires the application to have exclusive mode."},
    {DD(230), "Flipping visible surfaces is not supported."},
    {DD(240), "There is no GDI present."},
    {DD(250), "There is no mirroring hardware present."},
    {DD(255), "The requested item was not found."},
    {DD(260), "There is no overlay hardware present."},
    {DD(280), "There is no raster operation hardware present."},
    {DD(290), "There is no rotation hardware present."},
    {DD(310), "There is no hardware support for stretching."},
    {DD(316), "The surface is not using a 4-bit colour palette and the operation needs one."},
    {DD(317), "The surface is not using a 4-bit colour index palette and the operation needs one."},
    {DD(320), "The surface is not using an 8-bit colour palette and the operation needs one."},
    {DD(330), "There is no texture mapping hardware present."},
    {DD(335), "There is no hardware support for vertical blank synchronized operations."},
    {DD(340), "There is no hardware support for z-buffers."},
    {DD(350), "The overlay surfaces can not be z-layered in hardware."},
    {DD(360), "The hardware needed for the requested operation has already been allocated."},
    {DD(380), "DirectDraw does not have enough video memory to perform the operation."},
    {DD(382), "The hardware does not support clipped overlays."},
    {DD(384), "Only one colour key can be active on an overlay at a time."},
    {DD(387), "Access to this palette is refused because it is in use by another thread."},
    {DD(400), "No source colour key was specified for this operation."},
    {DD(410), "This surface is already attached to the surface it is being attached to."},
    {DD(420), "This surface is already a dependency of the surface it is being made a dependency of."},
    {DD(430), "Access to this surface is refused because it is locked by another thread."},
    {DD(440), "Access to this surface is refused because it is obscured."},
    {DD(450), "Access to this surface is being refused because the surface memory is gone. The DirectDrawSurface object representing this surface should have Restore called on it."},
    {DD(460), "The requested surface is not attached."},
    {DD(470), "The requested height is too large."},
    {DD(480), "The requested size is too large."},
    {DD(490), "The requested width is too large."},
    {DD(510), "The pixel format of this surface is not supported."},
    {DD(520), "The bit mask of the pixel format is not supported."},
    {DD(537), "A vertical blank is in progress."},
    {DD(540), "The previous blit to or from this surface is still being drawn."},
    {DD(560), "The rectangle is not aligned to the required horizontal boundary."},
    {DD(561), "The GUID passed to DirectDrawCreate is not a valid DirectDraw driver."},
    {DD(562), "A DirectDraw object for this driver has already been created in this process."},
    {DD(563), "There is no DirectDraw hardware driver for the display."},
    {DD(564), "This process has already created a primary surface."},
    {DD(565), "Software emulation is not available."},
    {DD(566), "The region passed to the clip list is too small."},
    {DD(567), "The clipper is already tracking a window and can not take a clip list."},
    {DD(568), "No clipper is attached to the surface."},
    {DD(569), "The clipper needs a window handle, or the cooperative level needs one for exclusive mode."},
    {DD(570), "The window has been subclassed and DirectDraw can not restore it."},
    {DD(571), "The cooperative level window has already been set."},
    {DD(572), "No palette is attached to the surface."},
    {DD(573), "There is no hardware support for 16 or 256 colour palettes."},
    {DD(574), "A fast blit can not be used on a surface with a clipper attached."},
    {DD(575), "There is no blitting hardware present."},
    {DD(576), "There is no raster operation hardware for DirectDraw."},
    {DD(577), "The overlay is not visible."},
    {DD(578), "The overlay has no destination."},
    {DD(579), "The position of the overlay on its destination is no longer legal."},
    {DD(580), "The surface is not an overlay surface."},
    {DD(581), "Another application already has exclusive mode."},
    {DD(582), "The surface is not a flippable surface."},
    {DD(583), "Primary and implicitly created surfaces can not be duplicated."},
    {DD(584), "The surface is not locked and can not be unlocked."},
    {DD(585), "A device context could not be created for this surface."},
    {DD(586), "No device context exists for this surface."},
    {DD(587), "This surface was created in another display mode and can not be restored."},
    {DD(588), "This surface can not be restored because it is an implicitly created surface."},
    {DD(589), "The surface is not palettized and the operation needs a palette."},
};

}  // namespace

// Walks the table from the top and returns the text of the first row with an equal code. For
// 0x88760078 that is the row DD(120), as 120 is 0x78. The result is never null and points to a
// string literal, so the caller may keep it but must not free or change it.
const char* DXErrorText(uint32_t code) {
    // The loop covers the whole array and needs no end marker, so the row with code 0 is an
    // ordinary entry.
    for (const DXErrorRow& row : kRows)
        if (row.code == code) return row.text;
    // Success codes other than 0 end here too: 1 (S_FALSE) has no row, so this text alone does not
    // prove a failure.
    return "Unrecognized error value.";
}
