/*
 * Builds the prince's animations from poses, sets of joint angles, instead of stored pictures. A
 * pose is turned into joint positions by skeletonOf, and figure paints the body parts over one
 * another from back to front. Frame functions then add helmets, flames, ash or bubbles and, for
 * most animations, settle the figure on the feet row. Joint positions hold only until a frame is
 * grounded, so anything placed by the skeleton has to be drawn before that step. princeAnimations
 * gathers the frames, derives the immortal ones by recolouring and gets the left-facing ones by
 * mirroring.
 */
#include "Prince.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "Effects.h"
#include "Random.h"

namespace gen::art {
namespace {

// Body measures in pixels. The standing hip height follows from them: the soles touch the
// bottom of row kPrinceFeetRow and the crown's points reach row 2.
constexpr double kThigh = 11.0;
constexpr double kShin = 10.5;
constexpr double kSole = 2.8;  // ankle to sole
constexpr double kTorso = 15.0;
// Distance from the hip up the spine to the shoulders, 2 pixels below the neck, which sits at
// kTorso.
constexpr double kShoulder = 13.0;
constexpr double kUpperArm = 7.0;
constexpr double kForearm = 6.5;
constexpr double kCentreX = 16.0;
// A straight leg measures 11 + 10.5 + 2.8 = 24.3 pixels from hip to sole. Changing any of these
// lengths moves the hip so that the soles stay on the feet row.
constexpr double kStandingHipY = kPrinceFeetRow + 1.0 - kSole - kThigh - kShin;

// Each value has its own case in drawFace; one without a case would leave the face without eyes or
// mouth.
enum class Face { Open, Closed, Hurt, Gasp, Dead };

/// Angles in degrees. Limbs hang straight down at 0; positive swings them forwards (the prince
/// faces right), 90 is horizontal in front and 180 straight up. `lower` bends the knee
/// backwards or the elbow forwards.
struct Limb {
  double upper = 0;
  double lower = 0;
};

// The defaults describe a figure standing straight with limbs hanging down, so a pose function
// sets only what differs.
struct Pose {
  Limb frontLeg, backLeg, frontArm, backArm;
  double lean = 0;      // torso tilt, positive forwards
  double headTilt = 0;  // added to the lean for the head
  double cape = 0.2;    // 0 hangs straight, 1 streams out behind
  double shiftX = 0;    // the hip moved sideways
  double shiftY = 0;    // and down
  Face face = Face::Open;
  bool crown = true;
};

/// Where the joints of a pose lie in the frame.
struct Skeleton {
  Xform torso;  // origin at the hip; local -y runs up the spine
  Xform head;   // origin at the centre of the head
  Vec2 frontShoulder, frontElbow, frontHand, backShoulder, backElbow, backHand;
  Vec2 frontKnee, frontAnkle, backKnee, backAnkle;
  // Angle of each shin in the frame, with the knee's bend already taken off; drawLeg needs it for
  // the boot.
  double frontShin = 0, backShin = 0;
};

// Unit vector for a limb angle. Sine gives x and cosine gives y because 0 points down and y grows
// downwards: 90 gives (1, 0) and 180 gives (0, -1).
Vec2 direction(double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  return {std::sin(r), std::cos(r)};
}

// Works outwards from the hip: the torso carries the neck and shoulders, and each limb is then
// chained from its root, joint by joint. Limb angles are measured in the frame and not against the
// torso, so an arm at 0 hangs plumb however far the body leans.
Skeleton skeletonOf(const Pose& pose) {
  Skeleton s;
  s.torso = {{kCentreX + pose.shiftX, kStandingHipY + pose.shiftY}, pose.lean};
  const Vec2 neck = s.torso.toWorld({0, -kTorso});
  // The head's centre is swung about the neck by lean and tilt together, so tilting the head also
  // moves it forwards or back.
  s.head = {neck + rotated({0.5, -6.6}, pose.lean + pose.headTilt), pose.lean + pose.headTilt};
  const auto arm = [&](double side, const Limb& limb, Vec2& shoulder, Vec2& elbow, Vec2& hand) {
    shoulder = s.torso.toWorld({side, -kShoulder});
    elbow = shoulder + direction(limb.upper) * kUpperArm;
    // The elbow's bend is added, which brings the forearm forwards: {6, 12} puts it at 18 degrees.
    hand = elbow + direction(limb.upper + limb.lower) * kForearm;
  };
  arm(1.0, pose.frontArm, s.frontShoulder, s.frontElbow, s.frontHand);
  arm(-1.5, pose.backArm, s.backShoulder, s.backElbow, s.backHand);
  const Vec2 hip = s.torso.origin;
  const auto leg = [&](double side, const Limb& limb, Vec2& knee, Vec2& ankle, double& shin) {
    // The leg's root is offset from the hip without turning by the lean, so bending the torso
    // leaves the legs where they are.
    const Vec2 top = hip + Vec2{side, 0};
    knee = top + direction(limb.upper) * kThigh;
    // The knee's bend is subtracted, the reverse of the elbow, since knees fold backwards: {15,
    // 14} leaves the shin at 1 degree.
    shin = limb.upper - limb.lower;
    ankle = knee + direction(shin) * kShin;
  };
  leg(1.0, pose.frontLeg, s.frontKnee, s.frontAnkle, s.frontShin);
  leg(-1.0, pose.backLeg, s.backKnee, s.backAnkle, s.backShin);
  return s;
}

Canvas blank() { return Canvas(kPrinceWidth, kPrinceHeight); }

/// Draws a layer with rim shading, lets `details` paint on it unshaded, outlines it in ink
/// and lays it onto `target`; `darken` sets back limbs one shade deeper.
void layer(Canvas& target, const std::function<void(Canvas&)>& shape,
           const std::function<void(Canvas&)>& details = {}, bool darken = false) {
  // Each part gets its own canvas, so shading and outline follow this part's edge and an ink line
  // parts it from whatever it overlaps.
  Canvas part = blank();
  shape(part);
  part.shadeRim();
  // Darkening comes before the details and the outline, so neither of them is shifted.
  if (darken) part.recolour([](Rgba c) { return pal::shifted(c, -1); });
  if (details) details(part);
  part.outline(pal::Ink);
  target.draw(part);
}

void drawLeg(Canvas& target, const Skeleton& s, bool front) {
  const Vec2 hip = s.torso.origin + Vec2{front ? 1.0 : -1.0, 0};
  const Vec2 knee = front ? s.frontKnee : s.backKnee;
  const Vec2 ankle = front ? s.frontAnkle : s.backAnkle;
  const double shin = front ? s.frontShin : s.backShin;
  layer(
      target,
      [&](Canvas& c) {
        c.fillCapsule(hip, knee, 2.7, pal::Cream[1]);
        c.fillCapsule(knee, ankle, 2.3, pal::Cream[1]);
        // The boot's shaft covers the last 4.5 pixels of the shin and is painted over the trouser
        // leg.
        c.fillCapsule(ankle - direction(shin) * 4.5, ankle, 2.6, pal::Leather[1]);
        // The foot stays roughly level: it turns with the shin only by half.
        const Xform foot{ankle, -shin * 0.5};
        // With an upright shin the boot's lower edge lies kSole below the ankle, the distance that
        // kStandingHipY counts on.
        const Vec2 boot[] = {foot.toWorld({-2.3, -1.2}), foot.toWorld({2.2, -1.2}), foot.toWorld({4.9, 0.6}),
                             foot.toWorld({4.9, kSole}), foot.toWorld({-2.4, kSole})};
        c.fillPolygon(boot, pal::Leather[1]);
      },
      {}, !front);
}

void drawArm(Canvas& target, const Skeleton& s, bool front, Rgba sleeve) {
  const Vec2 shoulder = front ? s.frontShoulder : s.backShoulder;
  const Vec2 elbow = front ? s.frontElbow : s.backElbow;
  const Vec2 hand = front ? s.frontHand : s.backHand;
  layer(
      target,
      [&](Canvas& c) {
        c.fillCapsule(shoulder, elbow, 2.1, sleeve);
        c.fillCapsule(elbow, hand, 1.8, sleeve);
        // The hand sits 0.18 of the forearm's length, about 1.2 pixels, beyond the end of the
        // sleeve so that it shows.
        c.fillEllipse(hand + (hand - elbow) * 0.18, 1.9, 1.9, pal::Skin[2]);
      },
      {}, !front);
}

void drawCape(Canvas& target, const Skeleton& s, double flow) {
  layer(target, [&](Canvas& c) {
    const Xform& t = s.torso;
    // The shoulder edge stays fixed while flow draws the hem back and up: its three points go from
    // heights 7, 5.5 and 7.5 at 0 to 2, -0.5 and -0.5 at 1. The points are in torso coordinates,
    // so the cape also follows the lean.
    const Vec2 points[] = {t.toWorld({-4.5, -15.5}),
                           t.toWorld({0.5, -15.5}),
                           t.toWorld({-2.5 - 3 * flow, 7 - 5 * flow}),
                           t.toWorld({-4.5 - 5 * flow, 5.5 - 6 * flow}),
                           t.toWorld({-6 - 6.5 * flow, 7.5 - 8 * flow}),
                           t.toWorld({-7 - 4 * flow, -8})};
    c.fillPolygon(points, pal::Cape[1]);
  });
}

void drawTorso(Canvas& target, const Skeleton& s) {
  static constexpr Vec2 kOutline[] = {{-6, -13}, {-4.5, -15.6}, {4.5, -15.6}, {6.2, -13},
                                      {5.2, -5}, {6.8, 3.2},    {-6.6, 3.2},  {-5.2, -5}};
  layer(
      target,
      [&](Canvas& c) {
        c.paint([&](Vec2 p) -> std::optional<Rgba> {
          // Each pixel is taken back into the torso's own axes, so the belt and the hem below stay
          // straight bands across the body at any lean.
          const Vec2 l = s.torso.toLocal(p);
          if (!insidePolygon(kOutline, l)) return std::nullopt;
          if (l.y >= -5.6 && l.y < -3.4) return pal::Leather[1];
          if (l.y >= 1.4) return pal::Gold[1];
          return pal::Tunic[1];
        });
      },
      [&](Canvas& c) {
        c.paint([&](Vec2 p) -> std::optional<Rgba> {
          const Vec2 l = s.torso.toLocal(p);
          if (!insidePolygon(kOutline, l)) return std::nullopt;
          if (l.y >= -5.6 && l.y < -3.4 && l.x >= 1.5 && l.x < 4.5) return pal::Gold[2];
          // The collar has no upper limit of its own; the polygon test above is what ends it at
          // the shoulder line.
          if (l.y < -14.3 && l.x > -3.5 && l.x < 4) return pal::Gold[2];
          return std::nullopt;
        });
      });
}

void drawFace(Canvas& c, const Xform& head, Face face) {
  c.paint([&](Vec2 p) -> std::optional<Rgba> {
    // Features are placed in the head's axes, at positive x because he faces right. A pixel that
    // belongs to none of them returns nothing and keeps the skin or hair beneath.
    const Vec2 h = head.toLocal(p);
    const auto in = [&](double x0, double x1, double y0, double y1) {
      return h.x >= x0 && h.x < x1 && h.y >= y0 && h.y < y1;
    };
    switch (face) {
      case Face::Open:
        if (in(2.6, 3.6, -1.5, 0.6)) return pal::Ink;
        if (in(3.0, 4.8, 3.0, 3.9)) return pal::Skin[0];
        break;
      case Face::Closed:
        if (in(2.0, 4.2, -0.2, 0.8)) return pal::Skin[0];
        if (in(3.0, 4.8, 3.0, 3.9)) return pal::Skin[0];
        break;
      case Face::Hurt:
        if (in(2.0, 4.2, -0.2, 0.8)) return pal::Ink;
        if (in(1.8, 4.4, -2.6, -1.6)) return pal::Hair[0];
        if (in(2.8, 4.8, 2.6, 4.2)) return pal::Ink;
        break;
      case Face::Gasp:
        if (in(2.4, 3.6, -1.8, 0.6)) return pal::Ink;
        if (in(2.8, 4.6, 2.2, 4.6)) return pal::Ink;
        break;
      case Face::Dead: {
        const double dx = h.x - 3.2;
        const double dy = h.y + 0.3;
        // Pixels where dx and dy are about equal in size form two crossing diagonals: (1, -1) is
        // inked and (1, 0) is not.
        if (std::abs(dx) < 1.6 && std::abs(std::abs(dx) - std::abs(dy)) < 0.6) return pal::Ink;
        if (in(2.8, 5.0, 3.0, 3.9)) return pal::Ink;
        break;
      }
    }
    return std::nullopt;
  });
}

void drawHead(Canvas& target, const Xform& head, Face face) {
  layer(
      target,
      [&](Canvas& c) {
        c.paint([&](Vec2 p) -> std::optional<Rgba> {
          const Vec2 h = head.toLocal(p);
          // An ellipse with half axes 6 and 6.5. The back hair uses a slightly larger one, shifted
          // backwards, so that it stands out behind the skull.
          const bool skull = (h.x * h.x) / 36.0 + (h.y * h.y) / 42.25 <= 1.0;
          const double bx = h.x + 0.9;
          const double by = h.y + 0.4;
          const bool backHair = bx * bx / 39.7 + by * by / 43.6 <= 1.0 && h.x < -1.2 && h.y < 4.2;
          const bool nose = h.x >= 5.4 && h.x < 6.8 && h.y >= -0.4 && h.y < 1.6;
          // The hairline is level at -2.4 at the back and comes down towards the brow, reaching
          // -0.6 at x = 4.5.
          const double fringe = -2.4 + (h.x > 0.5 ? (h.x - 0.5) * 0.45 : 0.0);
          // Hair is tested before skin because the two areas overlap.
          if ((skull && h.y < fringe) || backHair) return pal::Hair[1];
          if (skull || nose) return pal::Skin[2];
          return std::nullopt;
        });
      },
      [&](Canvas& c) { drawFace(c, head, face); });
}

void drawCrown(Canvas& target, const Xform& head) {
  layer(target, [&](Canvas& c) {
    c.paint([&](Vec2 p) -> std::optional<Rgba> {
      const Vec2 h = head.toLocal(p);
      if (h.x >= -4.6 && h.x < 4.6 && h.y >= -8.4 && h.y < -5.6) {
        if (h.x >= -0.7 && h.x < 0.7 && h.y >= -7.6 && h.y < -6.4) return pal::Cape[2];
        return pal::Gold[2];
      }
      for (const double tip : {-3.6, 0.0, 3.6}) {
        const double rise = -8.4 - h.y;  // height above the band
        // Each point narrows as it rises, from a half width of 1.5 at the band to about 0.3 just
        // below its top.
        if (rise >= 0 && rise < 2.0 && std::abs(h.x - tip) < 1.5 * (1 - rise / 2.4)) {
          return pal::Gold[2];
        }
      }
      return std::nullopt;
    });
  });
}

/// The prince in the given pose at the nominal position (not yet grounded).
Canvas figure(const Pose& pose) {
  // The drawing order is the depth order. The torso comes after the legs so that the tunic's hem
  // hides their tops, and the front arm comes last so that it can pass before the face.
  const Skeleton s = skeletonOf(pose);
  Canvas out = blank();
  drawCape(out, s, pose.cape);
  drawArm(out, s, false, pal::Tunic[1]);
  drawLeg(out, s, false);
  drawLeg(out, s, true);
  drawTorso(out, s);
  drawHead(out, s.head, pose.face);
  if (pose.crown) drawCrown(out, s.head);
  drawArm(out, s, true, pal::Tunic[1]);
  return out;
}

// Needed because skeletonOf keeps the hip at standing height even when the knees are bent, which
// would leave a kneeling figure hanging in the air.
Canvas grounded(Canvas frame) {
  ground(frame, kPrinceFeetRow);
  return frame;
}

// ---- Poses --------------------------------------------------------------------------------

Pose idlePose(int i) {
  // Frame 0 also serves waterDeathFrame, fireFrame and elecFrame as the pose they alter, so a
  // change here shows in those deaths too.
  Pose p;
  p.frontLeg = {5, 0};
  p.backLeg = {-4, 0};
  p.frontArm = {6, 12};
  p.backArm = {-8, 12};
  p.cape = 0.1;
  if (i == 1) {
    p.frontLeg = {6, 8};
    p.backLeg = {-3, 8};
    p.frontArm = {4, 18};
    p.backArm = {-6, 16};
    p.cape = 0.14;
  }
  return p;
}

Pose walkPose(int i) {
  // Contact, down, passing, for one leg and then the other.
  static constexpr Limb kFront[] = {{26, 4}, {15, 14}, {0, 6}, {-22, 10}, {-14, 34}, {8, 50}};
  // The same six steps as kFront, three frames later, so the legs change roles halfway through.
  // The index is not checked; i must be 0 to 5.
  static constexpr Limb kBack[] = {{-22, 10}, {-14, 34}, {8, 50}, {26, 4}, {15, 14}, {0, 6}};
  // The arms swing against the legs: when the front leg is at 26 degrees the front arm is at -24.
  static constexpr double kArm[] = {-24, -12, 2, 24, 12, -2};
  Pose p;
  p.frontLeg = kFront[i];
  p.backLeg = kBack[i];
  p.frontArm = {kArm[i], 14};
  p.backArm = {-kArm[i], 14};
  p.lean = 4;
  p.cape = 0.35 + 0.08 * (i % 3);
  return p;
}

Pose jumpPose(int i) {
  Pose p;
  if (i == 0) {
    p.frontLeg = {45, 75};
    p.backLeg = {-12, 22};
    p.frontArm = {150, 18};
    p.backArm = {-50, 20};
    p.lean = 6;
    p.cape = 0.7;
  } else {
    p.frontLeg = {58, 88};
    p.backLeg = {22, 78};
    p.frontArm = {115, -10};
    p.backArm = {-95, 10};
    p.lean = 4;
    p.cape = 0.9;
  }
  // The hip is raised by one pixel. jumpFrame does not ground the figure, so the lift survives
  // into the finished frame.
  p.shiftY = -1;
  return p;
}

Pose swimPose(int i) {
  // A breaststroke while wading along the bottom: reach, sweep, pull in, glide.
  static constexpr Limb kFrontArm[] = {{105, 0}, {70, 20}, {20, 95}, {80, 55}};
  static constexpr Limb kBackArm[] = {{98, 4}, {55, 20}, {-5, 90}, {70, 60}};
  static constexpr Limb kFrontLeg[] = {{18, 10}, {4, 30}, {-14, 20}, {6, 8}};
  // The front leg's steps shifted by two frames, so the legs kick alternately.
  static constexpr Limb kBackLeg[] = {{-14, 20}, {6, 8}, {18, 10}, {4, 30}};
  Pose p;
  p.frontArm = kFrontArm[i];
  p.backArm = kBackArm[i];
  p.frontLeg = kFrontLeg[i];
  p.backLeg = kBackLeg[i];
  p.lean = 18;
  p.headTilt = -10;
  // Setting the hip back makes up for the lean, which carries the neck about 4.6 pixels forwards.
  p.shiftX = -3;
  p.cape = 0.55 + 0.1 * (i % 2);
  return p;
}

Pose swimUpPose(int i) {
  Pose p;
  if (i == 0) {
    p.frontArm = {165, 10};
    p.backArm = {150, 15};
    p.frontLeg = {10, 40};
    p.backLeg = {-15, 30};
  } else {
    p.frontArm = {60, 30};
    p.backArm = {40, 35};
    p.frontLeg = {-8, 10};
    p.backLeg = {12, 15};
  }
  p.lean = 5;
  p.cape = 0.8;
  // This lift only lasts because the swim-up frames are made without grounding.
  p.shiftY = -1;
  return p;
}

/// The fall of a normal death: hit, knees give way, kneeling, slumping, face down.
Pose collapsePose(int i) {
  Pose p;
  switch (i) {
    case 0:
      p.frontLeg = {12, 0};
      p.backLeg = {-8, 0};
      p.frontArm = {140, 30};
      p.backArm = {165, 20};
      p.lean = -12;
      p.headTilt = -8;
      p.face = Face::Hurt;
      p.cape = 0.4;
      break;
    case 1:
      p.frontLeg = {45, 85};
      p.backLeg = {22, 72};
      p.frontArm = {45, 25};
      p.backArm = {-35, 15};
      p.lean = -4;
      p.face = Face::Hurt;
      p.cape = 0.25;
      break;
    case 2:
      p.frontLeg = {28, 118};
      p.backLeg = {14, 104};
      p.frontArm = {12, 14};
      p.backArm = {-4, 14};
      p.lean = 10;
      p.headTilt = 16;
      p.face = Face::Closed;
      p.shiftX = -2;
      p.cape = 0.1;
      break;
    case 3:
      p.frontLeg = {40, 130};
      p.backLeg = {28, 118};
      p.frontArm = {40, 10};
      p.backArm = {20, 12};
      p.lean = 38;
      p.headTilt = 22;
      p.face = Face::Closed;
      p.shiftX = -5;
      // From here on he wears no crown; normalDeathFrame lays it on the floor as a separate piece.
      p.crown = false;
      p.cape = 0.1;
      break;
    default:
      // Sunk onto his heels and folded forwards over his knees.
      p.frontLeg = {86, 172};
      // Both shins come out at -86 degrees (86 - 172 and 80 - 166), lying almost flat behind the
      // knees.
      p.backLeg = {80, 166};
      p.frontArm = {i == 4 ? 45.0 : 30.0, 30};
      p.backArm = {i == 4 ? 35.0 : 20.0, 30};
      p.lean = i == 4 ? 52 : 60;
      p.headTilt = i == 4 ? 38 : 48;
      p.face = i == 4 ? Face::Closed : Face::Dead;
      // This moves the hip to column 5, so that at a lean of 60 the neck comes to about column 18
      // and the head's centre to about 24.
      p.shiftX = -11;
      p.crown = false;
      p.cape = 0.05;
      break;
  }
  return p;
}

/// A crown that fell off, centred on column `x`, turned by `tilt` degrees, lying with its
/// lowest pixel on `row`.
void fallenCrown(Canvas& frame, double x, double tilt, int row = kPrinceFeetRow) {
  // On a canvas of its own the crown can be grounded without moving the figure already in the
  // frame.
  Canvas crown = blank();
  // The crown is drawn relative to the centre of a head, 8 pixels below the crown's middle.
  const Vec2 middle{x, 20};
  // Works back from where the crown should be to the head that would wear it. The height of 20 is
  // provisional, since the next step sets the row.
  drawCrown(crown, Xform{middle - rotated({0, -8}, tilt), tilt});
  ground(crown, row);
  frame.draw(crown);
}

// ---- Finishing touches --------------------------------------------------------------------

/// The air bubble worn while carrying oxygen, around the head of the pose.
void helmet(Canvas& frame, const Pose& pose, double wobble = 0) {
  // The head is located from the pose, so the frame must still be ungrounded here; otherwise the
  // bubble would miss the head.
  const Skeleton s = skeletonOf(pose);
  const Vec2 c = s.head.origin + Vec2{0.5, -2.2};
  // Wobble widens the bubble and flattens it by the same amount.
  const double rx = 10.0 + wobble;
  const double ry = 10.2 - wobble;
  frame.paint([&](Vec2 p) -> std::optional<Rgba> {
    const double dx = (p.x - c.x) / rx;
    const double dy = (p.y - c.y) / ry;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > 1.0) return std::nullopt;
    const Rgba under = frame.get(static_cast<int>(p.x), static_cast<int>(p.y));
    // The rim, about 1.2 pixels thick, is tested first and so also crosses the figure, while the
    // faint tint below goes only on empty pixels and leaves his colours alone.
    if (d > 1.0 - 1.2 / rx) return pal::Water[4].withAlpha(210);
    if (under.a == 0) return pal::Water[3].withAlpha(60);
    return std::nullopt;
  });
  // A glint on the upper left of the glass.
  for (int k = 0; k < 4; ++k) {
    const double a = (200 + k * 12) * std::numbers::pi / 180.0;
    frame.set(static_cast<int>(c.x + std::cos(a) * (rx - 2.5)),
              static_cast<int>(c.y + std::sin(a) * (ry - 2.5)), pal::White);
  }
}

/// The golden glow of immortality; `pulse` varies it from frame to frame.
Canvas immortal(Canvas frame, int pulse) {
  frame.recolour([](Rgba c) {
    // Ink is handled apart from the other colours: the outline turns dark gold while everything
    // else moves one shade lighter.
    if (c == pal::Ink) return pal::Gold[0];
    return pal::shifted(c, 1);
  });
  glow(frame, pal::Gold[3], 2, static_cast<std::uint8_t>(pulse % 2 == 0 ? 200 : 150), kPrinceFeetRow);
  // The seed depends on the pulse, so a given frame gets the same glints on each run.
  Random random(static_cast<std::uint64_t>(700 + pulse));
  for (int k = 0; k < 4; ++k) {
    const int x = random.between(3, kPrinceWidth - 4);
    const int y = random.between(4, kPrinceFeetRow - 6);
    // A glint whose centre would fall on the figure is dropped and not moved, so a frame may show
    // fewer than four.
    if (frame.opaque(x, y)) continue;
    frame.set(x, y, pal::Gold[3]);
    frame.set(x - 1, y, pal::Gold[2].withAlpha(160));
    frame.set(x + 1, y, pal::Gold[2].withAlpha(160));
    frame.set(x, y - 1, pal::Gold[2].withAlpha(160));
    frame.set(x, y + 1, pal::Gold[2].withAlpha(160));
  }
  return frame;
}

/// The figure drawn as a flash of lightning: a blue silhouette with white bones.
Canvas skeletonFlash(const Pose& pose) {
  const Skeleton s = skeletonOf(pose);
  // The silhouette and the bones come from the same pose and are both ungrounded, so they line up;
  // the caller grounds the finished picture.
  Canvas out = figure(pose);
  out.recolour([](Rgba c) {
    if (c == pal::Ink) return pal::Spark[0];
    return pal::lightness(c) > 0.6 ? pal::Spark[2] : pal::Spark[1];
  });
  const Rgba bone = pal::Bone[2];
  // Limbs.
  out.line(s.frontShoulder, s.frontElbow, bone);
  out.line(s.frontElbow, s.frontHand, bone);
  out.line(s.backShoulder, s.backElbow, bone);
  out.line(s.backElbow, s.backHand, bone);
  // The one pixel offsets repeat those at the top of the legs in skeletonOf.
  out.line(s.torso.origin + Vec2{1, 0}, s.frontKnee, bone);
  out.line(s.frontKnee, s.frontAnkle, bone);
  out.line(s.torso.origin - Vec2{1, 0}, s.backKnee, bone);
  out.line(s.backKnee, s.backAnkle, bone);
  // Spine, ribs and pelvis.
  out.line(s.torso.toWorld({0, 0}), s.torso.toWorld({0, -kTorso}), bone);
  for (const double y : {-12.5, -10.0, -7.5}) {
    out.line(s.torso.toWorld({-3.5, y}), s.torso.toWorld({3.5, y}), bone);
  }
  out.line(s.torso.toWorld({-3, 0}), s.torso.toWorld({3, 0}), bone);
  // Skull with dark eye holes.
  out.fillEllipse(s.head.origin, 4.6, 4.8, pal::Bone[1]);
  out.fillEllipse(s.head.origin - Vec2{0.8, 0.8}, 3.0, 3.0, bone);
  out.fillRect(static_cast<int>(s.head.origin.x + 1), static_cast<int>(s.head.origin.y - 1), 2, 2,
               pal::Spark[0]);
  out.fillRect(static_cast<int>(s.head.origin.x + 1), static_cast<int>(s.head.origin.y + 3), 3, 1,
               pal::Spark[0]);
  return out;
}

void sparks(Canvas& frame, std::uint64_t seed, int count) {
  Random random(seed);
  for (int k = 0; k < count; ++k) {
    const Vec2 a{random.range(2, 30), random.range(6, 54)};
    // A bolt ends at most 9 pixels from its start along each axis. The generator is then handed on
    // to shape the bolt.
    const Vec2 b = a + Vec2{random.range(-9, 9), random.range(-9, 9)};
    bolt(frame, a, b, random);
  }
}

Canvas charred(Canvas frame) {
  frame.recolour([](Rgba c) {
    if (c == pal::Ink) return pal::Ash[0];
    // Lightness is squeezed into the range 0.15 to 0.65 of the ash ramp, so light and dark parts
    // of his clothes can still be told apart; 0.6 lands at 0.45.
    return pal::at(pal::Ash, 0.15 + 0.5 * pal::lightness(c)).withAlpha(c.a);
  });
  return frame;
}

/// A heap of ash on the floor, `size` 0 (none) to 1 (everything that is left of the prince).
void ashPile(Canvas& frame, double size) {
  if (size <= 0) return;
  Canvas pile = blank();
  const double w = 5 + 7 * size;
  const double h = 2 + 5 * size;
  pile.paint([&](Vec2 p) -> std::optional<Rgba> {
    const double dx = (p.x - kCentreX) / w;
    // Height is counted upwards from the bottom of the feet row, and negative values are cut,
    // which leaves the upper half of an ellipse. At size 1 it is 12 pixels to each side and 7
    // high.
    const double dy = (kPrinceFeetRow + 1 - p.y) / h;
    if (dy < 0 || dx * dx + dy * dy > 1) return std::nullopt;
    return dy > 0.55 ? pal::Ash[2] : pal::Ash[1];
  });
  pile.shadeRim();
  pile.outline(pal::Ash[0]);
  frame.draw(pile);
}

/// Pixels of the figure above `line` crumble away, more the higher they are.
Canvas crumble(Canvas frame, double line, std::uint64_t seed) {
  Random random(seed);
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      if (!frame.opaque(x, y)) continue;
      const double above = line - y;
      // One row above the line a pixel goes with a chance of 0.47, five rows above with 0.95, and
      // from six rows up the value passes 1 and nothing is left.
      if (above > 0 && random.uniform() < 0.35 + above * 0.12) frame.set(x, y, pal::Clear);
    }
  }
  return frame;
}

// ---- Animations ---------------------------------------------------------------------------

using FrameMaker = std::function<Canvas(int)>;

/// Makes the frames of one animation. Nothing is ever drawn below the feet (flames and bubbles
/// included), so the sprite's bottom rows stay clear as the engine's placement assumes.
std::vector<Canvas> frames(int count, const FrameMaker& make) {
  std::vector<Canvas> out;
  for (int i = 0; i < count; ++i) {
    Canvas frame = make(i);
    // Cleared after the frame is made, so it also cuts off whatever the effects painted down
    // there.
    frame.fillRect(0, kPrinceFeetRow + 1, kPrinceWidth, kPrinceHeight, pal::Clear);
    out.push_back(std::move(frame));
  }
  return out;
}

std::vector<Canvas> mirrored(const std::vector<Canvas>& right) {
  std::vector<Canvas> out;
  for (const Canvas& frame : right) out.push_back(frame.flippedX());
  return out;
}

Canvas idleFrame(int i) { return grounded(figure(idlePose(i))); }
Canvas walkFrame(int i) { return grounded(figure(walkPose(i))); }
Canvas jumpFrame(int i) { return figure(jumpPose(i)); }

Canvas withHelmet(const Pose& pose, bool ground) {
  // The bubble is added before grounding so that it moves together with the head. The parameter
  // hides the function ground in here, and the call goes through grounded.
  Canvas frame = figure(pose);
  helmet(frame, pose);
  return ground ? grounded(frame) : frame;
}

Canvas waterIdleFrame(int i) {
  Canvas frame = withHelmet(idlePose(i), true);
  bubble(frame, {24.5, i == 0 ? 6.0 : 3.5}, 1.5);
  return frame;
}

Canvas normalDeathFrame(int i) {
  // The figure is grounded before the crown is added, so the crown has no say in where he rests.
  Canvas frame = grounded(figure(collapsePose(i)));
  // The crown rolls off in front of him and comes to rest on its side by his hand.
  if (i == 3) fallenCrown(frame, 25, 30);
  if (i >= 4) fallenCrown(frame, 27, 80);
  return frame;
}

Canvas waterDeathFrame(int i) {
  if (i < 3) {
    Pose p = idlePose(0);
    p.face = Face::Gasp;
    if (i >= 1) {
      // From the second frame on his hands go up to his head.
      p.frontArm = {150, 60};
      p.backArm = {160, 50};
    }
    Canvas frame = figure(p);
    if (i < 2) {
      helmet(frame, p, i == 0 ? 0.8 : 1.6);
      if (i == 1) {
        // The glass cracks.
        const Vec2 c = skeletonOf(p).head.origin;
        frame.line(c + Vec2{2, -9}, c + Vec2{4, -5}, pal::White);
        frame.line(c + Vec2{4, -5}, c + Vec2{3, -2}, pal::White);
        frame.line(c + Vec2{4, -5}, c + Vec2{8, -4}, pal::White);
      }
    } else {
      // Burst: the bubble is gone, its pieces fly off.
      const Vec2 c = skeletonOf(p).head.origin;
      for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4 + 0.3;
        bubble(frame, c + Vec2{std::cos(a) * 11, std::sin(a) * 10}, k % 2 == 0 ? 1.6 : 1.1);
      }
    }
    return grounded(frame);
  }
  // Three frames went on the bursting bubble, so frames 3, 4 and 5 show steps 2, 3 and 4 of the
  // normal collapse.
  Canvas frame = normalDeathFrame(i - 1);
  // The larger bubble climbs 5 pixels a frame, from 20 to 15 to 10, and the smaller one 4.
  const double rise = (i - 3) * 5.0;
  bubble(frame, {22, 20 - rise}, 1.6);
  bubble(frame, {26, 12 - rise * 0.8}, 1.1);
  return frame;
}

Canvas drownFrame(int i) {
  Pose p;
  switch (i) {
    case 0:
    case 1:
      p.frontArm = i == 0 ? Limb{160, 30} : Limb{120, 40};
      // Frames 0 and 1 trade the limbs' positions, or nearly so for the arms, which makes him
      // thrash.
      p.backArm = i == 0 ? Limb{120, 40} : Limb{165, 25};
      p.frontLeg = i == 0 ? Limb{20, 40} : Limb{-10, 30};
      p.backLeg = i == 0 ? Limb{-10, 30} : Limb{20, 40};
      p.face = Face::Gasp;
      p.headTilt = -12;
      p.cape = 0.8;
      p.shiftY = -1;
      break;
    case 2:
      p.frontArm = {140, 50};
      p.backArm = {130, 40};
      p.frontLeg = {15, 35};
      p.backLeg = {0, 25};
      p.face = Face::Closed;
      p.headTilt = -18;
      p.cape = 0.7;
      p.shiftY = -1;
      break;
    default:
      p.frontArm = {110 - 8.0 * (i - 3), 35};
      p.backArm = {95 - 8.0 * (i - 3), 40};
      p.frontLeg = {12, 30};
      p.backLeg = {-4, 22};
      // Over frames 3 to 5 he tips back from -10 to -22 degrees and drifts up from 1 to 3 pixels.
      // The frame is not grounded, or the drift would be lost.
      p.lean = -10.0 - 6.0 * (i - 3);
      p.headTilt = -15;
      p.face = i == 5 ? Face::Dead : Face::Closed;
      p.shiftX = 2;
      p.shiftY = -1.0 - (i - 3);
      p.cape = 0.6;
      break;
  }
  Canvas frame = figure(p);
  // The point lies within the mouth that drawFace paints and turns with the head, so the bubbles
  // start at his lips in any tilt.
  const Vec2 mouth = skeletonOf(p).head.toWorld({4, 3.5});
  Random random(static_cast<std::uint64_t>(300 + i));
  const int count = i < 3 ? 4 : 2;
  for (int k = 0; k < count; ++k) {
    const double up = 3.0 + k * 4.5 + random.range(0, 2);
    bubble(frame, mouth + Vec2{random.range(0, 5), -up}, k % 2 == 0 ? 1.8 : 1.2);
  }
  return frame;
}

Canvas fireFrame(int i) {
  Pose p = idlePose(0);
  p.face = Face::Hurt;
  p.frontArm = {150, 35};
  p.backArm = {160, 30};
  p.cape = 0.6;
  // Grounded once here, so the ash, flames and smoke below can be placed against the feet row.
  Canvas body = grounded(figure(p));
  Random random(static_cast<std::uint64_t>(500 + i));
  Canvas frame = blank();
  switch (i) {
    case 0:
      frame = body;
      break;
    case 1: {
      // The flames have caught his legs: the lower half is blackened.
      frame = body;
      const Canvas burnt = charred(body);
      for (int y = 38; y < kPrinceHeight; ++y) {
        for (int x = 0; x < kPrinceWidth; ++x) frame.set(x, y, burnt.get(x, y));
      }
      break;
    }
    case 2:
      frame = charred(body);
      break;
    case 3:
      // Each crumbling frame starts again from the whole charred body, not from the frame before.
      // Raising the line from 26 to 46 is what makes him vanish downwards, and the ash goes on
      // afterwards so that it does not crumble as well.
      frame = crumble(charred(body), 26, 901);
      ashPile(frame, 0.35);
      break;
    case 4:
      frame = crumble(charred(body), 46, 902);
      ashPile(frame, 0.75);
      break;
    default:
      ashPile(frame, 1.0);
      break;
  }
  // Flames: tall while he burns, dying down over the ash.
  const double height[] = {16, 30, 36, 26, 14, 5};
  // The tongues spread over columns 9 to 23: four stand about 4.7 apart, two stand at the ends.
  // The max below keeps the division valid for a single tongue.
  const int tongues = i == 5 ? 2 : 4;
  for (int k = 0; k < tongues; ++k) {
    const double x = 9 + k * (14.0 / std::max(1, tongues - 1)) + random.range(-1.5, 1.5);
    flame(frame, {x, kPrinceFeetRow + 0.5}, 6 + random.range(0, 2), height[i] * random.range(0.7, 1.0),
          random.range(-3, 3));
  }
  if (i >= 3) smoke(frame, {14 + random.range(-2, 2), 20.0 - i}, 4, 110);
  if (i == 5) {
    smoke(frame, {18, 34}, 3, 90);
    // The crown rests 6 rows above the floor, near the top of the full heap, which is 7 high.
    // Drawn last, it lies in front of the flames.
    fallenCrown(frame, 16, 10, kPrinceFeetRow - 6);
  }
  return frame;
}

Canvas elecFrame(int i) {
  Pose p = idlePose(0);
  p.frontLeg = {16, 0};
  p.backLeg = {-14, 0};
  p.face = Face::Gasp;
  p.cape = 0.6;
  p.frontArm = i % 2 == 0 ? Limb{110, -20} : Limb{125, -10};
  p.backArm = i % 2 == 0 ? Limb{-110, 20} : Limb{-125, 10};
  Canvas frame = blank();
  // Bones show in frames 1 and 3 and the ordinary figure in 0 and 2, which gives the flicker.
  if (i == 1 || i == 3) {
    frame = grounded(skeletonFlash(p));
  } else if (i < 4) {
    frame = grounded(figure(p));
  } else if (i == 4) {
    p.face = Face::Dead;
    p.frontArm = {30, 20};
    p.backArm = {-30, 20};
    frame = grounded(charred(figure(p)));
    smoke(frame, {20, 5}, 3.5, 110);
    smoke(frame, {13, 10}, 3, 90);
  } else {
    // This pose has no crown, and none is laid beside him here.
    frame = grounded(charred(figure(collapsePose(5))));
    smoke(frame, {24, 36}, 3.5, 100);
  }
  // Sparks are drawn after grounding, so stray bolts cannot affect where he stands.
  if (i < 4) sparks(frame, static_cast<std::uint64_t>(800 + i), i % 2 == 0 ? 3 : 5);
  return frame;
}

}  // namespace

std::vector<PrinceAnimation> princeAnimations() {
  // The counts have to fit the tables behind them: walkPose holds six steps, swimPose four and
  // fireFrame six flame heights, all indexed unchecked.
  const auto idle = frames(2, idleFrame);
  const auto walk = frames(6, walkFrame);
  const auto jump = frames(2, jumpFrame);
  const auto waterIdle = frames(2, waterIdleFrame);
  const auto swim = frames(4, [](int i) { return withHelmet(swimPose(i), true); });
  const auto swimUp = frames(2, [](int i) { return withHelmet(swimUpPose(i), false); });
  const auto glowing = [](const std::vector<Canvas>& plain, int offset) {
    std::vector<Canvas> out;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      // The offsets 0, 10 and 20 give each animation its own glints. Being even, they start each
      // one on the brighter glow.
      out.push_back(immortal(plain[i], offset + static_cast<int>(i)));
    }
    return out;
  };
  const auto immortalIdle = glowing(idle, 0);
  const auto immortalWalk = glowing(walk, 10);
  const auto immortalJump = glowing(jump, 20);

  // Names are looked up elsewhere: brotherIdle searches for "idle_left" and would return nothing
  // if it were renamed. Mirroring works on finished frames, so glints, bubbles and glow are
  // flipped along with him.
  return {
      {"idle", idle},
      {"idle_left", mirrored(idle)},
      {"walk_right", walk},
      {"walk_left", mirrored(walk)},
      {"jump_right", jump},
      {"jump_left", mirrored(jump)},
      {"water", waterIdle},
      {"water_idle_left", mirrored(waterIdle)},
      {"water_right", swim},
      {"water_left", mirrored(swim)},
      {"water_jump", swimUp},
      {"water_jump_left", mirrored(swimUp)},
      {"immortal_idle", immortalIdle},
      {"immortal_idle_left", mirrored(immortalIdle)},
      {"immortal_right", immortalWalk},
      {"immortal_left", mirrored(immortalWalk)},
      {"immortal_jump", immortalJump},
      {"immortal_jump_left", mirrored(immortalJump)},
      {"death", frames(6, normalDeathFrame)},
      {"water_death", frames(6, waterDeathFrame)},
      {"death_water", frames(6, drownFrame)},
      {"death_fire", frames(6, fireFrame)},
      {"death_elec", frames(6, elecFrame)},
  };
}

}  // namespace gen::art
