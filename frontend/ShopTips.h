#ifndef ZARN_FRONTEND_SHOPTIPS_H
#define ZARN_FRONTEND_SHOPTIPS_H

#include <allegro.h>

#include <vector>

class MenuButton;
class MenuPage;
class WeaponObject;

// One description box of the shop, keyed by the button it describes.
class ItemEntry {
public:
    // The picture and the object become the entry's; the button stays its page's.
    ItemEntry(MenuButton* button, BITMAP* picture, WeaponObject* object);
    ~ItemEntry();
    ItemEntry(const ItemEntry&) = delete;
    ItemEntry& operator=(const ItemEntry&) = delete;

    // Erases the button from the page and deletes it.
    void removeButtonFrom(MenuPage* page);
    bool hasButton(const MenuButton* b) const { return button == b; }

    MenuButton* getButton() const { return button; }
    BITMAP* getPicture() const { return picture; }
    WeaponObject* getObject() const { return object; }

private:
    MenuButton* button = nullptr;
    BITMAP* picture = nullptr;
    WeaponObject* object = nullptr;
};

// The shop's tips in insertion order, with an optional further list searched and cleared
// after this one.
class ItemList {
public:
    // The parent becomes this list's.
    explicit ItemList(ItemList* parent);
    ~ItemList();
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    // Null is ignored.
    void append(ItemEntry* entry);
    // The tip of the first entry for the button, else the parent's; null for a null button.
    BITMAP* findByKey(const MenuButton* button) const;
    // Removes every entry's button from the page, deletes the entries, then clears the parent.
    void clearAll(MenuPage* page);

    ItemList* getParent() const { return parent; }
    int size() const { return static_cast<int>(entries.size()); }

private:
    std::vector<ItemEntry*> entries;
    ItemList* parent = nullptr;
};

// The two pictures of a shop tab, to show it selected (hover picture twice) or not.
class ButtonLook {
public:
    // The pictures stay the graphics datafile's.
    ButtonLook(MenuButton* button, BITMAP* normal, BITMAP* highlight, int tag);

    MenuButton* getButton() const { return button; }
    BITMAP* getHighlight() const { return highlight; }
    BITMAP* getNormal() const { return normal; }
    int getTag() const { return tag; }

    void showSelected() const;
    void showUnselected() const;

private:
    MenuButton* button = nullptr;
    BITMAP* highlight = nullptr;
    BITMAP* normal = nullptr;
    int tag = 0;
};

#endif
