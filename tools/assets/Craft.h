#ifndef ZARN_TOOLS_ASSETS_CRAFT_H
#define ZARN_TOOLS_ASSETS_CRAFT_H

// Ships, bases and guns painted large for the title, teaser and shop scenes.

#include "tools/assets/Scenery.h"

// The player's fighter, nose up; size is the nose-to-tail length.
void paintFighter(ScenePainter& painter, int cx, int cy, int size, const SceneColour& hull);
// An enemy raider, nose down.
void paintRaider(ScenePainter& painter, int cx, int cy, int size, const SceneColour& hull);
// A wide enemy flagship with turrets, nose down.
void paintFlagship(ScenePainter& painter, int cx, int cy, int width, const SceneColour& hull);
// A six-legged ground base with a turret on top.
void paintSpiderBase(ScenePainter& painter, int cx, int cy, int size, const SceneColour& hull);
// A heavy gun seen from the side, muzzle to the right.
void paintCannon(ScenePainter& painter, int x, int y, int length, const SceneColour& metal);
// The fighter as a line drawing (top view, nose up) for the shop's loadout screen.
void paintBlueprint(ScenePainter& painter, int cx, int cy, int size, const SceneColour& ink);

#endif
