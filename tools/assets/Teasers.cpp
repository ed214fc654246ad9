/*
 * Paints the teaser screens and the closing picture as 24-bit bitmaps, saves them into a scratch
 * folder and packs them into the game's teaser datafile. paintTeaser draws each screen from a
 * seeded ScenePainter in a fixed order of layers: sky, nebula, stars, scene, captions, border,
 * corners. packTeaserSet packs the eight screens of one set into a nested datafile.
 * makeTeaserDatafile then adds both sets as raw files and the closing picture as a bitmap to one
 * password-protected datafile. That file is checked with packedFitsTheGame and only then renamed
 * into the data folder.
 */
#include "tools/assets/AssetTool.h"
#include "tools/assets/Craft.h"
#include "tools/assets/Scenery.h"

#include "core/DataEntries.h"
#include "core/Globals.h"

#include <algorithm>
#include <cstdio>
#include <string>

// data/teaser.dat: two sets of teaser screens and a closing picture, shown inside the
// overlay's window before the title menu and again at exit.

namespace {

// Sizes SCENES, HEADLINES and SKIES; the index arithmetic in paintTeaser wraps modulo this count.
const int TEASERS_PER_SET = 8;

enum class TeaserScene { HERO, FLEET, BASE, METEORS, GUNS, FLAGSHIP, RIM, BATTLE };

// The scene index computed in paintTeaser selects from this table, and the same index selects the
// headline, so a caption always matches its picture.
const TeaserScene SCENES[TEASERS_PER_SET] = {
    TeaserScene::HERO, TeaserScene::FLEET,    TeaserScene::BASE, TeaserScene::METEORS,
    TeaserScene::GUNS, TeaserScene::FLAGSHIP, TeaserScene::RIM,  TeaserScene::BATTLE,
};

// By scene, in the order of SCENES.
const char* const HEADLINES[2][TEASERS_PER_SET] = {
    { "COMING SOON", "ENEMY FLEETS", "SPIDER BASES", "METEOR STORMS", "NEW WEAPONS", "HUGE BOSSES",
      "DEFEND THE RIM", "NONSTOP ACTION" },
    { "THE RIM NEEDS YOU", "THEY COME IN WAVES", "CRUSH THEIR BASES", "DODGE THE ROCKS",
      "POWER UP YOUR GUNS", "FACE THE FLAGSHIP", "FIVE DIFFICULTIES", "BLAST THEM ALL" },
};

// Top and bottom colour of each sky gradient. It is chosen as (index + set * 3) % 8, apart from
// the scene, so the two sets pair skies and scenes differently.
const SceneColour SKIES[TEASERS_PER_SET][2] = {
    { { 4, 6, 30 }, { 30, 10, 50 } },  { { 20, 4, 10 }, { 60, 16, 30 } },
    { { 6, 20, 12 }, { 20, 40, 30 } }, { { 24, 16, 8 }, { 50, 30, 20 } },
    { { 4, 16, 30 }, { 10, 40, 60 } }, { { 30, 6, 30 }, { 10, 2, 20 } },
    { { 2, 8, 24 }, { 16, 30, 60 } },  { { 30, 10, 4 }, { 8, 4, 16 } },
};

const SceneColour ENEMY = { 150, 60, 170 };
const SceneColour PLAYER = { 170, 180, 200 };

// Every position and size is a fraction of w and h, so one scene fits both set sizes (265x360 and
// 301x392).
void paintScene(ScenePainter& painter, TeaserScene scene, int w, int h)
{
    const int cx = w / 2;
    switch (scene) {
    case TeaserScene::HERO:
        painter.planet(w * 3 / 4, h * 3 / 4, w / 3, { 60, 120, 90 }, { 150, 210, 170 }, false);
        paintFighter(painter, cx - w / 8, h * 58 / 100, w * 45 / 100, PLAYER);
        break;
    case TeaserScene::FLEET:
        paintFlagship(painter, cx, h * 30 / 100, w * 55 / 100, { 110, 40, 60 });
        for (int i = 0; i < 5; ++i) {
            const int offset = (i - 2) * w / 6;
            // Five raiders spread from -2w/6 to +2w/6 around the centre. Each is lowered by (2 -
            // |i - 2|) * h / 14, so the middle one (i = 2) sits 2h/14 below the two outer ones.
            paintRaider(painter, cx + offset, h * 48 / 100 + (2 - std::abs(i - 2)) * h / 14, w / 9,
                        ENEMY);
        }
        paintFighter(painter, cx, h * 80 / 100, w / 6, PLAYER);
        break;
    case TeaserScene::BASE:
        for (int y = h * 55 / 100; y < h; ++y) {
            // t runs from 0 at 55% of the height to just under 1 at the bottom row, fading the
            // ground from the light colour to the dark one.
            const float t = static_cast<float>(y - h * 55 / 100) / (h * 45 / 100);
            hline(painter.getTarget(), 0, y, w - 1,
                  SceneColour{ 60, 70, 50 }.mixed({ 20, 26, 18 }, t).pack());
        }
        for (int i = 0; i < 8; ++i) {
            // The painter's own random numbers place the rocks, so they land in the same spots for
            // the same seed.
            painter.rock(painter.random(w), h * 60 / 100 + painter.random(h * 35 / 100),
                         6 + painter.random(10), { 80, 90, 70 });
        }
        paintSpiderBase(painter, cx, h * 58 / 100, w * 60 / 100, { 120, 110, 90 });
        paintFighter(painter, cx + w / 4, h * 28 / 100, w / 6, PLAYER);
        break;
    case TeaserScene::METEORS:
        for (int i = 0; i < 9; ++i) {
            painter.rock(painter.random(w), h / 5 + painter.random(h * 3 / 5),
                         10 + painter.random(w / 8), { 140, 110, 80 });
        }
        paintFighter(painter, cx, h * 74 / 100, w / 5, PLAYER);
        break;
    case TeaserScene::GUNS:
        paintCannon(painter, w / 10, h * 36 / 100, w * 62 / 100, { 160, 170, 185 });
        paintFighter(painter, cx, h * 72 / 100, w / 4, PLAYER);
        break;
    case TeaserScene::FLAGSHIP:
        painter.glow(cx, h * 40 / 100, w / 2, { 120, 20, 60 }, 0.5f);
        paintFlagship(painter, cx, h * 40 / 100, w * 85 / 100, { 90, 60, 110 });
        paintFighter(painter, cx, h * 80 / 100, w / 7, PLAYER);
        break;
    case TeaserScene::RIM:
        painter.planet(cx, h * 62 / 100, w * 30 / 100, { 150, 100, 60 }, { 230, 190, 130 }, true);
        paintFighter(painter, cx - w / 4, h * 30 / 100, w / 7, PLAYER);
        paintFighter(painter, cx + w / 4, h * 30 / 100, w / 7, PLAYER);
        paintFighter(painter, cx, h * 24 / 100, w / 6, PLAYER);
        break;
    case TeaserScene::BATTLE:
        painter.explosion(w * 30 / 100, h * 35 / 100, w / 6);
        painter.explosion(w * 70 / 100, h * 50 / 100, w / 9);
        paintRaider(painter, w * 62 / 100, h * 28 / 100, w / 7, ENEMY);
        paintRaider(painter, w * 25 / 100, h * 58 / 100, w / 8, ENEMY);
        paintFighter(painter, cx, h * 76 / 100, w / 5, PLAYER);
        break;
    }
}

void paintCaptions(ScenePainter& painter, const std::string& headline, int w, int h)
{
    painter.bigText("ZARN", w / 2, 16, 40, { 255, 190, 60 }, { 90, 20, 0 });
    const int chars = static_cast<int>(headline.size());
    // Text height is capped at 24 and shrunk so the headline fits the width less 28 pixels. For
    // example, "METEOR STORMS" at w 265 gives (265 - 28) / 13 = 18. The max(1, ...) keeps an empty
    // headline from dividing by zero.
    const int height = std::min(24, (w - 28) / std::max(1, chars));
    painter.bigText(headline, w / 2, h - height - 22, height, { 150, 220, 255 }, { 0, 20, 60 });
}

BITMAP* paintTeaser(int set, int index, int w, int h)
{
    // The bitmap is always 24-bit so the dat tool does the 16-bit conversion. A failed allocation
    // is passed up as null.
    BITMAP* picture = create_bitmap_ex(24, w, h);
    if (picture == nullptr) {
        return nullptr;
    }
    // The seed is 100 + set * 17 + index, for example 119 for set 1 screen 2, so every screen
    // repaints identically and differs from the others.
    ScenePainter painter(picture, static_cast<uint32_t>(100 + set * 17 + index));
    const SceneColour* sky = SKIES[(index + set * 3) % TEASERS_PER_SET];
    painter.verticalGradient(0, h - 1, sky[0], sky[1]);
    painter.nebula(painter.random(w), painter.random(h), w / 3,
                   sky[1].mixed({ 120, 60, 160 }, 0.5f), 6);
    painter.starfield(w * h / 900);
    // Adding set * 5 modulo 8 permutes the scenes, so each set still shows all eight. For example,
    // set 1 screen 0 shows FLAGSHIP (5).
    const int scene = (index + set * 5) % TEASERS_PER_SET;
    paintScene(painter, SCENES[scene], w, h);
    paintCaptions(painter, HEADLINES[set][scene], w, h);
    // Border and rounded corners come last so they sit over everything painted before.
    painter.border(4, { 90, 140, 200 });
    painter.roundCorners(14);
    return picture;
}

BITMAP* paintFinal(int w, int h)
{
    BITMAP* picture = create_bitmap_ex(24, w, h);
    if (picture == nullptr) {
        return nullptr;
    }
    // Seed 400 lies outside the teaser seeds 100..124.
    ScenePainter painter(picture, 400);
    painter.verticalGradient(0, h - 1, { 2, 4, 20 }, { 30, 8, 40 });
    painter.nebula(w / 2, h / 2, w / 2, { 80, 30, 120 }, 10);
    painter.starfield(220);
    // The planet's centre is w/4 below the bottom edge with radius w/2, so only an arc rising to h
    // - w/4 shows.
    painter.planet(w / 2, h + w / 4, w / 2, { 70, 110, 170 }, { 170, 200, 230 }, false);
    paintFighter(painter, w / 2, h * 55 / 100, w * 40 / 100, PLAYER);
    painter.bigText("ZARN", w / 2, 28, 56, { 255, 190, 60 }, { 90, 20, 0 });
    painter.bigText("THE RIM WAITS", w / 2, 100, 17, { 150, 220, 255 }, { 0, 20, 60 });
    painter.smallText("GET READY, PILOT", w / 2, h - 30, { 255, 255, 255 });
    painter.border(4, { 200, 160, 60 });
    painter.roundCorners(16);
    return picture;
}

// The bitmap is destroyed whether or not the save worked; only the save result is returned.
bool saveAndDestroy(BITMAP* picture, const std::string& path)
{
    const bool saved = saveBitmap24(picture, path);
    destroy_bitmap(picture);
    return saved;
}

// Packs one set as a plain nested datafile; names p00.. keep the drawing order.
bool packTeaserSet(const std::string& folder, int set, int w, int h, const std::string& packed)
{
    // The old pack is removed first so the add below starts from an empty file.
    std::remove(packed.c_str());
    std::vector<std::string> args = { "-s1", "-bpp", "16", "-t", "BMP", "-a", packed };
    for (int i = 0; i < TEASERS_PER_SET; ++i) {
        char name[32];
        // For example, set 1 screen 3 becomes "/s1_p03.bmp". Two digits keep name order equal to
        // drawing order.
        std::snprintf(name, sizeof(name), "/s%d_p%02d.bmp", set, i);
        const std::string path = folder + name;
        // Stops at the first failed save, so later screens are never drawn and the set is not
        // packed.
        if (!saveAndDestroy(paintTeaser(set, i, w, h), path)) {
            return false;
        }
        args.push_back(path);
    }
    return runDat(args);
}

} // namespace

bool makeTeaserDatafile(const AssetPaths& paths)
{
    const std::string folder = paths.scratch + "/teaser";
    if (!makeFolder(folder)) {
        return false;
    }
    // Clears the library's global packfile password before any datafile work in this function.
    packfile_password(nullptr);
    // Entry names sort as t0_set, t1_set, t2_final: the index order the game reads.
    const std::string set0 = folder + "/t0_set.dat";
    const std::string set1 = folder + "/t1_set.dat";
    const std::string final = folder + "/t2_final.bmp";
    // Drawn at (279, 93), (243, 72) and (276, 84), each ends 4 pixels short of the right edge
    // of the overlay's window (x 548).
    if (!packTeaserSet(folder, 0, 265, 360, set0) || !packTeaserSet(folder, 1, 301, 392, set1)
        || !saveAndDestroy(paintFinal(268, 376), final)) {
        return false;
    }
    const std::string packed = paths.scratch + "/teaser.dat";
    std::remove(packed.c_str());
    // Options shared by both dat runs; the password value is passed through as given.
    const std::vector<std::string> common = { "-007", datafilePassword, "-s1", "-bpp", "16" };
    std::vector<std::string> addSets = common;
    // The sets go in as FILE entries so each nested datafile is stored whole rather than
    // converted.
    addSets.insert(addSets.end(), { "-t", "FILE", "-a", packed, set0, set1 });
    std::vector<std::string> addFinal = common;
    addFinal.insert(addFinal.end(), { "-t", "BMP", "-a", packed, final });
    // The two runs append to the same file in turn. The size check runs last, before anything
    // reaches data/.
    if (!runDat(addSets) || !runDat(addFinal) || !packedFitsTheGame(packed, TEASER_DATAFILE_NAME)) {
        return false;
    }
    // The result moves into the data folder only after every step has succeeded.
    return std::rename(packed.c_str(), paths.data(TEASER_DATAFILE_NAME).c_str()) == 0;
}
