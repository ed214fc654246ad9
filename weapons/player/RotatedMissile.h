#ifndef ZARN_WEAPONS_PLAYER_ROTATEDMISSILE_H
#define ZARN_WEAPONS_PLAYER_ROTATEDMISSILE_H

#include <allegro.h>

#include <memory>
#include <vector>

class CollisionShape;

// The missile picture turned into 256 headings, with a shape for each: picture 0 points
// straight up and each next one is turned a 256th of a circle further counter-clockwise.
// Without a picture the set stays empty.
class RotatedMissile {
public:
    static constexpr int DIRECTIONS = 256;
    // The missiles built from the set: their draw plane and their heading at launch.
    static constexpr int MISSILE_PLANE = 10;
    static constexpr int START_HEADING = 90;

    // The large missile is drawn at three quarters of the picture's size before it turns.
    RotatedMissile(const DATAFILE* source, int cellSize, bool threeQuarters);
    ~RotatedMissile();
    RotatedMissile(const RotatedMissile&) = delete;
    RotatedMissile& operator=(const RotatedMissile&) = delete;

    const DATAFILE* getSource() const { return source; }
    bool isEmpty() const { return pictures.empty(); }
    const std::vector<BITMAP*>& getPictures() const { return pictures; }
    const std::vector<const CollisionShape*>& getShapes() const { return shapeViews; }

private:
    const DATAFILE* source = nullptr;
    std::vector<BITMAP*> pictures;
    std::vector<std::unique_ptr<CollisionShape>> shapes;
    std::vector<const CollisionShape*> shapeViews;
};

#endif
