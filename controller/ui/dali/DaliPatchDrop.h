#pragma once

#include <QList>
#include <QVector>
#include <QtGlobal>

// What a drop on a DALI patch grid changes, gathered the same way for gear
// and groups: an item goes to the target address unless it is there
// already ("No ... address change") or the row holds an item or has been
// given one by this drop ("Dali address already used"), so that no two
// items come to share an address.
template <class Item, class Address>
struct DaliPatchDrop
{
    DaliPatchDrop(const Address &at, bool held)
        : target(at)
        , rowHeld(held)
    {
    }

    void take(Item *item, const Address &current, const char *sameText)
    {
        if (current == target)
            qDebug("%s", sameText);
        else if (rowHeld || !items.isEmpty())
            qDebug("Dali address already used");
        else {
            items.append(item);
            addresses.append(target);
        }
    }

    // The dropped objects of the unpatched list, each matched against the
    // project's items (never dereferenced before it matched).
    template <class CurrentOf>
    void takeDropped(const QList<const void *> &dropped, const QList<Item *> &known, CurrentOf currentOf,
                     const char *sameText)
    {
        for (const void *object : dropped) {
            for (Item *item : known) {
                if (item == object) {
                    take(item, currentOf(item), sameText);
                    break;
                }
            }
        }
    }

    // Every item of the grid's cells to the unset address, in row order.
    static DaliPatchDrop unpatchAll(const QVector<Item *> &cells, const Address &unset)
    {
        DaliPatchDrop all(unset, false);
        for (Item *item : cells) {
            if (item) {
                all.items.append(item);
                all.addresses.append(unset);
            }
        }
        return all;
    }

    Address target;
    bool rowHeld;
    QList<Item *> items;
    QList<Address> addresses;
};
