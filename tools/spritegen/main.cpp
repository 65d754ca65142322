// spritegen OUT_DIR: draws the game's sprite sources, one folder per atlas
// (OUT_DIR/<Atlas>/<Sprite>.png) and a borders.json per folder for the
// nine-slice sprites. Everything is procedural, so the art is reproducible.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Painter.h"
#include "platform/serial/Json.h"

using namespace spritegen;
namespace fs = std::filesystem;

namespace {

// One output folder in the making. BuildAll fills these in memory and main writes each to disk, so
// nothing here touches files. The two maps are tied together only by sprite name.
struct Atlas {
  // Used as the folder name under OUT_DIR, so it has to be a valid path component.
  std::string name;
  // The key is the PNG's file name without its extension. Assigning to a name already in the map
  // replaces the earlier drawing without a warning, so names must be unique within one atlas.
  std::map<std::string, sl::Bitmap> sprites;
  // Widths in pixels of the sprite's own size. A sprite with no entry is left out of borders.json
  // altogether rather than written with zeros. Each width should reach past the sprite's rounded
  // corner, or the curve falls into the stretched part.
  std::map<std::string, std::array<int, 4>> borders;  // left, bottom, right, top
};

const sl::Rgba8 kWhite = Rgb(255, 255, 255);
const sl::Rgba8 kInk = Rgb(52, 40, 34);
const sl::Rgba8 kGold = Rgb(255, 196, 40);
const sl::Rgba8 kGrey = Rgb(150, 150, 150);

// A glossy rounded button: body gradient, darker lip, light rim.
sl::Bitmap Button(int w, int h, sl::Rgba8 base) {
  // Three layers, back to front: the dark shape is one pixel low and one taller, so it shows
  // beneath the body as a lip. At 96x56 the lip spans y 3 to 55 and the body 2 to 52, which leaves
  // three dark rows at the bottom.
  sl::Bitmap b(w, h);
  Painter p(b);
  // The corner grows with the height, not the width: 56 * 0.34 is about 19 pixels. With the
  // one-pixel margin the curve ends near 20, inside the slice border of 22 that BuildAll gives its
  // buttons. A taller button needs a larger border.
  float r = h * 0.34f;
  p.Fill(RoundRect({w / 2.0f, h / 2.0f + 1}, {w / 2.0f - 1, h / 2.0f - 2}, r), Shade(base, 0.62f));
  p.Fill(RoundRect({w / 2.0f, h / 2.0f - 1}, {w / 2.0f - 1, h / 2.0f - 3}, r),
         Vertical(Shade(base, 1.18f), base, 2, h - 6.0f));
  // The gloss is white at low alpha, so it lightens whatever base colour is passed in. It must
  // come last, since the body would cover it.
  p.Fill(RoundRect({w / 2.0f, h * 0.32f}, {w / 2.0f - 7, h * 0.12f}, h * 0.1f), Rgb(255, 255, 255, 70));
  return b;
}

sl::Bitmap Panel(int s, sl::Rgba8 fill, sl::Rgba8 border) {
  // The radii are fixed in pixels and don't follow s. The border's curve ends at 1 + 22 = 23 and
  // the fill's at 6 + 17 = 23, so the corners share a centre and the rim stays five pixels wide
  // round the bend. Slice borders of 24 or 30 clear that at any size, but s must stay above twice
  // the border to leave a middle to stretch.
  sl::Bitmap b(s, s);
  Painter p(b);
  p.Fill(RoundRect({s / 2.0f, s / 2.0f}, {s / 2.0f - 1, s / 2.0f - 1}, 22), border);
  p.Fill(RoundRect({s / 2.0f, s / 2.0f}, {s / 2.0f - 6, s / 2.0f - 6}, 17), Vertical(Shade(fill, 1.05f), fill, 6, s - 6.0f));
  return b;
}

sl::Bitmap Bar(int w, int h, sl::Rgba8 c) {
  sl::Bitmap b(w, h);
  Painter p(b);
  // The radius equals the half height, so the ends are full half circles: a bar 24 high gets
  // radius 11, one 26 high gets 12. The gradient runs over the whole height, from lighter at the
  // top to darker at the bottom.
  p.Fill(RoundRect({w / 2.0f, h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, h / 2.0f - 1), Vertical(Shade(c, 1.2f), Shade(c, 0.8f), 0, h));
  return b;
}

// Shared frame for the square sprites: it makes the canvas and painter, then hands the callback
// the side as a float. Callbacks place things as fractions of that side, so one drawing works at
// any size, and s / 2 keeps its half pixel when the side is odd. The callback has finished before
// Icon returns, so it may capture locals by reference.
sl::Bitmap Icon(int s, const std::function<void(Painter&, float)>& draw) {
  sl::Bitmap b(s, s);
  Painter p(b);
  draw(p, static_cast<float>(s));
  return b;
}

void Coin(Painter& p, float s) {
  // The darker disc stays visible as a rim round the lighter face. The face sits one pixel higher,
  // so at 64 pixels the rim is about 2.2 wide at the top and 4.2 at the bottom, which reads as
  // thickness.
  p.Fill(Circle({s / 2, s / 2}, s * 0.45f), Rgb(214, 142, 18));
  p.Fill(Circle({s / 2, s / 2 - 1}, s * 0.40f), Vertical(Rgb(255, 226, 90), kGold, s * 0.1f, s * 0.9f));
  p.Fill(Outline(Circle({s / 2, s / 2 - 1}, s * 0.28f), s * 0.03f), Rgb(214, 142, 18));
  p.Fill(RoundRect({s / 2, s / 2 - 1}, {s * 0.06f, s * 0.17f}, s * 0.03f), Rgb(214, 142, 18));
}

void Gear(Painter& p, float s, sl::Rgba8 c) {
  // The star reaches 0.46 but is cut at 0.44, which blunts its points into teeth. The disc of 0.36
  // gives the wheel a solid round body between them. The hole is subtracted from the shape rather
  // than painted, so whatever lies behind the icon shows through it.
  Shape teeth = Star({s / 2, s / 2}, s * 0.46f, s * 0.36f, 8);
  Shape body = Union(Intersect(teeth, Circle({s / 2, s / 2}, s * 0.44f)), Circle({s / 2, s / 2}, s * 0.36f));
  p.Fill(Subtract(body, Circle({s / 2, s / 2}, s * 0.15f)), c);
}

void Note(Painter& p, float s, sl::Rgba8 c) {
  p.Fill(Circle({s * 0.36f, s * 0.70f}, s * 0.12f), c);
  p.Fill(Circle({s * 0.70f, s * 0.62f}, s * 0.12f), c);
  // Each stem stands just inside the right edge of its note head: 0.36 + 0.12 = 0.48 against a
  // stem at 0.46. The stems end inside the slanted beam, so moving the beam means moving their
  // upper ends too.
  p.Fill(Segment({s * 0.46f, s * 0.70f}, {s * 0.46f, s * 0.22f}, s * 0.035f), c);
  p.Fill(Segment({s * 0.80f, s * 0.62f}, {s * 0.80f, s * 0.16f}, s * 0.035f), c);
  p.Fill(Polygon({{s * 0.43f, s * 0.20f}, {s * 0.83f, s * 0.12f}, {s * 0.83f, s * 0.24f}, {s * 0.43f, s * 0.32f}}), c);
}

void Speaker(Painter& p, float s, sl::Rgba8 c, bool waves) {
  p.Fill(Polygon({{s * 0.18f, s * 0.38f}, {s * 0.34f, s * 0.38f}, {s * 0.54f, s * 0.2f}, {s * 0.54f, s * 0.8f},
                  {s * 0.34f, s * 0.62f}, {s * 0.18f, s * 0.62f}}),
         c);
  // Whole rings are centred on the mouth of the cone at x 0.54, then cut to what lies right of
  // 0.6. That leaves two arcs on the open side and keeps the rings off the speaker itself.
  if (waves)
    for (float r : {0.16f, 0.28f})
      p.Fill(Intersect(Outline(Circle({s * 0.54f, s * 0.5f}, s * r), s * 0.035f),
                       Polygon({{s * 0.6f, s * 0.1f}, {s, s * 0.1f}, {s, s * 0.9f}, {s * 0.6f, s * 0.9f}})),
             c);
}

void Phone(Painter& p, float s, sl::Rgba8 c, bool waves) {
  // The screen is cut out of the body, so the background shows through. Its centre is at 0.47
  // instead of 0.5, leaving 0.07 of the side above it and 0.13 below, as a chin.
  p.Fill(Subtract(RoundRect({s / 2, s / 2}, {s * 0.17f, s * 0.3f}, s * 0.05f), RoundRect({s / 2, s * 0.47f}, {s * 0.11f, s * 0.2f}, s * 0.02f)), c);
  if (waves)
    for (float side : {-1.0f, 1.0f}) {
      // The factor side mirrors the pair of bars to left and right. The outer bar is the shorter
      // one, 0.16 long against 0.28, so the shaking seems to fade outwards.
      p.Fill(Segment({s / 2 + side * s * 0.27f, s * 0.36f}, {s / 2 + side * s * 0.27f, s * 0.64f}, s * 0.03f), c);
      p.Fill(Segment({s / 2 + side * s * 0.37f, s * 0.42f}, {s / 2 + side * s * 0.37f, s * 0.58f}, s * 0.03f), c);
    }
}

// A round switch face: coloured when on, grey with a slash when off.
sl::Bitmap Toggle(int s, bool on, const std::function<void(Painter&, float, sl::Rgba8)>& glyph) {
  // The layers go rim, face, glyph, slash. The slash must be last to cross the glyph. The glyph is
  // given white in both states, so only the face and the slash tell on from off, unless the caller
  // passes a different glyph for off.
  return Icon(s, [&](Painter& p, float f) {
    sl::Rgba8 base = on ? Rgb(76, 186, 90) : Rgb(150, 150, 150);
    p.Fill(Circle({f / 2, f / 2}, f * 0.47f), Shade(base, 0.7f));
    p.Fill(Circle({f / 2, f / 2 - 1}, f * 0.43f), Vertical(Shade(base, 1.15f), base, 0, f));
    glyph(p, f, kWhite);
    if (!on) p.Fill(Segment({f * 0.22f, f * 0.22f}, {f * 0.78f, f * 0.78f}, f * 0.045f), Rgb(200, 40, 40));
  });
}

sl::Bitmap Head(int s, int i) {
  // These tables and the style switch below are all driven by i, which must not be negative. Skin
  // and hair style both use i % 4, so each style goes with one skin tone.
  static const sl::Rgba8 skins[] = {Rgb(255, 214, 170), Rgb(236, 180, 130), Rgb(198, 134, 90), Rgb(255, 226, 196)};
  static const sl::Rgba8 hairs[] = {Rgb(40, 30, 25), Rgb(120, 70, 30), Rgb(230, 190, 80), Rgb(180, 50, 40),
                                    Rgb(60, 60, 70), Rgb(240, 240, 240)};
  static const sl::Rgba8 backs[] = {Rgb(88, 160, 230), Rgb(120, 200, 120), Rgb(240, 170, 70), Rgb(200, 110, 200)};
  // The three steps have different periods: skin 4, hair 6, background 8. Together they repeat
  // only after 24, so sixteen heads all differ. For i = 5 this picks skin 1, hair 26 % 6 = 2 and
  // background 2. Heads 0 and 12 share skin and hair but get backgrounds 0 and 2.
  sl::Rgba8 skin = skins[i % 4], hair = hairs[(i * 5 + 1) % 6], back = backs[(i / 2) % 4];
  return Icon(s, [&](Painter& p, float f) {
    p.Fill(RoundRect({f / 2, f / 2}, {f / 2 - 1, f / 2 - 1}, f * 0.18f), Vertical(Shade(back, 1.15f), Shade(back, 0.85f), 0, f));
    // Runs past the bottom edge on purpose: it spans 0.73 to 1.17 of the height, so only its
    // rounded top is seen. It is painted before the face, whose chin at 0.77 overlaps it.
    p.Fill(RoundRect({f / 2, f * 0.95f}, {f * 0.34f, f * 0.22f}, f * 0.16f), Shade(back, 0.55f));  // shoulders
    p.Fill(Circle({f / 2, f * 0.5f}, f * 0.27f), skin);
    // Hair styles by index: cap, tuft, long, bald with band.
    switch (i % 4) {
      // A disc slightly larger than the face, 0.29 against 0.27, kept only above 0.42 of the
      // height, so the hair stands out a little round the skull.
      case 0: p.Fill(Intersect(Circle({f / 2, f * 0.47f}, f * 0.29f), Polygon({{0, 0}, {f, 0}, {f, f * 0.42f}, {0, f * 0.42f}})), hair); break;
      case 1: p.Fill(Star({f / 2, f * 0.3f}, f * 0.2f, f * 0.1f, 5), hair); break;
      // A large disc with an opening cut for the face. Hair remains above 0.34 and outside 0.28 to
      // 0.72 across.
      case 2: p.Fill(Subtract(Circle({f / 2, f * 0.52f}, f * 0.33f), RoundRect({f / 2, f * 0.6f}, {f * 0.22f, f * 0.26f}, f * 0.1f)), hair); break;
      default: p.Fill(RoundRect({f / 2, f * 0.3f}, {f * 0.28f, f * 0.05f}, f * 0.04f), hair); break;
    }
    // Eyes and mouth come after the hair so that no style can hide them.
    p.Fill(Circle({f * 0.41f, f * 0.52f}, f * 0.035f), kInk);
    p.Fill(Circle({f * 0.59f, f * 0.52f}, f * 0.035f), kInk);
    // The mouth is the lowest part of a thin ring. The ring spans 0.44 to 0.68 of the height and
    // only what lies below 0.62 is kept, which gives a smile.
    p.Fill(Intersect(Outline(Circle({f / 2, f * 0.56f}, f * 0.12f), f * 0.02f),
                     Polygon({{0, f * 0.62f}, {f, f * 0.62f}, {f, f}, {0, f}})),
           kInk);
  });
}

// Troop cards copy the 3D units: the player's team blue where the model takes
// the team colour, the model's own colours elsewhere, the same headgear and
// weapon, so the card, the preview and the battle show one troop.
const sl::Rgba8 kTeam = Rgb(56, 128, 242);      // TeamColor(0)
// Shared by soldiers and tanks, and the default colour of a tank's barrel.
const sl::Rgba8 kDark = Rgb(56, 56, 66);        // boots, belts, tracks, barrels
const sl::Rgba8 kSkin = Rgb(245, 204, 168);
const sl::Rgba8 kSteel = Rgb(184, 191, 204);
const sl::Rgba8 kWood = Rgb(140, 97, 56);

// Returns a signed distance as the other shapes do: negative inside, zero on the edge. The point
// is scaled to a unit circle and the result scaled back by the smaller radius. The edge is exact,
// but the distance is only approximate: with radii 10 and 5, a point 12 to the right gives 0.2 * 5
// = 1 where the true gap is 2. Both radii must be above zero. The values are captured by copy
// because the shape outlives the call.
Shape Ellipse(P c, float rx, float ry) {
  return [=](P p) {
    P q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    return (Len(q) - 1) * std::min(rx, ry);
  };
}

// Front view of soldier kind i (0-5), in the model's units: x across, y up
// from the ground; `scale` is the kind's body scale in its template.
sl::Bitmap Soldier(int s, int i) {
  // One body scale per kind, in the order of the switch below: only the knight and the berserker
  // are larger.
  static const float scales[] = {1.0f, 1.0f, 1.05f, 1.0f, 1.1f, 1.0f};
  return Icon(s, [&](Painter& p, float f) {
    // The templates scale the shared body only; headgear and weapons sit at
    // their own unscaled places.
    float scale = scales[i % 6];
    // One model unit is 0.37 of the sprite's side, about 35.5 pixels at 96. The ground is at 0.97
    // of the height, so there is room for about 2.6 units above it. The tallest weapon, the
    // recruit's spear, ends at 2.25.
    const float k = 0.37f;
    // Turns model units into pixels and flips y, as the model's y goes up and the bitmap's goes
    // down. At 96 pixels the spear's x of 0.45 lands at 96 * (0.5 + 0.1665), about 64.
    auto at = [&](float x, float y) { return P{f * (0.5f + k * x), f * (0.97f - k * y)}; };
    auto len = [&](float u) { return f * k * u; };
    // Takes the centre and the full width and height. Like the helpers below, it reads scale by
    // reference at each call, so the value of the moment applies. The corner radius is capped at
    // half the shorter side, so thin boxes such as the eye slit stay well formed.
    auto box = [&](float x, float y, float w, float h, sl::Rgba8 c) {
      P ctr = at(x * scale, y * scale);
      float hx = len(w * scale) / 2, hy = len(h * scale) / 2;
      p.Fill(RoundRect(ctr, {hx, hy}, std::min(f * 0.012f, std::min(hx, hy))),
             Vertical(Shade(c, 1.12f), Shade(c, 0.86f), ctr.y - hy, ctr.y + hy));
    };
    // The radius has a floor of 0.016 of the side so that shafts stay visible in small sprites. At
    // 96 pixels the floor is 1.54, while a radius of 0.04 gives only 1.42 and 0.02 only 0.71, so
    // both end up equally thick.
    auto stick = [&](float x0, float y0, float x1, float y1, float r, sl::Rgba8 c) {
      p.Fill(Segment(at(x0 * scale, y0 * scale), at(x1 * scale, y1 * scale), std::max(f * 0.016f, len(r * scale))), c);
    };
    auto ball = [&](float x, float y, float r, sl::Rgba8 c) {
      p.Fill(Circle(at(x * scale, y * scale), len(r * scale)), c);
    };
    auto oval = [&](float x, float y, float rx, float ry, sl::Rgba8 c) {
      P ctr = at(x * scale, y * scale);
      p.Fill(Ellipse(ctr, len(rx * scale), len(ry * scale)),
             Vertical(Shade(c, 1.15f), Shade(c, 0.85f), ctr.y - len(ry * scale), ctr.y + len(ry * scale)));
    };
    // A cone seen from the side is a triangle: baseY is its bottom and h its height above that.
    // The gradient's ends are taken from the tip and the base, converted with at because it needs
    // pixel rows.
    auto cone = [&](float x, float baseY, float r, float h, sl::Rgba8 c) {
      p.Fill(Polygon({at((x - r) * scale, baseY * scale), at(x * scale, (baseY + h) * scale), at((x + r) * scale, baseY * scale)}),
             Vertical(Shade(c, 1.15f), Shade(c, 0.85f), at(0, (baseY + h) * scale).y, at(0, baseY * scale).y));
    };

    int kind = i % 6;
    // Has to come before the body. The quiver reaches 1.42 and the coat ends at 1.26, so the coat
    // hides its lower part and 0.16 of a unit stands out above the shoulder.
    if (kind == 1) box(0.2f, 1.12f, 0.2f, 0.6f, kWood);  // quiver, peeking over the shoulder
    // The body every kind shares: legs, belt, coat, arms, head.
    box(-0.16f, 0.29f, 0.2f, 0.56f, kDark);
    // The order below matters: the coat overlaps the tops of the legs, the belt lies over the
    // coat's lower edge, and the head covers the collar.
    box(0.16f, 0.29f, 0.2f, 0.56f, kDark);
    box(0, 0.95f, 0.62f, 0.62f, kTeam);
    box(-0.4f, 0.92f, 0.16f, 0.52f, Shade(kTeam, 0.9f));
    box(0.4f, 0.92f, 0.16f, 0.52f, Shade(kTeam, 0.9f));
    box(0, 0.62f, 0.66f, 0.1f, kDark);
    ball(0, 1.47f, 0.24f, kSkin);
    // Switches every helper to unscaled drawing at once, since they hold scale by reference. It
    // must stay after the last body part and before the switch. Where the cases below still
    // multiply by scale, the factor is therefore 1.
    scale = 1.0f;

    // Each case draws back to front, so headgear lands on top of the face already painted.
    switch (kind) {
      case 0:  // recruit: kettle helmet and spear
        oval(0, 1.55f, 0.27f, 0.19f, kSteel);
        stick(0.45f, 0.15f, 0.45f, 2.02f, 0.04f, kWood);
        // The spearhead starts at 2.0 while the shaft ends at 2.02, so no gap can open between
        // them.
        cone(0.45f, 2.0f, 0.09f, 0.25f, kSteel);
        break;
      case 1: {  // archer: team-coloured pointed hood, bow and string
        // The hood's lower edge is at 1.445, which leaves the lower half of the face open.
        cone(0, 1.445f, 0.34f, 0.45f, kTeam);
        P c = at(-0.3f, 1.0f);
        float r = len(0.48f);
        // The bow is a ring cut down to its left half. The polygon is in pixels, not model units,
        // and its right side is the ring's centre line, exactly where the string is drawn next.
        p.Fill(Intersect(Outline(Circle(c, r), f * 0.02f), Polygon({{0, 0}, {c.x, 0}, {c.x, f}, {0, f}})), kWood);
        // Drawn directly instead of with stick, whose minimum thickness would make the string as
        // heavy as a shaft.
        p.Fill(Segment({c.x, c.y - r}, {c.x, c.y + r}, f * 0.006f), Rgb(235, 230, 215));
        break;
      }
      case 2:  // knight: square great helm with a red plume, shield and sword
        box(0, 1.51f, 0.5f, 0.5f, kSteel);
        box(0, 1.53f, 0.36f, 0.05f, kDark);  // eye slit
        cone(0, 1.72f, 0.1f, 0.35f, Rgb(217, 51, 64));
        stick(0.5f, 0.8f, 0.5f, 1.5f, 0.04f, kSteel);
        stick(0.38f, 0.8f, 0.62f, 0.8f, 0.03f, kWood);
        box(-0.55f, 0.95f, 0.36f, 0.7f, Shade(kTeam, 0.8f));
        // The shield's steel rim repeats the centre, half sizes and corner radius of the box
        // before it. If the shield is resized, 0.18 and 0.35 must follow as half of its 0.36 and
        // 0.7.
        p.Fill(Outline(RoundRect(at(-0.55f * scale, 0.95f * scale), {len(0.18f * scale), len(0.35f * scale)}, f * 0.012f), f * 0.008f), kSteel);
        break;
      case 3:  // wizard: tall purple hat with a brim, staff with a blue orb
        box(0, 1.52f, 0.8f, 0.06f, Rgb(89, 64, 140));
        cone(0, 1.45f, 0.34f, 0.75f, Rgb(89, 64, 140));
        stick(0.48f, 0.15f, 0.48f, 1.85f, 0.04f, kWood);
        ball(0.48f, 1.9f, 0.12f, Rgb(128, 217, 255));
        break;
      case 4:  // berserker: horned helmet and axe
        // The horns go first so that the helmet covers their roots.
        p.Fill(Polygon({at(-0.22f, 1.74f), at(-0.4f, 1.95f), at(-0.3f, 1.66f)}), kWhite);
        p.Fill(Polygon({at(0.22f, 1.74f), at(0.4f, 1.95f), at(0.3f, 1.66f)}), kWhite);
        oval(0, 1.7f, 0.28f, 0.2f, kSteel);
        stick(0.48f, 0.45f, 0.48f, 1.55f, 0.04f, kWood);
        // The blade starts at 0.52, the edge of the handle, and widens outwards: 0.26 high at the
        // handle and 0.46 at the cutting edge.
        p.Fill(Polygon({at(0.52f * scale, 1.58f * scale), at(0.8f * scale, 1.68f * scale), at(0.8f * scale, 1.22f * scale),
                        at(0.52f * scale, 1.32f * scale)}),
               kSteel);
        break;
      default:  // royal guard: tall black bearskin with a gold knob, musket with bayonet
        box(0, 1.77f, 0.48f, 0.55f, Rgb(34, 34, 40));
        ball(0, 2.07f, 0.06f, Rgb(242, 199, 64));
        stick(0.45f, 0.45f, 0.45f, 1.85f, 0.04f, kWood);
        // Begins 0.1 below the musket's end, so the bayonet overlaps the barrel.
        stick(0.45f, 1.75f, 0.45f, 2.15f, 0.02f, kSteel);
        break;
    }
  });
}

// Side view of tank kind i (0-5), front to the right, in the model's units:
// z along the tank, y up from the ground.
sl::Bitmap Tank(int s, int i) {
  int kind = i % 6;
  // Lengthens the tracks and spreads the wheels of the heavy tank only. Turrets and guns are not
  // multiplied by it; each case gives them at their final size.
  const float scale = kind == 2 ? 1.1f : 1.0f;
  return Icon(s, [&](Painter& p, float f) {
    const float k = 0.255f;
    // The tank's middle sits at 0.45 of the width, left of centre, to make room for the gun. The
    // longest one, the heavy tank's at 1.75, ends at 0.45 + 0.255 * 1.75, about 0.90 of the width,
    // before its round tip.
    auto at = [&](float z, float y) { return P{f * (0.45f + k * z), f * (0.82f - k * y)}; };
    auto len = [&](float u) { return f * k * u; };
    // Unlike the soldier's box this applies no scale. The last argument is the corner radius as a
    // fraction of the sprite's side, again capped at half the shorter side of the box.
    auto box = [&](float z, float y, float l, float h, sl::Rgba8 c, float round = 0.01f) {
      P ctr = at(z, y);
      float hx = len(l) / 2, hy = len(h) / 2;
      p.Fill(RoundRect(ctr, {hx, hy}, std::min(f * round, std::min(hx, hy))),
             Vertical(Shade(c, 1.12f), Shade(c, 0.82f), ctr.y - hy, ctr.y + hy));
    };
    auto barrel = [&](float z0, float y0, float z1, float y1, float r, sl::Rgba8 c = kDark) {
      p.Fill(Segment(at(z0, y0), at(z1, y1), std::max(f * 0.014f, len(r))), c);
    };

    // Tracks with their road wheels, then the hull with its sloped nose.
    box(0, 0.32f, 2.6f * scale, 0.64f, kDark, 0.06f);
    // The wheels move apart with the longer track but keep their size.
    for (float z : {-0.9f, -0.3f, 0.3f, 0.9f}) p.Fill(Circle(at(z * scale, 0.3f), len(0.22f)), Rgb(102, 102, 112));
    float hullLen = 2.5f * (kind == 2 ? 1.1f : 1.0f), hullTop = kind == 2 ? 1.1f : 1.02f;
    // The hull is one outline from the tail to the nose. For a length of 2.5 the top ends at 1.15,
    // the tip is at 1.5 and the underside returns at 1.2, which gives the slope. Its bottom at 0.5
    // overlaps the tracks, which reach 0.64, so the hull must be drawn after them.
    p.Fill(Polygon({at(-hullLen / 2, 0.5f), at(-hullLen / 2, hullTop), at(hullLen / 2 - 0.1f, hullTop),
                    at(hullLen / 2 + 0.25f, 0.78f), at(hullLen / 2 - 0.05f, 0.5f)}),
           Vertical(Shade(kTeam, 1.12f), Shade(kTeam, 0.82f), at(0, hullTop).y, at(0, 0.5f).y));

    // A little darker than the hull, so that the turret stands out from it.
    sl::Rgba8 turret = Shade(kTeam, 0.92f);
    // Guns are drawn before the turrets and start inside them, so the turret hides the rear end.
    // The light tank's gun starts at 0.2 and its turret reaches 0.4. Moving a turret back needs
    // the gun's start moved with it.
    switch (kind) {
      case 0:  // light tank: round turret, one gun
        barrel(0.2f, 1.25f, 1.4f, 1.25f, 0.09f);
        box(-0.1f, 1.22f, 1.0f, 0.4f, turret, 0.05f);
        break;
      case 1:  // twin guns on a square turret
        // The guns are 0.14 apart with a radius of 0.07 each, so they touch. The darker shade of
        // the upper one is what keeps them apart to the eye.
        barrel(0.2f, 1.31f, 1.35f, 1.31f, 0.07f, Shade(kDark, 0.8f));
        barrel(0.2f, 1.17f, 1.35f, 1.17f, 0.07f);
        box(-0.1f, 1.22f, 1.0f, 0.42f, turret);
        break;
      case 2:  // heavy tank: big turret with a hatch, thick gun
        barrel(0.3f, 1.4f, 1.75f, 1.4f, 0.12f);
        box(-0.2f, 1.38f, 1.3f, 0.55f, turret);
        // The hatch overlaps the turret's top by 0.03 of a unit, so it must come after the turret.
        box(-0.4f, 1.7f, 0.4f, 0.15f, kDark);
        break;
      case 3: {  // rocket launcher: tilted box with three rocket tubes
        p.Fill(Polygon({at(-0.86f, 0.98f), at(-0.95f, 1.5f), at(0.2f, 1.92f), at(0.3f, 1.4f)}),
               Vertical(Shade(turret, 1.1f), Shade(turret, 0.85f), at(0, 1.92f).y, at(0, 0.98f).y));
        // Three parallel tubes, each 0.14 above the last, rising at nearly the slope of the box.
        // They are painted over it and each carries its red tip just past its front end.
        for (int t = 0; t < 3; ++t) {
          float dy = 0.14f * static_cast<float>(t);
          barrel(0.1f, 1.45f + dy, 0.55f, 1.61f + dy, 0.07f, kSteel);
          p.Fill(Circle(at(0.58f, 1.62f + dy), len(0.065f)), Rgb(217, 51, 64));
        }
        break;
      }
      case 4:  // dome turret with a gold knob
        barrel(0.2f, 1.3f, 1.4f, 1.3f, 0.08f);
        // A full disc centred on the hull's top line, kept only above that line, so it becomes a
        // dome resting on the hull. The clipping polygon is in pixels, where row 0 is the top of
        // the sprite.
        p.Fill(Intersect(Circle(at(-0.1f, 1.02f), len(0.62f)), Polygon({{0, 0}, {f, 0}, {f, at(0, 1.02f).y}, {0, at(0, 1.02f).y}})),
               Vertical(Shade(turret, 1.15f), Shade(turret, 0.85f), at(0, 1.64f).y, at(0, 1.02f).y));
        p.Fill(Circle(at(-0.1f, 1.72f), len(0.12f)), Rgb(242, 199, 64));
        break;
      default:  // long gun raised high from a turret set back
        barrel(-0.5f, 1.1f, 1.4f, 2.2f, 0.11f);
        // A thicker piece at the muzzle that follows the gun's line: at z 1.2 the gun is at about
        // 2.08 and this starts at 2.09. A change of the gun's angle has to be repeated here.
        barrel(1.2f, 2.09f, 1.42f, 2.21f, 0.16f);
        box(-0.5f, 1.2f, 1.0f, 0.5f, turret);
        break;
    }
  });
}

sl::Bitmap Scene(int w, int h, int i) {
  // One sky and one ground per scene, chosen by the same i. The index is used as it comes, without
  // a remainder, so i must be 0 to 3.
  static const sl::Rgba8 skies[] = {Rgb(130, 200, 250), Rgb(250, 200, 120), Rgb(200, 220, 240), Rgb(90, 60, 80)};
  static const sl::Rgba8 grounds[] = {Rgb(100, 180, 90), Rgb(230, 190, 110), Rgb(240, 245, 250), Rgb(120, 60, 40)};
  sl::Bitmap b(w, h);
  Painter p(b);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  p.Fill(RoundRect({fw / 2, fh / 2}, {fw / 2, fh / 2}, 14), Vertical(skies[i], Shade(skies[i], 1.2f), 0, fh * 0.6f));
  // The hills are cut with the same rounded rectangle as the sky, otherwise the ground would fill
  // in the picture's rounded lower corners.
  p.Fill(Intersect(RoundRect({fw / 2, fh / 2}, {fw / 2, fh / 2}, 14),
                   Polygon({{0, fh * 0.62f}, {fw * 0.3f, fh * 0.5f}, {fw * 0.6f, fh * 0.58f}, {fw, fh * 0.48f}, {fw, fh}, {0, fh}})),
         Vertical(grounds[i], Shade(grounds[i], 0.8f), fh * 0.5f, fh));
  p.Fill(Circle({fw * 0.8f, fh * 0.22f}, fh * 0.1f), i == 3 ? Rgb(255, 120, 60) : Rgb(255, 240, 160));
  // A tower silhouette on the hill.
  p.Fill(RoundRect({fw * 0.32f, fh * 0.42f}, {fw * 0.05f, fh * 0.14f}, 3), Rgb(90, 80, 90));
  // The roof's base at 0.30 lies below the tower's top at 0.28, so they join, and it overhangs the
  // walls by 0.02 of the width on each side.
  p.Fill(Polygon({{fw * 0.25f, fh * 0.3f}, {fw * 0.32f, fh * 0.16f}, {fw * 0.39f, fh * 0.3f}}), Rgb(200, 70, 60));
  return b;
}

// Draws everything in memory, one block per atlas, and returns the atlases in the order main
// writes them. Each block ends by moving its atlas into the list, so additions must go before that
// push_back. A sprite meant to be sliced needs an entry in both maps under the same name.
std::vector<Atlas> BuildAll() {
  std::vector<Atlas> all;

  Atlas common{"Common", {}, {}};
  const std::pair<const char*, sl::Rgba8> buttons[] = {{"Btn_Blue", Rgb(64, 140, 235)}, {"Btn_Green", Rgb(80, 190, 90)},
                                                       {"Btn_Yellow", Rgb(250, 185, 40)}, {"Btn_Red", Rgb(230, 80, 70)},
                                                       {"Btn_Grey", Rgb(160, 160, 165)}};
  for (auto& [name, c] : buttons) {
    common.sprites[name] = Button(96, 56, c);
    common.borders[name] = {22, 22, 22, 22};
  }
  // Both panels are 96 wide with corners that end at 23, so a border of 30 holds the curve and
  // leaves 36 pixels in the middle to stretch.
  common.sprites["Panel_Bg"] = Panel(96, Rgb(255, 244, 222), Rgb(150, 96, 56));
  common.borders["Panel_Bg"] = {30, 30, 30, 30};
  common.sprites["Panel_Dark"] = Panel(96, Rgb(40, 48, 70), Rgb(20, 24, 36));
  common.borders["Panel_Dark"] = {30, 30, 30, 30};
  common.sprites["Bar_Bg"] = Bar(64, 24, Rgb(60, 60, 70));
  common.sprites["Bar_Blue"] = Bar(64, 24, Rgb(70, 140, 240));
  common.sprites["Bar_Red"] = Bar(64, 24, Rgb(230, 80, 70));
  common.sprites["Bar_Green"] = Bar(64, 24, Rgb(90, 200, 90));
  for (const char* n : {"Bar_Bg", "Bar_Blue", "Bar_Red", "Bar_Green"}) common.borders[n] = {11, 11, 11, 11};
  common.sprites["White"] = sl::Bitmap(8, 8, kWhite);
  common.borders["White"] = {3, 3, 3, 3};
  // The radius stops one pixel short of the edge, so the circle isn't cut by the canvas.
  common.sprites["Circle"] = Icon(128, [](Painter& p, float s) { p.Fill(Circle({s / 2, s / 2}, s / 2 - 1), kWhite); });
  common.sprites["Icon_Gold"] = Icon(64, Coin);
  common.sprites["Icon_Diamond"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Polygon({{s * 0.2f, s * 0.38f}, {s * 0.35f, s * 0.2f}, {s * 0.65f, s * 0.2f}, {s * 0.8f, s * 0.38f}, {s * 0.5f, s * 0.84f}}),
           Vertical(Rgb(150, 230, 255), Rgb(40, 140, 230), s * 0.2f, s * 0.84f));
  });
  common.sprites["Icon_Close"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Circle({s / 2, s / 2}, s * 0.45f), Rgb(230, 80, 70));
    p.Fill(Union(Segment({s * 0.33f, s * 0.33f}, {s * 0.67f, s * 0.67f}, s * 0.06f),
                 Segment({s * 0.67f, s * 0.33f}, {s * 0.33f, s * 0.67f}, s * 0.06f)),
           kWhite);
  });
  common.sprites["Icon_Back"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Circle({s / 2, s / 2}, s * 0.45f), Rgb(64, 140, 235));
    p.Fill(Polygon({{s * 0.28f, s * 0.5f}, {s * 0.52f, s * 0.28f}, {s * 0.52f, s * 0.42f}, {s * 0.72f, s * 0.42f},
                    {s * 0.72f, s * 0.58f}, {s * 0.52f, s * 0.58f}, {s * 0.52f, s * 0.72f}}),
           kWhite);
  });
  common.sprites["Icon_Pause"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Circle({s / 2, s / 2}, s * 0.45f), Rgb(64, 140, 235));
    for (float x : {0.39f, 0.61f}) p.Fill(RoundRect({s * x, s / 2}, {s * 0.07f, s * 0.19f}, s * 0.03f), kWhite);
  });
  common.sprites["Icon_Setting"] = Icon(64, [](Painter& p, float s) { Gear(p, s, Rgb(110, 120, 140)); });
  common.sprites["Icon_Lock"] = Icon(64, [](Painter& p, float s) {
    // The shackle is a closed loop from 0.18 to 0.58. The body, painted after it, starts at 0.44
    // and hides the lower part, so only the arch is seen.
    p.Fill(Outline(RoundRect({s / 2, s * 0.38f}, {s * 0.17f, s * 0.2f}, s * 0.17f), s * 0.05f), Rgb(120, 120, 130));
    p.Fill(RoundRect({s / 2, s * 0.64f}, {s * 0.26f, s * 0.2f}, s * 0.05f), kGold);
    p.Fill(Circle({s / 2, s * 0.62f}, s * 0.05f), kInk);
  });
  common.sprites["Icon_Hand"] = Icon(64, [](Painter& p, float s) {
    sl::Rgba8 skin = Rgb(255, 224, 190);
    // Finger and fist are joined into one shape before outlining, so no line runs between them.
    // The skin fill comes after the outline and covers whatever part of it falls inside the hand.
    Shape hand = Union(Segment({s * 0.42f, s * 0.14f}, {s * 0.42f, s * 0.55f}, s * 0.08f),
                       RoundRect({s * 0.52f, s * 0.68f}, {s * 0.2f, s * 0.18f}, s * 0.1f));
    p.Fill(Outline(hand, s * 0.03f), kInk);
    p.Fill(hand, skin);
  });
  common.sprites["Icon_Wifi"] = Icon(64, [](Painter& p, float s) {
    // Three rings round one point, cut by a wedge whose sides run up and out at 45 degrees, which
    // leaves arcs of a quarter turn. The wedge's far corners lie outside the canvas so that it
    // never trims the largest arc.
    for (float r : {0.14f, 0.28f, 0.42f})
      p.Fill(Intersect(Outline(Circle({s / 2, s * 0.8f}, s * r), s * 0.045f),
                       Polygon({{s * 0.5f, s * 0.8f}, {-s * 0.5f, -s * 0.2f}, {s * 1.5f, -s * 0.2f}})),
             Rgb(64, 140, 235));
    p.Fill(Circle({s / 2, s * 0.8f}, s * 0.06f), Rgb(64, 140, 235));
  });
  common.sprites["Icon_Share"] = Icon(64, [](Painter& p, float s) {
    sl::Rgba8 c = Rgb(80, 190, 90);
    p.Fill(Union(Segment({s * 0.3f, s * 0.5f}, {s * 0.7f, s * 0.28f}, s * 0.04f), Segment({s * 0.3f, s * 0.5f}, {s * 0.7f, s * 0.72f}, s * 0.04f)), c);
    for (P q : {P{s * 0.3f, s * 0.5f}, P{s * 0.7f, s * 0.28f}, P{s * 0.7f, s * 0.72f}}) p.Fill(Circle(q, s * 0.11f), c);
  });
  common.sprites["Icon_Rank"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Union(RoundRect({s / 2, s * 0.36f}, {s * 0.22f, s * 0.18f}, s * 0.14f), RoundRect({s / 2, s * 0.8f}, {s * 0.2f, s * 0.06f}, s * 0.02f)), kGold);
    p.Fill(Segment({s / 2, s * 0.5f}, {s / 2, s * 0.76f}, s * 0.05f), kGold);
    p.Fill(Outline(Circle({s * 0.26f, s * 0.36f}, s * 0.1f), s * 0.03f), kGold);
    p.Fill(Outline(Circle({s * 0.74f, s * 0.36f}, s * 0.1f), s * 0.03f), kGold);
  });
  common.sprites["Icon_Sign"] = Icon(64, [](Painter& p, float s) {
    p.Fill(RoundRect({s / 2, s * 0.55f}, {s * 0.34f, s * 0.3f}, s * 0.06f), kWhite);
    p.Fill(Outline(RoundRect({s / 2, s * 0.55f}, {s * 0.34f, s * 0.3f}, s * 0.06f), s * 0.03f), Rgb(230, 80, 70));
    p.Fill(RoundRect({s / 2, s * 0.32f}, {s * 0.34f, s * 0.08f}, s * 0.04f), Rgb(230, 80, 70));
    p.Fill(Segment({s * 0.38f, s * 0.58f}, {s * 0.48f, s * 0.68f}, s * 0.04f), Rgb(80, 190, 90));
    p.Fill(Segment({s * 0.48f, s * 0.68f}, {s * 0.66f, s * 0.48f}, s * 0.04f), Rgb(80, 190, 90));
  });
  common.sprites["Icon_Side"] = Icon(64, [](Painter& p, float s) {
    p.Fill(RoundRect({s / 2, s * 0.62f}, {s * 0.3f, s * 0.24f}, s * 0.04f), Rgb(230, 80, 70));
    p.Fill(RoundRect({s / 2, s * 0.38f}, {s * 0.34f, s * 0.08f}, s * 0.04f), Rgb(250, 120, 100));
    p.Fill(RoundRect({s / 2, s * 0.58f}, {s * 0.06f, s * 0.3f}, s * 0.02f), kGold);
  });
  common.sprites["Icon_Video"] = Icon(64, [](Painter& p, float s) {
    p.Fill(RoundRect({s / 2, s / 2}, {s * 0.4f, s * 0.3f}, s * 0.08f), Rgb(240, 90, 80));
    p.Fill(Polygon({{s * 0.42f, s * 0.36f}, {s * 0.64f, s * 0.5f}, {s * 0.42f, s * 0.64f}}), kWhite);
  });
  common.sprites["Icon_Bomb"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Circle({s * 0.45f, s * 0.58f}, s * 0.3f), Rgb(50, 50, 60));
    p.Fill(Segment({s * 0.62f, s * 0.34f}, {s * 0.76f, s * 0.2f}, s * 0.04f), Rgb(150, 110, 70));
    p.Fill(Star({s * 0.8f, s * 0.16f}, s * 0.1f, s * 0.04f, 6), Rgb(255, 160, 40));
    p.Fill(Circle({s * 0.36f, s * 0.48f}, s * 0.06f), Rgb(120, 120, 140));
  });
  common.sprites["Icon_Boost"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Polygon({{s * 0.56f, s * 0.08f}, {s * 0.24f, s * 0.56f}, {s * 0.46f, s * 0.56f}, {s * 0.4f, s * 0.92f},
                    {s * 0.76f, s * 0.42f}, {s * 0.54f, s * 0.42f}}),
           Vertical(Rgb(255, 240, 120), Rgb(255, 170, 30), s * 0.08f, s * 0.92f));
  });
  // A shopping bag with a coin on it (a plain bag reads as a padlock).
  common.sprites["Icon_Shop"] = Icon(64, [](Painter& p, float s) {
    // The handle is a full loop reaching down to 0.44. The bag starts at 0.36 and covers its lower
    // end, so the order counts.
    p.Fill(Outline(RoundRect({s / 2, s * 0.3f}, {s * 0.13f, s * 0.14f}, s * 0.13f), s * 0.035f), Rgb(150, 96, 56));
    p.Fill(Polygon({{s * 0.24f, s * 0.36f}, {s * 0.76f, s * 0.36f}, {s * 0.84f, s * 0.88f}, {s * 0.16f, s * 0.88f}}),
           Vertical(Rgb(255, 120, 90), Rgb(220, 70, 60), s * 0.36f, s * 0.88f));
    p.Fill(Circle({s / 2, s * 0.63f}, s * 0.15f), kGold);
    p.Fill(Outline(Circle({s / 2, s * 0.63f}, s * 0.09f), s * 0.025f), Rgb(200, 130, 20));
  });
  common.sprites["Icon_Battle"] = Icon(64, [](Painter& p, float s) {
    sl::Rgba8 c = Rgb(200, 205, 215);
    p.Fill(Segment({s * 0.2f, s * 0.2f}, {s * 0.78f, s * 0.78f}, s * 0.05f), c);
    p.Fill(Segment({s * 0.8f, s * 0.2f}, {s * 0.22f, s * 0.78f}, s * 0.05f), c);
    p.Fill(Segment({s * 0.62f, s * 0.76f}, {s * 0.8f, s * 0.62f}, s * 0.05f), Rgb(150, 96, 56));
    p.Fill(Segment({s * 0.38f, s * 0.76f}, {s * 0.2f, s * 0.62f}, s * 0.05f), Rgb(150, 96, 56));
  });
  common.sprites["Icon_Equip"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Polygon({{s * 0.5f, s * 0.12f}, {s * 0.82f, s * 0.24f}, {s * 0.76f, s * 0.62f}, {s * 0.5f, s * 0.88f},
                    {s * 0.24f, s * 0.62f}, {s * 0.18f, s * 0.24f}}),
           Vertical(Rgb(120, 170, 250), Rgb(50, 100, 200), s * 0.12f, s * 0.88f));
    p.Fill(Star({s / 2, s * 0.46f}, s * 0.16f, s * 0.07f, 5), kWhite);
  });
  common.sprites["Icon_Star"] = Icon(64, [](Painter& p, float s) { p.Fill(Star({s / 2, s * 0.54f}, s * 0.44f, s * 0.19f, 5), kGold); });
  common.sprites["Icon_Spinner"] = Icon(64, [](Painter& p, float s) {
    // The polygon keeps the ring from straight up, clockwise through right and down, to the lower
    // left: 225 of 360 degrees. The open part is what makes a turn of the icon visible.
    p.Fill(Intersect(Outline(Circle({s / 2, s / 2}, s * 0.36f), s * 0.07f),
                     Polygon({{s / 2, s / 2}, {s / 2, -s}, {2 * s, -s}, {2 * s, 2 * s}, {-s, 2 * s}})),
           kWhite);
  });
  common.sprites["Icon_Tip"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Circle({s / 2, s / 2}, s * 0.45f), kGold);
    p.Fill(RoundRect({s / 2, s * 0.42f}, {s * 0.06f, s * 0.18f}, s * 0.05f), kWhite);
    p.Fill(Circle({s / 2, s * 0.74f}, s * 0.06f), kWhite);
  });
  // The navigation bar: a top band with a gold rim under it, a bottom band
  // with the rim on top, and the raised plate behind the selected tab.
  common.sprites["Bar_Top"] = Icon(64, [](Painter& p, float s) {
    // Radius 0 keeps the corners square. The gradient ends at s - 6, where the gold rim begins.
    p.Fill(RoundRect({s / 2, s / 2}, {s / 2, s / 2}, 0), Vertical(Rgb(26, 34, 62, 235), Rgb(44, 58, 98, 235), 0, s - 6));
    p.Fill(RoundRect({s / 2, s - 3}, {s / 2, 3}, 0), Rgb(214, 160, 60));
  });
  // The bottom border of 10 takes in the whole six-pixel rim, so the rim keeps its thickness when
  // the bar is stretched.
  common.borders["Bar_Top"] = {4, 10, 4, 4};
  common.sprites["Bar_Tab"] = Icon(64, [](Painter& p, float s) {
    p.Fill(RoundRect({s / 2, s / 2}, {s / 2, s / 2}, 0), Vertical(Rgb(44, 58, 98, 240), Rgb(22, 28, 52, 240), 6, s));
    p.Fill(RoundRect({s / 2, 3}, {s / 2, 3}, 0), Rgb(214, 160, 60));
  });
  // The mirror case of Bar_Top: the rim is on the upper edge, so here the fourth value, the top,
  // is the 10.
  common.borders["Bar_Tab"] = {4, 4, 4, 10};
  common.sprites["Tab_Select"] = Icon(96, [](Painter& p, float s) {
    p.Fill(RoundRect({s / 2, s / 2}, {s / 2 - 1, s / 2 - 1}, 24), Rgb(150, 90, 30));
    p.Fill(RoundRect({s / 2, s / 2}, {s / 2 - 5, s / 2 - 5}, 20), Vertical(Rgb(255, 214, 100), Rgb(238, 146, 40), 5, s - 5));
    // The gloss ends at about row 26, within the top border of 30, so it isn't stretched with the
    // plate's height.
    p.Fill(RoundRect({s / 2, s * 0.2f}, {s / 2 - 14, s * 0.07f}, s * 0.06f), Rgb(255, 255, 255, 80));
  });
  common.borders["Tab_Select"] = {30, 30, 30, 30};
  all.push_back(std::move(common));

  Atlas game{"Game", {}, {}};
  // Road-slot pips: a lit gold dot for a slot in use, a hollow ring for a free one.
  game.sprites["Mark_a"] = Icon(24, [](Painter& p, float s) {
    p.Fill(Circle({s / 2, s / 2}, s * 0.44f), Rgb(90, 50, 0));
    p.Fill(Circle({s / 2, s / 2}, s * 0.36f), Vertical(Rgb(255, 240, 140), Rgb(255, 176, 20), s * 0.14f, s * 0.86f));
  });
  game.sprites["Mark_b"] = Icon(24, [](Painter& p, float s) {
    p.Fill(Circle({s / 2, s / 2}, s * 0.44f), Rgb(10, 12, 20, 200));
    p.Fill(Outline(Circle({s / 2, s / 2}, s * 0.3f), s * 0.07f), Rgb(200, 206, 220));
  });
  // Owner emblems, one shape per colour index so that owners differ by more
  // than colour: white with a dark rim, tinted with the owner's colour where
  // they are shown. 0 circle, 1 triangle, 2 bar (neutral), 3 square, 4 star.
  auto emblem = [](auto shape) {
    // The argument is a function from the side to a shape, copied into the callback and called for
    // each pass. The wide outline lies under the white fill and the narrower one over it, so where
    // the white covers the rim a thinner dark line is drawn again. New emblems only have to supply
    // the shape.
    return Icon(40, [shape](Painter& p, float s) {
      p.Fill(Outline(shape(s), s * 0.06f), Rgb(20, 24, 40));
      p.Fill(shape(s), kWhite);
      p.Fill(Outline(shape(s), s * 0.035f), Rgb(20, 24, 40));
    });
  };
  game.sprites["Emblem_0"] = emblem([](float s) { return Circle({s / 2, s / 2}, s * 0.34f); });
  game.sprites["Emblem_1"] = emblem([](float s) {
    return Polygon({{s / 2, s * 0.1f}, {s * 0.9f, s * 0.84f}, {s * 0.1f, s * 0.84f}});
  });
  game.sprites["Emblem_2"] = emblem([](float s) { return RoundRect({s / 2, s / 2}, {s * 0.38f, s * 0.13f}, s * 0.06f); });
  game.sprites["Emblem_3"] = emblem([](float s) { return RoundRect({s / 2, s / 2}, {s * 0.36f, s * 0.36f}, s * 0.02f); });
  game.sprites["Emblem_4"] = emblem([](float s) { return Star({s / 2, s * 0.53f}, s * 0.44f, s * 0.2f, 5); });
  // The troop-share bar: long pills drawn at the bar's own proportions,
  // since a filled image is stretched, not sliced.
  game.sprites["Share_Blue"] = Bar(512, 26, Rgb(70, 140, 240));
  // Neither share bar gets a borders entry. Adding one would mark it as a nine-slice sprite.
  game.sprites["Share_Red"] = Bar(512, 26, Rgb(230, 80, 70));
  // The tower read-out's backing (shown whole) and the HUD's pills (sliced):
  // near-black with a light rim, readable over every backdrop.
  game.sprites["Info_Bg"] = [] {
    // Built by a lambda called on the spot because the canvas is not square, which Icon requires.
    // The rim's corner ends at 1 + 20 = 21 and the fill's at 3 + 18 = 21, just inside the border
    // of 22.
    sl::Bitmap b(96, 80);
    Painter p(b);
    p.Fill(RoundRect({48, 40}, {47, 39}, 20), Rgb(240, 244, 255, 150));
    p.Fill(RoundRect({48, 40}, {45, 37}, 18), Vertical(Rgb(30, 36, 56, 235), Rgb(14, 18, 30, 235), 3, 77));
    return b;
  }();
  game.borders["Info_Bg"] = {22, 22, 22, 22};
  // A dark round face for the HUD's buttons.
  game.sprites["Btn_Round"] = Icon(112, [](Painter& p, float s) {
    p.Fill(Circle({s / 2, s / 2}, s / 2 - 1), Rgb(240, 244, 255, 170));
    p.Fill(Circle({s / 2, s / 2}, s / 2 - 4), Vertical(Rgb(52, 62, 92, 240), Rgb(20, 24, 40, 240), 4, s - 4));
    // The gloss is the overlap of the face, drawn in a little, with a disc centred near the top
    // edge. That disc ends at 0.53 of the height, so the highlight covers the upper half and has a
    // curved lower edge.
    p.Fill(Intersect(Circle({s / 2, s / 2}, s / 2 - 8), Circle({s / 2, s * 0.05f}, s * 0.48f)), Rgb(255, 255, 255, 40));
  });
  // The result screen's title ribbons: gold for a win, slate for a loss.
  auto ribbon = [](sl::Rgba8 c) {
    // The shapes below use fixed pixel positions for this 320x96 canvas, with 160 as the middle.
    // Changing the size means changing them all.
    sl::Bitmap b(320, 96);
    Painter p(b);
    // Tails behind the body, notched at their outer ends.
    for (float side : {-1.0f, 1.0f}) {
      // The factor side mirrors the tail. On the left it runs from 60 out to 2 with its notch at
      // 24, on the right from 260 to 318 with the notch at 296. The body spans 28 to 292 and
      // covers the inner ends.
      float inner = 160 + side * 100, outer = 160 + side * 158;
      p.Fill(Polygon({{inner, 30}, {outer, 30}, {outer - side * 22, 61}, {outer, 92}, {inner, 92}}), Shade(c, 0.62f));
    }
    p.Fill(RoundRect({160, 44}, {132, 38}, 10), Shade(c, 0.7f));
    p.Fill(RoundRect({160, 42}, {130, 35}, 9), Vertical(Shade(c, 1.2f), c, 8, 76));
    p.Fill(RoundRect({160, 22}, {118, 8}, 6), Rgb(255, 255, 255, 70));
    return b;
  };
  game.sprites["Ribbon_Win"] = ribbon(Rgb(236, 150, 30));
  game.sprites["Ribbon_Lose"] = ribbon(Rgb(96, 110, 140));
  // Rays behind the win ribbon.
  game.sprites["Glow"] = Icon(256, [](Painter& p, float s) {
    P c{s / 2, s / 2};
    for (int i = 0; i < 12; ++i) {
      // Twelve rays start 30 degrees apart. Each is 0.22 radians wide, about 12.6 degrees, so the
      // gaps are wider than the rays. The triangles reach beyond the canvas and the circle cuts
      // them to a round outline.
      float a0 = i * 6.2831853f / 12, a1 = a0 + 0.22f;
      p.Fill(Intersect(Polygon({c, {c.x + std::cos(a0) * s, c.y + std::sin(a0) * s}, {c.x + std::cos(a1) * s, c.y + std::sin(a1) * s}}),
                       Circle(c, s / 2 - 2)),
             [c, s](P q) { return Rgb(255, 236, 150, static_cast<int>(std::clamp(1.0f - Len(q - c) / (s / 2), 0.0f, 1.0f) * 150)); });
    }
    // A soft core over the point where the rays meet. Its colour is worked out per point: alpha
    // 200 in the centre, 100 halfway, 0 at the rim. The clamp keeps the alpha from going negative
    // for points just past the radius.
    p.Fill(Circle(c, s * 0.2f), [c, s](P q) {
      return Rgb(255, 248, 200, static_cast<int>(std::clamp(1.0f - Len(q - c) / (s * 0.2f), 0.0f, 1.0f) * 200));
    });
  });
  game.sprites["Blood_Bg"] = Bar(64, 24, Rgb(230, 80, 70));
  game.sprites["Blood_Blue"] = Bar(64, 24, Rgb(70, 140, 240));
  game.borders["Blood_Bg"] = {11, 11, 11, 11};
  game.borders["Blood_Blue"] = {11, 11, 11, 11};
  all.push_back(std::move(game));

  Atlas equip{"Equip", {}, {}};
  equip.sprites["Bg_001c"] = Button(96, 56, Rgb(250, 185, 40));
  equip.sprites["Bg_001d"] = Button(96, 56, Rgb(150, 150, 160));
  equip.borders["Bg_001c"] = {22, 22, 22, 22};
  equip.borders["Bg_001d"] = {22, 22, 22, 22};
  equip.sprites["Bg_007a"] = Panel(96, Rgb(255, 236, 170), Rgb(240, 160, 20));
  equip.sprites["Bg_007b"] = Panel(96, Rgb(235, 235, 240), Rgb(150, 150, 165));
  equip.borders["Bg_007a"] = {30, 30, 30, 30};
  equip.borders["Bg_007b"] = {30, 30, 30, 30};
  equip.sprites["Movespeed_001"] = Icon(48, [](Painter& p, float s) {
    for (int k = 0; k < 2; ++k) {
      // The two arrowheads are the same outline shifted by 0.28 of the side. The first spans 0.16
      // to 0.48 and the second 0.44 to 0.76, so the tip of one reaches into the notch of the next.
      float x = s * (0.3f + k * 0.28f);
      p.Fill(Polygon({{x - s * 0.14f, s * 0.22f}, {x + s * 0.06f, s * 0.5f}, {x - s * 0.14f, s * 0.78f},
                      {x - s * 0.02f, s * 0.78f}, {x + s * 0.18f, s * 0.5f}, {x - s * 0.02f, s * 0.22f}}),
             Rgb(80, 190, 90));
    }
  });
  equip.sprites["Soldiers_001"] = Icon(48, [](Painter& p, float s) {
    p.Fill(Circle({s / 2, s * 0.34f}, s * 0.16f), Rgb(230, 80, 70));
    p.Fill(RoundRect({s / 2, s * 0.74f}, {s * 0.26f, s * 0.18f}, s * 0.14f), Rgb(230, 80, 70));
  });
  // The equipped mark: a green badge with a tick.
  equip.sprites["Mark_Equipped"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Circle({s / 2, s / 2}, s * 0.46f), Rgb(255, 255, 255));
    p.Fill(Circle({s / 2, s / 2}, s * 0.4f), Vertical(Rgb(120, 220, 110), Rgb(50, 160, 70), s * 0.1f, s * 0.9f));
    // The two strokes share the point (0.44, 0.66), so the tick has no gap at its corner.
    p.Fill(Union(Segment({s * 0.3f, s * 0.52f}, {s * 0.44f, s * 0.66f}, s * 0.06f),
                 Segment({s * 0.44f, s * 0.66f}, {s * 0.7f, s * 0.36f}, s * 0.06f)),
           kWhite);
  });
  // The preview stage behind the turning model: night blue with a lit floor.
  equip.sprites["Stage_Bg"] = Icon(96, [](Painter& p, float s) {
    p.Fill(RoundRect({s / 2, s / 2}, {s / 2 - 1, s / 2 - 1}, 22), Rgb(26, 34, 56));
    p.Fill(RoundRect({s / 2, s / 2}, {s / 2 - 5, s / 2 - 5}, 18), Vertical(Rgb(70, 96, 150), Rgb(36, 48, 80), 5, s - 5));
  });
  equip.borders["Stage_Bg"] = {30, 30, 30, 30};
  all.push_back(std::move(equip));

  Atlas setting{"Setting", {}, {}};
  setting.sprites["Music_001a"] = Toggle(72, true, Note);
  setting.sprites["Music_001b"] = Toggle(72, false, Note);
  setting.sprites["Sound_001a"] = Toggle(72, true, [](Painter& p, float s, sl::Rgba8 c) { Speaker(p, s, c, true); });
  // The off version leaves out the sound waves as well as getting the slash from Toggle. The
  // phone's pair does the same, while the music and palette pairs keep one glyph for both states.
  setting.sprites["Sound_001b"] = Toggle(72, false, [](Painter& p, float s, sl::Rgba8 c) { Speaker(p, s, c, false); });
  setting.sprites["Vibrate_001a"] = Toggle(72, true, [](Painter& p, float s, sl::Rgba8 c) { Phone(p, s, c, true); });
  // The colour-blind palette: four swatches of distinct shape, as the owner emblems.
  auto swatches = [](Painter& p, float s, sl::Rgba8 c) {
    // Circle, triangle, square and star match emblems 0, 1, 3 and 4; the neutral bar has no
    // swatch. If an owner's emblem changes shape, change its swatch too.
    p.Fill(Circle({s * 0.34f, s * 0.34f}, s * 0.12f), c);
    p.Fill(Polygon({{s * 0.66f, s * 0.2f}, {s * 0.8f, s * 0.46f}, {s * 0.52f, s * 0.46f}}), c);
    p.Fill(RoundRect({s * 0.34f, s * 0.66f}, {s * 0.11f, s * 0.11f}, s * 0.02f), c);
    p.Fill(Star({s * 0.66f, s * 0.67f}, s * 0.15f, s * 0.07f, 5), c);
  };
  setting.sprites["Palette_001a"] = Toggle(72, true, swatches);
  setting.sprites["Palette_001b"] = Toggle(72, false, swatches);
  setting.sprites["Vibrate_001b"] = Toggle(72, false, [](Painter& p, float s, sl::Rgba8 c) { Phone(p, s, c, false); });
  all.push_back(std::move(setting));

  Atlas rate{"Rate", {}, {}};
  rate.sprites["Star_001a"] = Icon(64, [](Painter& p, float s) {
    // The rim is simply a larger, darker star under the lighter one. Both versions use the same
    // geometry, so a lit and an unlit star line up when one replaces the other.
    p.Fill(Star({s / 2, s * 0.54f}, s * 0.46f, s * 0.2f, 5), Rgb(214, 142, 18));
    p.Fill(Star({s / 2, s * 0.54f}, s * 0.4f, s * 0.17f, 5), Vertical(Rgb(255, 236, 120), kGold, 0, s));
  });
  rate.sprites["Star_001b"] = Icon(64, [](Painter& p, float s) {
    p.Fill(Star({s / 2, s * 0.54f}, s * 0.46f, s * 0.2f, 5), Rgb(120, 120, 120));
    p.Fill(Star({s / 2, s * 0.54f}, s * 0.4f, s * 0.17f, 5), Rgb(190, 190, 190));
  });
  all.push_back(std::move(rate));

  Atlas pvp{"PVP", {}, {}};
  pvp.sprites["Card_Bg_001"] = Panel(96, Rgb(120, 170, 250), Rgb(40, 80, 160));
  pvp.sprites["Card_Bg_002"] = Panel(96, Rgb(255, 226, 120), Rgb(230, 130, 20));
  pvp.borders["Card_Bg_001"] = {30, 30, 30, 30};
  pvp.borders["Card_Bg_002"] = {30, 30, 30, 30};
  pvp.sprites["VS"] = Icon(96, [](Painter& p, float s) {
    p.Fill(Star({s / 2, s / 2}, s * 0.48f, s * 0.3f, 10), Rgb(230, 80, 70));
    p.Fill(Union(Polygon({{s * 0.18f, s * 0.34f}, {s * 0.27f, s * 0.34f}, {s * 0.34f, s * 0.56f}, {s * 0.41f, s * 0.34f},
                          {s * 0.5f, s * 0.34f}, {s * 0.38f, s * 0.68f}, {s * 0.3f, s * 0.68f}}),
                 // The S: three bars joined by a left and a right upright.
                 Union(Union(Segment({s * 0.78f, s * 0.37f}, {s * 0.58f, s * 0.37f}, s * 0.045f),
                             Segment({s * 0.58f, s * 0.37f}, {s * 0.58f, s * 0.51f}, s * 0.045f)),
                       Union(Union(Segment({s * 0.58f, s * 0.51f}, {s * 0.76f, s * 0.51f}, s * 0.045f),
                                   Segment({s * 0.76f, s * 0.51f}, {s * 0.76f, s * 0.65f}, s * 0.045f)),
                             Segment({s * 0.76f, s * 0.65f}, {s * 0.56f, s * 0.65f}, s * 0.045f)))),
           kWhite);
  });
  // The wheel's highlight: a glowing gold frame laid over the chosen card.
  pvp.sprites["Card_Frame"] = Icon(96, [](Painter& p, float s) {
    Shape outer = RoundRect({s / 2, s / 2}, {s / 2 - 1, s / 2 - 1}, 24);
    // Two nested frames: a half-transparent glow from 1 to 14 pixels in, and a solid band from 4
    // to 10 on top of it. The middle is cut out of both, so the card beneath stays visible. The
    // innermost curve ends at 13 + 14 = 27, inside the border of 32.
    p.Fill(Subtract(outer, RoundRect({s / 2, s / 2}, {s / 2 - 13, s / 2 - 13}, 14)), Rgb(255, 150, 20, 120));
    p.Fill(Subtract(RoundRect({s / 2, s / 2}, {s / 2 - 4, s / 2 - 4}, 21), RoundRect({s / 2, s / 2}, {s / 2 - 10, s / 2 - 10}, 16)),
           Vertical(Rgb(255, 250, 190), Rgb(255, 190, 40), 0, s));
  });
  pvp.borders["Card_Frame"] = {32, 32, 32, 32};
  // The match banner: a red ribbon with folded ends.
  pvp.sprites["Banner"] = Icon(128, [](Painter& p, float s) {
    p.Fill(Polygon({{0, s * 0.34f}, {s * 0.2f, s * 0.34f}, {s * 0.2f, s * 0.78f}, {0, s * 0.78f}, {s * 0.08f, s * 0.56f}}), Rgb(150, 40, 40));
    p.Fill(Polygon({{s, s * 0.34f}, {s * 0.8f, s * 0.34f}, {s * 0.8f, s * 0.78f}, {s, s * 0.78f}, {s * 0.92f, s * 0.56f}}), Rgb(150, 40, 40));
    p.Fill(RoundRect({s / 2, s * 0.48f}, {s * 0.38f, s * 0.24f}, 8), Vertical(Rgb(240, 90, 70), Rgb(190, 50, 45), s * 0.24f, s * 0.72f));
    p.Fill(RoundRect({s / 2, s * 0.32f}, {s * 0.34f, s * 0.04f}, 3), Rgb(255, 255, 255, 60));
  });
  // At 128 pixels the folded tails end at about 26 and the body's rounded corners at about 24, so
  // 40 on the left and right keeps them unstretched when the banner gets wider.
  pvp.borders["Banner"] = {40, 40, 40, 40};
  // Rank list rows: the neighbours' and the player's own.
  pvp.sprites["Rank_Row"] = Panel(64, Rgb(250, 238, 214), Rgb(200, 170, 130));
  pvp.sprites["Rank_Self"] = Panel(64, Rgb(190, 225, 255), Rgb(60, 130, 230));
  // The smaller panel has the same corner of 23 pixels as the large ones, so 24 is the least that
  // holds it. That leaves 16 pixels in the middle.
  pvp.borders["Rank_Row"] = {24, 24, 24, 24};
  pvp.borders["Rank_Self"] = {24, 24, 24, 24};
  all.push_back(std::move(pvp));

  Atlas head{"Head", {}, {}};
  // Names count from 1, while Head takes an index from 0: Head_001 is drawn from index 0 and
  // Head_016 from 15.
  for (int i = 1; i <= 16; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "Head_%03d", i);
    head.sprites[n] = Head(96, i - 1);
  }
  // The ring round the head in use.
  head.sprites["Head_Select"] = Icon(112, [](Painter& p, float s) {
    // The ring's radius is 0.44 * 112, about 49 pixels. Half a head is 48, so at the same scale
    // the ring runs just outside the sides of the portrait.
    p.Fill(Outline(Circle({s / 2, s / 2}, s * 0.44f), s * 0.05f), Rgb(214, 142, 18));
    p.Fill(Outline(Circle({s / 2, s / 2}, s * 0.44f), s * 0.03f), Vertical(Rgb(255, 236, 120), kGold, 0, s));
  });
  // Covers a head not owned yet.
  head.sprites["Head_Mask"] = Icon(96, [](Painter& p, float s) {
    // The disc is partly transparent, so the head can still be made out beneath it. The lock is
    // drawn opaque on top, its shackle first so that the body covers the lower end.
    p.Fill(Circle({s / 2, s / 2}, s * 0.47f), Rgb(20, 20, 30, 150));
    p.Fill(Outline(RoundRect({s / 2, s * 0.4f}, {s * 0.11f, s * 0.13f}, s * 0.11f), s * 0.035f), Rgb(230, 230, 235));
    p.Fill(RoundRect({s / 2, s * 0.58f}, {s * 0.17f, s * 0.13f}, s * 0.035f), Rgb(230, 230, 235));
    p.Fill(Circle({s / 2, s * 0.57f}, s * 0.035f), Rgb(40, 40, 50));
  });
  all.push_back(std::move(head));

  Atlas player{"Player", {}, {}};
  // The limit of six matches the kinds in Soldier and Tank. Both take i % 6, so a seventh would
  // repeat the first picture under a new name.
  for (int i = 1; i <= 6; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "Player_%03d", i);
    player.sprites[n] = Soldier(96, i - 1);
    // The buffer can be used again because the map has already copied the first name into its own
    // key.
    std::snprintf(n, sizeof n, "Tank_%03d", i);
    player.sprites[n] = Tank(96, i - 1);
  }
  all.push_back(std::move(player));

  Atlas scene{"Scene", {}, {}};
  // Scene indexes its colour tables directly, so this limit may not go above their four entries.
  for (int i = 1; i <= 4; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "Scene_%03d", i);
    scene.sprites[n] = Scene(256, 144, i - 1);
  }
  all.push_back(std::move(scene));
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: spritegen OUT_DIR\n");
    return 2;
  }
  fs::path out = argv[1];
  // The whole set is drawn before the first folder is touched. The list is a temporary that lives
  // until the loop ends, so the references into it stay valid.
  for (Atlas& a : BuildAll()) {
    fs::path dir = out / a.name;
    // Also creates OUT_DIR itself when needed, and accepts a folder that already exists.
    fs::create_directories(dir);
    // Clears the previous run's sprites, so one that was renamed or dropped doesn't linger. This
    // removes every .png directly in the folder, whoever put it there, so nothing hand-made should
    // be kept here under that extension. Subfolders and other files are left alone.
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".png") fs::remove(entry.path());
    // The first sprite that can't be written ends the run with code 1. Atlases finished earlier
    // stay on disk, and this folder keeps whatever borders.json it had, since that file is written
    // only after all its sprites.
    for (auto& [name, bmp] : a.sprites)
      if (!bmp.SavePng(dir / (name + ".png"))) {
        std::fprintf(stderr, "spritegen: cannot write %s\n", (dir / (name + ".png")).string().c_str());
        return 1;
      }
    // Started as an object so that an atlas without sliced sprites, such as Setting, gets {} and
    // not null.
    sl::Json borders = sl::Json::object();
    // The order left, bottom, right, top is the whole format: the numbers are stored without
    // labels, so a reader of the file depends on it.
    for (auto& [name, b] : a.borders) borders[name] = {b[0], b[1], b[2], b[3]};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // Names come out of the map sorted, which keeps the text the same from run to run.
    std::ofstream(dir / "borders.json") << borders.dump(2) << "\n";
    std::printf("%s: %zu sprites\n", a.name.c_str(), a.sprites.size());
  }
  return 0;
}
