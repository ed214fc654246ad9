/*
 * Paints three fixed pictures (a title screen, a gun-shop advertisement and a shop background)
 * into 24-bit memory bitmaps and saves each one into the data directory. makePlainPictures first
 * switches off the packfile password, then goes through a table of pictures. For each entry it
 * creates a bitmap of the listed size, clears it, runs that entry's paint function, and hands the
 * bitmap to savePicture, which saves it and frees it. Each paint function seeds its own
 * ScenePainter, so its random stars and puffs come out the same on every run. The first failure
 * stops the loop.
 */
#include "tools/assets/AssetTool.h"
#include "tools/assets/Craft.h"
#include "tools/assets/Scenery.h"

#include <cstdio>

// The plain pictures the game reads with the datafile password switched off.

namespace {

// Used for the SOLD stamp's lettering and the hangar sign's shadow.
const SceneColour WHITE = { 255, 255, 255 };
const SceneColour BLACK = { 0, 0, 0 };

// Drawing order matters: the gradient first, then additive nebula glows over it, then stars,
// planets and ships, with the lettering last so it sits on top of everything.
void paintTitle(BITMAP* picture)
{
    ScenePainter painter(picture, 11);
    painter.verticalGradient(0, picture->h - 1, { 4, 6, 22 }, { 18, 6, 40 });
    painter.nebula(180, 200, 180, { 90, 30, 140 }, 10);
    painter.nebula(470, 120, 140, { 20, 90, 130 }, 8);
    painter.starfield(420);
    painter.planet(540, 440, 200, { 70, 110, 170 }, { 170, 200, 230 }, true);
    painter.planet(90, 110, 34, { 150, 80, 50 }, { 220, 160, 110 }, false);
    paintRaider(painter, 480, 236, 46, { 150, 60, 170 });
    paintRaider(painter, 560, 205, 34, { 150, 60, 170 });
    paintRaider(painter, 400, 214, 30, { 150, 60, 170 });
    paintFighter(painter, 170, 370, 130, { 170, 180, 200 });
    // Centred on x 320, half of the 640-pixel width.
    painter.bigText("ZARN", 320, 36, 104, { 255, 190, 60 }, { 90, 20, 0 });
    painter.bigText("DEFEND THE RIM", 320, 156, 24, { 150, 220, 255 }, { 0, 20, 60 });
    painter.smallText("A SPACE SHOOTER", 320, 190, { 200, 200, 220 });
}

// Text is centred at picture->w / 2, which is 138 on this 277-pixel-wide picture.
void paintAdvertisement(BITMAP* picture)
{
    ScenePainter painter(picture, 23);
    painter.verticalGradient(0, picture->h - 1, { 40, 46, 58 }, { 12, 14, 20 });
    painter.starfield(60);
    painter.border(6, { 200, 160, 60 });
    painter.bigText("KESTREL", picture->w / 2, 22, 32, { 255, 210, 90 }, { 60, 30, 0 });
    painter.bigText("ARMS", picture->w / 2, 62, 30, { 255, 210, 90 }, { 60, 30, 0 });
    painter.smallText("GUNS FOR THE RIM SINCE 2261", picture->w / 2, 100, { 200, 210, 230 });
    painter.bevelPanel(20, 116, picture->w - 21, 236, { 40, 60, 90 });
    paintCannon(painter, 36, 176, picture->w - 86, { 160, 170, 185 });
    // The shop sells no gun: a click on one shows this picture, which says where guns come from.
    painter.bigText("ALL GUNS", picture->w / 2, 252, 22, { 255, 255, 255 }, { 0, 0, 0 });
    painter.bigText("SOLD OUT", picture->w / 2, 278, 22, { 255, 255, 255 }, { 0, 0, 0 });
    // Three lines, 14 pixels apart, at y 312, 326 and 340.
    const char* lines[] = { "OUR GUNS GO TO THE FRONT", "UPGRADE YOURS WITH POWER-UPS",
                            "AND WON LEVELS" };
    for (int i = 0; i < 3; ++i) {
        painter.smallText(lines[i], picture->w / 2, 312 + i * 14, { 170, 220, 255 });
    }
    painter.smallText("THE HANGAR SELLS SHIELDS", picture->w / 2, 356, { 255, 200, 90 });
    // A "SOLD" stamp on the gun panel's corner.
    circlefill(picture, picture->w - 50, 146, 24, SceneColour{ 210, 30, 30 }.pack());
    // The yellow ring is drawn after the red fill so that it stays visible around the stamp's
    // edge.
    circle(picture, picture->w - 50, 146, 24, SceneColour{ 255, 220, 80 }.pack());
    // At height 12, the word spans y 139 to 150, which roughly centres it on the stamp's centre at
    // 146.
    painter.bigText("SOLD", picture->w - 50, 139, 12, WHITE, BLACK);
}

// The wall covers y 0-380 and the floor covers y 381 down to the bottom; the panels are painted
// over both.
void paintShopBackground(BITMAP* picture)
{
    ScenePainter painter(picture, 37);
    // Hangar: back wall of plates, a lit ceiling, a floor in perspective.
    painter.verticalGradient(0, 380, { 30, 34, 42 }, { 52, 56, 66 });
    // A dark line with a light line just right of it every 64 pixels, so each seam looks like a
    // groove.
    for (int x = 0; x < picture->w; x += 64) {
        vline(picture, x, 0, 380, SceneColour{ 22, 24, 30 }.pack());
        vline(picture, x + 1, 0, 380, SceneColour{ 70, 74, 86 }.pack());
    }
    for (int y = 40; y < 380; y += 70) {
        hline(picture, 0, y, picture->w - 1, SceneColour{ 22, 24, 30 }.pack());
    }
    // Ceiling lamps at x 60, 190, 320, 450 and 580, each with a soft glow centred under it.
    for (int x = 60; x < picture->w; x += 130) {
        rectfill(picture, x, 0, x + 50, 6, SceneColour{ 230, 230, 200 }.pack());
        painter.glow(x + 25, 6, 60, { 120, 120, 90 }, 0.35f);
    }
    painter.verticalGradient(381, picture->h - 1, { 40, 40, 46 }, { 14, 14, 18 });
    // The lines leave the horizon 40 pixels apart and reach the bottom 140 apart, fanning out from
    // x 320; the outer ones run off the picture's sides.
    for (int i = -8; i <= 8; ++i) {
        line(picture, 320 + i * 40, 381, 320 + i * 140, picture->h - 1,
             SceneColour{ 60, 60, 70 }.pack());
    }
    // The step grows as y grows: 390, 400, 415, 437, 470, then 520 ends the loop. This spaces the
    // floor lines wider toward the viewer, and since y starts at 390 each step is at least 10.
    for (int y = 390; y < picture->h; y += (y - 370) / 2) {
        hline(picture, 0, y, picture->w - 1, SceneColour{ 55, 55, 64 }.pack());
    }
    // Hazard stripes along the wall's foot.
    for (int x = 0; x < picture->w; x += 24) {
        // A slanted four-sided stripe: the top edge runs from x to x+12 at y 372 and the bottom
        // edge from x+12 to x+24 at y 380.
        const int points[] = { x, 372, x + 12, 372, x + 24, 380, x + 12, 380 };
        polygon(picture, 4, points, SceneColour{ 200, 160, 20 }.pack());
    }

    // Left console: money, tabs, the picture window and the description screen.
    painter.bevelPanel(36, 26, 224, 470, { 50, 58, 74 });
    painter.smallText("CREDITS", 132, 36, { 255, 200, 90 });
    rectfill(picture, 58, 46, 205, 74, SceneColour{ 10, 10, 14 }.pack());
    rectfill(picture, 42, 89, 218, 113, SceneColour{ 24, 28, 36 }.pack());
    rectfill(picture, 46, 108, 214, 280, SceneColour{ 6, 10, 18 }.pack());
    // Each frame is drawn one pixel outside its filled screen.
    rect(picture, 45, 107, 215, 281, SceneColour{ 90, 140, 190 }.pack());
    rectfill(picture, 57, 274, 209, 436, SceneColour{ 6, 10, 30 }.pack());
    rect(picture, 56, 273, 210, 437, SceneColour{ 90, 140, 190 }.pack());

    // Right: the loadout screen where the guns are shown on the ship.
    painter.bevelPanel(252, 110, 588, 330, { 40, 50, 70 });
    rectfill(picture, 260, 130, 580, 322, SceneColour{ 8, 24, 52 }.pack());
    // A 16-pixel grid over the loadout screen, covering x 260-580 and y 130-322.
    for (int x = 260; x <= 580; x += 16) {
        vline(picture, x, 130, 322, SceneColour{ 18, 44, 84 }.pack());
    }
    for (int y = 130; y <= 322; y += 16) {
        hline(picture, 260, y, 580, SceneColour{ 18, 44, 84 }.pack());
    }
    paintBlueprint(painter, 410, 232, 190, { 120, 200, 255 });
    painter.smallText("LOADOUT", 420, 118, { 255, 200, 90 });

    // Shield bay under the loadout screen and the sign over the hangar door.
    painter.bevelPanel(330, 336, 486, 372, { 50, 58, 74 });
    painter.bevelPanel(404, 30, 600, 80, { 70, 30, 30 });
    painter.bigText("HANGAR 7", 502, 40, 16, { 255, 220, 120 }, BLACK);
    painter.smallText("ARMS AND REFITS", 502, 62, { 230, 200, 180 });
    painter.bevelPanel(470, 424, 636, 472, { 50, 58, 74 });
}

// The bitmap is always destroyed here, even when saving fails, so the caller must not touch it
// afterwards. The rename is skipped if the save fails, so the data file only appears once a save
// has succeeded.
bool savePicture(const AssetPaths& paths, BITMAP* picture, const std::string& name,
                 const std::string& extension)
{
    const std::string scratch = paths.scratch + "/picture" + extension;
    const bool saved = saveBitmap24(picture, scratch);
    destroy_bitmap(picture);
    return saved && std::rename(scratch.c_str(), paths.data(name).c_str()) == 0;
}

} // namespace

bool makePlainPictures(const AssetPaths& paths)
{
    // Plain files: they must not be scrambled with the datafile password.
    packfile_password(nullptr);
    // One row per picture: the file name in the data directory, the scratch extension, the size
    // and the function that paints it.
    struct PlainPicture {
        const char* name;
        const char* extension;
        int width;
        int height;
        void (*paint)(BITMAP*);
    };
    const PlainPicture pictures[] = {
        { "title_load.bmp", ".bmp", 640, 480, paintTitle },
        // Drawn at (267, 88): it ends 4 pixels short of the overlay window's right edge.
        { "advertisement.bmp", ".bmp", 277, 380, paintAdvertisement },
        { "buy-scene.pcx", ".pcx", 640, 480, paintShopBackground },
    };
    for (const PlainPicture& plain : pictures) {
        // If creation fails, false is returned, but pictures already saved earlier in the loop
        // stay on disk.
        BITMAP* picture = create_bitmap_ex(24, plain.width, plain.height);
        if (picture == nullptr) {
            return false;
        }
        // Memory in a new bitmap is not cleared, so it is cleared to black before painting.
        clear_bitmap(picture);
        plain.paint(picture);
        // savePicture frees the bitmap on both success and failure.
        if (!savePicture(paths, picture, plain.name, plain.extension)) {
            return false;
        }
    }
    return true;
}
