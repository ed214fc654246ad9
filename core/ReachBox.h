#ifndef ZARN_CORE_REACHBOX_H
#define ZARN_CORE_REACHBOX_H

#include <algorithm>
#include <climits>

// A rectangle of world pixels, both edges inside, that holds everything a collision test can
// reach. Two objects whose boxes do not meet cannot touch, so the world skips their test.
struct ReachBox {
    int left;
    int top;
    int right;
    int bottom;

    static constexpr ReachBox nowhere() { return ReachBox{ INT_MAX, INT_MAX, INT_MIN, INT_MIN }; }
    static constexpr ReachBox everywhere()
    {
        return ReachBox{ INT_MIN, INT_MIN, INT_MAX, INT_MAX };
    }
    static constexpr ReachBox point(int x, int y) { return ReachBox{ x, y, x, y }; }

    // Touching edges meet; an empty box (nowhere) meets nothing.
    constexpr bool meets(const ReachBox& other) const
    {
        return std::max(left, other.left) <= std::min(right, other.right)
               && std::max(top, other.top) <= std::min(bottom, other.bottom);
    }

    constexpr bool operator==(const ReachBox& other) const
    {
        return left == other.left && top == other.top && right == other.right
               && bottom == other.bottom;
    }

    void include(const ReachBox& other)
    {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

#endif
