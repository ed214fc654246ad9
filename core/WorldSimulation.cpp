#include "core/WorldSimulation.h"

#include "core/DataEntries.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/LevelLink.h"
#include "core/MediaHelpers.h"
#include "core/PlayerObject.h"
#include "core/SpaceObject.h"
#include "core/SpawnGroup.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace {

const float HIT_VOLUME = 50.0f;

// A ship can die partly off the side of the playfield; what it drops falls where the player
// can reach it.
int dropColumn(int x)
{
    return std::max(0, std::min(x, playfieldWidth - 1));
}

void setSamplePriority(DATAFILE* sounds, int index, int priority)
{
    if (SAMPLE* sample = datafileSample(sounds, index)) {
        sample->priority = priority;
    }
}

} // namespace

WorldSimulation::WorldSimulation(DATAFILE* sounds) : sounds(sounds)
{
    // The most frequent sounds are the first to give up their voice.
    setSamplePriority(sounds, SHOT_HIT_SAMPLE, 1);
    setSamplePriority(sounds, SHIP_HIT_SAMPLE, 2);
}

WorldSimulation::~WorldSimulation()
{
    for (SpaceObject* object : leftovers) {
        delete object;
    }
}

void WorldSimulation::begin(LevelLink& link, PlayerObject* player)
{
    level = &link;
    // The grids of a level played before still hold its objects.
    playerShotGrid.clear();
    enemyShotGrid.clear();
    playerGrid.clear();
    enemyGrid.clear();
    meteorGrid.clear();
    playerList.clear();
    shotCapSaid = false;
    this->player = player;
    scorer = player;
    if (player != nullptr) {
        playerList.push_back(player);
    }
}

void WorldSimulation::step()
{
    level->update(enemies, meteors);
    explosions.update();

    for (int subStep = 0; subStep < SHOT_SUB_STEPS; ++subStep) {
        shotSubStep();
    }
    shipSubStep();
}

void WorldSimulation::losePlayer()
{
    if (!playerList.empty()) {
        playerList[0] = nullptr;
    }
    scorer = nullptr;
}

void WorldSimulation::keepLeftovers()
{
    keepLeftovers(enemies);
    keepLeftovers(meteors);
    keepLeftovers(playerShots);
    keepLeftovers(enemyShots);
}

void WorldSimulation::shotSubStep()
{
    playerShotGrid.clear();
    enemyShotGrid.clear();
    updateList(playerShots, enemies, playerShots, playerShotGrid);
    updateList(enemyShots, playerList, enemyShots, enemyShotGrid);
    clearCollidedAll(playerShots);
    clearCollidedAll(enemyShots);
    clearCollidedAll(enemies);
    clearCollidedAll(playerList);
    clearCollidedAll(meteors);
    collideGrids(enemyShotGrid, playerGrid, playerCandidates, scorer, SHOT_HIT_SAMPLE, HIT_VOLUME);
    collideGrids(playerShotGrid, enemyGrid, enemyCandidates, scorer, SHOT_HIT_SAMPLE, HIT_VOLUME);
    collideGrids(playerShotGrid, meteorGrid, meteorCandidates, scorer, SHOT_HIT_SAMPLE, HIT_VOLUME);
    removeDead(playerShots, playerShots, enemies, playerShotGrid, nullptr);
    removeDead(enemyShots, enemyShots, playerList, enemyShotGrid, nullptr);
    removeDead(enemies, enemyShots, playerList, enemyGrid, scorer);
    removeDead(meteors, enemyShots, playerList, meteorGrid, scorer);
}

void WorldSimulation::shipSubStep()
{
    // Every grid is emptied before its list updates, so objects stand only at their rows now.
    playerGrid.clear();
    enemyGrid.clear();
    meteorGrid.clear();
    ObjectList& targets = shipTargets;
    targets.clear();
    appendAll(targets, enemies);
    appendAll(targets, meteors);
    updateList(playerList, targets, playerShots, playerGrid);
    targets.clear();
    updateList(enemies, playerList, enemyShots, enemyGrid);
    updateList(meteors, playerList, enemyShots, meteorGrid);
    clearCollidedAll(playerList);
    clearCollidedAll(enemies);
    clearCollidedAll(meteors);
    collideGrids(enemyGrid, playerGrid, playerCandidates, scorer, SHIP_HIT_SAMPLE, HIT_VOLUME);
    collideGrids(meteorGrid, playerGrid, playerCandidates, scorer, SHIP_HIT_SAMPLE, HIT_VOLUME);
    removeDead(enemies, enemyShots, playerList, enemyGrid, scorer);
    removeDead(meteors, enemyShots, playerList, meteorGrid, scorer);
}

void WorldSimulation::updateList(ObjectList& list, const ObjectList& targets, ObjectList& shots,
                                 RowGrid& grid)
{
    ownSpawn.clear();
    const bool firesAtItself = &shots == &list;
    const std::size_t shotsBefore = shots.size();
    // Objects an update appends to the walked list itself are reached by the same walk.
    compactList(list, [&](SpaceObject* object) {
        // The player is main's and never leaves through its update.
        if (!object->update(ownSpawn, shots, targets, &grid, sounds) || object == player) {
            if (!firesAtItself && shots.size() > MAX_SHOTS_IN_FLIGHT) {
                dropNewest(shots, std::max(shotsBefore, MAX_SHOTS_IN_FLIGHT), nullptr);
            }
            return false;
        }
        object->removeFromGrid(&grid);
        delete object;
        return true;
    });
    // The guns that found the list full made nothing.
    if (!hasShotRoom(shots)) {
        sayShotCap();
    }
    // Shots that the walked list fired at itself were walked too, and stand in its grid.
    if (firesAtItself) {
        dropNewest(list, MAX_SHOTS_IN_FLIGHT, &grid);
    }
    dropNewest(ownSpawn, MAX_SHOTS_IN_FLIGHT > list.size() ? MAX_SHOTS_IN_FLIGHT - list.size() : 0,
               nullptr);
    appendAll(list, ownSpawn);
    ownSpawn.clear();
}

void WorldSimulation::dropNewest(ObjectList& list, std::size_t keep, RowGrid* grid)
{
    if (list.size() <= keep) {
        return;
    }
    while (list.size() > keep) {
        SpaceObject* object = list.back();
        list.pop_back();
        if (object != nullptr) {
            object->removeFromGrid(grid);
            delete object;
        }
    }
    sayShotCap();
}

void WorldSimulation::sayShotCap()
{
    if (!shotCapSaid) {
        shotCapSaid = true;
        std::printf("*WARNING* More than %zu shots in flight in one list: the newest are left "
                    "out\n",
                    MAX_SHOTS_IN_FLIGHT);
        std::fflush(stdout);
    }
}

void WorldSimulation::collideGrids(RowGrid& a, RowGrid& b, GridCandidates& candidates,
                                   SpaceObject* scorer, int sample, float volume)
{
    a.resetCursor();
    b.resetCursor();
    const ObjectList* rowA = a.nextRow();
    const ObjectList* rowB = b.nextRow();
    for (int row = 0; rowA != nullptr && rowB != nullptr; ++row) {
        if (!rowA->empty() && !rowB->empty()) {
            collideRows(*rowA, *rowB, candidates, row, scorer, sample, volume);
        }
        rowA = a.nextRow();
        rowB = b.nextRow();
    }
}

void WorldSimulation::collideRows(const ObjectList& rowA, const ObjectList& rowB,
                                  GridCandidates& gridCandidates, int row, SpaceObject* scorer,
                                  int sample, float volume)
{
    const RowCandidates& candidates = gridCandidates.row(row, quickReject);
    for (std::size_t i = 0; i < rowA.size(); ++i) {
        SpaceObject* p = rowA[i];
        ReachBox probe = quickReject ? p->probeBox() : ReachBox::everywhere();
        // Only a hit changes p's life, so it is read again after each.
        bool pastAll = p->getLife() < 0.0f;
        // Below 0 from the start, p meets only the first of the row.
        const std::size_t count = pastAll ? 1 : rowB.size();
        // Pairs whose boxes do not meet are left out: their test would answer false and
        // draw no random number.
        for (std::size_t j = candidates.next(probe, 0, count); j < count;
             j = candidates.next(probe, j + 1, count)) {
            SpaceObject* q = rowB[j];
            if (q->getLife() > 0.0f && !p->hasCollided(q) && p->collidesWith(q)) {
                playSound(sounds, sample, volume);
                const float damageToP = q->getDamage();
                const float damageToQ = p->getDamage();
                p->onCollide(q);
                q->onCollide(p);
                p->takeDamage(damageToP);
                q->takeDamage(damageToQ);
                p->checkDestroyed(scorer, &explosions, sounds);
                q->checkDestroyed(scorer, &explosions, sounds);
                // A hit may move either partner (a bouncing shot) or cost it a part.
                if (quickReject) {
                    probe = p->probeBox();
                }
                gridCandidates.refresh(row, j);
                if (hitListener != nullptr) {
                    hitListener->onHit(*p, *q, sample, damageToP, damageToQ);
                }
                pastAll = p->getLife() < 0.0f;
            }
            // A shot at exactly 0 still meets the rest of its row.
            if (pastAll) {
                break;
            }
        }
    }
}

void WorldSimulation::removeDead(ObjectList& list, ObjectList& shots, const ObjectList& targets,
                                 RowGrid& grid, PlayerObject* scorer)
{
    drops.clear();
    ownSpawn.clear();
    otherSpawn.clear();
    compactList(list, [&](SpaceObject* object) {
        if (object->getLife() > 0.0f) {
            return false;
        }
        object->removeFromGrid(&grid);
        object->releaseOnDeath(ownSpawn, otherSpawn, targets);
        if (object->countsAsKill()) {
            ++kills;
            // The group still counts the dying member: size 1 means the last of its wave.
            const SpawnGroup* group = object->getGroup();
            if (group != nullptr && group->size() == 1) {
                const bool lucky = randomInt(3) == randomInt(3);
                if (lucky && level != nullptr) {
                    // A dead player scores nothing, but its last shots still earn drops.
                    drops.push_back(
                        level->makeDrop(dropColumn(object->getX()), object->getY(), scorer));
                }
            }
        }
        delete object;
        return true;
    });
    appendAll(list, drops);
    dropNewest(ownSpawn, MAX_SHOTS_IN_FLIGHT > list.size() ? MAX_SHOTS_IN_FLIGHT - list.size() : 0,
               nullptr);
    appendAll(list, ownSpawn);
    dropNewest(otherSpawn,
               MAX_SHOTS_IN_FLIGHT > shots.size() ? MAX_SHOTS_IN_FLIGHT - shots.size() : 0,
               nullptr);
    appendAll(shots, otherSpawn);
    drops.clear();
    ownSpawn.clear();
    otherSpawn.clear();
}

void WorldSimulation::keepLeftovers(ObjectList& list)
{
    appendAll(leftovers, list);
    list.clear();
}

void WorldSimulation::appendAll(ObjectList& destination, const ObjectList& source)
{
    appendNonNull(destination, source);
}

void WorldSimulation::clearCollidedAll(ObjectList& list)
{
    for (SpaceObject* object : list) {
        if (object != nullptr) {
            object->clearCollided();
        }
    }
}
