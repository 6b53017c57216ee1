// The arsenal's pictures: an icon per gun, sight and bullet (side views in the colours of their
// models, each part with a dark rim so it reads on any panel), the three property icons, the
// lock, the equipped badge and the selection frame (nine-slice).
#include "pictures.h"

#include <cmath>
#include <string>
#include <vector>

namespace make_textures {
namespace {

const Rgba kRim = Rgb255(14, 16, 22, 0.9f);
const Rgba kWhite(1);

// A filled part with its rim.
void Part(Canvas& c, const Shape& s, Rgba colour, float rim = 2.5f) {
  // A shape gives the signed distance to its edge, negative inside, so subtracting `rim` grows it
  // outwards. With 2.5, a point 2 pixels outside gets -0.5 and is painted. The colour then covers
  // all but that outer band. A later part also paints its rim over earlier ones, so the order of
  // Part calls sets what lies in front.
  c.Fill([s, rim](glm::vec2 p) { return s(p) - rim; }, kRim);
  c.Fill(s, colour);
}

// Takes the centre and half sizes: Box(128, 84, 7, 11) covers x 121 to 135 and y 73 to 95.
Shape Box(float cx, float cy, float hw, float hh, float r = 2) { return shape::RoundedBox({cx, cy}, {hw, hh}, r); }

// Scales the colour but keeps its opacity. Factors above 1 lighten, as in the 1.2 used by Scope.
Rgba Shade(Rgba colour, float factor) { return Rgba(glm::vec3(colour) * factor, colour.w); }

// ---- rifles (256 × 128, muzzle to the right)

struct RifleLook {
  // The pictures below give the first four members by position, so their order matters; the flags
  // are set by name.
  Rgba furniture;
  Rgba metal;
  float barrelEnd;     // x of the muzzle
  float muzzleHalf;    // half height of the muzzle brake
  bool suppressor = false;
  bool bipod = false;
  bool thumbhole = false;
  bool cheekRest = false;
};

// Paints from back to front, with y growing downwards. The stock and body stay fixed, and the
// barrel, muzzle, bipod and suppressor are placed from barrelEnd.
Canvas Rifle(const RifleLook& look) {
  Canvas c(256, 128);
  Shape stock = shape::Polygon({{10, 52}, {34, 56}, {98, 62}, {98, 78}, {62, 84}, {38, 102}, {10, 104}});
  // Cut before Part draws the stock, so the rim follows the edge of the hole as well and narrows
  // the opening.
  if (look.thumbhole) stock = shape::Subtract(stock, shape::Circle({72, 76}, 6));
  if (look.bipod) {
    // A barrel end of 236 puts the hinge at 166 and the feet at 152 and 180. The legs are drawn
    // first so that the barrel and furniture cover their upper ends.
    const float hinge = look.barrelEnd - 70;
    Part(c, shape::Segment({hinge, 72}, {hinge - 14, 110}, 2.5f), look.metal);
    Part(c, shape::Segment({hinge, 72}, {hinge + 14, 110}, 2.5f), look.metal);
    Part(c, Box(hinge, 71, 4, 4), look.metal);
  }
  constexpr float kBarrelStart = 130;
  // Turns the two ends into a centre and half width: an end of 206 gives 168 and 38, which spans
  // 130 to 206.
  Part(c, Box((kBarrelStart + look.barrelEnd) * 0.5f, 60, (look.barrelEnd - kBarrelStart) * 0.5f, 3.5f, 1.5f), look.metal);
  Part(c, stock, look.furniture);
  if (look.cheekRest) Part(c, Box(54, 51, 18, 4), look.furniture);
  Part(c, shape::Polygon({{90, 72}, {104, 72}, {100, 102}, {86, 102}}), look.furniture);
  Part(c, shape::Ring({112, 84}, 8, 2), look.metal);
  Part(c, Box(128, 84, 7, 11), look.metal);
  Part(c, Box(122, 62, 28, 9), look.metal);
  Part(c, Box(172, 68, 30, 6), look.furniture);
  Part(c, shape::Segment({110, 58}, {104, 46}, 2.5f), look.metal);
  Part(c, shape::Circle({103, 44}, 4.5f), look.metal);
  Part(c, Box(look.barrelEnd - 6, 60, 6, look.muzzleHalf), Shade(look.metal, 0.85f));
  // Lies over the rear of the muzzle brake. With a barrel end of 222 it covers 190 to 218, and the
  // last 4 pixels of the brake stay visible.
  if (look.suppressor) Part(c, Box(look.barrelEnd - 18, 60, 14, 7, 3), Shade(look.metal, 0.7f));
  return c;
}

// ---- sights (256 × 128, objective to the right)

struct ScopeLook {
  Rgba tube;
  Rgba band;
  float tubeHalf;
  float bellHalf;
  bool sunshade = false;
  bool rangeFinder = false;
};

Canvas Scope(const ScopeLook& look) {
  Canvas c(256, 128);
  Part(c, Box(92, 88, 8, 14), look.tube);
  Part(c, Box(160, 88, 8, 14), look.tube);
  Part(c, Box(128, 104, 80, 5), Shade(look.tube, 0.8f));
  Part(c, Box(128, 64, 74, look.tubeHalf), look.tube);
  // The narrower end piece, 4 pixels less than the bell on each side. A bellHalf of 17 gives y 51
  // to 77 at its outer edge; it widens outwards only while bellHalf exceeds tubeHalf by more than
  // 4.
  Part(c, shape::Polygon({{46, 64 - look.tubeHalf}, {22, 64 - look.bellHalf + 4}, {22, 64 + look.bellHalf - 4},
                          {46, 64 + look.tubeHalf}}),
       look.tube);
  Part(c, shape::Polygon({{196, 64 - look.tubeHalf}, {226, 64 - look.bellHalf}, {226, 64 + look.bellHalf},
                          {196, 64 + look.tubeHalf}}),
       look.tube);
  // Starts at x 226, where the bell ends, with the same half height, so it continues the bell's
  // outline to x 250.
  if (look.sunshade) Part(c, Box(238, 64, 12, look.bellHalf, 2), Shade(look.tube, 0.8f));
  Part(c, Box(196, 64, 3, look.tubeHalf + 1, 1), look.band);
  // Placed from the top of the tube so that it overlaps by one pixel at any thickness: a tubeHalf
  // of 11 puts its lower edge at y 54 and the tube's top at 53.
  Part(c, Box(128, 64 - look.tubeHalf - 7, 9, 8), look.tube);
  Part(c, shape::Circle({128, 64}, 8), Shade(look.tube, 1.2f));
  if (look.rangeFinder) {
    Part(c, Box(150, 64 - look.tubeHalf - 10, 26, 9), look.tube);
    Part(c, shape::Circle({176, 64 - look.tubeHalf - 10}, 5), look.band);
  }
  return c;
}

// ---- bullets (128 × 256, tip up)

struct BulletLook {
  Rgba casing;
  Rgba head;
  float headLength;     // from the case mouth to the tip
  Rgba tip{0};           // a polymer tip when not clear
};

// Builds a closed outline, up the left side and down the right, centred on x 64, the middle of the
// bullet canvas. The half width is radius times sqrt(1 - t), full at the base and zero at the tip;
// with a radius of 21 it is 10.5 at three quarters of the length.
Shape Ogive(float baseY, float length, float radius) {
  std::vector<glm::vec2> head;
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.0f;
    head.emplace_back(64.0f - radius * std::sqrt(1.0f - t), baseY - length * t);
  }
  for (int i = 16; i >= 0; --i) {
    const float t = static_cast<float>(i) / 16.0f;
    head.emplace_back(64.0f + radius * std::sqrt(1.0f - t), baseY - length * t);
  }
  return shape::Polygon(head);
}

Canvas Bullet(const BulletLook& look) {
  Canvas c(128, 256);
  const float mouth = 118;
  // The base sits 4 pixels below the case mouth and is painted before the casing, which hides the
  // joint. A headLength of 70 ends at y 52.
  Part(c, Ogive(mouth + 4, look.headLength, 21), look.head);
  // Covers the last 38 percent of the head and ends at the same point. For a length of 100 it runs
  // from y 60 to y 22.
  if (look.tip.w > 0) Part(c, Ogive(mouth + 4 - look.headLength * 0.62f, look.headLength * 0.38f, 9), look.tip);
  Part(c, Box(64, 176, 24, 58, 4), look.casing);
  Part(c, Box(64, 238, 27, 6, 2), Shade(look.casing, 0.85f));
  c.Fill(Box(54, 170, 4, 48, 3), Rgba(1, 1, 1, 0.25f));   // a highlight down the case
  return c;
}

// ---- property icons, lock, badge, frame (128 × 128 unless said)

Canvas PowerIcon() {
  Canvas c(128, 128);
  Part(c, shape::Polygon({{74, 8}, {30, 72}, {60, 72}, {48, 120}, {98, 50}, {68, 50}, {84, 8}}), Rgb255(255, 190, 40));
  return c;
}

Canvas ZoomIcon() {
  Canvas c(128, 128);
  // The handle comes first so that the ring covers its inner end.
  Part(c, shape::Segment({80, 80}, {114, 114}, 9), Rgb255(120, 190, 255));
  Part(c, shape::Ring({54, 54}, 36, 8), Rgb255(120, 190, 255));
  c.Fill(shape::Segment({40, 54}, {68, 54}, 4), Rgb255(120, 190, 255));
  c.Fill(shape::Segment({54, 40}, {54, 68}, 4), Rgb255(120, 190, 255));
  return c;
}

Canvas WindIcon() {
  Canvas c(128, 128);
  const Rgba colour = Rgb255(150, 235, 225);
  Part(c, shape::Segment({12, 42}, {88, 42}, 6), colour);
  Part(c, shape::Ring({88, 30}, 12, 6), colour);
  Part(c, shape::Segment({24, 68}, {108, 68}, 6), colour);
  Part(c, shape::Segment({12, 94}, {78, 94}, 6), colour);
  Part(c, shape::Ring({78, 106}, 12, 6), colour);
  // The rings' open halves would overlap the strokes: cut the inner sides away.
  c.Fill(Box(74, 24, 14, 8, 0), Rgba(0));
  return c;
}

Canvas Lock() {
  Canvas c(128, 128);
  // The box cuts away the ring from y 52 down, which is where the body's top edge lies, so the arc
  // ends at the body.
  Part(c, shape::Subtract(shape::Ring({64, 50}, 28, 8), Box(64, 72, 40, 20, 0)), Rgb255(200, 205, 215), 3);
  Part(c, Box(64, 84, 40, 32, 8), Rgb255(255, 196, 38), 3);
  c.Fill(shape::Circle({64, 78}, 8), Rgb255(120, 80, 10));
  c.Fill(Box(64, 92, 4, 12, 2), Rgb255(120, 80, 10));
  return c;
}

Canvas EquippedBadge() {
  Canvas c(128, 128);
  Part(c, shape::Circle({64, 64}, 56), Rgb255(52, 190, 90), 4);
  c.Fill(shape::Union(shape::Segment({36, 66}, {56, 86}, 9), shape::Segment({56, 86}, {94, 44}, 9)), kWhite);
  return c;
}

Canvas SelectionFrame() {
  Canvas c(128, 128);
  // The inner box is 8 pixels smaller on each side, which leaves an even band around a clear
  // middle.
  c.Fill(shape::Subtract(shape::RoundedBox({64, 64}, {62, 62}, 26), shape::RoundedBox({64, 64}, {54, 54}, 20)), kWhite);
  return c;
}

}  // namespace

void MakeArsenalPictures(Output& out) {
  const Rgba walnut = Rgb255(150, 92, 50), olive = Rgb255(112, 122, 84), sand = Rgb255(176, 150, 104);
  const Rgba carbon = Rgb255(52, 54, 60), blued = Rgb255(92, 96, 108), steel = Rgb255(128, 132, 140);
  const Rgba brass = Rgb255(214, 170, 72), copper = Rgb255(196, 106, 64), red = Rgb255(170, 40, 34);

  out.Save(Rifle({walnut, blued, 206, 5}), "Textures/Arsenal/Rifle01");
  RifleLook ranger{olive, steel, 222, 5};
  ranger.suppressor = true;
  ranger.cheekRest = true;
  out.Save(Rifle(ranger), "Textures/Arsenal/Rifle02");
  RifleLook marksman{sand, blued, 236, 6};
  marksman.bipod = true;
  marksman.cheekRest = true;
  out.Save(Rifle(marksman), "Textures/Arsenal/Rifle03");
  RifleLook longshot{carbon, steel, 246, 8};
  longshot.thumbhole = true;
  out.Save(Rifle(longshot), "Textures/Arsenal/Rifle04");

  out.Save(Scope({blued, blued, 11, 17}), "Textures/Arsenal/Scope01");
  out.Save(Scope({steel, red, 12, 20}), "Textures/Arsenal/Scope02");
  ScopeLook eagle{blued, brass, 13, 23};
  eagle.sunshade = true;
  out.Save(Scope(eagle), "Textures/Arsenal/Scope03");
  ScopeLook hawkeye{carbon, copper, 14, 26};
  hawkeye.sunshade = true;
  hawkeye.rangeFinder = true;
  out.Save(Scope(hawkeye), "Textures/Arsenal/Scope04");

  out.Save(Bullet({brass, copper, 70}), "Textures/Arsenal/Bullet01");
  out.Save(Bullet({brass, blued, 78}), "Textures/Arsenal/Bullet02");
  out.Save(Bullet({brass, steel, 96}), "Textures/Arsenal/Bullet03");
  out.Save(Bullet({steel, copper, 100, Rgb255(40, 115, 235)}), "Textures/Arsenal/Bullet04");

  out.Save(PowerIcon(), "Textures/Arsenal/power");
  out.Save(ZoomIcon(), "Textures/Arsenal/zoom");
  out.Save(WindIcon(), "Textures/Arsenal/wind");
  out.Save(Lock(), "Textures/Arsenal/lock");
  out.Save(EquippedBadge(), "Textures/Arsenal/equipped");
  out.Save(SelectionFrame(), "Textures/Arsenal/frame");
  // The borders must contain the frame's rounded corners. The outer curve ends 28 pixels from the
  // picture's edge and the inner one 30, so the stretched strips hold only straight band. Changing
  // the radii or insets in SelectionFrame means checking this number.
  out.WriteText("Textures/Arsenal/frame.sprite.json", "{ \"border\": [30, 30, 30, 30] }\n");
}

}  // namespace make_textures
