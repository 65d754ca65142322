// The built-in meshes, made by code: low-poly, flat-shaded primitives
// centred on the origin (the plane, the strip and the ring lie in y = 0), and
// composites of several placed and tinted parts. Templates describe a mesh as
//   {"shape": "Cylinder", "radius": 1, "height": 2, "segments": 8}
//   {"shape": "Composite", "parts": [{"shape": "Box", "size": [1, 1, 1],
//     "position": [0, 0.5, 0], "rotation": [0, 45, 0], "scale": [1, 1, 1],
//     "color": [0.8, 0.7, 0.5], "team": true}, ...]}
#pragma once

#include <memory>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/serial/Json.h"

namespace sl::mesh {

Mesh Box(Vector3 size);
Mesh Cylinder(float radius, float height, int segments);
// Base at y = -height / 2, apex at +height / 2; `topRadius` > 0 cuts it flat.
Mesh Cone(float radius, float height, int segments, float topRadius = 0);
Mesh Sphere(float radius, int segments, int rings);
// `height` is the whole length, caps included, along y.
Mesh Capsule(float radius, float height, int segments);
// In y = 0, facing up, `cells` squares per side.
Mesh Plane(float width, float length, int cells = 1);
// A ribbon along +z from 0 to `length`, `width` across x, facing up; v runs 0..1.
Mesh Strip(float width, float length, int segments = 1);
// A flat ring in y = 0 (the tower's range marker).
Mesh Ring(float innerRadius, float outerRadius, int segments);
// A sphere with its corners pushed in and out by a seeded amount: a rock.
Mesh Rock(float radius, int segments, float roughness, unsigned seed);

// A mesh from its template description; none with `error` set when the
// description is wrong. Equal descriptions share one mesh. A composite's
// part may say "owner": k, and is then drawn only for the renderer whose
// "_Index" is k (each owner's badge on a unit).
std::shared_ptr<const Mesh> FromJson(const Json& desc, std::string& error);

}  // namespace sl::mesh
