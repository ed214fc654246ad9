/*
 * Flies a Pilot from the drawn frame instead of the object lists. At each due look, findBlobs
 * counts warm and lit pixels in cells inside the panels, leaving out the radar corner and the
 * player's own ship, and groups touching cells of one kind into blobs. look then gives each blob
 * the speed of the nearest matching blob of the previous look and hands the scene to
 * Pilot::lookAt. Ticks that are not due still call lookAt with the last scene, so the pilot's tick
 * keeps step. tick, lookTick, seenBefore, seenNow and scene carry state from one look to the next.
 */
#include "tools/autopilot/ScreenPilot.h"

#include "core/GameWorldView.h"
#include "core/HullObject.h"
#include "core/PlayerObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The ship's engine trail and shield rings around its picture are its own too.
const float SHIP_MARGIN = 6.0f;
// The ship box reaches this far below the ship's centre plus its half-height, for the trail; on
// the other sides it reaches SHIP_MARGIN.
const float TRAIL_ROWS = 30.0f;
// A patch this far from one of the look before, or nearer, is taken for the same thing.
const float SAME_THING_REACH = 48.0f;
// Per-tick speed cap on matching a blob with one of the look before.
const float MOST_PLAUSIBLE_SPEED = 30.0f;

// The shade of every 16-bit pixel value, so the scan avoids an HSV conversion per pixel.
struct ShadeTable {
    std::array<Pilot::Shade, 65536> shades{};
    bool filled = false;
};

} // namespace

// New-player limits with no misjudgement, since the screen gives exact pixels, and readsScreen
// set.
PilotLimits ScreenPilot::limits()
{
    PilotLimits limits = newPlayerLimits();
    limits.misjudgePixels = 0;
    limits.readsScreen = true;
    return limits;
}

ScreenPilot::ScreenPilot(unsigned seed) : pilot(limits(), seed)
{}

// left and top place the view in the buffer; the ship box is in view coordinates. Each blob is the
// bounding box of one 8-connected group of same-kind cells. With CELL 8, cells 2 to 4 give x
// (2+4+1)*8/2 = 28 and halfW 12, so the blob spans pixels 16 to 40.
void ScreenPilot::findBlobs(BITMAP* buffer, int left, int top, float shipX, float shipY,
                            float shipHalfW, float shipHalfH, std::vector<Blob>& blobs)
{
    static ShadeTable table;
    const int depth = bitmap_color_depth(buffer);
    // Filled from the depth of the first buffer seen, then reused by every later call.
    if (!table.filled) {
        for (int pixel = 0; pixel < 65536; ++pixel) {
            table.shades[static_cast<std::size_t>(pixel)] = Pilot::shadeOf(
                getr_depth(depth, pixel), getg_depth(depth, pixel), getb_depth(depth, pixel));
        }
        table.filled = true;
    }
    blobs.clear();
    std::array<unsigned char, COLUMNS * ROWS> warmCount{};
    std::array<unsigned char, COLUMNS * ROWS> litCount{};
    const int shipLeft = static_cast<int>(shipX - shipHalfW - SHIP_MARGIN);
    const int shipRight = static_cast<int>(shipX + shipHalfW + SHIP_MARGIN);
    const int shipTop = static_cast<int>(shipY - shipHalfH - SHIP_MARGIN);
    const int shipBottom = static_cast<int>(shipY + shipHalfH + TRAIL_ROWS);
    for (int y = ViewPanels::TOP_ROWS; y < VIEW_HEIGHT - ViewPanels::BOTTOM_ROWS; ++y) {
        const int row = top + y;
        if (row < 0 || row >= buffer->h) {
            continue;
        }
        // Each row is read as one 16-bit value per pixel.
        const auto* line = reinterpret_cast<const unsigned short*>(buffer->line[row]);
        for (int x = ViewPanels::LEFT_COLUMNS; x < VIEW_WIDTH - ViewPanels::RIGHT_COLUMNS; ++x) {
            const int column = left + x;
            if (column < 0 || column >= buffer->w
                || (x < ViewPanels::RADAR_RIGHT && y < ViewPanels::RADAR_BOTTOM)
                || (x >= shipLeft && x <= shipRight && y >= shipTop && y <= shipBottom)) {
                continue;
            }
            const Pilot::Shade shade = table.shades[line[column]];
            // The cell index comes from view coordinates, not buffer coordinates.
            const std::size_t cell = static_cast<std::size_t>((y / CELL) * COLUMNS + x / CELL);
            if (shade == Pilot::Shade::WARM) {
                ++warmCount[cell];
            } else if (shade == Pilot::Shade::LIT) {
                ++litCount[cell];
            }
        }
    }
    // 0 empty, 1 warm, 2 lit; a cell with enough warm pixels is warm whatever else it holds.
    std::array<unsigned char, COLUMNS * ROWS> kind{};
    for (std::size_t cell = 0; cell < kind.size(); ++cell) {
        kind[cell] = warmCount[cell] >= EyeCells::WARM_PIXELS ? 1
                     : litCount[cell] >= EyeCells::LIT_PIXELS ? 2
                                                              : 0;
    }
    std::array<bool, COLUMNS * ROWS> taken{};
    std::vector<int> stack;
    for (int start = 0; start < COLUMNS * ROWS; ++start) {
        const unsigned char which = kind[static_cast<std::size_t>(start)];
        if (which == 0 || taken[static_cast<std::size_t>(start)]) {
            continue;
        }
        int minX = COLUMNS;
        int maxX = -1;
        int minY = ROWS;
        int maxY = -1;
        stack.assign(1, start);
        taken[static_cast<std::size_t>(start)] = true;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int cx = at % COLUMNS;
            const int cy = at / COLUMNS;
            minX = std::min(minX, cx);
            maxX = std::max(maxX, cx);
            minY = std::min(minY, cy);
            maxY = std::max(maxY, cy);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = cx + dx;
                    const int ny = cy + dy;
                    if (nx < 0 || nx >= COLUMNS || ny < 0 || ny >= ROWS) {
                        continue;
                    }
                    const std::size_t next = static_cast<std::size_t>(ny * COLUMNS + nx);
                    if (!taken[next] && kind[next] == which) {
                        taken[next] = true;
                        stack.push_back(ny * COLUMNS + nx);
                    }
                }
            }
        }
        Blob blob;
        blob.x = static_cast<float>((minX + maxX + 1) * CELL) / 2;
        blob.y = static_cast<float>((minY + maxY + 1) * CELL) / 2;
        blob.halfW = static_cast<float>((maxX - minX + 1) * CELL) / 2;
        blob.halfH = static_cast<float>((maxY - minY + 1) * CELL) / 2;
        blob.warm = which == 1;
        blobs.push_back(blob);
    }
}

// ScreenPilot's own tick advances on every call. With no buffer, or no look due, lookAt gets the
// previous scene, which it either skips or stores as the next glance.
void ScreenPilot::look(BITMAP* buffer, int cameraX, int top, const PlayerObject& player)
{
    ++tick;
    if (buffer == nullptr || !pilot.looksNext()) {
        pilot.lookAt(scene);
        return;
    }
    const HullObject* hull = player.getHull();
    const float halfW = hull != nullptr ? static_cast<float>(hull->getWidth()) / 2 : 0.0f;
    const float halfH = hull != nullptr ? static_cast<float>(hull->getHeight()) / 2 : 0.0f;
    const float shipX = static_cast<float>(player.getX() - cameraX);
    const float shipY = static_cast<float>(player.getY());
    // The last look's blobs become seenBefore; findBlobs clears seenNow before filling it.
    seenBefore.swap(seenNow);
    findBlobs(buffer, cameraX, top, shipX, shipY, halfW, halfH, seenNow);
    // The ticks since the last look, at least 1 so the division is defined.
    const float ticks = static_cast<float>(std::max(1, tick - lookTick));
    // The scene in playfield pixels, each patch's speed from the nearest of the look before.
    scene.seen.clear();
    scene.dots.clear();
    for (const Blob& blob : seenNow) {
        Pilot::Seen seen;
        seen.kind = blob.warm ? Pilot::Kind::THREAT : Pilot::Kind::SIGHT;
        seen.body.x = blob.x + static_cast<float>(cameraX);
        seen.body.y = blob.y;
        seen.body.halfW = blob.halfW;
        seen.body.halfH = blob.halfH;
        // Starting at SAME_THING_REACH, only a blob nearer than 48 pixels, of the same warmth and
        // at a plausible speed, can match, and the nearest wins. An unmatched blob keeps the
        // body's default speed.
        float nearest = SAME_THING_REACH;
        for (const Blob& before : seenBefore) {
            const float dx = blob.x - before.x;
            const float dy = blob.y - before.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (before.warm == blob.warm && distance < nearest
                && std::fabs(dx) / ticks < MOST_PLAUSIBLE_SPEED
                && std::fabs(dy) / ticks < MOST_PLAUSIBLE_SPEED) {
                nearest = distance;
                seen.body.vx = dx / ticks;
                seen.body.vy = dy / ticks;
            }
        }
        // What flies up fast is its own fire.
        if (!blob.warm && seen.body.vy < -Pilot::OWN_SHOT_SPEED) {
            continue;
        }
        scene.seen.push_back(seen);
    }
    Pilot::Body& ship = scene.ship;
    const float x = shipX + static_cast<float>(cameraX);
    // scene.ship still holds the last look's position, so the ship's speed comes from it, though
    // not at the first look.
    if (lookTick > 0) {
        ship.vx = (x - ship.x) / ticks;
        ship.vy = (shipY - ship.y) / ticks;
    }
    ship.x = x;
    ship.y = shipY;
    ship.halfW = halfW * Pilot::OWN_SHIP_SHRINK;
    ship.halfH = halfH * Pilot::OWN_SHIP_SHRINK;
    lookTick = tick;
    pilot.lookAt(scene);
}
