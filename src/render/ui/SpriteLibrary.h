// The pictures behind Image sprites, by name. A name is looked up as
// <sprite folder>/<name>.png first, then among the built-in drawings:
//   "circle", "knob"      a filled disc
//   "ring", "spinner"     a ring (the spinner with a gap, for loading overlays)
//   "crosshair"           thin cross with a centre gap
//   "scope", "scope0".."scope7"   a black scope overlay with a round window
//                         and reticle; the digit picks one of eight looks
//                         (ScopePicture)
//   "panel", "button"     nine-slice panels and buttons (see nineSlice):
//                         a panel has a dark outline, a light rim and a body
//                         darker below; a button is lit from above with a
//                         darker lip; both white, to be tinted
//   "frame"               a rounded outline (nine-slice)
//   "tile"                a slate list tile with a light rim (nine-slice)
//   "pill", "bar"         a bar with round ends (nine-slice)
//   "gradient"            white at the top fading to clear at the bottom
//   "bloodedge", "hitmarker", "headmarker", "damagearrow"   the mission
//                         display's feedback (HudPictures)
//   "icon-NAME"           an icon of the icon font (IconFont::names)
//   anything GamePictures paints (rewards, badges, rifles, backdrops)
// Any other name has no picture (nullptr): the painter reports it and shows
// the "missing" checker.
// Names are plain file names (letters, digits, '_', '-', '.', no leading
// dot); anything else is refused, so a scene cannot reach outside the folder.
// CPU only; depends on PixelImage, Rect, ScopePicture, HudPictures, IconFont and
// GamePictures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <vector>

#include "platform/ui/Rect.h"
#include "render/ui/PixelImage.h"

namespace render {

// A rectangle of a picture in its texture coordinates (0..1, v down). Solid
// when every texel a linear filter reads inside it is the one opaque colour
// `color` (0xRRGGBBAA).
// Vignette when every texel read there is a scope's vignette alone
// (ScopePicture::vignette: black at its alpha for the distance), which a
// pass may work out instead of reading.
struct PicturePart {
  platform::Rect uv;
  bool solid = false;
  uint32_t color = 0;
  bool vignette = false;
  bool operator==(const PicturePart&) const = default;
};

// Beyond the ellipse of `radius` (a share of the picture's half size along
// each axis) every texel, and every texel a linear filter blends in there,
// is the one opaque colour `color` (0xRRGGBBAA): a scope's black surround.
// Radius 0 when no such ellipse lies inside the picture.
struct PlainEdge {
  float radius = 0;
  uint32_t color = 0;
};

// A nine-slice picture keeps `border` texels at each edge unstretched (the
// corners), each drawn `unitsPerTexel` canvas units big, but never more
// than half the drawn rectangle's shorter side; the middles stretch.
struct NineSlice {
  int border = 0;  // 0: not sliced
  float unitsPerTexel = 0.5f;
};

class SpriteLibrary {
 public:
  explicit SpriteLibrary(std::string spriteFolder = {});

  // The picture for a name, loaded or drawn once and kept; nullptr for a flat rectangle.
  const PixelImage* find(const std::string& name);
  static bool validName(std::string_view name);
  static bool drawBuiltIn(std::string_view name, PixelImage& out);
  static NineSlice nineSlice(std::string_view name);
  // How far out from the centre the named picture stays fully opaque, as a
  // share of its half size along each axis: every pixel beyond that ellipse
  // is solid, so whatever lies under it can go undrawn (a scope's black
  // ring). 0 when the picture has clear pixels out to its edges or there is
  // no picture. Allows for the texels a linear filter blends at the edge.
  float opaqueBeyond(const std::string& name);
  static float opaqueBeyond(const PixelImage& picture);
  // Where the named picture turns one plain opaque colour out to its edges,
  // so a pass that draws only inside can clear to that colour round it.
  PlainEdge plainBeyond(const std::string& name);
  static PlainEdge plainBeyond(const PixelImage& picture);
  // The parts of the named picture that are not wholly clear, so a big
  // picture that is mostly see-through (a scope's window) costs no pixels
  // where it shows nothing, and its solid stretches (the scope's black ring)
  // can be drawn as flat colour, without sampling or blending. One part over
  // the whole picture when nothing is clear or there is no picture; none
  // when all is clear. Allows for the texels a linear filter blends at each
  // edge.
  const std::vector<PicturePart>& shownParts(const std::string& name);
  static std::vector<PicturePart> shownParts(const PixelImage& picture);
  // The rest of a big picture: the parts where it is wholly clear, as
  // shownParts leaves them out (none for a small picture).
  const std::vector<PicturePart>& clearParts(const std::string& name);
  static std::vector<PicturePart> clearParts(const PixelImage& picture);
  // Problems met while loading (a damaged file), one line each, for the log.
  const std::string& problems() const { return problems_; }

 private:
  // The parts cut on a 64 x 64 grid: the clear ones, or all the others.
  static std::vector<PicturePart> cut(const PixelImage& picture, bool clear, bool& clearSomewhere,
                                      bool& solidSomewhere);
  std::string folder_;
  std::map<std::string, std::unique_ptr<PixelImage>, std::less<>> cache_;
  std::map<std::string, float, std::less<>> opaqueBeyond_;
  std::map<std::string, PlainEdge, std::less<>> plainBeyond_;
  std::map<std::string, std::vector<PicturePart>, std::less<>> shownParts_;
  std::map<std::string, std::vector<PicturePart>, std::less<>> clearParts_;
  std::string problems_;
};

}  // namespace render
