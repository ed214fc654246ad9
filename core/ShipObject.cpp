/*
 * A space object that may be driven by a Move it owns. The constructor binds the move to the
 * object's integer and exact position fields, so the move changes the position directly, and the
 * velocity and acceleration getters read from the move. update runs the move, then the hull and
 * grid entry, then the guns. Only ships without a move fall out of the world below the playfield.
 * checkDestroyed adds the death sample and the bounty on top of the base hull check. radarPosition
 * scales playfield coordinates onto a radar bitmap.
 */
#include "core/ShipObject.h"

#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/HullObject.h"
#include "core/MediaHelpers.h"
#include "core/Move.h"

#include <algorithm>

ShipObject::ShipObject(int x, int y, int bounty, HullObject* hull, SpawnGroup* group, Move* move,
                       int side)
    : SpaceObject(x, y, 0.0f, 0.0f, hull, group, 1, side), move(move), bounty(bounty)
{
    if (move != nullptr) {
        move->attach(&this->x, &this->y, &exactX, &exactY);
    }
}

ShipObject::~ShipObject()
{
    delete move;
    move = nullptr;
}

float ShipObject::getDamage()
{
    if (hull == nullptr) {
        return 0.0f;
    }
    // With strength 30 and life 12 the damage is 12; with life -5 it is 0.
    return std::min(hull->getStrength(), std::max(getLife(), 0.0f));
}

bool ShipObject::countsAsKill()
{
    return true;
}

bool ShipObject::update(ObjectList& ownSpawn, ObjectList& otherSpawn, const ObjectList& targets,
                        RowGrid* grid, const DATAFILE* /*sounds*/)
{
    // A true answer from the move is passed on at once, skipping the hull, the grid and the guns
    // for this update.
    if (move != nullptr && move->update(targets)) {
        return true;
    }
    if (hull != nullptr) {
        hull->update(getDX(), getDY(), getAccelX(), getAccelY());
        if (hull != nullptr) {
            hull->addToGrid(this, grid, getX(), getY());
        }
    }
    runGuns(ownSpawn, otherSpawn, targets);
    // A ship with a move never falls out here; only its move's answer ends it.
    if (move != nullptr) {
        return false;
    }
    return getY() > playfieldHeight + FALL_OUT_MARGIN;
}

bool ShipObject::checkDestroyed(SpaceObject* scorer, ExplosionRing* explosions,
                                const DATAFILE* sounds)
{
    const bool answer = SpaceObject::checkDestroyed(scorer, explosions, sounds);
    // Checked apart from the base answer: any call that finds life at 0 or below plays the sample
    // and pays the bounty.
    if (getLife() <= 0.0f) {
        playSound(sounds, DEATH_SAMPLE, static_cast<float>(DEATH_VOLUME));
        if (scorer != nullptr) {
            scorer->addMoney(bounty);
        }
    }
    return answer;
}

float ShipObject::getDX() const
{
    return move != nullptr ? move->getVX() : dx;
}

float ShipObject::getDY() const
{
    return move != nullptr ? move->getVY() : dy;
}

float ShipObject::getAccelX() const
{
    return move != nullptr ? move->getAX() : accelX;
}

float ShipObject::getAccelY() const
{
    return move != nullptr ? move->getAY() : accelY;
}

void ShipObject::explode()
{}

bool radarPosition(int x, int y, const BITMAP* radar, int& rx, int& ry)
{
    if (radar == nullptr || radar->w <= 0 || radar->h <= 0 || playfieldWidth <= 0
        || playfieldHeight <= 0) {
        return false;
    }
    // A playfield 640 wide and a radar 64 wide give a factor of 10, so x = 325 lands at 32.
    rx = static_cast<int>(x / (static_cast<double>(playfieldWidth) / radar->w));
    ry = static_cast<int>(y / (static_cast<double>(playfieldHeight) / radar->h));
    return true;
}
