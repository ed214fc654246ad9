/*
 * Keeps the shop's description pictures, each tied to the menu button it describes, in a chain of
 * lists where a lookup or a clear goes through this list's entries and then its parent's.
 * ItemEntry owns its picture and weapon object, ItemList owns its entries and its parent, and
 * ButtonLook switches a tab button between its two pictures.
 */
#include "frontend/ShopTips.h"

#include "frontend/MenuGui.h"
#include "weapons/WeaponObject.h"

ItemEntry::ItemEntry(MenuButton* button, BITMAP* picture, WeaponObject* object)
    : button(button), picture(picture), object(object)
{}

ItemEntry::~ItemEntry()
{
    if (picture != nullptr) {
        destroy_bitmap(picture);
    }
    delete object;
}

void ItemEntry::removeButtonFrom(MenuPage* page)
{
    if (page != nullptr && button != nullptr) {
        page->removeButton(button);
    }
    // The button is forgotten even when the page is null, so a second call does nothing.
    button = nullptr;
}

ItemList::ItemList(ItemList* parent) : parent(parent)
{}

ItemList::~ItemList()
{
    for (ItemEntry* entry : entries) {
        delete entry;
    }
    // Deleting the parent deletes the whole chain of lists above this one.
    delete parent;
}

void ItemList::append(ItemEntry* entry)
{
    if (entry != nullptr) {
        entries.push_back(entry);
    }
}

BITMAP* ItemList::findByKey(const MenuButton* button) const
{
    if (button == nullptr) {
        return nullptr;
    }
    for (const ItemEntry* entry : entries) {
        if (entry->hasButton(button)) {
            return entry->getPicture();
        }
    }
    // This list's entries are searched first, so an entry here wins over one for the same button
    // in a parent.
    return parent != nullptr ? parent->findByKey(button) : nullptr;
}

void ItemList::clearAll(MenuPage* page)
{
    while (!entries.empty()) {
        ItemEntry* entry = entries.front();
        entries.erase(entries.begin());
        entry->removeButtonFrom(page);
        delete entry;
    }
    if (parent != nullptr) {
        parent->clearAll(page);
    }
}

ButtonLook::ButtonLook(MenuButton* button, BITMAP* normal, BITMAP* highlight, int tag)
    : button(button), highlight(highlight), normal(normal), tag(tag)
{}

void ButtonLook::showSelected() const
{
    if (button != nullptr) {
        button->setPictures(highlight, highlight);
    }
}

void ButtonLook::showUnselected() const
{
    if (button != nullptr) {
        button->setPictures(normal, highlight);
    }
}
