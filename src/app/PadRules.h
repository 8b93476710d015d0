#pragma once
// What the game tells a gamepad before every frame: whether its interface wants the pad, and whether
// the pad's stick is the tilt.

namespace orv {

class Scene;

/// True when the pad should drive the interface of this scene rather than the prince: there is no
/// prince in it (a menu), or the game is paused (the map or the key shop is open).
bool interfaceWantsPad(const Scene* scene);

/// True while the tilt scheme is chosen: the stick then walks by tilting alone.
bool stickIsTheTilt();

}  // namespace orv
