#include "levels/LevelFile.h"

#include "levels/GunDef.h"
#include "levels/HullDef.h"
#include "levels/LevelRecords.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The check of shots that breed shots: a file of its own, since it walks the records as a
// graph rather than one by one.

void LevelFile::checkShotChains()
{
    // Nodes: the guns, then the hulls. A gun leads to the hull it fires, a hull to every gun
    // it or its nested hulls carry. A shot's guns fire from the shot (a death ring when it
    // dies), so a loop breeds shots without end and a chain multiplies them at every link.
    const int gunCount = static_cast<int>(gunList.size());
    const int nodeCount = gunCount + static_cast<int>(hullList.size());
    std::unordered_map<std::string, int> gunIndex;
    std::unordered_map<std::string, int> hullIndex;
    for (int i = 0; i < gunCount; ++i) {
        if (gunList[static_cast<std::size_t>(i)]->getType() != GunDef::BEAM) {
            gunIndex.emplace(gunList[static_cast<std::size_t>(i)]->getName(), i);
        }
    }
    for (std::size_t i = 0; i < hullList.size(); ++i) {
        hullIndex.emplace(hullList[i]->getName(), gunCount + static_cast<int>(i));
    }
    std::vector<std::vector<int>> next(static_cast<std::size_t>(nodeCount));
    for (int i = 0; i < gunCount; ++i) {
        const GunDef* gun = gunList[static_cast<std::size_t>(i)];
        const auto hull = hullIndex.find(gun->getHull());
        if (gun->getType() != GunDef::BEAM && hull != hullIndex.end()) {
            next[static_cast<std::size_t>(i)].push_back(hull->second);
        }
    }
    for (std::size_t i = 0; i < hullList.size(); ++i) {
        std::vector<int>& carried = next[static_cast<std::size_t>(gunCount) + i];
        std::vector<const HullDef*> parts{ hullList[i] };
        while (!parts.empty()) {
            const HullDef* part = parts.back();
            parts.pop_back();
            for (const std::string& name : part->getGuns()) {
                const auto gun = gunIndex.find(name);
                if (gun != gunIndex.end()) {
                    carried.push_back(gun->second);
                }
            }
            parts.insert(parts.end(), part->getSubHulls().begin(), part->getSubHulls().end());
        }
    }

    // Tarjan's strongly connected components, without recursion: a component comes out after
    // every component it leads to, so each gun's chain is counted before the guns that feed it.
    std::vector<int> order(static_cast<std::size_t>(nodeCount), -1);
    std::vector<int> low(static_cast<std::size_t>(nodeCount), 0);
    std::vector<char> onStack(static_cast<std::size_t>(nodeCount), 0);
    std::vector<int> stack;
    std::vector<std::vector<int>> components;
    int counter = 0;
    for (int root = 0; root < nodeCount; ++root) {
        if (order[static_cast<std::size_t>(root)] >= 0) {
            continue;
        }
        std::vector<std::pair<int, std::size_t>> walk{ { root, 0 } };
        order[static_cast<std::size_t>(root)] = low[static_cast<std::size_t>(root)] = counter++;
        stack.push_back(root);
        onStack[static_cast<std::size_t>(root)] = 1;
        while (!walk.empty()) {
            const int node = walk.back().first;
            std::size_t& edge = walk.back().second;
            const std::vector<int>& out = next[static_cast<std::size_t>(node)];
            if (edge < out.size()) {
                const int to = out[edge++];
                if (order[static_cast<std::size_t>(to)] < 0) {
                    order[static_cast<std::size_t>(to)] = low[static_cast<std::size_t>(to)] =
                        counter++;
                    stack.push_back(to);
                    onStack[static_cast<std::size_t>(to)] = 1;
                    walk.emplace_back(to, 0);
                } else if (onStack[static_cast<std::size_t>(to)] != 0) {
                    low[static_cast<std::size_t>(node)] = std::min(
                        low[static_cast<std::size_t>(node)], order[static_cast<std::size_t>(to)]);
                }
                continue;
            }
            walk.pop_back();
            if (!walk.empty()) {
                const int parent = walk.back().first;
                low[static_cast<std::size_t>(parent)] = std::min(
                    low[static_cast<std::size_t>(parent)], low[static_cast<std::size_t>(node)]);
            }
            if (low[static_cast<std::size_t>(node)] == order[static_cast<std::size_t>(node)]) {
                components.emplace_back();
                int member = -1;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[static_cast<std::size_t>(member)] = 0;
                    components.back().push_back(member);
                } while (member != node);
            }
        }
    }

    // Shots released by one death of a gun's owner, every link of the chain counted; a
    // refused gun releases none.
    std::vector<long long> released(static_cast<std::size_t>(nodeCount), 0);
    for (const std::vector<int>& component : components) {
        const bool loop =
            component.size() > 1
            || std::find(next[static_cast<std::size_t>(component[0])].begin(),
                         next[static_cast<std::size_t>(component[0])].end(), component[0])
                   != next[static_cast<std::size_t>(component[0])].end();
        std::vector<int> members = component;
        std::sort(members.begin(), members.end());
        for (int node : members) {
            if (node >= gunCount) {
                long long carried = 0;
                if (!loop) {
                    for (int gun : next[static_cast<std::size_t>(node)]) {
                        carried = std::min(MAX_SHOTS_PER_DEATH + 1,
                                           carried + released[static_cast<std::size_t>(gun)]);
                    }
                }
                released[static_cast<std::size_t>(node)] = carried;
                continue;
            }
            GunDef* gun = gunList[static_cast<std::size_t>(node)];
            if (loop) {
                gun->refuseShots();
                levelMessage("*ERROR* Gun " + gun->getName() + " fires hull " + gun->getHull()
                             + ", which carries guns that lead back to it: no shots");
                continue;
            }
            const long long points = gun->shotsPerVolley(MAX_FIRE_POINTS);
            long long carried = 0;
            for (int hull : next[static_cast<std::size_t>(node)]) {
                carried = released[static_cast<std::size_t>(hull)];
            }
            // Saturated: the product must not overflow on its way past the limit.
            const long long total = points * (1 + std::min(carried, MAX_SHOTS_PER_DEATH + 1));
            if (carried > 0 && total > MAX_SHOTS_PER_DEATH) {
                gun->refuseShots();
                levelMessage("*ERROR* Gun " + gun->getName() + " fires hull " + gun->getHull()
                             + ", whose guns release more than "
                             + std::to_string(MAX_SHOTS_PER_DEATH)
                             + " shots from one death: no shots");
                continue;
            }
            released[static_cast<std::size_t>(node)] = std::min(total, MAX_SHOTS_PER_DEATH + 1);
        }
    }
    for (const GunDef* gun : gunList) {
        if (gun->firePointCount() > MAX_FIRE_POINTS) {
            levelMessage("*WARNING* Gun " + gun->getName() + " asks for more than "
                         + std::to_string(MAX_FIRE_POINTS) + " fire points: only the first "
                         + std::to_string(MAX_FIRE_POINTS) + " are kept");
        }
    }
}
