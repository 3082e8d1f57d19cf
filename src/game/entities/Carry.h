#pragma once
#include <vector>

namespace hh::game {

class Character;
class Weight;

/// The relation between a character and the weights it drags, changed here alone so its two sides never disagree.
/// The character's groups are the relation: they hold its weights' handles (by kind, in pick-up order, as the release
/// buttons show them). Each weight holds its carrier's handle, which only says whose groups to look in. Neither side
/// holds a pointer to the other, so a side that has gone (hidden, or its slot taken by another entity since) is a
/// lookup that finds nothing.
class Carry {
public:
    /// The weight joins the character's group of its kind (a new group at the end for a new kind) and its mass the
    /// character's; a character that dragged it lets go of it first, so no weight is in two groups. Nothing for an
    /// entity that is not shown.
    static void Link(Character& carrier, Weight& weight);
    /// The weight leaves the character's groups and has no carrier; false, changing nothing, when the character
    /// does not drag it.
    static bool Unlink(Character& carrier, Weight& weight);
    /// The weight leaves whoever drags it; false when nobody shown does.
    static bool Unlink(Weight& weight);
    /// The last weight of group `index` leaves the character; null, changing nothing, for an index that names no
    /// group.
    static Weight* UnlinkLast(Character& carrier, int index);
    /// Every weight leaves the character, the groups from the last to the first; the weights still shown, in that
    /// order.
    static std::vector<Weight*> UnlinkAll(Character& carrier);
    /// The shown character whose groups hold the weight, or null.
    static Character* CarrierOf(const Weight& weight);
};

} // namespace hh::game
