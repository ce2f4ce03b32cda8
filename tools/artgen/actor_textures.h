// The textures of the race view's runners: the eight horse coats, the mane and tail hair, the
// saddle-cloth number atlas, the 82 silks sets (a body and a head texture each, in the designs of
// the 2D silks pictures) and the actors' normal maps (see actor_textures.cpp).
//
// Texture coordinates the horse and jockey models follow:
// - coats: u along the body from the nose (0) to the tail (1), v from the back (0) to the hooves (1);
// - jockey body: the torso in v 0..0.75, u once around it (0 and 1 at the back centre, 0.5 at the
//   front centre), v 0 at the collar to 0.75 at the waist; the sleeves in v 0.75..1, u along the arm
//   from the shoulder (0) to the wrist (1);
// - jockey head: the cap's crown in v 0..0.5 (u around as on the torso, v 0 at the top to 0.5 at the
//   band), the peak in v 0.5..0.6 and the face in v 0.6..1;
// - numbers: an 8 x 8 atlas, number k in column (k - 1) % 8, row (k - 1) / 8.
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

constexpr int kCoatWidth = 1024, kCoatHeight = 512;
constexpr int kHairSize = 256;
constexpr int kNumberCell = 64, kNumbersSize = 8 * kNumberCell;
constexpr int kJockeyBodySize = 512, kJockeyHeadSize = 256;
constexpr int kActorNormalSize = 256;
// The part of the body texture's height that the torso takes, and of the head's that the crown
// and the peak take.
constexpr float kTorsoShare = 0.75f, kCrownShare = 0.5f, kPeakEnd = 0.6f;

bool writeActorTextures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen
