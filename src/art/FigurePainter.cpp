/*
 * Entry point that paints one clip frame. Paint sends the bubble and tap families to their own
 * functions and returns; for the rest it builds a look and a pose and hands both to a temporary
 * Rig. Each path cleans the phase first, because clamping alone would let a NaN through.
 */
#include "art/FigurePainter.h"

#include <algorithm>
#include <cmath>

#include "art/FigureLook.h"
#include "art/FigurePose.h"
#include "art/FigureRig.h"
#include "art/Geometry.h"
#include "art/Motifs.h"
#include "art/Palette.h"

// A figure's body clips go through its look, its pose and the rig; the bubble and the tapping
// hand are painted directly.
namespace art {
namespace {

using namespace geo;
using namespace figure;
using namespace palette;

void PaintBubble(Painter& p, const Figure& f) {
  float phase = std::isnan(f.phase) ? 0.0f : Clamp01(f.phase);
  Rgba tint = f.floor == 2 ? kMudLight : kWaterLight;
  float s = std::min(p.w(), p.h());
  float r = s * (0.18f + 0.14f * phase);
  // At phase 0 the centre is one radius above the bottom edge, and at phase 1 one radius below the
  // top, so the growing bubble touches both edges without crossing them.
  Vec2 c{p.w() / 2 + std::sin(phase * kTau) * s * 0.06f, p.h() - r - (p.h() - 2 * r) * Ease(phase)};
  if (phase < 0.85f) {
    motif::Bubble(p, c, r, tint);
    return;
  }
  // Bursting: a thinning ring of droplets.
  float t = (phase - 0.85f) / 0.15f;
  for (int k = 0; k < 6; ++k) {
    float a = kTau * static_cast<float>(k) / 6;
    Vec2 d = c + Vec2(std::cos(a), std::sin(a)) * r * (0.8f + 0.5f * t);
    p.Fill(Circle(d, std::max(0.8f, r * 0.14f * (1 - t))), WithAlpha(Lighter(tint, 0.3f), 1 - t));
  }
}

void PaintTap(Painter& p, const Figure& f) {
  float phase = std::isnan(f.phase) ? 0.0f : Clamp01(f.phase);
  float s = std::min(p.w(), p.h() * 0.8f);
  // The press eases down until 0.35, holds until 0.5 and lifts again by 1.
  float press = phase < 0.35f  ? Ease(phase / 0.35f)
                : phase < 0.5f ? 1
                               : 1 - Ease((phase - 0.5f) / 0.5f);
  Vec2 target{p.w() / 2, p.h() * 0.97f};
  if (phase > 0.3f && phase < 0.95f) {
    float t = (phase - 0.3f) / 0.65f;
    Ellipse ring(target, s * (0.1f + 0.25f * t), s * (0.04f + 0.1f * t));
    p.Fill(Shell(ring, std::max(1.5f, s * 0.03f)), WithAlpha(kWhite, 0.85f * (1 - t)));
  }
  float turn = kPi + 0.45f;
  // The fingertip is taken relative to the centre of the hand's square and turned by the same
  // angle as the hand. Subtracting it from the target puts the tip exactly there at full press,
  // and 0.12 s higher when released.
  Vec2 tip{(motif::kFingertip.x - 0.5f) * s, (motif::kFingertip.y - 0.5f) * s};
  Vec2 turned{tip.x * std::cos(turn) - tip.y * std::sin(turn),
              tip.x * std::sin(turn) + tip.y * std::cos(turn)};
  Vec2 centre = target - turned - Vec2(0, s * 0.12f * (1 - press));
  motif::PointingHand(p, {centre.x - s / 2, centre.y - s / 2, s}, turn);
}

}  // namespace

void FigurePainter::Paint() {
  if (figure_.family == ClipFamily::Bubble) return PaintBubble(painter_, figure_);
  if (figure_.family == ClipFamily::Tap) return PaintTap(painter_, figure_);
  Look look = LookFor(figure_);
  Pose pose = PoseFor(figure_);
  float phase = std::isnan(figure_.phase) ? 0.0f : Clamp01(figure_.phase);
  Rig(painter_, look, pose, phase).Draw();
}

}  // namespace art
