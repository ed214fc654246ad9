#ifndef ZARN_TOOLS_ASSETS_SCENERY_H
#define ZARN_TOOLS_ASSETS_SCENERY_H

// Painting primitives for the pack's large pictures (title, teasers, shop scenes):
// skies, stars, glows, planets and big lettering, all on 24-bit memory bitmaps.

#include <allegro.h>

#include <cstdint>
#include <string>

struct SceneColour {
    int r;
    int g;
    int b;

    int pack() const;
    SceneColour scaled(float factor) const;
    SceneColour mixed(const SceneColour& other, float amount) const;
};

class ScenePainter {
public:
    // target must be a 24-bit bitmap; seed fixes every random choice.
    ScenePainter(BITMAP* target, uint32_t seed);

    BITMAP* getTarget() const { return target; }
    int random(int range);

    void verticalGradient(int top, int bottom, const SceneColour& from, const SceneColour& to);
    void starfield(int count);
    // Additive soft light: falls off with the square of the distance to the rim.
    void glow(int cx, int cy, int radius, const SceneColour& colour, float strength);
    void nebula(int cx, int cy, int radius, const SceneColour& colour, int puffs);
    void planet(int cx, int cy, int radius, const SceneColour& base, const SceneColour& bands,
                bool ring);
    // Irregular shaded rock.
    void rock(int cx, int cy, int radius, const SceneColour& base);
    void explosion(int cx, int cy, int radius);

    // Built-in font scaled up; shadow drawn first, offset down-right.
    void bigText(const std::string& text, int cx, int y, int height, const SceneColour& colour,
                 const SceneColour& shadow);
    void smallText(const std::string& text, int cx, int y, const SceneColour& colour);

    void bevelPanel(int x1, int y1, int x2, int y2, const SceneColour& face);
    void roundCorners(int radius);
    void border(int thickness, const SceneColour& colour);

private:
    void addPixel(int x, int y, const SceneColour& colour, float amount);

    BITMAP* target;
    uint32_t state;
};

#endif
