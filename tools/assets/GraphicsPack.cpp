/*
 * Collects the game's artwork as FIXED_COUNT entries addressed by index plus any number of named
 * frame sets, then builds one encrypted datafile from them by running dat several times. The
 * setters and addNamedSet only record bitmaps. The destructor destroys each distinct bitmap once,
 * even when entries share one. pack writes every picture into a scratch folder and packs each set
 * into its own small unencrypted datafile. It then adds the named sets one at a time, renaming
 * each, and adds the fixed entries grouped by type. It fails if any fixed entry was never filled.
 */
#include "tools/assets/GraphicsPack.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Writes prefix followed by number zero-padded to digits characters, so ("F", 7, 4) gives "F0007".
// A number wider than digits is printed in full, and snprintf cuts anything past 31 characters.
std::string numbered(const char* prefix, int number, int digits)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%s%0*d", prefix, digits, number);
    return text;
}

// Fixed entries sort by these names ahead of every named set ("A000" < "BOSS_...").
std::string fixedName(int index)
{
    // Three digits keep names of indices 0-84 sorting in index order, e.g. 5 becomes "A005" and 42
    // becomes "A042".
    return numbered("A", index, 3);
}

// Packs the frames of one set into an unencrypted datafile at path; frames F0000, F0001, ...
bool packSet(const std::string& folder, const std::string& path, const std::vector<BITMAP*>& frames)
{
    if (!makeFolder(folder)) {
        return false;
    }
    // Each frame is grabbed as a BMP object converted to 16-bit colour; unlike pack, this
    // sub-datafile gets no -007 password.
    std::vector<std::string> args = { "-a", "-s1", "-bpp", "16", path, "-t", "BMP" };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Zero-padded names keep the frames in index order inside the set.
        const std::string file = folder + "/" + numbered("F", static_cast<int>(i), 4) + ".bmp";
        if (!saveBitmap24(frames[i], file)) {
            return false;
        }
        args.push_back(file);
    }
    // The result of remove is ignored, so a missing old file is not an error; clearing it stops -a
    // from adding to objects left by an earlier run.
    std::remove(path.c_str());
    return runDat(args);
}

// Sums width times height over all frames in a long, e.g. two 128x128 frames give 32768; pack
// orders named sets by this value.
long pixelCount(const ArtEntry& entry)
{
    long count = 0;
    for (const BITMAP* picture : entry.pictures) {
        count += static_cast<long>(picture->w) * picture->h;
    }
    return count;
}

// The font grid stays 8-bit: its colours are only box, border and glyph.
bool saveFontGrid(BITMAP* grid, const std::string& path)
{
    // Every index starts black; index 1 becomes white and 255 yellow, in Allegro's 0-63 component
    // range.
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; ++i) {
        palette[i].r = palette[i].g = palette[i].b = 0;
    }
    palette[1].r = palette[1].g = palette[1].b = 63;
    palette[255].r = palette[255].g = 63;
    // save_bitmap returns 0 on success; pack passes a .pcx path, which picks the file format.
    return save_bitmap(path.c_str(), grid, palette) == 0;
}

} // namespace

// Fills fixed with FIXED_COUNT entries that are all Missing, so pack fails until every index has
// been set.
ArtPack::ArtPack() : fixed(FIXED_COUNT)
{}

ArtPack::~ArtPack()
{
    // The same bitmap may sit in several entries, so seen makes destroy_bitmap run once per
    // distinct pointer; null pictures are skipped.
    std::set<BITMAP*> seen;
    auto release = [&seen](std::vector<ArtEntry>& entries) {
        for (ArtEntry& entry : entries) {
            for (BITMAP* picture : entry.pictures) {
                if (picture != nullptr && seen.insert(picture).second) {
                    destroy_bitmap(picture);
                }
            }
        }
    };
    release(fixed);
    release(named);
}

void ArtPack::setPicture(int index, BITMAP* picture)
{
    // at() throws std::out_of_range for an index outside 0..FIXED_COUNT-1; the same holds for the
    // other fixed setters and isFixedFilled.
    fixed.at(index).kind = ArtKind::Picture;
    fixed.at(index).pictures = { picture };
}

void ArtPack::setSet(int index, const std::vector<BITMAP*>& frames)
{
    fixed.at(index).kind = ArtKind::Set;
    fixed.at(index).pictures = frames;
}

void ArtPack::setFont(int index, BITMAP* grid)
{
    fixed.at(index).kind = ArtKind::Font;
    fixed.at(index).pictures = { grid };
}

void ArtPack::addNamedSet(const std::string& name, const std::vector<BITMAP*>& frames)
{
    ArtEntry entry;
    entry.kind = ArtKind::Set;
    entry.name = name;
    entry.pictures = frames;
    // Names are not checked for duplicates, and order here is only a tie-break, since pack sorts
    // named sets by size.
    named.push_back(entry);
}

bool ArtPack::isFixedFilled(int index) const
{
    return fixed.at(index).kind != ArtKind::Missing;
}

int ArtPack::objectCount() const
{
    // A filled entry counts one, and a set also counts each frame, because its nested datafile's
    // objects are reported too. For example, a 3-frame set counts 4 and a picture counts 1.
    int count = 0;
    auto add = [&count](const std::vector<ArtEntry>& entries) {
        for (const ArtEntry& entry : entries) {
            if (entry.kind == ArtKind::Missing) {
                continue;
            }
            count += 1;
            if (entry.kind == ArtKind::Set) {
                count += static_cast<int>(entry.pictures.size());
            }
        }
    };
    add(fixed);
    add(named);
    return count;
}

bool ArtPack::pack(const std::string& scratch, const std::string& password,
                   const std::string& outPath) const
{
    const std::string folder = scratch + "/gfx";
    if (!makeFolder(folder)) {
        return false;
    }
    // The password follows -007 in every call that touches outPath, including the renames.
    const std::vector<std::string> common = { "-s1", "-bpp", "16", "-007", password };
    // Each group starts with its "-t TYPE" pair, so a group longer than two holds files to add.
    std::vector<std::string> pictures = { "-t", "BMP" };
    std::vector<std::string> sets = { "-t", "FILE" };
    std::vector<std::string> fonts = { "-t", "FONT" };
    for (int index = 0; index < FIXED_COUNT; ++index) {
        const ArtEntry& entry = fixed[index];
        const std::string base = folder + "/" + fixedName(index);
        // The loop stops at the first unfilled index; files already written for earlier entries
        // stay in the scratch folder.
        if (entry.kind == ArtKind::Missing) {
            return false;
        }
        if (entry.kind == ArtKind::Set) {
            if (!packSet(base, base + ".dat", entry.pictures)) {
                return false;
            }
            sets.push_back(base + ".dat");
        } else if (entry.kind == ArtKind::Font) {
            // A font entry uses only its first picture, the grid passed to setFont.
            if (!saveFontGrid(entry.pictures[0], base + ".pcx")) {
                return false;
            }
            fonts.push_back(base + ".pcx");
        } else {
            if (!saveBitmap24(entry.pictures[0], base + ".bmp")) {
                return false;
            }
            pictures.push_back(base + ".bmp");
        }
    }
    // Builds "-a <common> outPath -t TYPE file..." so each group goes in with a single dat call.
    auto add = [&](const std::vector<std::string>& group) {
        std::vector<std::string> args = { "-a" };
        args.insert(args.end(), common.begin(), common.end());
        args.push_back(outPath);
        args.insert(args.end(), group.begin(), group.end());
        return runDat(args);
    };
    std::remove(outPath.c_str());
    // dat names a grabbed file after it ("SHIP_DART.dat" -> "SHIP_DART_DAT"), so each named
    // set is renamed once added. A rename rewrites the whole file: the small sets go first
    // and the pictures of fixed entries after them all.
    std::vector<const ArtEntry*> order;
    for (const ArtEntry& entry : named) {
        order.push_back(&entry);
    }
    // Stable sort keeps addNamedSet order among sets with equal pixel counts.
    std::stable_sort(order.begin(), order.end(), [](const ArtEntry* a, const ArtEntry* b) {
        return pixelCount(*a) < pixelCount(*b);
    });
    for (const ArtEntry* entry : order) {
        const std::string base = folder + "/" + entry->name;
        // Each named set is added alone, so the rename below touches exactly the object it just
        // created.
        if (!packSet(base, base + ".dat", entry->pictures)
            || !add({ "-t", "FILE", base + ".dat" })) {
            return false;
        }
        std::vector<std::string> args(common);
        args.push_back(outPath);
        args.push_back(entry->name + "_DAT");
        args.push_back("NAME=" + entry->name);
        if (!runDat(args)) {
            return false;
        }
    }
    // Groups go in as pictures, then sets, then fonts; a type with no entries is skipped.
    for (const std::vector<std::string>* group : { &pictures, &sets, &fonts }) {
        if (group->size() > 2 && !add(*group)) {
            return false;
        }
    }
    return true;
}
