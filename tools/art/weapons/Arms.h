#pragma once
// The seven guns and four shields, drawn at any scale for the battle, the lists and the item cards.
#include "core/Paint.h"

namespace art {

struct GunShape {
    double length;  // grip to muzzle along the barrel
    double stock;   // how far the gun reaches behind the grip
};

// Guns are numbered by their picture number 1..7.
GunShape gunShape(int number);
// Draws the gun with the grip at the origin, the barrel's centre line on y = 0, pointing right.
void drawGun(cairo_t* cr, int number, bool firing);
// Draws the gun scaled and centred inside the box (x, y, w, h).
void drawGunInBox(cairo_t* cr, int number, double x, double y, double w, double h);

// Shields by item id 0..3, centred on the origin, `size` pixels tall.
void drawShieldItem(cairo_t* cr, int id, double size);

}  // namespace art
