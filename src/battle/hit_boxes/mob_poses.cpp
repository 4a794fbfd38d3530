/*
 * Holds four JSON texts, one for each pose, all describing a tree of the same shape: an unmoved
 * root, a Body box below it, and two arms, two legs and a head as children of Body. Positions
 * count from the parent node and rotations are quaternions, so moving or turning Body carries the
 * limbs and the head along. Names, tags and the order of the children agree in all four; only
 * placements and a few capsule sizes differ.
 */
#include "battle/hit_boxes/mob_actor.h"

// The four poses of a character's hit boxes, in metres. The figures' animations are made to match them.

namespace battle {

// Body stands 1.175 up and is turned about 39 degrees around the up axis, with a slight tilt. The
// head sits 0.481 above it in Body's own frame, which puts its centre near 1.65 and the top of its
// 0.12 sphere near 1.77, below the 1.8 top of IdleBoundingBox. Casts test that box first, so a
// part that reached out of it could be missed.
const std::string_view MobActor::IdlePoseSource = R"(
{"name": "Idle", "pos": {"x": 0.0, "y": 0.0, "z": 0.0}, "rot": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0},
 "tag": 0, "childs": [
  {"name": "Body", "pos": {"x": 0.014, "y": 1.175, "z": -0.067},
   "rot": {"x": 0.0306607727, "y": 0.3331369, "z": -0.0108394828, "w": 0.9423175},
   "tag": 1, "collider": {"type": "box", "size": {"x": 0.4, "y": 0.7, "z": 0.29}}, "childs": [
    {"name": "LArm", "pos": {"x": -0.258, "y": 0.244, "z": 0.303},
     "rot": {"x": 0.3342383, "y": -0.0580687523, "z": -0.05343151, "w": 0.9391794},
     "tag": 5, "collider": {"type": "capsule", "radius": 0.08, "height": 0.4}, "childs": []},
    {"name": "RArm", "pos": {"x": 0.121, "y": 0.191, "z": 0.149},
     "rot": {"x": 0.1898717, "y": -0.430660456, "z": 0.382072061, "w": 0.79529953},
     "tag": 6, "collider": {"type": "capsule", "radius": 0.08, "height": 0.4}, "childs": []},
    {"name": "LLeg", "pos": {"x": -0.162, "y": -0.68, "z": 0.16},
     "rot": {"x": -0.0340673663, "y": -0.009399741, "z": -0.07930678, "w": 0.9962236},
     "tag": 3, "collider": {"type": "capsule", "radius": 0.1, "height": 0.8}, "childs": []},
    {"name": "RLeg", "pos": {"x": 0.165, "y": -0.714, "z": -0.011},
     "rot": {"x": 0.06506739, "y": 0.0180496573, "z": 0.0921042562, "w": 0.993457258},
     "tag": 4, "collider": {"type": "capsule", "radius": 0.1, "height": 0.8}, "childs": []},
    {"name": "Head", "pos": {"x": 0.049, "y": 0.481, "z": 0.038},
     "rot": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0},
     "tag": 0, "collider": {"type": "sphere", "radius": 0.12}, "childs": []}]}]})";

const std::string_view MobActor::CoverRightPoseSource = R"(
{"name": "Idle", "pos": {"x": 0.0, "y": 0.0, "z": 0.0}, "rot": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0},
 "tag": 0, "childs": [
  {"name": "Body", "pos": {"x": 1.223, "y": 1.175, "z": 0.252},
   "rot": {"x": 0.0, "y": -0.7071068, "z": 0.0, "w": 0.7071068},
   "tag": 1, "collider": {"type": "box", "size": {"x": 0.4, "y": 0.7, "z": 0.29}}, "childs": [
    {"name": "LArm", "pos": {"x": -0.262, "y": -0.056, "z": 0.069},
     "rot": {"x": -0.551067, "y": -0.07594242, "z": 0.000365495653, "w": 0.830998063},
     "tag": 5, "collider": {"type": "capsule", "radius": 0.08, "height": 0.4}, "childs": []},
    {"name": "RArm", "pos": {"x": 0.237, "y": 0.091, "z": -0.001},
     "rot": {"x": 0.0117919408, "y": -0.407511681, "z": 0.0549345948, "w": 0.911469936},
     "tag": 6, "collider": {"type": "capsule", "radius": 0.08, "height": 0.4}, "childs": []},
    {"name": "LLeg", "pos": {"x": -0.29400143, "y": -0.71, "z": -0.0240000188},
     "rot": {"x": -0.0220267978, "y": -0.0129751833, "z": -0.137588754, "w": 0.9901595},
     "tag": 3, "collider": {"type": "capsule", "radius": 0.1, "height": 0.8}, "childs": []},
    {"name": "RLeg", "pos": {"x": 0.109, "y": -0.702, "z": 0.0},
     "rot": {"x": 0.009394305, "y": 0.0128693851, "z": 0.09296968, "w": 0.995541453},
     "tag": 4, "collider": {"type": "capsule", "radius": 0.1, "height": 0.8}, "childs": []},
    {"name": "Head", "pos": {"x": 0.065, "y": 0.481, "z": 0.038},
     "rot": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0},
     "tag": 0, "collider": {"type": "sphere", "radius": 0.12}, "childs": []}]}]})";

// Body steps to the other side and turns by plus 90 degrees. It covers x from -1.465 to -1.175,
// within the -1.624 to -0.924 of its bounding box. This is no exact mirror of the right-hand pose:
// Body is 0.02 higher and the limbs have placements of their own, so a change to one side cannot
// be carried over by flipping signs.
const std::string_view MobActor::CoverLeftPoseSource = R"(
{"name": "Idle", "pos": {"x": 0.0, "y": 0.0, "z": 0.0}, "rot": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0},
 "tag": 0, "childs": [
  {"name": "Body", "pos": {"x": -1.32, "y": 1.195, "z": 0.255},
   "rot": {"x": 0.0, "y": 0.7071068, "z": 0.0, "w": 0.7071068},
   "tag": 1, "collider": {"type": "box", "size": {"x": 0.4, "y": 0.7, "z": 0.29}}, "childs": [
    {"name": "LArm", "pos": {"x": -0.114, "y": -0.101, "z": 0.163},
     "rot": {"x": -0.5260579, "y": 0.019551985, "z": 0.134846076, "w": 0.8394625},
     "tag": 5, "collider": {"type": "capsule", "radius": 0.08, "height": 0.4}, "childs": []},
    {"name": "RArm", "pos": {"x": 0.274, "y": 0.163, "z": -0.013},
     "rot": {"x": 0.049872417, "y": -0.5383187, "z": 0.375000358, "w": 0.7530607},
     "tag": 6, "collider": {"type": "capsule", "radius": 0.08, "height": 0.4}, "childs": []},
    {"name": "LLeg", "pos": {"x": -0.129, "y": -0.744, "z": 0.063},
     "rot": {"x": -0.0236928519, "y": -0.0148847979, "z": -0.0603143871, "w": 0.997787237},
     "tag": 3, "collider": {"type": "capsule", "radius": 0.1, "height": 0.8}, "childs": []},
    {"name": "RLeg", "pos": {"x": 0.225, "y": -0.746, "z": -0.051},
     "rot": {"x": 0.009394305, "y": 0.0128693851, "z": 0.09296968, "w": 0.995541453},
     "tag": 4, "collider": {"type": "capsule", "radius": 0.1, "height": 0.8}, "childs": []},
    {"name": "Head", "pos": {"x": 0.02, "y": 0.492, "z": 0.002},
     "rot": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0},
     "tag": 0, "collider": {"type": "sphere", "radius": 0.12}, "childs": []}]}]})";

// Body drops to 0.593 and the leg capsules shorten from 0.8 to 0.5, which brings their cap centres
// from 0.3 to 0.15 either side of the middle. Body also leans, so the head's offset of 0.46 adds
// only about 0.4 of height: its centre is near 0.99 and its top near 1.11, just under the 1.12 top
// of the crouching box. Raising Body or the head calls for a taller box.
const std::string_view MobActor::CoverSitPoseSource = R"(
{"name": "Idle", "pos": {"x": 0.0, "y": 0.0, "z": 0.0}, "rot": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0},
 "tag": 0, "childs": [
  {"name": "Body", "pos": {"x": 0.14, "y": 0.593, "z": 0.15},
   "rot": {"x": 0.152349129, "y": -0.690499663, "z": 0.104953639, "w": 0.6992745},
   "tag": 1, "collider": {"type": "box", "size": {"x": 0.4, "y": 0.7, "z": 0.29}}, "childs": [
    {"name": "LArm", "pos": {"x": -0.264, "y": 0.171, "z": 0.337},
     "rot": {"x": 0.5543507, "y": 0.06144081, "z": -0.09143357, "w": 0.8249608},
     "tag": 5, "collider": {"type": "capsule", "radius": 0.09, "height": 0.4}, "childs": []},
    {"name": "RArm", "pos": {"x": 0.115, "y": 0.069, "z": 0.266},
     "rot": {"x": 0.482204229, "y": -0.2833989, "z": 0.291172683, "w": 0.77613306},
     "tag": 6, "collider": {"type": "capsule", "radius": 0.08, "height": 0.4}, "childs": []},
    {"name": "LLeg", "pos": {"x": -0.139, "y": -0.202, "z": 0.373},
     "rot": {"x": -0.06835756, "y": -0.006636232, "z": 0.0216441974, "w": 0.997404039},
     "tag": 3, "collider": {"type": "capsule", "radius": 0.1, "height": 0.5}, "childs": []},
    {"name": "RLeg", "pos": {"x": 0.102, "y": -0.36, "z": 0.192},
     "rot": {"x": -0.7874072, "y": -0.06628432, "z": 0.06644815, "w": 0.609246254},
     "tag": 4, "collider": {"type": "capsule", "radius": 0.1, "height": 0.5}, "childs": []},
    {"name": "Head", "pos": {"x": 0.0, "y": 0.46, "z": 0.08},
     "rot": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0},
     "tag": 0, "collider": {"type": "sphere", "radius": 0.12}, "childs": []}]}]})";

}  // namespace battle
