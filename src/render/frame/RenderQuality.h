// What the platform's quality levels mean to the renderer. The game asks
// for level 0 (low), 2 (medium) or 4 (high); levels between fall to the
// one below, levels out of range to the nearest end.
//   low:    3D view at 75% of the window's resolution, stretched back
//           without smoothing (a filtered copy costs the software
//           rasteriser a twentieth of the frame), no shadows, light worked
//           out per corner rather than per pixel, effects with a third of
//           their particles;
//   medium: full resolution, 512 shadow map laid round the view, light
//           per corner as at low quality but the sun's shadow tested per
//           pixel, two thirds of the particles;
//   high:   full resolution, 2048 shadow map, round parts (people, pipes)
//           and, where lamps are lit, everything lit per pixel; flat faces
//           under the sun and sky alone keep the light per corner, which is
//           exact for them and cost the software rasteriser about a quarter
//           of the frame when worked out again per pixel; every particle. No
//           multisampling: the software rasteriser offers only 4x, which
//           cost 37 MB (over the 200 MB the game may hold) and half the
//           frame rate. `samples` stays for drivers and tests that want it.
// The view's scale on a given window (viewScale): the player's render scale
// when one is chosen, else the quality's own, lowered on a window larger
// than kAutoWindowPixels so the view keeps the pixels it would have there:
// the software rasteriser pays per pixel, and a 1080p window would cost
// 2.25 times a 720p one.
// Depends on nothing.
#pragma once

namespace render {

struct RenderQuality {
  float resolutionScale = 1.0f;
  int shadowMapSize = 0;  // 0: no shadows
  float effectDetail = 1.0f;  // share of each effect's particles drawn
  int samples = 0;            // multisampling of the 3D view
  bool vertexLighting = false;  // light per corner, blended across faces (shadows still per pixel)
  // With vertexLighting: round parts, and every part while point lights
  // shine, lit per pixel all the same.
  bool roundPerPixel = false;
  bool smoothUpscale = true;    // a smaller 3D view is stretched with linear filtering

  // The window size up to which the automatic scale is the quality's own.
  static constexpr int kAutoWindowPixels = 1280 * 720;
  // The smallest render scale a player may choose.
  static constexpr float kSmallestScale = 0.25f;

  static RenderQuality forLevel(int level);
  // The 3D view's share of a window of width x height pixels: `chosen`
  // (clamped to kSmallestScale..1) when above 0, else automatic.
  static float viewScale(float qualityScale, float chosen, int width, int height);
};

}  // namespace render
