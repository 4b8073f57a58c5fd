#pragma once
// Shared shapes of the interface: buttons, panels, bars and the small icons they carry.
#include <string>

#include "core/Paint.h"

namespace art {

// A raised rounded button filling the frame, with a lighter top band and a darker lip.
void buttonFace(cairo_t* cr, double w, double h, Rgb face, double radius = -1);
// A framed panel: cream paper inside a coloured rim.
void panelFace(cairo_t* cr, double w, double h, Rgb rim, Rgb inside, double radius = 16);
// A dark inset plate for values and labels.
void plateFace(cairo_t* cr, double w, double h, Rgb fill = withAlpha(pal::night, 0.75));
// An empty bar frame and a bar fill of the whole frame size.
void barFrame(cairo_t* cr, double w, double h);
void barFill(cairo_t* cr, double w, double h, Rgb colour);
// A word in the game's lettering: bold, light fill, ink outline, fitted to the width.
void word(cairo_t* cr, const std::string& s, double cx, double cy, double size, double maxWidth,
          Rgb fill = pal::white);

// Icons drawn about a centre with a size (the icon's full height).
enum class Icon {
    Coin, Diamond, Bolt, Heart, Star, Lock, Plus, Back, Mail, Friends, Cart, Shield, Gun, Hero, Play,
    Restart, Pause, Music, Speaker, Bullet, Check, Cross, Search, Gift, Bomb, Snow, PotionSmall,
    PotionBig, Crit, Pierce, Triple, ArrowUp, Clock, Handshake
};
void icon(cairo_t* cr, Icon kind, double cx, double cy, double size);

}  // namespace art
